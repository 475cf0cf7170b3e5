// The reader loop against the fake backend's scripted pipe on the fake
// clock: what it writes, how often it reads, how it ends; and what the
// controller's buttons and sticks reach, recorded by a sink that stands in
// for mapping and the virtual pad.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <mutex>
#include <numbers>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/fake/fake_platform.h"
#include "engine/xac/xac_reader.h"

namespace velmor::xac {
namespace {

namespace fake = platform::fake;
using Step = fake::XacStep;

// The reader may call this sink from its own thread (see the last test), so every entry in the log
// goes through the mutex. The two public fields answer the reader's rule questions.
class RecordingSink final : public XacSink {
 public:
  std::set<int> deviceRules;
  std::uint32_t globalRuleMask = 0;

  // In these tests index 1 is btn1 and index 17 is lsl, as the case names below show.
  bool HasDeviceRule(int index) override { return deviceRules.count(index) > 0; }
  // Each UTF-16 unit is narrowed to a char, which keeps ASCII source names such as "btn1" intact.
  void DeviceInput(const std::u16string& source, int, bool down) override {
    Log("dev " + std::string(source.begin(), source.end()) + (down ? "+" : "-"));
  }
  bool HasGlobalPadRule(std::uint32_t mask) override { return (globalRuleMask & mask) != 0; }
  // Masks print in hex without leading zeros, for example "mask 0>1000".
  void PadMaskChanged(std::uint32_t oldMask, std::uint32_t newMask) override {
    char b[40];
    std::snprintf(b, sizeof b, "mask %X>%X", oldMask, newMask);
    Log(b);
  }
  void VpadConnect() override { Log("pad connect"); }
  void VpadButton(int id, bool down) override {
    Log("pad " + std::to_string(id) + (down ? "+" : "-"));
  }
  void VpadAxis(int axis, std::int16_t value) override {
    Log("axis " + std::to_string(axis) + "=" + std::to_string(value));
  }
  void VpadDisconnect() override { Log("pad disconnect"); }

  std::vector<std::string> Take() {
    std::lock_guard lock(mutex_);
    // The log is swapped out under the lock, so each call returns only what came since the last
    // one.
    return std::exchange(log_, {});
  }

 private:
  void Log(std::string s) {
    std::lock_guard lock(mutex_);
    log_.push_back(std::move(s));
  }
  std::mutex mutex_;
  std::vector<std::string> log_;
};

// A report of 18 bytes: buttons of bytes 4 and 5, the left trigger, the
// left stick.
Step Report(std::uint8_t b4, std::uint8_t b5 = 0, std::int16_t lx = 0, std::int16_t ly = 0,
            std::uint16_t lt = 0) {
  // Fields are little-endian. For example, lx = -30000 is 0x8AD0, so `b[10]` = 0xD0 and `b[11]` =
  // 0x8A; the cast to unsigned comes before the shift.
  std::vector<std::uint8_t> b(18, 0);
  b[0] = 0x20;
  b[4] = b4;
  b[5] = b5;
  b[6] = static_cast<std::uint8_t>(lt);
  b[7] = static_cast<std::uint8_t>(lt >> 8);
  b[10] = static_cast<std::uint8_t>(lx);
  b[11] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(lx) >> 8);
  b[12] = static_cast<std::uint8_t>(ly);
  b[13] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(ly) >> 8);
  // Each step is its kind, the bytes a read returns, and an optional action run after it.
  return {Step::Kind::Report, b, {}};
}
Step TimedOut() {
  return {Step::Kind::TimedOut, {}, {}};
}
Step Failed() {
  return {Step::Kind::Failed, {}, {}};
}
Step Gone() {
  return {Step::Kind::Gone, {}, {}};
}

// `usb` and `sink` are declared before `reader` so that they exist when the reader is built on
// them.
class XacReaderTest : public testing::Test {
 protected:
  void SetUp() override {
    fake::Reset();
    fake::SetXacPresent(true);
  }
  // The last step stops the reader from inside the loop.
  Step Stopping(Step s) {
    // The action runs inside the loop, so the reader handles this step and then ends.
    s.then = [this] { reader.RequestStop(); };
    return s;
  }
  void RunWith(std::vector<Step> steps) {
    fake::QueueXacReads(std::move(steps));
    // `RunInline` runs the loop on the test's own thread, so it returns only when the loop has
    // ended.
    reader.RunInline();
  }

  std::unique_ptr<platform::XacUsb> usb = platform::CreateXacUsb();
  RecordingSink sink;
  XacReader reader{fake::Clock(), *usb, sink};
};

TEST_F(XacReaderTest, SwitchesOnThenReadsEveryHundredMillisecondsUntilStopped) {
  RunWith({TimedOut(), TimedOut(), Report(0), Stopping(TimedOut())});
  // Each timed-out read spends its 100 ms wait, while a report returns at once: the reads fall at
  // 0, 100, 200 and again 200. The last timeout ends at 300, where the device is closed.
  EXPECT_EQ(fake::Events(),
            (std::vector<std::string>{"@0 xac find", "@0 xac open fake-xac", "@0 xac policy 100",
                                      "@0 xac write 05 20 01 01 00", "@0 xac read", "@100 xac read",
                                      "@200 xac read", "@200 xac read", "@300 xac close"}));
  // A report with no buttons or stick presses nothing, so the sink sees only the connect.
  EXPECT_EQ(sink.Take(), (std::vector<std::string>{"pad connect"}));
  EXPECT_FALSE(reader.Connected());
  EXPECT_FALSE(reader.Running());
  EXPECT_EQ(fake::XacDevicesOpen(), 0);
}

TEST_F(XacReaderTest, AFailingReadWaitsOutItsTimeInsteadOfSpinning) {
  RunWith({Failed(), Failed(), Stopping(Failed())});
  // Failures take the same 100 ms as timeouts, so three failures close at 300, not 0.
  EXPECT_EQ(fake::Events({"xac"}),
            (std::vector<std::string>{"@0 xac find", "@0 xac open fake-xac", "@0 xac policy 100",
                                      "@0 xac write 05 20 01 01 00", "@0 xac read", "@100 xac read",
                                      "@200 xac read", "@300 xac close"}));
}

TEST_F(XacReaderTest, AnUnplugEndsTheReaderAndReleasesWhatItPressed) {
  // The two queue calls are read in order; reports do not wait, so all of this stays at 0.
  fake::QueueXacReads({Report(0), Report(0x10), Report(0x10, 0, 0, 30000)});
  fake::QueueXacReads({Gone()});
  reader.RunInline();
  // The unplug releases what was pressed, in the order it was pressed, and returns the Y axis to
  // 0.
  EXPECT_EQ(sink.Take(),
            (std::vector<std::string>{
                "pad connect", "dev btn1+", "mask 0>1000", "pad 1+", "dev lsu+", "axis 1=30000",
                // the unplug
                "dev btn1-", "mask 1000>0", "pad 1-", "dev lsu-", "axis 1=0"}));
  EXPECT_FALSE(reader.Running()) << "a later start may try again";
  EXPECT_FALSE(reader.Connected());
  EXPECT_EQ(fake::Events({"xac"}).back(), "@0 xac close");
}

TEST_F(XacReaderTest, NoControllerOrAFailedOpenEndsQuietly) {
  fake::SetXacPresent(false);
  // With no controller, the reader only searches and returns.
  reader.RunInline();
  EXPECT_EQ(fake::Events(), (std::vector<std::string>{"@0 xac find"}));
  fake::SetXacPresent(true, /*openable=*/false);
  reader.RunInline();
  EXPECT_FALSE(reader.Running());
  EXPECT_FALSE(reader.Connected());
  // An open that fails connects nothing, so nothing needs releasing.
  EXPECT_TRUE(sink.Take().empty()) << "nothing connected, nothing released";
}

TEST_F(XacReaderTest, WithoutPassthroughNothingReachesThePad) {
  // `SetPassthrough` returns the previous setting.
  EXPECT_EQ(reader.SetPassthrough(0), 1) << "passthrough starts on";
  RunWith({Report(0), Report(0x10, 0, -30000), Stopping(Report(0))});
  // With passthrough off, device inputs and mask changes still reach the sink, but nothing reaches
  // the pad, not even the connect.
  EXPECT_EQ(sink.Take(), (std::vector<std::string>{"dev btn1+", "mask 0>1000", "dev lsl+",
                                                   "dev btn1-", "mask 1000>0", "dev lsl-"}));
  EXPECT_EQ(reader.SetPassthrough(5), 0);
  // The 5 is kept as on: the next call returns 1.
  EXPECT_EQ(reader.SetPassthrough(1), 1);
}

TEST_F(XacReaderTest, RulesKeepTheirSourcesFromThePad) {
  struct Case {
    const char* name;
    std::set<int> deviceRules;
    std::uint32_t globalMask;
    std::vector<std::string> expected;
  };
  // The device and mask lines appear in every case; only the pad and axis lines are held back when
  // a rule claims their source.
  const Case cases[] = {
      {"no rule: A and both axes pass",
       {},
       0,
       {"pad connect", "dev btn1+", "mask 0>1000", "pad 1+", "dev lsl+", "dev lsu+",
        "axis 0=-30000", "axis 1=30000"}},
      {"a device rule on btn1",
       {1},
       0,
       {"pad connect", "dev btn1+", "mask 0>1000", "dev lsl+", "dev lsu+", "axis 0=-30000",
        "axis 1=30000"}},
      {"a global rule on pad:a",
       {},
       0x1000,
       {"pad connect", "dev btn1+", "mask 0>1000", "dev lsl+", "dev lsu+", "axis 0=-30000",
        "axis 1=30000"}},
      {"a device rule on lsl holds back the whole X axis, Y still passes",
       {17},
       0,
       {"pad connect", "dev btn1+", "mask 0>1000", "pad 1+", "dev lsl+", "dev lsu+",
        "axis 1=30000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fake is reset and the log emptied for each case; the same reader is used again.
    fake::Reset();
    fake::SetXacPresent(true);
    sink.deviceRules = c.deviceRules;
    sink.globalRuleMask = c.globalMask;
    sink.Take();
    fake::QueueXacReads({Report(0), Stopping(Report(0x10, 0, -30000, 30000))});
    reader.RunInline();
    auto log = sink.Take();
    // What the end releases is the next test's business.
    log.resize(c.expected.size());
    EXPECT_EQ(log, c.expected);
  }
}

TEST_F(XacReaderTest, AButtonPressedOnThePadComesUpThereAfterARuleAppears) {
  // The second report holds btn1 and sets bytes 6 and 7 to 0xFFFF, which arrives as btn15 and mask
  // bit 0x10000.
  fake::QueueXacReads({Report(0), Report(0x10, 0, 0, 0, 0xFFFF)});
  // While both are held, a device rule takes btn1 and a global rule RT.
  fake::QueueXacReads({Step{Step::Kind::TimedOut, {}, [this] {
                              // The rules change between reads, while both buttons are still held.
                              sink.deviceRules = {1};
                              sink.globalRuleMask = 0x10000;
                            }}});
  fake::QueueXacReads({Stopping(Report(0))});
  reader.RunInline();
  // The release still reaches the pad for both buttons, because each was pressed there before its
  // rule appeared.
  EXPECT_EQ(sink.Take(), (std::vector<std::string>{
                             "pad connect", "dev btn1+", "mask 0>1000", "pad 1+", "dev btn15+",
                             "mask 1000>11000", "pad 15+", "dev btn1-", "mask 11000>10000",
                             "pad 1-", "dev btn15-", "mask 10000>0", "pad 15-"}));
}

TEST_F(XacReaderTest, CalibrationTurnsThePushedDirectionUp) {
  EXPECT_FALSE(reader.CalibrateForward()) << "at rest";
  // At rest, calibration is refused and the angle stays 0.
  EXPECT_EQ(reader.Angle(), 0.0);
  RunWith({Report(0), Stopping(Report(0, 0, 7999, 0))});
  // A push of length 7999 is still refused.
  EXPECT_FALSE(reader.CalibrateForward()) << "length below 8000";
  fake::QueueXacReads({Report(0), Stopping(Report(0, 0, 32767, 0))});
  reader.RunInline();
  ASSERT_TRUE(reader.CalibrateForward());
  // Full right turns out as a quarter turn.
  EXPECT_DOUBLE_EQ(reader.Angle(), std::numbers::pi / 2);
  // Pushed left and down, diagonally: a quarter turn plus three eighths.
  fake::QueueXacReads({Report(0), Stopping(Report(0, 0, -20000, -20000))});
  reader.RunInline();
  ASSERT_TRUE(reader.CalibrateForward());
  EXPECT_DOUBLE_EQ(reader.Angle(), std::numbers::pi / 2 + 3 * std::numbers::pi / 4);

  // With a quarter turn, full right rotates to full up, and the sources follow the rotated stick.
  reader.SetAngle(std::numbers::pi / 2);
  sink.Take();
  fake::QueueXacReads({Report(0), Stopping(Report(0, 0, 32767, 0))});
  reader.RunInline();
  const auto log = sink.Take();
  EXPECT_NE(std::find(log.begin(), log.end(), "dev lsu+"), log.end()) << "right now means up";
  EXPECT_EQ(reader.RawStick(), (Stick{32767, 0}));
  EXPECT_EQ(reader.RotatedStick(), (Stick{0, 32767}));

  reader.SetAngle(std::numeric_limits<double>::quiet_NaN());
  // A NaN leaves the previous angle in place.
  EXPECT_DOUBLE_EQ(reader.Angle(), std::numbers::pi / 2) << "not a number is refused";
}

TEST_F(XacReaderTest, OnThreadStartsOnceAndStopsWithinItsWait) {
  // `Start` returns at least 2 on a fresh start and 1 while a thread is running. The reads of the
  // empty pipe use short real waits.
  EXPECT_GE(reader.Start(), 2);
  EXPECT_EQ(reader.Start(), 1) << "already running";
  // The thread reads the empty pipe (short real waits) until stopped.
  for (int i = 0; i < 5000 && !reader.Connected(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_TRUE(reader.Connected());
  // `Stop` returns only after the thread has ended and closed the device, so these checks need no
  // waiting.
  reader.Stop();
  EXPECT_FALSE(reader.Running());
  EXPECT_FALSE(reader.Connected());
  EXPECT_EQ(fake::XacDevicesOpen(), 0);
  const auto events = fake::Events({"xac"});
  EXPECT_EQ(std::count(events.begin(), events.end(), "@0 xac open fake-xac"), 1);
  EXPECT_EQ(sink.Take().back(), "pad disconnect");
  // And again after the stop.
  EXPECT_GE(reader.Start(), 3);
  reader.Stop();
}

}  // namespace
}  // namespace velmor::xac
