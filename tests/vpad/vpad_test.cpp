// The virtual pad and steering through a test's own engine on the fake
// platform: targets in, the reports the bus is given out, every time on the
// fake clock.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine_messages.h"
#include "engine/core/key_names.h"
#include "engine/core/text.h"
#include "engine/platform/event_queue.h"
#include "engine/platform/fake/fake_platform.h"
#include "engine/platform/vigem_bus.h"
#include "engine/vpad/vpad.h"
#include "support/test_engine.h"

namespace velmor {
namespace {

namespace fake = platform::fake;
using Lines = std::vector<std::string>;

// Windows virtual-key codes for F5 and F6. The rules below name them as the sources "f5" and "f6",
// and `fake::CaptureInput` feeds them in as raw key events.
constexpr std::uint32_t kF5 = 0x74, kF6 = 0x75;

// Each report byte becomes two uppercase hex digits, in order, so 12 bytes give 24 characters; `b`
// holds the two digits plus the terminator `snprintf` writes.
std::string Hex(const std::array<std::uint8_t, 12>& bytes) {
  std::string out;
  char b[4];
  for (std::uint8_t v : bytes) {
    std::snprintf(b, sizeof b, "%02X", v);
    out += b;
  }
  return out;
}

// Targets pressed and released in order, and the 12 bytes the bus is sent
// after the last of them.
TEST(VpadReportTest, TargetsToReportBytes) {
  // Each case starts from a fresh report and applies its presses in order; only the packed bytes
  // after the last one are compared.
  struct Case {
    std::vector<std::pair<const char*, bool>> presses;
    const char* bytes;
  };
  const std::vector<Case> cases = {
      {{{"vpad:a", true}}, "001000000000000000000000"},
      {{{"vpad:y", true}, {"vpad:x", true}}, "00C000000000000000000000"},
      {{{"vpad:lb", true}, {"vpad:rb", true}, {"vpad:back", true}, {"vpad:start", true}},
       "300300000000000000000000"},
      {{{"vpad:l3", true}, {"vpad:r3", true}}, "C00000000000000000000000"},
      {{{"vpad:up", true}, {"vpad:right", true}, {"vpad:down", true}, {"vpad:left", true}},
       "0F0000000000000000000000"},
      // Triggers are bytes of their own; the button word stays.
      {{{"vpad:b", true}, {"vpad:lt", true}}, "0020FF000000000000000000"},
      {{{"vpad:b", true}, {"vpad:lt", true}, {"vpad:lt", false}}, "002000000000000000000000"},
      {{{"vpad:rt", true}}, "000000FF0000000000000000"},
      // One bit per button: the first release clears it.
      {{{"vpad:a", true}, {"vpad:a", true}, {"vpad:a", false}}, "000000000000000000000000"},
  };
  // The button word is the first two bytes, little-endian, so `vpad:a` (`b=1000` in the engine's
  // lines) packs as "0010". Byte 2 is the left trigger and byte 3 the right.
  for (const auto& c : cases) {
    platform::VpadReport r;
    std::string trace;
    for (const auto& [name, down] : c.presses) {
      // Every name must resolve to a pad control; a keyboard or mouse target would have `vpad`
      // zero and fail here.
      const KeySpec k = ResolveKeyName(Utf8ToWide(name));
      ASSERT_TRUE(k.vpad) << name;
      vpad::ApplyControl(r, k.vpad, down);
      // The trace, for example "vpad:a+ vpad:a+ vpad:a- ", tells which case failed.
      trace += std::string(name) + (down ? "+ " : "- ");
    }
    EXPECT_EQ(Hex(platform::vigem::PackReport(r)), c.bytes) << trace;
  }
  // Ids outside 1..16 change nothing.
  platform::VpadReport r;
  // A non-zero button word makes any stray change from a bad id visible.
  r.buttons = 0x1234;
  // 0 and 17 sit just outside the range 1..16, and -1 covers negatives.
  for (int id : {0, 17, -1}) vpad::ApplyControl(r, id, true);
  EXPECT_EQ(r, (platform::VpadReport{0x1234}));
  // The sticks follow the triggers, little-endian and signed.
  r = {0, 0, 0, -32768, 32767, 1, -2};
  // Worked example: lx = -32768 is 0x8000, giving "0080"; ly = 32767 gives "FF7F"; rx = 1 gives
  // "0100"; ry = -2 gives "FEFF".
  EXPECT_EQ(Hex(platform::vigem::PackReport(r)), "000000000080FF7F0100FEFF");
}

// Each test runs on its own engine on the fake platform, starting at fake time 0.
class VpadTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    StartEngine();
    // Only the first step timing is changed, to 60; the send delay is passed back as it is.
    engine().Steps().SetTimings(60, engine().Steps().SendDelayMs());
  }
  void TearDown() override {
    // Fields started by a test may still be running; the engine is torn down only once they are
    // idle.
    ASSERT_TRUE(WaitForFieldsIdle(10000));
    EngineFixture::TearDown();
  }
  void Rules(const std::string& rulesJson) {
    // The rules go in through a real map file and reload. The pump lets the reload's messages run,
    // and clearing the events keeps their lines out of what the test checks.
    dir().Write("map.json", "{\"rules\": [" + rulesJson + "]}");
    ReloadMapRules();
    fake::PumpMessages();
    fake::ClearEvents();
  }
  void Press(const char* target, bool down) {
    engine().Steps().PressKey(ResolveKeyName(Utf8ToWide(target)), down);
  }
  static void At(std::int64_t t) {
    const std::int64_t now = fake::Clock().NowMs();
    // `t` is an absolute time on the fake clock. A time already past fails the test instead of
    // handing `AdvanceTime` a negative step.
    ASSERT_GE(t, now);
    fake::AdvanceTime(t - now);
  }
  // The pad's lines, and the hook and clip lines with them.
  static Lines Pad() { return fake::Events({"vpad", "hook", "clip"}); }
  // Connects the pad and lets its resend run out, so that what follows is
  // the steering's own.
  void ConnectedAndQuiet() {
    // A first use connects the pad. The 2000 ms outlast the resends, which end 1600 ms after that
    // use (see the first test), and leave the clock at 2000 for later expectations.
    engine().Vpad().Axis(0, 0);
    fake::PumpMessages();
    fake::AdvanceTime(2000);
    fake::ClearEvents();
  }
  void Steer() {
    // Each `WM_OVL_STEER` toggles steering: the first turns it on with a hook and a clip, the
    // second turns it off.
    platform::PostEngineMessage(WM_OVL_STEER);
    fake::PumpMessages();
  }
  // Raw mouse motion as the input hook would deliver it; only `dx` steers.
  void Motion(int dx, int dy = 0) { engine().Events().OnRawMouse(dx, dy, false); }
};

TEST_F(VpadTest, FirstUseSendsAtOnceThenEightTimesOverOnePointSixSeconds) {
  Press("vpad:lt", true);
  fake::PumpMessages();
  At(1000);
  Press("vpad:a", true);
  At(3000);
  const std::string lt = "vpad report b=0000 lt=255 rt=0 lx=0 ly=0 rx=0 ry=0";
  const std::string both = "vpad report b=1000 lt=255 rt=0 lx=0 ly=0 rx=0 ry=0";
  // The first use plugs the pad and sends at once. Resends then follow every 200 ms up to 1600,
  // counted from the first use; the press at 1000 sends at once but does not restart the count.
  EXPECT_EQ(Pad(), (Lines{"@0 vpad plug", "@0 " + lt, "@200 " + lt, "@400 " + lt, "@600 " + lt,
                          "@800 " + lt, "@1000 " + lt, "@1000 " + both, "@1200 " + both,
                          "@1400 " + both, "@1600 " + both}));
  // After the eighth resend the sync timer is off, so nothing more arrives by 3000.
  EXPECT_FALSE(fake::TimerPeriod(kTimerVpadSync));
  EXPECT_TRUE(engine().Vpad().Connected());
}

TEST_F(VpadTest, TwoSourcesShareOneBitAndTheFirstReleaseClearsIt) {
  Rules(R"({"src":"f5","to":"vpad:a"},{"src":"f6","to":"vpad:a"})");
  ConnectedAndQuiet();
  fake::CaptureInput(kF5, true);
  fake::CaptureInput(kF6, true);
  fake::CaptureInput(kF5, false);
  fake::CaptureInput(kF6, false);
  // Both keys set the same bit (`b=1000`). F5's release clears it although F6 is still down. Each
  // change sends one report at once, all at 2000.
  EXPECT_EQ(Pad(), (Lines{"@2000 vpad report b=1000 lt=0 rt=0 lx=0 ly=0 rx=0 ry=0",
                          "@2000 vpad report b=1000 lt=0 rt=0 lx=0 ly=0 rx=0 ry=0",
                          "@2000 vpad report b=0000 lt=0 rt=0 lx=0 ly=0 rx=0 ry=0",
                          "@2000 vpad report b=0000 lt=0 rt=0 lx=0 ly=0 rx=0 ry=0"}));
}

TEST_F(VpadTest, SteeringTimelines) {
  struct Case {
    const char* name;
    vpad::SteeringSettings settings;
    std::vector<std::pair<int, int>> packets;  // dx, dy
    // `settings` lists sensitivity, curve and axis in the order the case names give them; axis 0
    // is lx, 1 is ly and 2 is rx.
    std::vector<std::string> axisValues;       // "lx=869" per report
  };
  std::vector<Case> cases = {
      {"defaults +1", {}, {{1, 0}}, {"lx=218"}},
      {"defaults +10", {}, {{10, 0}}, {"lx=869"}},
      {"defaults -400", {}, {{-400, 0}}, {"lx=-7953"}},
      // Vertical motion and no motion steer nothing.
      {"vertical", {}, {{0, 40}, {0, -3}}, {}},
      {"curve 1, sens 100, right stick X",
       {100, 1.0, 2},
       {{50, 0}, {50, 0}, {50, 0}},
       {"rx=16383", "rx=32767", "rx=32767"}},
      {"curve 2, sens 40, left stick Y",
       {40, 2.0, 1},
       {{3, 7}, {-8, 0}, {2, 0}},
       {"ly=7372", "ly=-32767", "ly=-29490"}},
  };
  // 38 packets of +10 reach full lock, the 37th not yet.
  Case lock{"defaults 38 x +10", {}, {}, {}};
  for (int i = 0; i < 38; ++i) lock.packets.push_back({10, 0});
  lock.axisValues = {"lx=869", "lx=1739"};
  cases.push_back(lock);

  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Settings are applied before connecting, so the whole timeline runs under them.
    engine().Vpad().SetSteeringSettings(c.settings);
    ConnectedAndQuiet();
    fake::SetCursor({300, 200});
    Steer();
    const std::string zero = "vpad report b=0000 lt=0 rt=0 lx=0 ly=0 rx=0 ry=0";
    const std::int64_t t0 = fake::Clock().NowMs();
    const std::string at = "@" + std::to_string(t0) + " ";
    // Turning steering on sends a centred report, hooks the mouse and clips the cursor where it
    // stands (300,200), all at the same moment.
    EXPECT_EQ(Pad(), (Lines{at + zero, at + "hook steering", at + "clip 300,200"}));
    fake::ClearEvents();
    // Each horizontal packet gives one report with the running axis value. Two +10 packets give
    // 869 and then 1739, and with sensitivity 100 and curve 1, three +50 packets reach 16383 and
    // then clamp at 32767.
    for (const auto& [dx, dy] : c.packets) Motion(dx, dy);
    // No return to centre: the axis stays where the mouse left it.
    At(t0 + 5000);
    Lines values;
    for (const auto& line : Pad()) {
      const auto pos = line.find(c.settings.axis == 0   ? "lx="
                                 : c.settings.axis == 1 ? "ly="
                                                        : "rx=");
      ASSERT_NE(pos, std::string::npos) << line;
      // This cuts out the token up to the next space, for example "lx=869".
      values.push_back(line.substr(pos, line.find(' ', pos) - pos));
      // `rfind(at, 0) == 0` checks that the line starts with `@t0`, so every report came from
      // motion and none from the wait.
      EXPECT_EQ(line.rfind(at, 0), 0u) << line;
    }
    // The 38-packet case is checked at four points rather than line by line. The 37th packet
    // reaches 32177 and the 38th clamps at 32767.
    if (c.packets.size() == 38) {
      ASSERT_EQ(values.size(), 38u);
      EXPECT_EQ(values[0], "lx=869");
      EXPECT_EQ(values[1], "lx=1739");
      EXPECT_EQ(values[36], "lx=32177");
      EXPECT_EQ(values[37], "lx=32767");
    } else {
      EXPECT_EQ(values, c.axisValues);
    }
    fake::ClearEvents();
    Steer();
    const std::string off = "@" + std::to_string(t0 + 5000) + " ";
    // Turning steering off releases the hook and the clip before the centred report, at t0 + 5000.
    EXPECT_EQ(Pad(), (Lines{off + "hook steering off", off + "clip off", off + zero}));
    fake::ClearEvents();
  }
}

TEST_F(VpadTest, SteeringIgnoresMotionWhileTheWheelShowsAndStopsWithTheEngine) {
  Rules(R"({"src":"f5","to":"vpad:x"})");
  ConnectedAndQuiet();
  Steer();
  ShowWheel();
  Motion(10);
  HideWheel();
  fake::ClearEvents();
  Motion(10);
  auto vpadLines = [] { return fake::Events({"vpad"}); };
  // One +10 gives lx=869, the same as from centre, so the motion while the wheel showed moved
  // nothing.
  EXPECT_EQ(vpadLines(), (Lines{"@2000 vpad report b=0000 lt=0 rt=0 lx=869 ly=0 rx=0 ry=0"}));
  fake::ClearEvents();
  // A held pad target comes up before the pad goes, and nothing plugs it
  // in again afterwards.
  fake::CaptureInput(kF5, true);
  engine().Stop();
  // Stopping the engine turns steering off. This reads the hook line without clearing the events.
  EXPECT_EQ(fake::Events({"hook"}), (Lines{"@2000 hook steering off"}));
  Press("vpad:x", false);
  Press("vpad:x", true);
  engine().Vpad().Button(1, true);
  Steer();
  // The first line is F5's press. `Stop` then centres the stick with x still held, releases x and
  // unplugs. The presses, `Button` call and `Steer` after the stop add no line.
  EXPECT_EQ(vpadLines(),
            (Lines{"@2000 vpad report b=4000 lt=0 rt=0 lx=869 ly=0 rx=0 ry=0",
                   "@2000 vpad report b=4000 lt=0 rt=0 lx=0 ly=0 rx=0 ry=0",
                   "@2000 vpad report b=0000 lt=0 rt=0 lx=0 ly=0 rx=0 ry=0", "@2000 vpad unplug"}));
  EXPECT_EQ(fake::VirtualPadsPlugged(), 0);
  EXPECT_FALSE(engine().Vpad().Steering());
}

TEST_F(VpadTest, WithoutTheDriverNothingIsSentButSteeringStillHoldsTheMouse) {
  fake::SetVirtualPadDriver(false);
  Press("vpad:a", true);
  Steer();
  Motion(30);
  fake::PumpMessages();
  fake::AdvanceTime(2000);
  // With no driver, no pad line appears, but steering still hooks and clips the mouse (at the fake
  // cursor, 0,0).
  EXPECT_EQ(Pad(), (Lines{"@0 hook steering", "@0 clip 0,0"}));
  EXPECT_FALSE(engine().Vpad().Connected());
  // Known from those attempts: no probe needed.
  EXPECT_EQ(engine().Vpad().Installed(), 0);
  // `Installed` answered 0 without adding a probe line.
  EXPECT_EQ(Pad(), (Lines{"@0 hook steering", "@0 clip 0,0"}));
  // The driver there but no pad accepted: known present, still nothing sent.
  Steer();
  fake::ClearEvents();
  fake::SetVirtualPadDriver(true, /*plugFails=*/true);
  Press("vpad:b", true);
  EXPECT_EQ(Pad(), Lines{});
  // The failed plug shows that the driver is there: `Installed` answers 1 with no probe line.
  EXPECT_EQ(engine().Vpad().Installed(), 1);
}

TEST_F(VpadTest, InstalledAsksOnceAndAgainAfterTheInstallerStarts) {
  fake::SetVirtualPadDriver(false);
  auto& pad = engine().Vpad();
  EXPECT_EQ(pad.Installed(), 0);
  // The second call is answered from the first; the lines show a single probe.
  EXPECT_EQ(pad.Installed(), 0);
  EXPECT_EQ(Pad(), (Lines{"@0 vpad probe"}));
  // No installer in the folder: nothing started, the answer stays known.
  pad.InstallDriver(dir().path());
  fake::SetVirtualPadDriver(true);
  EXPECT_EQ(pad.Installed(), 0);
  fake::SetVirtualPadInstaller(true);
  pad.InstallDriver(dir().path());
  // Starting the installer drops the known answer, so this call probes again and finds the driver.
  EXPECT_EQ(pad.Installed(), 1);
  EXPECT_EQ(Pad(), (Lines{"@0 vpad probe", "@0 vpad installer", "@0 vpad probe"}));
  // The probe plugs nothing in.
  EXPECT_EQ(fake::VirtualPadsPlugged(), 0);
}

TEST_F(VpadTest, TheDeviceListLeavesOutXbox360PadsWhileTheVirtualOneIsPlugged) {
  // The first path has the vendor and product the test title calls an Xbox 360 pad; the second pad
  // path is there only for contrast.
  const std::u16string real = u"\\\\?\\hid#vid_045e&pid_028e&ig_00#7&1&0&0000#{guid}";
  fake::SetInputDevices({{real, platform::DeviceKind::Pad},
                         {u"\\\\?\\hid#vid_054c&pid_0ce6#x", platform::DeviceKind::Pad}});
  auto listed = [&] {
    return engine().Mapping().InputDeviceList().find(u"vid_045e") != std::u16string::npos;
  };
  EXPECT_TRUE(listed());
  ConnectedAndQuiet();
  EXPECT_FALSE(listed());
  engine().Vpad().Disconnect();
  EXPECT_TRUE(listed());
  // `ConnectedAndQuiet` cleared the plug lines, so the unplug at 2000 is the only pad line.
  EXPECT_EQ(Pad(), (Lines{"@2000 vpad unplug"}));
}

}  // namespace
}  // namespace velmor
