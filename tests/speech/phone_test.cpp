// The phone: the tools' arguments and command lines as data, and the
// engine's phone on the fake backend — what starts for the mirror, the
// call step and the answer and hang-up commands, the waiters' 15 s on the
// fake clock, the failure toast and the silences, and the bridge's server
// stopped with the engine.

#include "engine/speech/phone.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/engine_messages.h"
#include "engine/core/text.h"
#include "support/test_engine.h"

namespace velmor {
namespace {

namespace fake = platform::fake;
using Args = std::vector<std::u16string>;
using Lines = std::vector<std::string>;

// Each number is paired with the tel: URI expected from it, or with nullopt where EncodeNumber
// refuses it. Digits, '+' and '*' stay, '#' becomes %23 and the rest is dropped, so "+1 (2) 3-4#5"
// gives "tel:+1234%235". Text that keeps nothing, or is empty, is refused. A lone kept '#' is
// still accepted.
TEST(PhoneArguments, NumbersKeepDigitsPlusStarAndHash) {
  const struct {
    std::u16string number;
    std::optional<std::u16string> tel;
  } cases[] = {
      {u"112", u"tel:112"},
      {u"+1 (2) 3-4#5", u"tel:+1234%235"},
      {u"*#06#", u"tel:*%2306%23"},
      {u"+48 600 ABC 700", u"tel:+48600700"},
      {u"zadzwoń do mamy", std::nullopt},
      {u"", std::nullopt},
      {u"; rm -rf / #", u"tel:%23"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(WideToUtf8(c.number));
    const auto encoded = phone::EncodeNumber(c.number);
    // Presence is checked first and fatally, so a wrong refusal or acceptance fails here rather
    // than at the dereference below.
    ASSERT_EQ(encoded.has_value(), c.tel.has_value());
    if (!encoded) continue;
    // The encoded URI is passed unchanged as the last adb argument, after "-d".
    EXPECT_EQ(phone::CallArguments(*encoded), (Args{u"shell", u"am", u"start", u"-a",
                                                    u"android.intent.action.CALL", u"-d", *c.tel}));
  }
}

// The keyboard option is matched case-sensitively. Only "uhid" selects uhid and "raw" drops
// --prefer-text. Anything else, including "UHID" and empty, falls back to sdk with --prefer-text.
TEST(PhoneArguments, KeyboardOptionsAndWindowsCommandLines) {
  const std::u16string scrcpy = u"C:\\Program Files\\Velmor\\scrcpy\\scrcpy.exe";
  const struct {
    std::u16string keyboard, line;
  } mirrors[] = {
      {u"text", u" --window-title Telefon --keyboard=sdk --prefer-text"},
      {u"uhid", u" --window-title Telefon --keyboard=uhid"},
      {u"raw", u" --window-title Telefon --keyboard=sdk"},
      {u"UHID", u" --window-title Telefon --keyboard=sdk --prefer-text"},
      {u"", u" --window-title Telefon --keyboard=sdk --prefer-text"},
  };
  for (const auto& m : mirrors) {
    SCOPED_TRACE(WideToUtf8(m.keyboard));
    // The program path is quoted because it holds spaces, while the plain arguments follow
    // unquoted after single spaces.
    EXPECT_EQ(platform::WindowsCommandLine(scrcpy, phone::MirrorArguments(m.keyboard)),
              u"\"" + scrcpy + u"\"" + m.line);
  }
  const std::u16string adb = u"C:\\V\\scrcpy\\adb.exe";
  EXPECT_EQ(
      platform::WindowsCommandLine(adb, phone::CallArguments(u"+1234%235")),
      u"\"C:\\V\\scrcpy\\adb.exe\" shell am start -a android.intent.action.CALL -d tel:+1234%235");
  EXPECT_EQ(platform::WindowsCommandLine(adb, {u"kill-server"}),
            u"\"C:\\V\\scrcpy\\adb.exe\" kill-server");
  // Arguments that would split or end a quote stay one argument.
  EXPECT_EQ(platform::WindowsCommandLine(u"p", {u"a b", u"say \"hi\"", u"", u"end\\"}),
            u"\"p\" \"a b\" \"say \\\"hi\\\"\" \"\" end\\");
  // Inside quotes, a trailing backslash is doubled so that it cannot escape the closing quote.
  EXPECT_EQ(platform::WindowsCommandLine(u"p", {u"dir\\ with space\\"}),
            u"\"p\" \"dir\\ with space\\\\\"");
}

// A one-step field whose Call step holds the number as typed, so encoding happens inside the
// engine.
WheelAction CallField(const std::u16string& number) {
  WheelAction field;
  field.name = u"call";
  Step step;
  step.kind = StepKind::Call;
  step.text = number;
  field.steps = {step};
  return field;
}

class PhoneTest : public test::EngineFixture {
 protected:
  // Pumping right after posting makes the command's effects visible before the caller checks them.
  void Command(EngineCommand c) {
    platform::PostEngineMessage(WM_OVL_COMMAND, static_cast<std::uintptr_t>(c));
    fake::PumpMessages();
  }
  // Waits (real time) until no waiter watches, then delivers what they
  // posted.
  void SettleWaiters() {
    for (int i = 0; i < 10000 && engine().Phone().Watching() > 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(engine().Phone().Watching(), 0u);
    fake::PumpMessages();
  }
  static Lines Started() {
    Lines out;
    // Keeps each start event from its first space on.
    for (auto& e : fake::Events({"start"})) out.push_back(e.substr(e.find(' ') + 1));
    return out;
  }
  bool ToastShown() { return fake::Overlay(platform::OverlayKind::kToast).shown; }
};

// With no tools present, only the mirror command gives feedback: a toast. The answer, hang-up and
// call paths stay silent, and nothing is started.
TEST_F(PhoneTest, WithoutToolsTheMirrorToastsAndCallsAreSilent) {
  Command(EngineCommand::PhoneAnswer);
  Command(EngineCommand::PhoneHangUp);
  engine().Steps().RunField(CallField(u"112"), 0);
  ASSERT_TRUE(WaitForFieldsIdle(10000));
  fake::PumpMessages();
  EXPECT_FALSE(ToastShown());
  Command(EngineCommand::PhoneMirror);
  EXPECT_TRUE(ToastShown());
  EXPECT_TRUE(Started().empty());
  EXPECT_TRUE(engine().Running());
}

// The expected order follows the calls. The mirror hides the wheel, and the answer and hang-up
// commands become keyevents 5 and 6. "+48 (600) 1#" becomes tel:+486001%23, while "mama" encodes
// to nothing, so it starts no process.
TEST_F(PhoneTest, CommandsAndTheCallStepStartTheTools) {
  fake::SetPhoneTools(true, true);
  dir().Write("config.json",
              R"({"voiceEnabled": false, "gazeEnabled": false, "phoneKeyboard": "uhid"})");
  ReloadConfig();
  ShowWheel();
  Command(EngineCommand::PhoneMirror);
  EXPECT_FALSE(WheelVisible());
  Command(EngineCommand::PhoneAnswer);
  Command(EngineCommand::PhoneHangUp);
  engine().Steps().RunField(CallField(u"+48 (600) 1#"), 0);
  engine().Steps().RunField(CallField(u"mama"), 0);
  ASSERT_TRUE(WaitForFieldsIdle(10000));
  SettleWaiters();
  EXPECT_EQ(Started(),
            (Lines{
                "start scrcpy.exe --window-title Telefon --keyboard=uhid in scrcpy mirror",
                "start adb.exe shell input keyevent 5 in scrcpy",
                "start adb.exe shell input keyevent 6 in scrcpy",
                "start adb.exe shell am start -a android.intent.action.CALL -d "
                "tel:+486001%23 in scrcpy",
            }));
  EXPECT_FALSE(ToastShown());  // all ended with 0
}

// An exit code of 1 toasts up to and including 15 000 ms after the command, but not at 15 050 ms.
// A clean exit, a process still running, or an adb that cannot start never toasts for answer.
TEST_F(PhoneTest, AnErrorWithinFifteenSecondsToastsOnceLaterOrNeverIsLeftAlone) {
  fake::SetPhoneTools(true, true);
  const struct {
    const char* what;
    fake::ToolOutcome outcome;
    bool toast;
  } cases[] = {
      {"exit 1 at 14 950 ms", {true, 1, 14950}, true},
      {"exit 1 at 15 000 ms", {true, 1, 15000}, true},
      {"exit 1 at 15 050 ms", {true, 1, 15050}, false},
      {"exit 0 at once", {true, 0, 0}, false},
      {"still running", {true, std::nullopt, 0}, false},
      {"adb that cannot start", {false, 0, 0}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Resetting the clock makes each case's exit time relative to the command sent at 1000.
    fake::Clock().Set(1000);
    fake::QueueToolOutcome(c.outcome);
    Command(EngineCommand::PhoneAnswer);
    SettleWaiters();
    EXPECT_EQ(ToastShown(), c.toast);
    // A process that never exits holds its waiter for exactly kWatchMs on the fake clock.
    if (c.outcome.starts && c.outcome.exitCode == std::nullopt) {
      EXPECT_EQ(fake::Clock().NowMs(), 1000 + phone::kWatchMs) << "the waiter watched 15 s";
    }
    // Lets the previous toast expire so that the next case starts with none shown.
    fake::AdvanceTime(5000);  // the toast goes
  }
}

// Unlike answer, a mirror that cannot start toasts at once, and one exiting with 2 toasts after
// its waiter. Both attempts still appear as start events.
TEST_F(PhoneTest, AMirrorThatCannotStartOrFailsAtOnceToasts) {
  fake::SetPhoneTools(true, false);
  fake::QueueToolOutcome({false, 0, 0});
  Command(EngineCommand::PhoneMirror);
  EXPECT_TRUE(ToastShown());
  fake::AdvanceTime(5000);
  ASSERT_FALSE(ToastShown());
  fake::QueueToolOutcome({true, 2, 0});
  Command(EngineCommand::PhoneMirror);
  SettleWaiters();
  EXPECT_TRUE(ToastShown());
  EXPECT_EQ(Started().size(), 2u);
}

// A hung kill-server must not hold up shutdown: Stop returns once the fake clock reaches
// kKillServerWaitMs exactly.
TEST_F(PhoneTest, TheEngineStopStopsTheProgramsOwnBridgeServerWaitingAtMostThreeSeconds) {
  fake::SetPhoneTools(false, true);
  fake::QueueToolOutcome({true, std::nullopt, 0});  // kill-server hangs
  fake::Clock().Set(0);
  engine().Stop();
  EXPECT_EQ(Started(), (Lines{"start adb.exe kill-server in scrcpy"}));
  EXPECT_EQ(fake::Clock().NowMs(), phone::kKillServerWaitMs);
}

// With the fixture's default tools, stopping starts no kill-server.
TEST_F(PhoneTest, WithoutItsOwnBridgeTheStopStartsNothing) {
  engine().Stop();
  EXPECT_TRUE(Started().empty());
}

}  // namespace
}  // namespace velmor
