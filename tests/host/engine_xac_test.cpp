// The adaptive controller inside the engine: its buttons reach per-device
// rules of "xac", global pad rules and the virtual pad; the driver switch
// and the restore in their order; the angle from the settings; and every
// way the engine ends lets go of what the controller pressed.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/platform/fake/fake_platform.h"
#include "support/test_engine.h"

namespace velmor {
namespace {

namespace fake = platform::fake;
using Step = fake::XacStep;
using Lines = std::vector<std::string>;

// Every report is 18 bytes with byte 0 at 0x20, and only byte 4 varies: 0x10 is the press that
// reaches the virtual pad as b=1000, and 0 is the release that gives b=0000.
Step Report(std::uint8_t b4) {
  std::vector<std::uint8_t> b(18, 0);
  b[0] = 0x20;
  b[4] = b4;
  return {Step::Kind::Report, b, {}};
}

// Matches part of a line, so a text without the time stamp, such as "key down vk=44", finds "@0
// key down vk=44".
bool Has(const Lines& lines, const std::string& text) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

// Index of the first line holding `text`, or the line count.
std::size_t Find(const Lines& lines, const std::string& text) {
  // A missing text yields lines.size(), so an EXPECT_LT between two Find results fails when the
  // earlier text never appeared.
  return static_cast<std::size_t>(
      std::find_if(lines.begin(), lines.end(),
                   [&](const std::string& l) { return l.find(text) != std::string::npos; }) -
      lines.begin());
}

class EngineXacTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    fake::SetXacPresent(true);
  }
  void TearDown() override {
    // The reader is stopped before the fixture's own teardown, so one that a test started with
    // Start ends while the engine is still there.
    engine().Xac().Stop();
    EngineFixture::TearDown();
  }
  // Presses and releases A, the last report stopping the reader.
  void PressAndReleaseA() {
    Step last = Report(0);
    // The stop is asked from inside the last read, so RunInline returns once the release has been
    // handled instead of waiting for more reads.
    last.then = [this] { engine().Xac().RequestStop(); };
    fake::QueueXacReads({Report(0), Report(0x10), last});
    engine().Xac().RunInline();
    // Rule targets run as step fields, so waiting until they are idle makes their key events
    // visible before a test reads them.
    ASSERT_TRUE(engine().Steps().WaitForFieldsIdle(10000));
  }
  static constexpr const char* kPadA = "vpad report b=1000";
};

TEST_F(EngineXacTest, AWithoutRulesPressesThePadsA) {
  PressAndReleaseA();
  const Lines pad = fake::Events({"vpad"});
  ASSERT_LT(Find(pad, kPadA), pad.size());
  EXPECT_EQ(pad.front(), "@0 vpad plug") << "plugged in before the first report";
  EXPECT_LT(Find(pad, kPadA), Find(pad, "vpad report b=0000"));
}

TEST_F(EngineXacTest, ADeviceRuleOrAGlobalPadRuleTakesAFromThePad) {
  struct Case {
    const char* file;
    const char* rules;
  };
  const Case cases[] = {{"devmap.json", R"({"device":"xac","src":"btn1","to":"d"})"},
                        {"map.json", R"({"src":"pad:a","to":"d"})"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    StartEngine();
    fake::SetXacPresent(true);
    dir().Write(c.file, std::string("{\"rules\": [") + c.rules + "]}");
    engine().Reload();
    // The pumped messages let the reloaded rules act, and the cleared events leave only what the
    // press and the release produce.
    fake::PumpMessages();
    fake::ClearEvents();
    PressAndReleaseA();
    const Lines events = fake::Events({"vpad", "key"});
    EXPECT_TRUE(Has(events, "key down vk=44")) << "the rule's target";
    EXPECT_TRUE(Has(events, "key up vk=44"));
    EXPECT_FALSE(Has(events, kPadA));
  }
}

TEST_F(EngineXacTest, TheControllerIsListedWhileItIsRead) {
  EXPECT_EQ(engine().Mapping().InputDeviceList().find(u"xac\t"), std::u16string::npos);
  std::u16string whileRead;
  int detectedWhileRead = -1;
  Step s = Report(0);
  s.then = [&] {
    whileRead = engine().Mapping().InputDeviceList();
    // Open, the controller is not offered to anyone else; it is still ours.
    fake::SetXacPresent(false);
    detectedWhileRead = engine().XacDetected();
    engine().Xac().RequestStop();
  };
  fake::QueueXacReads({s});
  engine().Xac().RunInline();
  EXPECT_NE(whileRead.find(u"\nxac\tXbox Adaptive Controller (przejęty)\tpad"),
            std::u16string::npos);
  EXPECT_EQ(detectedWhileRead, 1);
  EXPECT_EQ(engine().XacDetected(), 0);
}

TEST_F(EngineXacTest, TakeoverRunsTheToolThenAsksDetectionAfterTheDriverSettles) {
  fake::SetXacPresent(false);
  // With no takeover tool the call answers 0 at once, without moving the fake clock.
  EXPECT_EQ(engine().XacTakeover(), 0) << "no tool";
  EXPECT_EQ(fake::Clock().NowMs(), 0) << "and no waiting";

  fake::SetXacTools(true, true, /*takeoverMakesPresent=*/false);
  EXPECT_EQ(engine().XacTakeover(), 0) << "the controller stayed undetected";
  fake::ClearEvents();
  // The start time is taken after the failed attempt, whose events were just cleared, so the
  // expected timeline begins with this call.
  const std::int64_t start = fake::Clock().NowMs();
  fake::SetXacTools(true, true, /*takeoverMakesPresent=*/true);
  EXPECT_EQ(engine().XacTakeover(), 1);
  const std::string dir = engine().Directory().string();
  // There are exactly two events: the tool runs at start with the engine's directory, and
  // detection is asked 1500 ms later on the fake clock.
  EXPECT_EQ(fake::Events({"xac"}), (Lines{"@" + std::to_string(start) + " xac takeover " + dir,
                                          "@" + std::to_string(start + 1500) + " xac find"}));
}

TEST_F(EngineXacTest, RestoreStopsTheReaderAndUnplugsThePadBeforeTheScriptStarts) {
  fake::QueueXacReads({Report(0), Report(0x10)});
  engine().Xac().Start();
  // The queue ends on the press, so A is still held when the restore begins; the loop polls the
  // reader thread's output about 5000 times, once each millisecond.
  for (int i = 0; i < 5000 && !Has(fake::Events({"vpad"}), kPadA); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  fake::SetXacTools(false, true);
  EXPECT_EQ(engine().XacRestore(), 1);
  EXPECT_FALSE(engine().Xac().Running());
  const Lines events = fake::Events({"xac", "vpad"});
  const std::size_t restore = Find(events, "xac restore");
  ASSERT_LT(restore, events.size());
  // The b=0000 report therefore comes from the restore letting go of A, and it must come before
  // the controller is closed.
  EXPECT_LT(Find(events, "vpad report b=0000"), Find(events, "xac close")) << "A let go first";
  EXPECT_LT(Find(events, "xac close"), restore);
  EXPECT_LT(Find(events, "vpad unplug"), restore);

  fake::SetXacTools(false, false);
  EXPECT_EQ(engine().XacRestore(), 0) << "no script";
}

TEST_F(EngineXacTest, EngineStopReleasesWhatTheControllerHolds) {
  fake::QueueXacReads({Report(0), Report(0x10)});
  engine().Xac().Start();
  for (int i = 0; i < 5000 && !Has(fake::Events({"vpad"}), kPadA); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_TRUE(Has(fake::Events({"vpad"}), kPadA));
  // Stop comes while A is held, so the release seen below comes from the engine ending.
  engine().Stop();
  EXPECT_FALSE(engine().Xac().Running());
  const Lines pad = fake::Events({"vpad"});
  EXPECT_LT(Find(pad, "vpad report b=0000"), Find(pad, "vpad unplug"));
  EXPECT_EQ(fake::XacDevicesOpen(), 0);
}

TEST_F(EngineXacTest, TheAngleComesFromTheSettings) {
  StartEngine(R"({"voiceEnabled": false, "gazeEnabled": false, "xacStickAngle": 1.25})");
  EXPECT_DOUBLE_EQ(engine().Xac().Angle(), 1.25);
  // The value set at run time is not kept: the reload replaces it with the file's, and it takes a
  // negative angle as written.
  engine().Xac().SetAngle(0.5);
  dir().Write("config.json",
              R"({"voiceEnabled": false, "gazeEnabled": false, "xacStickAngle": -2})");
  engine().Reload();
  EXPECT_DOUBLE_EQ(engine().Xac().Angle(), -2.0) << "a reload takes the file's again";
}

}  // namespace
}  // namespace velmor
