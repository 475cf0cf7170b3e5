// Mapping rules acting through a test's own engine on the fake platform:
// captured input in, targets out, every time on the fake clock. The gesture
// timer ticks every 25 ms from when it is started, so deadlines act on the
// first tick at or after them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine_messages.h"
#include "engine/core/text.h"
#include "engine/mapping/mapping.h"
#include "engine/mapping/schemes.h"
#include "engine/platform/event_queue.h"
#include "engine/platform/fake/fake_platform.h"
#include "support/test_engine.h"

namespace velmor {
namespace {

namespace fake = platform::fake;
using Lines = std::vector<std::string>;

constexpr std::uint32_t kF5 = 0x74;
constexpr std::uint32_t kLmb = 0x10000000;

class MappingTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    StartEngine();
    Mapping().SetGestureTiming(300, 400);
    SetStepTimings(60, SendDelayMs());
    fake::PumpMessages();
    fake::ClearEvents();
  }
  void TearDown() override {
    ASSERT_TRUE(WaitForFieldsIdle(10000));
    EngineFixture::TearDown();
  }

  mapping::Mapping& Mapping() { return engine().Mapping(); }
  void Rules(const std::string& rulesJson) {
    dir().Write("map.json", "{\"rules\": [" + rulesJson + "]}");
    ReloadMapRules();
    fake::PumpMessages();
  }
  void DeviceRules(const std::string& rulesJson) {
    dir().Write("devmap.json", "{\"rules\": [" + rulesJson + "]}");
    ReloadDevRules();
  }
  // The scheme calls as the GUI makes them: a switch goes through the main
  // window, by the box's number.
  bool SaveScheme(std::u16string_view name) { return Mapping().SaveScheme(dir().path(), name); }
  bool DeleteScheme(std::u16string_view name) { return Mapping().DeleteScheme(dir().path(), name); }
  void LoadScheme(std::u16string_view name) {
    platform::PostEngineMessage(WM_OVL_SCHEME, engine().Payloads().Put(std::u16string(name)));
  }
  std::u16string ActiveScheme() { return mapping::ReadActiveScheme(dir().path()); }
  std::vector<std::u16string> Schemes() { return mapping::ListSchemes(dir().path()); }

  // Moves the clock to `t` (timers fire on the way).
  static void At(std::int64_t t) {
    const std::int64_t now = fake::Clock().NowMs();
    ASSERT_GE(t, now);
    fake::AdvanceTime(t - now);
  }
  // "@400 down 41" for every key and mouse line.
  static Lines Out() {
    Lines out;
    for (const auto& line : fake::Events({"key", "mouse"})) {
      char at[16], what[8], dir[8], id[16];
      if (std::sscanf(line.c_str(), "%15s %7s %7s %15s", at, what, dir, id) != 4) continue;
      std::string name = id;
      if (name.rfind("vk=", 0) == 0) name = name.substr(3);
      out.push_back(std::string(at) + " " + dir + " " + name);
    }
    return out;
  }
};

// Source F5 with single "a", double "b" and hold "c" in the combinations
// of the behaviour table; F5 itself (74) is the replay target.
struct GestureCase {
  const char* rules;  // S, D, H letters
  const char* input;  // "quick", "long", "twice"
  Lines expected;
};

std::string RulesFor(const std::string& letters) {
  std::string out;
  auto add = [&](const char* src, const char* to) {
    if (!out.empty()) out += ",";
    out += std::string("{\"src\":\"") + src + "\",\"to\":\"" + to + "\"}";
  };
  if (letters.find('S') != std::string::npos) add("f5", "a");
  if (letters.find('D') != std::string::npos) add("f5 x2", "b");
  if (letters.find('H') != std::string::npos) add("f5 hold", "c");
  return out;
}

const std::vector<std::pair<std::int64_t, bool>>& InputFor(const std::string& name) {
  static const std::vector<std::pair<std::int64_t, bool>> quick = {{0, true}, {100, false}};
  static const std::vector<std::pair<std::int64_t, bool>> held = {{0, true}, {600, false}};
  static const std::vector<std::pair<std::int64_t, bool>> twice = {
      {0, true}, {80, false}, {160, true}, {240, false}};
  return name == "quick" ? quick : name == "long" ? held : twice;
}

TEST_F(MappingTest, GestureTableOfEveryRuleCombination) {
  const std::vector<GestureCase> cases = {
      {"S", "quick", {"@0 down 41", "@100 up 41"}},
      {"S", "long", {"@0 down 41", "@600 up 41"}},
      {"S", "twice", {"@0 down 41", "@80 up 41", "@160 down 41", "@240 up 41"}},
      // The double window runs from the release; the tap ends on the first
      // tick after keyHold.
      {"D", "quick", {"@400 down 74", "@475 up 74"}},
      {"D", "long", {"@900 down 74", "@975 up 74"}},
      {"D", "twice", {"@160 down 42", "@240 up 42"}},
      {"H", "quick", {"@100 down 74", "@175 up 74"}},
      {"H", "long", {"@400 down 43", "@600 up 43"}},
      {"H", "twice", {"@80 down 74", "@150 up 74", "@240 down 74", "@310 up 74"}},
      {"SH", "quick", {"@100 down 41", "@175 up 41"}},
      {"SH", "long", {"@400 down 43", "@600 up 43"}},
      {"SH", "twice", {"@80 down 41", "@150 up 41", "@240 down 41", "@310 up 41"}},
      {"SD", "quick", {"@400 down 41", "@475 up 41"}},
      {"SD", "long", {"@900 down 41", "@975 up 41"}},
      {"SD", "twice", {"@160 down 42", "@240 up 42"}},
      {"SDH", "quick", {"@400 down 41", "@475 up 41"}},
      {"SDH", "long", {"@400 down 43", "@600 up 43"}},
      {"SDH", "twice", {"@160 down 42", "@240 up 42"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.rules) + " " + c.input);
    fake::Reset();
    Mapping().StopMapping();
    Rules(RulesFor(c.rules));
    fake::ClearEvents();
    for (const auto& [t, down] : InputFor(c.input)) {
      At(t);
      // Both the press and the release of a mapped source are swallowed.
      EXPECT_TRUE(fake::CaptureInput(kF5, down));
    }
    At(2000);
    EXPECT_EQ(Out(), c.expected);
    // Every gesture has ended: the timer is off and nothing is held.
    EXPECT_FALSE(fake::TimerPeriod(kTimerGestures));
  }
}

TEST_F(MappingTest, AutoRepeatAndInputDuringATapSendNothingMore) {
  Rules(RulesFor("S"));
  for (std::int64_t t : {0, 30, 60}) {
    At(t);
    EXPECT_TRUE(fake::CaptureInput(kF5, true));
  }
  At(100);
  fake::CaptureInput(kF5, false);
  EXPECT_EQ(Out(), (Lines{"@0 down 41", "@100 up 41"}));

  // Hold only: a quick press taps F5 itself until 175; a press and a
  // release inside that tap are swallowed and change nothing.
  fake::Reset();
  Mapping().StopMapping();
  Rules(RulesFor("H"));
  fake::ClearEvents();
  fake::CaptureInput(kF5, true);
  At(100);
  fake::CaptureInput(kF5, false);
  At(120);
  EXPECT_TRUE(fake::CaptureInput(kF5, true));
  At(140);
  EXPECT_TRUE(fake::CaptureInput(kF5, false));
  At(1000);
  EXPECT_EQ(Out(), (Lines{"@100 down 74", "@175 up 74"}));
}

TEST_F(MappingTest, ReloadWhileAHoldTargetIsDownReleasesIt) {
  Rules(RulesFor("H"));
  fake::CaptureInput(kF5, true);
  At(450);
  ASSERT_EQ(Out(), (Lines{"@400 down 43"}));
  Rules(RulesFor("S"));
  EXPECT_EQ(Out(), (Lines{"@400 down 43", "@450 up 43"}));
  // The release of the source now finds no state: nothing more.
  At(500);
  fake::CaptureInput(kF5, false);
  EXPECT_EQ(Out().size(), 2u);
}

TEST_F(MappingTest, DisablingTwiceReleasesOnceAndLetsInputThrough) {
  Rules(RulesFor("S"));
  fake::CaptureInput(kF5, true);
  ASSERT_EQ(Out(), (Lines{"@0 down 41"}));
  Mapping().SetMappingEnabled(false);
  EXPECT_FALSE(Mapping().MappingEnabled());
  const Lines afterFirst = Out();
  EXPECT_EQ(afterFirst, (Lines{"@0 down 41", "@0 up 41"}));
  Mapping().SetMappingEnabled(false);
  EXPECT_EQ(Out(), afterFirst);
  // Disabled: the source reaches the program untouched.
  EXPECT_FALSE(fake::CaptureInput(kF5, false));
  EXPECT_FALSE(fake::CaptureInput(kF5, true));
  Mapping().SetMappingEnabled(true);
  EXPECT_TRUE(fake::CaptureInput(kF5, true));
  EXPECT_EQ(Out().back(), "@0 down 41");
}

TEST_F(MappingTest, CaptureFollowsTheRules) {
  // No rule: nothing captured, the pad library never loaded.
  EXPECT_TRUE(fake::CapturedKeys().empty());
  EXPECT_EQ(fake::CapturedButtons(), 0u);
  EXPECT_EQ(fake::PadLibraryLoads(), 0);
  EXPECT_FALSE(fake::TimerPeriod(kTimerPadRules));
  EXPECT_FALSE(fake::CaptureInput(kF5, true));

  Rules(R"({"src":"f5","to":"a"},{"src":"f5 x2","to":"b"},{"src":"mb5","to":"c"},
           {"src":"pad:a","to":"d"})");
  EXPECT_EQ(fake::CapturedKeys(), (std::vector<std::uint16_t>{0x74}));
  EXPECT_EQ(fake::CapturedButtons(), 1u << 4);
  EXPECT_EQ(fake::PadLibraryLoads(), 1);
  EXPECT_EQ(fake::TimerPeriod(kTimerPadRules), 40u);
  // An unmapped key passes even while the capture is installed.
  EXPECT_FALSE(fake::CaptureInput(0x41, true));

  // A "map" step removes the pad rule; the capture follows its message.
  ASSERT_TRUE(Mapping().SetGlobalRule(u"pad:a", KeySpec{}));
  fake::PumpMessages();
  EXPECT_FALSE(fake::TimerPeriod(kTimerPadRules));
  EXPECT_EQ(Mapping().GlobalRuleCount(), 3u);

  Rules("");
  EXPECT_TRUE(fake::CapturedKeys().empty());
  EXPECT_EQ(fake::CapturedButtons(), 0u);
}

TEST_F(MappingTest, MouseRulesRestWhileThisProgramIsInFront) {
  Rules(R"({"src":"lmb","to":"a"})");
  fake::SetForeground(0xF000);
  EXPECT_FALSE(fake::CaptureInput(kLmb, true));
  fake::SetOwnWindow(0x55, true);
  fake::SetForeground(0x55);
  EXPECT_FALSE(fake::CaptureInput(kLmb, true));
  fake::SetForeground(0x66);
  EXPECT_TRUE(fake::CaptureInput(kLmb, true));
  EXPECT_TRUE(fake::CaptureInput(kLmb, false));
  EXPECT_EQ(Out(), (Lines{"@0 down 41", "@0 up 41"}));
}

TEST_F(MappingTest, NothingActsWhileTheWheelIsShown) {
  Rules(R"({"src":"f5","to":"a"})");
  DeviceRules(R"({"device":"usb#vid_046d&pid_c077#1","src":"lmb","to":"b"})");
  ShowWheel();
  EXPECT_FALSE(fake::CaptureInput(kF5, true));
  fake::DeliverDeviceInput({u"usb#vid_046d&pid_c077#1", platform::DeviceKind::Mouse, 0, true});
  HideWheel();
  EXPECT_EQ(Out(), Lines{});
}

// A target that went down before the wheel showed comes up with its source
// while the wheel has the input; a press during the wheel starts nothing,
// and a release with no gesture behind it is left to the program.
TEST_F(MappingTest, ASourceReleasedWhileTheWheelShowsLetsGoOfItsTarget) {
  struct Case {
    const char* rules;
    std::int64_t showAt, releaseAt;
    Lines expected;
  };
  const Case cases[] = {
      {"H", 450, 500, {"@400 down 43", "@500 up 43"}},  // hold target
      {"S", 100, 200, {"@0 down 41", "@200 up 41"}},    // single target held
      {"D", 100, 150, {"@0 down 42", "@150 up 42"}},    // double target (second press at 0)
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rules);
    SetUp();
    Rules(RulesFor(c.rules));
    if (std::string(c.rules) == "D") {
      fake::CaptureInput(kF5, true);
      fake::CaptureInput(kF5, false);
    }
    fake::CaptureInput(kF5, true);
    At(c.showAt);
    ShowWheel();
    At(c.releaseAt);
    EXPECT_TRUE(fake::CaptureInput(kF5, false)) << "the release ends the gesture: swallowed";
    HideWheel();
    EXPECT_EQ(Out(), c.expected);
  }
  // Pressed and released while the wheel shows: untouched, both ways.
  SetUp();
  Rules(RulesFor("S"));
  ShowWheel();
  EXPECT_FALSE(fake::CaptureInput(kF5, true));
  EXPECT_FALSE(fake::CaptureInput(kF5, false));
  HideWheel();
  EXPECT_EQ(Out(), Lines{});
}

TEST_F(MappingTest, ADeviceMouseReleaseWhileTheWheelShowsEndsItsGesture) {
  DeviceRules(R"({"device":"usb#vid_046d&pid_c077#1","src":"mb4","to":"b"})");
  fake::DeliverDeviceInput({u"usb#vid_046d&pid_c077#1", platform::DeviceKind::Mouse, 3, true});
  ShowWheel();
  fake::DeliverDeviceInput({u"usb#vid_046d&pid_c077#1", platform::DeviceKind::Mouse, 3, false});
  HideWheel();
  EXPECT_EQ(Out(), (Lines{"@0 down 42", "@0 up 42"}));
}

TEST_F(MappingTest, ARuleOnAGenericModifierAnswersEitherSideAndGivesBackThatSide) {
  // Windows' hooks report the side of Shift (A0/A1), Ctrl (A2/A3) and Alt
  // (A4/A5); rules name the generic key.
  struct Case {
    const char* what;
    const char* rules;
    std::uint32_t code;
    const char* input;  // as InputFor
    bool swallowed;
    Lines expected;
  };
  const Case cases[] = {
      {"left shift",
       R"({"src":"shift","to":"a"})",
       0xA0,
       "quick",
       true,
       {"@0 down 41", "@100 up 41"}},
      {"right shift",
       R"({"src":"shift","to":"a"})",
       0xA1,
       "quick",
       true,
       {"@0 down 41", "@100 up 41"}},
      {"generic shift",
       R"({"src":"shift","to":"a"})",
       0x10,
       "quick",
       true,
       {"@0 down 41", "@100 up 41"}},
      {"right ctrl given back as itself",
       R"({"src":"ctrl hold","to":"c"})",
       0xA3,
       "quick",
       true,
       {"@100 down A3", "@175 up A3"}},
      {"left ctrl held",
       R"({"src":"ctrl hold","to":"c"})",
       0xA2,
       "long",
       true,
       {"@400 down 43", "@600 up 43"}},
      {"left alt twice",
       R"({"src":"alt x2","to":"b"})",
       0xA4,
       "twice",
       true,
       {"@160 down 42", "@240 up 42"}},
      {"right alt once, given back",
       R"({"src":"alt x2","to":"b"})",
       0xA5,
       "quick",
       true,
       {"@400 down A5", "@475 up A5"}},
      {"shift is no ctrl", R"({"src":"ctrl","to":"a"})", 0xA0, "quick", false, {}},
      {"a letter has no sides", R"({"src":"a","to":"b"})", 0xA0, "quick", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fake::Reset();
    Mapping().StopMapping();
    Rules(c.rules);
    fake::ClearEvents();
    for (const auto& [t, down] : InputFor(c.input)) {
      At(t);
      EXPECT_EQ(fake::CaptureInput(c.code, down), c.swallowed) << "@" << t;
    }
    At(1000);
    EXPECT_EQ(Out(), c.expected);
  }
  // Right Ctrl and right Alt share their scan codes with the left keys; the
  // key given back is the extended one.
  Rules(R"({"src":"alt hold","to":"c"})");
  fake::ClearEvents();
  fake::CaptureInput(0xA5, true);
  fake::CaptureInput(0xA5, false);
  const Lines keys = fake::Events({"key"});
  ASSERT_FALSE(keys.empty());
  EXPECT_NE(keys.front().find("vk=A5"), std::string::npos) << keys.front();
  EXPECT_NE(keys.front().find(" ext"), std::string::npos) << keys.front();
}

TEST_F(MappingTest, ARuleOnARightHandModifierAnswersThatSideAlone) {
  // "shift2", "ctrl2" and "alt2" are the map's names of the right-hand keys;
  // the left key of such a rule is not touched, and a generic rule beside
  // it keeps the other side.
  struct Case {
    const char* what;
    const char* rules;
    std::uint32_t code;
    const char* input;  // as InputFor
    bool swallowed;
    Lines expected;
  };
  const Case cases[] = {
      {"right shift",
       R"({"src":"shift2","to":"f5"})",
       0xA1,
       "quick",
       true,
       {"@0 down 74", "@100 up 74"}},
      {"left shift passes", R"({"src":"shift2","to":"f5"})", 0xA0, "quick", false, {}},
      {"the plain name",
       R"({"src":"RShift","to":"f5"})",
       0xA1,
       "quick",
       true,
       {"@0 down 74", "@100 up 74"}},
      {"generic beside: right",
       R"({"src":"shift","to":"x"},{"src":"shift2","to":"f5"})",
       0xA1,
       "quick",
       true,
       {"@0 down 74", "@100 up 74"}},
      {"generic beside: left",
       R"({"src":"shift","to":"x"},{"src":"shift2","to":"f5"})",
       0xA0,
       "quick",
       true,
       {"@0 down 58", "@100 up 58"}},
      {"right ctrl",
       R"({"src":"ctrl2","to":"a"})",
       0xA3,
       "quick",
       true,
       {"@0 down 41", "@100 up 41"}},
      {"left ctrl passes", R"({"src":"rctrl","to":"a"})", 0xA2, "quick", false, {}},
      {"right ctrl is no right shift", R"({"src":"shift2","to":"a"})", 0xA3, "quick", false, {}},
      {"right alt held",
       R"({"src":"alt2 hold","to":"c"})",
       0xA5,
       "long",
       true,
       {"@400 down 43", "@600 up 43"}},
      {"right alt once, given back",
       R"({"src":"ralt hold","to":"c"})",
       0xA5,
       "quick",
       true,
       {"@100 down A5", "@175 up A5"}},
      {"left alt passes", R"({"src":"alt2 hold","to":"c"})", 0xA4, "quick", false, {}},
      {"right shift as a target",
       R"({"src":"f5","to":"shift2"})",
       kF5,
       "quick",
       true,
       {"@0 down A1", "@100 up A1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fake::Reset();
    Mapping().StopMapping();
    Rules(c.rules);
    fake::ClearEvents();
    for (const auto& [t, down] : InputFor(c.input)) {
      At(t);
      EXPECT_EQ(fake::CaptureInput(c.code, down), c.swallowed) << "@" << t;
    }
    At(1000);
    EXPECT_EQ(Out(), c.expected);
  }

  // The capture asks for the right-hand keys alone.
  Rules(R"({"src":"shift2","to":"f5"},{"src":"ctrl2 x2","to":"a"},{"src":"alt2","to":"b"})");
  std::vector<std::uint16_t> captured = fake::CapturedKeys();
  std::sort(captured.begin(), captured.end());
  EXPECT_EQ(captured, (std::vector<std::uint16_t>{0xA1, 0xA3, 0xA5}));

  // As targets they go out with the right key's scan code, right Ctrl and
  // right Alt extended.
  Rules(R"({"src":"f1","to":"shift2"},{"src":"f2","to":"ctrl2"},{"src":"f3","to":"alt2"})");
  fake::ClearEvents();
  for (std::uint32_t f : {0x70u, 0x71u, 0x72u}) {
    fake::CaptureInput(f, true);
    fake::CaptureInput(f, false);
  }
  EXPECT_EQ(fake::Events({"key"}),
            (Lines{"@1000 key down vk=A1 sc=36", "@1000 key up vk=A1 sc=36",
                   "@1000 key down vk=A3 sc=1D ext", "@1000 key up vk=A3 sc=1D ext",
                   "@1000 key down vk=A5 sc=38 ext", "@1000 key up vk=A5 sc=38 ext"}));
}

TEST_F(MappingTest, DeviceRulesOnAModifierTellTheSides) {
  // Device events name Shift, Ctrl and Alt by side, as the hooks do.
  DeviceRules(R"({"device":"vid_046d&pid_c31c","src":"shift2","to":"f5"},
                 {"device":"vid_046d&pid_c31c","src":"ctrl","to":"x"},
                 {"device":"vid_046d&pid_c31c","src":"alt","to":"y"},
                 {"device":"vid_046d&pid_c31c","src":"alt2","to":"z"})");
  EXPECT_EQ(Mapping().DeviceRuleCount(), 4u);
  const std::u16string dev = u"\\\\?\\hid#vid_046d&pid_c31c&mi_00#7&1f";
  for (std::uint32_t vk : {0xA0u, 0xA1u, 0xA2u, 0xA3u, 0xA4u, 0xA5u}) {
    fake::DeliverDeviceInput({dev, platform::DeviceKind::Keyboard, vk, true});
    fake::DeliverDeviceInput({dev, platform::DeviceKind::Keyboard, vk, false});
  }
  EXPECT_EQ(Out(), (Lines{"@0 down 74", "@0 up 74",     // right shift; left has no rule
                          "@0 down 58", "@0 up 58",     // left ctrl by the generic rule
                          "@0 down 58", "@0 up 58",     // and right ctrl
                          "@0 down 59", "@0 up 59",     // left alt by the generic rule
                          "@0 down 5A", "@0 up 5A"}));  // right alt by its own
}

TEST_F(MappingTest, TheSwallowDecisionMatchesTheDispatchAndActsOnNothing) {
  Rules(R"({"src":"f5 x2","to":"b"},{"src":"shift hold","to":"c"},{"src":"lmb","to":"a"})");
  fake::SetForeground(0x66);
  struct Case {
    const char* what;
    std::uint32_t code;
    bool swallowed;
  };
  const Case cases[] = {
      {"a double rule alone", kF5, true},
      {"a side of a generic rule", 0xA1, true},
      {"no rule", 0x41, false},
      {"mouse, another program in front", kLmb, true},
      {"unmapped mouse button", kLmb + 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Mapping().WouldSwallowGlobal(c.code), c.swallowed);
    // Asked from another thread, as the input thread does, with the same answer.
    bool other = !c.swallowed;
    std::thread([&] { other = Mapping().WouldSwallowGlobal(c.code); }).join();
    EXPECT_EQ(other, c.swallowed);
  }
  // Only the dispatch acts; the question never does.
  EXPECT_EQ(Out(), Lines{});

  fake::SetForeground(0xF000);
  EXPECT_FALSE(Mapping().WouldSwallowGlobal(kLmb));
  fake::SetForeground(0x66);
  Mapping().SetMappingEnabled(0);
  EXPECT_FALSE(Mapping().WouldSwallowGlobal(kF5));
  Mapping().SetMappingEnabled(1);

  // The engine's half of the question adds the wheel: while it is shown the
  // wheel has the keyboard and mouse.
  platform::EngineEvents* sink = fake::CurrentSink();
  ASSERT_NE(sink, nullptr);
  EXPECT_TRUE(sink->DecideCapturedInput(kF5, true));
  ShowWheel();
  EXPECT_FALSE(sink->DecideCapturedInput(kF5, true));
  EXPECT_FALSE(sink->DecideCapturedInput(0xA0, true));
  HideWheel();
  EXPECT_TRUE(sink->DecideCapturedInput(0xA0, true));
  EXPECT_EQ(Out(), Lines{});

  // What was swallowed is acted on when it comes back on the GUI thread.
  sink->OnCapturedInput(0xA0, true);
  At(450);
  sink->OnCapturedInput(0xA0, false);
  EXPECT_EQ(Out(), (Lines{"@400 down 43", "@450 up 43"}));
}

TEST_F(MappingTest, PadButtonsOfAllPadsMergeIntoOneMask) {
  Rules(R"({"src":"pad:a","to":"a"},{"src":"pad:lt","to":"b"})");
  auto pad = [](std::uint16_t buttons, std::uint8_t lt = 0) {
    platform::PadState s;
    s.connected = true;
    s.buttons = buttons;
    s.leftTrigger = lt;
    return s;
  };
  fake::SetPad(0, pad(0x1000));
  At(40);
  fake::SetPad(1, pad(0x1000));
  At(80);
  fake::SetPad(0, pad(0));  // pad 1 still holds A
  At(120);
  EXPECT_EQ(Out(), (Lines{"@40 down 41"}));
  fake::SetPad(1, pad(0, 120));
  At(160);
  EXPECT_EQ(Out(), (Lines{"@40 down 41", "@160 up 41"}));
  fake::SetPad(1, pad(0, 121));
  At(200);
  EXPECT_EQ(Out().back(), "@200 down 42");
}

TEST_F(MappingTest, APadButtonWithOnlyADoubleRuleDoesNothingOnOnePress) {
  Rules(R"({"src":"pad:a x2","to":"b"})");
  platform::PadState s;
  s.connected = true;
  s.buttons = 0x1000;
  fake::SetPad(0, s);
  At(40);
  fake::SetPad(0, {});
  At(2000);
  EXPECT_EQ(Out(), Lines{});
}

TEST_F(MappingTest, DeviceRulesLastRuleWinsAndInputIsNotSwallowed) {
  DeviceRules(R"({"device":"\\\\?\\HID#VID_046D&PID_C077&MI_00#7","src":"mb4","to":"a"},
                 {"device":"vid_046d&pid_c077","src":"mb4","to":"b"},
                 {"device":"vid_046d&pid_c077","src":"q","to":"c"},
                 {"device":"vid_1111&pid_2222","src":"mb4","to":"d"})");
  EXPECT_EQ(Mapping().DeviceRuleCount(), 4u);
  const std::u16string dev = u"\\\\?\\hid#vid_046d&pid_c077&mi_00#7&abc";
  fake::DeliverDeviceInput({dev, platform::DeviceKind::Mouse, 3, true});
  fake::DeliverDeviceInput({dev, platform::DeviceKind::Mouse, 3, false});
  fake::DeliverDeviceInput({dev, platform::DeviceKind::Keyboard, 0x51, true});
  fake::DeliverDeviceInput({dev, platform::DeviceKind::Keyboard, 0x51, false});
  // Injected or unknown devices have no name and never match.
  fake::DeliverDeviceInput({u"", platform::DeviceKind::Keyboard, 0x51, true});
  EXPECT_EQ(Out(), (Lines{"@0 down 42", "@0 up 42", "@0 down 43", "@0 up 43"}));
}

TEST_F(MappingTest, LearningTakesExactlyOnePress) {
  DeviceRules(R"({"device":"vid_046d&pid_c077","src":"mb4","to":"a"})");
  EXPECT_FALSE(Mapping().DevLearnStart());
  EXPECT_TRUE(Mapping().DevLearnStart());  // still armed
  const std::u16string mouse = u"\\\\?\\hid#vid_046d&pid_c077#7&1";
  fake::DeliverDeviceInput({mouse, platform::DeviceKind::Mouse, 3, false});  // a release: ignored
  EXPECT_EQ(Mapping().DevLearned(), u"");
  fake::DeliverDeviceInput({mouse, platform::DeviceKind::Mouse, 3, true});
  EXPECT_EQ(Mapping().DevLearned(), mouse + u"\tMysz  VID_046D&PID_C077\tmb4");
  // The learned press was not dispatched; the next one is.
  EXPECT_EQ(Out(), Lines{});
  fake::DeliverDeviceInput({mouse, platform::DeviceKind::Mouse, 3, true});
  EXPECT_EQ(Out(), (Lines{"@0 down 41"}));

  EXPECT_FALSE(Mapping().DevLearnStart());
  fake::DeliverDeviceInput({u"usb#kbd", platform::DeviceKind::Keyboard, 0x41, true});
  fake::DeliverDeviceInput({u"usb#other", platform::DeviceKind::Pad, 17, true});
  EXPECT_EQ(Mapping().DevLearned(), u"usb#kbd\tKlawiatura\t");
}

TEST_F(MappingTest, DeviceListStartsWithGlobalAndLeavesOutRootDevices) {
  fake::SetInputDevices({{u"\\\\?\\hid#vid_046d&pid_c077#7", platform::DeviceKind::Mouse},
                         {u"\\\\?\\root#rdp_kbd#0000", platform::DeviceKind::Keyboard},
                         {u"\\\\?\\HID#VID_045E&PID_02FF#1", platform::DeviceKind::Pad}});
  EXPECT_EQ(Mapping().InputDeviceList(),
            u"global\tGlobalne (wszystkie klawiatury i myszy)\tglobal\n"
            u"\\\\?\\hid#vid_046d&pid_c077#7\tMysz  VID_046D&PID_C077\tmouse\n"
            u"\\\\?\\hid#vid_045e&pid_02ff#1\tPad  VID_045E&PID_02FF\tpad");
}

TEST_F(MappingTest, MapStepOfAWheelFieldSwitchesARule) {
  WheelAction field;
  Step on;
  on.kind = StepKind::Map;
  on.text = u"f6";
  on.key = ResolveKeyName(u"space");
  field.steps = {on};
  engine().Steps().RunFieldNow(field, 0);
  fake::PumpMessages();
  EXPECT_EQ(Mapping().GlobalRuleCount(), 1u);
  EXPECT_TRUE(fake::CaptureInput(0x75, true));
  EXPECT_EQ(Out(), (Lines{"@0 down 20"}));
  field.steps[0].key = KeySpec{};
  engine().Steps().RunFieldNow(field, 0);
  fake::PumpMessages();
  // Switching a rule drops the gesture under way and releases its target.
  EXPECT_EQ(Out(), (Lines{"@0 down 20", "@0 up 20"}));
  EXPECT_EQ(Mapping().GlobalRuleCount(), 0u);
  EXPECT_TRUE(fake::CapturedKeys().empty());
}

TEST_F(MappingTest, AGestureFromAnotherThreadGetsItsTimerOnTheGuiThread) {
  DeviceRules(R"({"device":"xac","src":"btn3 hold","to":"c"})");
  std::thread reader([this] {
    Mapping().DispatchDeviceInput(u"xac", u"", u"btn3", mapping::SourceKind::Pad, 3, true);
  });
  reader.join();
  EXPECT_FALSE(fake::TimerPeriod(kTimerGestures));
  fake::PumpMessages();
  EXPECT_EQ(fake::TimerPeriod(kTimerGestures), 25u);
  At(400);
  EXPECT_EQ(Out(), (Lines{"@400 down 43"}));
  Mapping().DispatchDeviceInput(u"xac", u"", u"btn3", mapping::SourceKind::Pad, 3, false);
  EXPECT_EQ(Out(), (Lines{"@400 down 43", "@400 up 43"}));
}

TEST_F(MappingTest, SchemeExportsSwitchTheLiveRules) {
  Rules(R"({"src":"f5","to":"a"})");
  ASSERT_TRUE(SaveScheme(u" Gra: 1 "));
  EXPECT_EQ(ActiveScheme(), u"Gra 1");
  EXPECT_EQ(Schemes(), std::vector<std::u16string>{u"Gra 1"});
  EXPECT_FALSE(SaveScheme(u" ..."));

  Rules(R"({"src":"f5","to":"b"},{"src":"f6","to":"c"})");
  ASSERT_TRUE(SaveScheme(u"other"));
  EXPECT_EQ(ActiveScheme(), u"other");
  ASSERT_TRUE(DeleteScheme(u"other"));
  // The switch happens on the engine's queue, not in the call.
  LoadScheme(u"Gra 1");
  EXPECT_EQ(Mapping().GlobalRuleCount(), 2u);
  fake::PumpMessages();
  EXPECT_EQ(Mapping().GlobalRuleCount(), 1u);
  EXPECT_EQ(ActiveScheme(), u"Gra 1");
  EXPECT_FALSE(std::filesystem::exists(dir().path() / "devmap.json"));
  EXPECT_EQ(fake::CapturedKeys(), (std::vector<std::uint16_t>{0x74}));
  fake::CaptureInput(kF5, true);
  EXPECT_EQ(Out(), (Lines{"@0 down 41"}));

  // A scheme that does not exist changes nothing.
  LoadScheme(u"nope");
  fake::PumpMessages();
  EXPECT_EQ(Mapping().GlobalRuleCount(), 1u);

  EXPECT_TRUE(DeleteScheme(u"Gra 1"));
  EXPECT_EQ(ActiveScheme(), u"");
  EXPECT_TRUE(Schemes().empty());
}

}  // namespace
}  // namespace velmor
