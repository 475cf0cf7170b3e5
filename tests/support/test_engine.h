#pragma once

// A test's own engine: a fresh program folder, the fake clock, the fake
// backend. Started by the fixture, stopped and destroyed with it, so no
// test sees what another left behind. The fixture forwards the engine's
// everyday calls under their own names, so test bodies read as the engine's
// users write them.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/host/engine.h"
#include "engine/platform/fake/fake_platform.h"
#include "support/temp_dir.h"

namespace velmor::test {

// Voice and gaze stay off unless a test turns them on: a recogniser or gaze
// thread in every test would only race its end.
inline constexpr const char* kQuietConfig = "{\"voiceEnabled\": false, \"gazeEnabled\": false}";

// One engine in its own folder, started at once; stopped, waited for and
// forgotten by the fake's queue when it goes.
class OwnEngine {
 public:
  explicit OwnEngine(const std::string& config = kQuietConfig);
  ~OwnEngine();
  OwnEngine(const OwnEngine&) = delete;
  OwnEngine& operator=(const OwnEngine&) = delete;

  Engine& operator*() { return *engine_; }
  Engine* operator->() { return engine_.get(); }
  const TempDir& dir() const { return dir_; }

 private:
  TempDir dir_;
  std::unique_ptr<Engine> engine_;
};

class EngineFixture : public testing::Test {
 protected:
  // Builds and starts the engine (after fake::Reset) with `config` as its
  // config.json.
  void StartEngine(const std::string& config = kQuietConfig);
  void SetUp() override { StartEngine(); }
  void TearDown() override { engine_.reset(); }

  Engine& engine() { return **engine_; }
  const TempDir& dir() const { return engine_->dir(); }

  // The engine's calls under the names its users know.
  bool WheelVisible() { return engine().WheelVisible(); }
  void ShowWheel() { engine().ShowWheel(); }
  void HideWheel() { engine().HideWheel(); }
  void ToggleWheel() { engine().ToggleWheel(); }
  void RestoreFocus() { engine().RestoreFocus(); }
  const WheelList& CurrentWheels() { return engine().CurrentWheels(); }
  std::size_t CurrentWheelIndex() { return engine().CurrentWheelIndex(); }
  const EngineSettings& CurrentSettings() { return engine().CurrentSettings(); }
  bool Activate(const std::filesystem::path& p) { return engine().ActivateWheelFile(p); }
  void ReloadConfig() { engine().Reload(); }
  // The rules files read again, as the GUI's reload of them does.
  void ReloadMapRules();
  void ReloadDevRules();
  bool WaitForFieldsIdle(std::int64_t ms) { return engine().Steps().WaitForFieldsIdle(ms); }
  std::size_t RunningFieldCount() { return engine().Steps().RunningFieldCount(); }
  void SetStepTimings(int keyHold, int sendDelay) {
    engine().Steps().SetTimings(keyHold, sendDelay);
  }
  int KeyHoldMs() { return engine().Steps().KeyHoldMs(); }
  int SendDelayMs() { return engine().Steps().SendDelayMs(); }

 private:
  std::unique_ptr<OwnEngine> engine_;
};

}  // namespace velmor::test
