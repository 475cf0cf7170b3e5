// The engine's life and its C API on the fake platform. The engine starts
// once per process, so these tests share one engine in one program folder.

#include "engine/core/engine.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine_messages.h"
#include "engine/core/overlay_api.h"
#include "engine/core/step_runner.h"
#include "engine/core/text.h"
#include "engine/display/gaze_sample.h"
#include "engine/platform/event_queue.h"
#include "engine/platform/fake/fake_platform.h"
#include "support/shared_engine.h"
#include "support/temp_dir.h"

namespace velmor {
namespace {

namespace fake = platform::fake;
using Lines = std::vector<std::string>;

// All tests share one started engine. The per-test setup puts it back to a known state (fields
// idle, fake platform reset, wheel hidden, first-run wheel file active), so the tests do not
// depend on their order.
class EngineTest : public testing::Test {
 protected:
  // Runs once before the suite's first test. The engine is started here and never stopped, and a
  // later start still returns 1.
  static void SetUpTestSuite() {
    dir_ = &test::SharedEngineDir();
    ASSERT_EQ(OverlayEngineStart(), 1);
  }
  void SetUp() override {
    // A field left running by an earlier test would sleep on the clock
    // this one resets.
    ASSERT_TRUE(WaitForFieldsIdle(10000));
    fake::Reset();
    // Every test starts with the wheel hidden, because the toggles in the tests below count on
    // going from hidden to shown.
    if (OverlayIsWheelVisible()) HideWheel();
    // Back to the first-run wheel file for every test.
    ASSERT_EQ(Activate(dir_->path() / "default.json"), 1);
  }

  // Returns the C API's 1 on success and 0 on refusal, so tests can compare the result with plain
  // integers.
  static int Activate(const std::filesystem::path& p) {
    return OverlayActivateWheelFile(p.u16string().c_str());
  }
  // Converts the engine's UTF-16 JSON to UTF-8, so expectations can be written as ordinary narrow
  // literals.
  static std::string Snapshot() { return WideToUtf8(OverlayWheelsSnapshotJson()); }

  // Points at the shared program folder, set once in SetUpTestSuite and not owned by the fixture.
  static const test::TempDir* dir_;
};
const test::TempDir* EngineTest::dir_ = nullptr;

// The first start writes config.json and loads a single default wheel named "Kolo 1".
TEST_F(EngineTest, StartCreatesFirstRunFilesAndLoadsTheDefaultWheel) {
  EXPECT_TRUE(std::filesystem::exists(dir_->path() / "config.json"));
  EXPECT_EQ(OverlayWheelCount(), 1);
  EXPECT_EQ(CurrentWheels()[0].name, u"Kolo 1");
  // A second start changes nothing and still says running.
  EXPECT_EQ(OverlayEngineStart(), 1);
  EXPECT_EQ(OverlayWheelCount(), 1);
}

// A missing icon or color comes back as an empty string, and colours come back in upper case
// ("#a1b2c3" becomes "#A1B2C3"). Quote, backslash and newline are escaped again on output, but the
// tab is written out as a raw tab character.
TEST_F(EngineTest, SnapshotIsCompactJsonWithItsOwnEscapes) {
  auto file =
      dir_->Write("snap.json", "{\"wheels\":[{\"name\":\"A\",\"actions\":[{\"name\":\"F\"}]}]}");
  ASSERT_EQ(Activate(file), 1);
  EXPECT_EQ(Snapshot(),
            R"({"wheels":[{"name":"A","actions":[{"name":"F","icon":"","color":""}]}]})");

  file = dir_->Write(
      "esc.json",
      "{\"wheels\":[{\"name\":\"Q\\\"uote\\ttab\",\"actions\":[{\"name\":\"a\\\\b\\nc\","
      "\"icon\":\"i.png\",\"color\":\"#a1b2c3\"},{\"name\":\"\"}]}]}");
  ASSERT_EQ(Activate(file), 1);
  EXPECT_EQ(Snapshot(),
            "{\"wheels\":[{\"name\":\"Q\\\"uote\ttab\",\"actions\":["
            "{\"name\":\"a\\\\b\\nc\",\"icon\":\"i.png\",\"color\":\"#A1B2C3\"},"
            "{\"name\":\"\",\"icon\":\"\",\"color\":\"\"}]}]}");
}

// Selects the second wheel first, so the test can show that a failed activation does not reset the
// index to 0.
TEST_F(EngineTest, FailedActivationKeepsTheListAndTheCurrentWheel) {
  auto two = dir_->Write("two.json", R"({"wheels":[{"name":"A","actions":[{"key":"a"}]},
                                                   {"name":"B","actions":[{"key":"b"}]}]})");
  ASSERT_EQ(Activate(two), 1);
  platform::PostEngineMessage(WM_OVL_SELECTWHEEL, 1);
  fake::PumpMessages();
  ASSERT_EQ(CurrentWheelIndex(), 1u);
  const std::string before = Snapshot();

  auto empty = dir_->Write("empty.json", R"({"wheels":[{"name":"E","actions":[]}]})");
  const char* bad[] = {"empty.json", "missing.json"};
  dir_->Write("broken.json", "{");
  // Covers a wheel with no actions, a file that does not exist, and a file that is not JSON. Each
  // must return 0 and leave both the snapshot and the current index exactly as they were.
  for (const char* name : {bad[0], bad[1], "broken.json"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Activate(dir_->path() / name), 0);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(CurrentWheelIndex(), 1u);
  }
  // A null path is refused without touching the list.
  EXPECT_EQ(OverlayActivateWheelFile(nullptr), 0);
  (void)empty;
}

// The default file has one wheel, so index 5 is out of range and the current index stays 0.
TEST_F(EngineTest, SelectWheelOutOfRangeIsIgnored) {
  platform::PostEngineMessage(WM_OVL_SELECTWHEEL, 5);
  fake::PumpMessages();
  EXPECT_EQ(CurrentWheelIndex(), 0u);
}

// The first timing is the key hold (each down is followed by its up 60 ms later); the second is
// the send delay, which does not apply here because the wheel is hidden.
TEST_F(EngineTest, RunFieldMessageRunsTheFieldAfterItsPause) {
  auto file =
      dir_->Write("run.json", R"({"actions":[{"name":"A","steps":[{"key":"a"},{"key":"up"}]}]})");
  ASSERT_EQ(Activate(file), 1);
  SetStepTimings(60, 250);

  // Wheel hidden: 100 ms, nothing else happens first.
  platform::PostEngineMessage(WM_OVL_RUNFIELD, 0, 0);
  fake::PumpMessages();
  ASSERT_TRUE(WaitForFieldsIdle(10000));
  EXPECT_EQ(fake::Events({"key"}),
            (Lines{"@100 key down vk=41 sc=1E", "@160 key up vk=41 sc=1E",
                   "@190 key down vk=26 sc=48 ext", "@250 key up vk=26 sc=48 ext"}));

  // Out of range indices do nothing.
  fake::Reset();
  // The active file has one wheel with one field, so wheel 1, field 1 and field -1 (a negative
  // intptr_t) are all out of range.
  for (auto [w, f] : {std::pair<std::uintptr_t, std::intptr_t>{0, 1}, {1, 0}, {0, -1}})
    platform::PostEngineMessage(WM_OVL_RUNFIELD, w, f);
  fake::PumpMessages();
  // No field was started at all, not merely one that was started and then sent no keys.
  EXPECT_EQ(RunningFieldCount(), 0u);
  EXPECT_TRUE(fake::Events({"key"}).empty());
}

// The wheel was shown over window 42 with the cursor at 300,200. Running a field hides it, then at
// time 0 restores the cursor and window 42 to the foreground. The key goes down only after the 250
// ms send delay and comes up 60 ms later, at 310.
TEST_F(EngineTest, RunFieldWhileShownHidesRestoresFocusAndWaitsSendDelay) {
  SetStepTimings(60, 250);
  fake::AddWindow(42);
  fake::SetForeground(42);
  fake::SetCursor({300, 200});
  OverlayToggleWheel();
  ASSERT_EQ(OverlayIsWheelVisible(), 1);
  fake::AddWindow(7);
  fake::SetForeground(7);  // the wheel took the foreground
  fake::SetCursor({5, 5});

  // Field index 2 of the default wheel, which the trace shows sends a single key.
  platform::PostEngineMessage(WM_OVL_RUNFIELD, 0, 2);  // "Funkcja 3": key 3
  fake::PumpMessages();
  ASSERT_TRUE(WaitForFieldsIdle(10000));
  EXPECT_EQ(OverlayIsWheelVisible(), 0);
  EXPECT_EQ(fake::Events({"cursor", "foreground", "key"}),
            (Lines{"@0 cursor 300,200", "@0 foreground 42", "@250 key down vk=33 sc=04",
                   "@310 key up vk=33 sc=04"}));
}

// When window 42 is already in front, the hide posts no foreground change. The explicit
// RestoreFocus afterwards adds no second cursor move, so the restore runs once for each time the
// wheel is shown.
TEST_F(EngineTest, RestoreFocusSkipsAWindowThatIsGoneOrAlreadyInFront) {
  fake::AddWindow(42);
  fake::SetForeground(42);
  OverlayToggleWheel();
  fake::SetForeground(42);                           // as if the wheel had not taken it
  OverlayToggleWheel();                              // hidden again: focus given back once
  EXPECT_EQ(fake::Events({"foreground"}), Lines{});  // 42 still in front
  RestoreFocus();
  EXPECT_EQ(fake::Events({"cursor"}).size(), 1u);  // once only

  // With window 42 removed while the wheel is shown, there is no window to bring back, so no
  // foreground event is recorded.
  OverlayToggleWheel();
  fake::RemoveWindow(42);
  OverlayToggleWheel();
  EXPECT_TRUE(fake::Events({"foreground"}).empty());
}

// Only the activate tag, an even byte count and a non-empty path are accepted; the two trailing
// NULs are dropped before the path is used.
TEST_F(EngineTest, CopyDataActivatesOnlyAWholeUtf16Path) {
  auto file = dir_->Write("cd.json", R"({"wheels":[{"name":"CD","actions":[{"key":"c"}]}]})");
  std::u16string path = file.u16string();
  path.push_back(u'\0');
  path.push_back(u'\0');  // trailing zeros are removed

  // Wrong tag, odd byte count, too short: ignored.
  fake::DeliverCopyData(7, path.data(), path.size() * 2);
  // One byte short gives an odd count, which cannot be split into UTF-16 units.
  fake::DeliverCopyData(kCopyDataActivate, path.data(), path.size() * 2 - 1);
  fake::DeliverCopyData(kCopyDataActivate, path.data(), 1);
  fake::DeliverCopyData(kCopyDataActivate, nullptr, 0);
  // After all four refused deliveries, the default wheel is still loaded.
  EXPECT_EQ(CurrentWheels()[0].name, u"Kolo 1");

  fake::DeliverCopyData(kCopyDataActivate, path.data(), path.size() * 2);
  EXPECT_EQ(CurrentWheels()[0].name, u"CD");
}

// A lone high surrogate cannot become a file name, so activation through the C API, through
// delivered copy data and through the direct copy-data call must all refuse it.
TEST_F(EngineTest, ActivationOfWhatCannotBeAWheelFileKeepsTheList) {
  const std::string before = Snapshot();
  const std::u16string lone =
      (dir_->path() / "x").u16string() + char16_t(0xD800) + std::u16string(u".json");
  EXPECT_EQ(OverlayActivateWheelFile(lone.c_str()), 0);
  fake::DeliverCopyData(kCopyDataActivate, lone.data(), lone.size() * 2);
  EXPECT_FALSE(EngineActivateFromCopyData(lone.data(), lone.size() * 2));

  // Not files, or too large to be one the GUI wrote: refused before they
  // are read, so a pipe never blocks the GUI thread.
  std::filesystem::create_directories(dir_->path() / "dir.json");
  // The file is sparse, so its 100 MB size costs no disk space but is still above the read cap.
  const auto huge = dir_->Write("huge.json", "");
  std::filesystem::resize_file(huge, 100u * 1024 * 1024);
  std::vector<std::filesystem::path> refused = {dir_->path() / "dir.json", huge};
  // Creating the FIFO can fail on some systems; the pipe is checked only when it was actually
  // made.
  if (test::MakeFifo(dir_->path() / "pipe.json")) refused.push_back(dir_->path() / "pipe.json");
  for (const auto& p : refused) {
    SCOPED_TRACE(p.string());
    EXPECT_EQ(Activate(p), 0);
    const std::u16string units = p.u16string();
    fake::DeliverCopyData(kCopyDataActivate, units.data(), units.size() * 2);
  }
  EXPECT_EQ(Snapshot(), before);
  // The folder is shared with later tests, so the refused entries are removed.
  for (const auto& p : refused) std::filesystem::remove(p);
}

// A name ending in a lone low surrogate cannot become a folder name. Saving and deleting refuse it
// at once; loading returns 1 because it is only queued at that point.
TEST_F(EngineTest, SchemeNamesThatCannotBeFolderNamesFailCleanly) {
  dir_->Write("map.json", R"({"rules":[{"src":"f5","to":"a"}]})");
  ASSERT_EQ(OverlaySaveMapProfile(u"kept"), 1);
  const std::u16string lone = std::u16string(u"gra") + char16_t(0xDC01);
  EXPECT_EQ(OverlaySaveMapProfile(lone.c_str()), 0);
  EXPECT_EQ(OverlayDeleteMapProfile(lone.c_str()), 0);
  // Loading is queued: the main window refuses it when the message comes,
  // as it does for a scheme a step names.
  EXPECT_EQ(OverlayLoadMapProfile(lone.c_str()), 1);
  fake::PumpMessages();
  auto file = dir_->Write("step.json", R"({"wheels":[{"name":"S","actions":[
                                            {"steps":[{"profile":"gra\uD800"}]}]}]})");
  ASSERT_EQ(Activate(file), 1);
  platform::PostEngineMessage(WM_OVL_RUNFIELD, 0, 0);
  fake::PumpMessages();
  ASSERT_TRUE(WaitForFieldsIdle(10000));
  // A second pump handles what the field's step posted while it ran, after the field itself has
  // finished.
  fake::PumpMessages();
  // Both refused loads leave "kept" as the current scheme, and no scheme starting with "gra" was
  // created.
  EXPECT_EQ(std::u16string(OverlayCurrentMapProfile()), u"kept");
  EXPECT_EQ(std::u16string(OverlayMapProfiles()).find(u"gra"), std::u16string::npos);
  // The program folder is shared: leave no scheme and no rules behind.
  EXPECT_EQ(OverlayDeleteMapProfile(u"kept"), 1);
  std::filesystem::remove(dir_->path() / "map.json");
  OverlayReloadMapRules();
}

// Only hotkey id 1 toggles the wheel. Command 2 hides it and command 1 shows it; a second show
// while shown does nothing.
TEST_F(EngineTest, HotkeyMessageAndCommandsShowAndHideTheWheel) {
  platform::PostEngineMessage(kWmHotkey, 1);
  fake::PumpMessages();
  EXPECT_EQ(OverlayIsWheelVisible(), 1);
  platform::PostEngineMessage(kWmHotkey, 2);  // another hotkey id: not the toggle
  fake::PumpMessages();
  EXPECT_EQ(OverlayIsWheelVisible(), 1);
  platform::PostEngineMessage(WM_OVL_COMMAND, 2);
  fake::PumpMessages();
  EXPECT_EQ(OverlayIsWheelVisible(), 0);
  platform::PostEngineMessage(WM_OVL_COMMAND, 1);
  platform::PostEngineMessage(WM_OVL_COMMAND, 1);  // already shown: stays shown
  fake::PumpMessages();
  EXPECT_EQ(OverlayIsWheelVisible(), 1);
}

// Command 3 moves to the next wheel and 4 to the previous one. Both are ignored while the wheel is
// hidden.
TEST_F(EngineTest, NextAndPreviousWheelOnlyWhileShown) {
  auto file = dir_->Write("three.json", R"({"wheels":[{"name":"A","actions":[{"key":"a"}]},
      {"name":"B","actions":[{"key":"b"}]},{"name":"C","actions":[{"key":"c"}]}]})");
  ASSERT_EQ(Activate(file), 1);
  platform::PostEngineMessage(WM_OVL_COMMAND, 3);  // hidden: ignored
  fake::PumpMessages();
  EXPECT_EQ(CurrentWheelIndex(), 0u);
  OverlayToggleWheel();
  // Three moves forward from index 0 wrap around (0 to 1 to 2 to 0), and one move back from 0
  // wraps to the last wheel, index 2.
  for (std::uintptr_t code : {3u, 3u, 3u, 4u}) platform::PostEngineMessage(WM_OVL_COMMAND, code);
  fake::PumpMessages();
  EXPECT_EQ(CurrentWheelIndex(), 2u);  // 0→1→2→0, then back to 2
}

TEST_F(EngineTest, WheelStepSelectsByNameInAnyCase) {
  auto file = dir_->Write("names.json", R"({"wheels":[{"name":"Wheel 1","actions":[{"key":"a"}]},
      {"name":"Wheel 2","actions":[{"steps":[{"wheel":"WHEEL 2"}]}]}]})");
  ASSERT_EQ(Activate(file), 1);
  // Runs the field in the second wheel, whose step names "WHEEL 2". The selection lands on index
  // 1, which only a case-insensitive match of "Wheel 2" can produce.
  platform::PostEngineMessage(WM_OVL_RUNFIELD, 1, 0);
  fake::PumpMessages();
  ASSERT_TRUE(WaitForFieldsIdle(10000));
  // The step's wheel selection arrives as a message, so it is pumped again after the field has
  // finished.
  fake::PumpMessages();
  EXPECT_EQ(CurrentWheelIndex(), 1u);
}

TEST_F(EngineTest, ReloadKeepsSettingsTheFileLeavesOut) {
  dir_->Write("config.json", R"({"sendDelay": 900, "keyHold": 10})");
  OverlayReloadConfig();
  EXPECT_EQ(CurrentSettings().sendDelay, 900);
  EXPECT_EQ(SendDelayMs(), 900);
  EXPECT_EQ(KeyHoldMs(), 10);
  // The second file leaves out sendDelay, so 900 is kept while keyHold changes to 20.
  dir_->Write("config.json", R"({"keyHold": 20})");
  OverlayReloadConfig();
  EXPECT_EQ(CurrentSettings().sendDelay, 900);
  EXPECT_EQ(KeyHoldMs(), 20);
  // Leaves a config behind for the tests that follow, because the file is shared.
  dir_->Write("config.json", "{\n  \"segmentColor\": \"#3498DB\",\n  \"toggleKey\": \"x\"\n}\n");
}

TEST_F(EngineTest, GazeStatusNamesTheGazeStateInTheSettingsLanguage) {
  auto& state = SharedGaze().state;
  // The gaze state is a shared atomic; the test stores each value itself instead of running a gaze
  // thread.
  ASSERT_EQ(state.load(), kGazeDisabled);  // no gaze thread has run
  // The settings file is shared with the other tests, which may have left
  // any language: set Polish here, and put the file back afterwards.
  const std::string config = dir_->Read("config.json");
  const std::u16string language = CurrentSettings().language;
  dir_->Write("config.json", R"({"language": "pl"})");
  OverlayReloadConfig();
  const std::vector<std::pair<int, std::u16string>> polish = {
      {kGazeDisabled, u"wyłączony (gazeEnabled = false)"},
      {kGazeSearching, u"szukanie urządzenia…"},
      {kGazeLibraryMissing, u"brak tobii_stream_engine.dll (zainstaluj oprogramowanie Tobii)"},
      {kGazeNoDevice, u"nie wykryto urządzenia"},
      {kGazeActive, u"aktywny"},
      {kGazeInitError, u"błąd inicjalizacji"},
      {17, u"wyłączony (gazeEnabled = false)"},
  };
  // A value that is not a known state, such as 17, falls back to the disabled text.
  for (const auto& [value, text] : polish) {
    state.store(value);
    EXPECT_EQ(std::u16string(OverlayGazeStatus()), text) << value;
  }
  dir_->Write("config.json", R"({"language": "en"})");
  OverlayReloadConfig();
  state.store(kGazeNoDevice);
  EXPECT_EQ(std::u16string(OverlayGazeStatus()), u"no device detected");
  state.store(kGazeDisabled);
  // A file without "language" keeps the previous one: restore that first.
  dir_->Write("config.json", "{\"language\": \"" + WideToUtf8(language) + "\"}");
  OverlayReloadConfig();
  // Finally the original file text is put back and reloaded, so later tests see the settings they
  // started with.
  dir_->Write("config.json", config);
  OverlayReloadConfig();
}

}  // namespace
}  // namespace velmor
