// What owning an engine makes testable: two engines side by side, and a
// stop that lets go of everything the engine holds down.

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/engine_messages.h"
#include "engine/core/text.h"
#include "engine/host/engine.h"
#include "engine/platform/event_queue.h"
#include "engine/platform/fake/fake_platform.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace velmor {
namespace {

namespace fake = platform::fake;
using Lines = std::vector<std::string>;

Step StepOf(StepKind kind, const char* key, int value = 0) {
  Step s;
  s.kind = kind;
  s.key = ResolveKeyName(Utf8ToWide(key));
  s.value = value;
  return s;
}

WheelAction FieldOf(std::vector<Step> steps) {
  WheelAction f;
  f.steps = std::move(steps);
  f.delay = 0;
  return f;
}

TEST(Engines, TwoAtOnceKeepTheirOwnWheelsRulesAndHeldKeys) {
  fake::Reset();
  test::OwnEngine first;
  test::OwnEngine second;
  struct Setup {
    test::OwnEngine& engine;
    const char* wheel;
    const char* rules;
    const char* held;
  };
  for (const Setup& s :
       {Setup{first, "First", R"({"src":"f5","to":"a"})", "shift"},
        Setup{second, "Second", R"({"src":"f6","to":"b"},{"src":"f7","to":"c"})", "ctrl"}}) {
    const auto file = s.engine.dir().Write(
        "w.json", std::string(R"({"wheels":[{"name":")") + s.wheel +
                      R"(","actions":[{"key":"a"}]},{"name":"More","actions":[{"key":"b"}]}]})");
    ASSERT_TRUE(s.engine->ActivateWheelFile(file));
    s.engine.dir().Write("map.json", std::string("{\"rules\": [") + s.rules + "]}");
    s.engine->Mapping().LoadMapRules(s.engine->Directory());
    s.engine->Steps().RunFieldNow(FieldOf({StepOf(StepKind::Hold, s.held)}), 0);
  }

  EXPECT_EQ(first->CurrentWheels()[0].name, u"First");
  EXPECT_EQ(second->CurrentWheels()[0].name, u"Second");
  EXPECT_EQ(first->Mapping().GlobalRuleCount(), 1u);
  EXPECT_EQ(second->Mapping().GlobalRuleCount(), 2u);
  const auto firstHeld = first->Steps().Held().Snapshot();
  const auto secondHeld = second->Steps().Held().Snapshot();
  ASSERT_EQ(firstHeld.size(), 1u);
  ASSERT_EQ(secondHeld.size(), 1u);
  EXPECT_EQ(firstHeld[0].label, u"shift");
  EXPECT_EQ(secondHeld[0].label, u"ctrl");

  // The fake's event queue delivers to the engine started last, as one
  // process has one main window: the message selects the second engine's
  // wheel and leaves the first engine's alone.
  EXPECT_EQ(fake::CurrentSink(), &second->Events());
  platform::PostEngineMessage(WM_OVL_SELECTWHEEL, 1);
  fake::PumpMessages();
  EXPECT_EQ(second->CurrentWheelIndex(), 1u);
  EXPECT_EQ(first->CurrentWheelIndex(), 0u);

  // Stopping one releases its held key only.
  fake::ClearEvents();
  EXPECT_EQ(first->Stop(), 1);
  EXPECT_TRUE(first->Steps().Held().Snapshot().empty());
  EXPECT_EQ(second->Steps().Held().Snapshot().size(), 1u);
  EXPECT_TRUE(second->Running());
}

// The fake clock, except that a sleep of exactly kGateMs waits until the
// test opens the gate: a field stays in the middle of its step while the
// test stops the engine.
class GatedClock final : public Clock {
 public:
  static constexpr std::int64_t kGateMs = 7000;
  std::int64_t NowMs() override { return fake::Clock().NowMs(); }
  void SleepMs(std::int64_t ms) override {
    if (ms == kGateMs) {
      std::unique_lock lock(mutex_);
      sleeping_ = true;
      changed_.notify_all();
      changed_.wait(lock, [this] { return open_; });
    }
    fake::Clock().SleepMs(ms);
  }
  void WaitUntilSleeping() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return sleeping_; });
  }
  void Open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool sleeping_ = false;
  bool open_ = false;
};

TEST(EngineStop, ReleasesWhatTheEngineHoldsAndSealsRunningFields) {
  fake::Reset();
  test::TempDir dir;
  dir.Write("config.json", test::kQuietConfig);
  dir.Write("map.json", R"({"rules":[{"src":"f5 hold","to":"c"}]})");
  GatedClock clock;
  Engine engine(clock, dir.path());
  ASSERT_TRUE(engine.Start());
  fake::PumpMessages();

  // A hold step without a time: shift stays down, in the held-keys table.
  engine.Steps().RunFieldNow(FieldOf({StepOf(StepKind::Hold, "shift")}), 0);
  // A gesture's hold target: F5 held past the hold time presses c.
  EXPECT_TRUE(fake::CaptureInput(0x74, true));
  fake::AdvanceTime(450);
  // A running field: b down for the gated time, then a click of x.
  ASSERT_TRUE(engine.Steps().RunField(
      FieldOf({StepOf(StepKind::Hold, "b", GatedClock::kGateMs), StepOf(StepKind::Click, "x", 1)}),
      0));
  clock.WaitUntilSleeping();
  EXPECT_EQ(fake::Events({"key"}), (Lines{"@0 key down vk=10 sc=2A", "@400 key down vk=43 sc=2E",
                                          "@450 key down vk=42 sc=30"}));

  fake::ClearEvents();
  EXPECT_EQ(engine.Stop(), 1);
  Lines released = fake::Events({"key"});
  std::sort(released.begin(), released.end());
  EXPECT_EQ(released, (Lines{"@450 key up vk=10 sc=2A", "@450 key up vk=42 sc=30",
                             "@450 key up vk=43 sc=2E"}));
  EXPECT_TRUE(engine.Steps().Held().Snapshot().empty());

  // The field goes on after the stop: its releases still go out, its
  // click's press does not.
  fake::ClearEvents();
  clock.Open();
  ASSERT_TRUE(engine.Steps().WaitForFieldsIdle(10000));
  for (const auto& line : fake::Events({"key", "mouse"}))
    EXPECT_EQ(line.find(" down "), std::string::npos) << line;
  fake::ForgetSink(&engine.Events());
}

}  // namespace
}  // namespace velmor
