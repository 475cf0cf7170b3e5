// The engine's life and its main window on the fake platform, each test
// with an engine of its own in a folder of its own.

#include "engine/host/engine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/engine_messages.h"
#include "engine/core/text.h"
#include "engine/mapping/schemes.h"
#include "engine/platform/event_queue.h"
#include "engine/platform/fake/fake_platform.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace velmor {
namespace {

namespace fake = platform::fake;
using Lines = std::vector<std::string>;

class EngineTest : public test::EngineFixture {
 protected:
  std::string Snapshot() { return WideToUtf8(engine().WheelsSnapshotJson()); }
};

TEST_F(EngineTest, StartCreatesFirstRunFilesAndLoadsTheDefaultWheel) {
  EXPECT_TRUE(std::filesystem::exists(dir().path() / "config.json"));
  EXPECT_EQ(CurrentWheels().size(), 1u);
  EXPECT_EQ(CurrentWheels()[0].name, u"Kolo 1");
  // A second start changes nothing and still says running.
  EXPECT_TRUE(engine().Start());
  EXPECT_TRUE(engine().Running());
  EXPECT_EQ(CurrentWheels().size(), 1u);
}

TEST_F(EngineTest, SnapshotIsCompactJsonWithItsOwnEscapes) {
  auto file =
      dir().Write("snap.json", "{\"wheels\":[{\"name\":\"A\",\"actions\":[{\"name\":\"F\"}]}]}");
  ASSERT_TRUE(Activate(file));
  EXPECT_EQ(Snapshot(),
            R"({"wheels":[{"name":"A","actions":[{"name":"F","icon":"","color":""}]}]})");

  file = dir().Write(
      "esc.json",
      "{\"wheels\":[{\"name\":\"Q\\\"uote\\ttab\",\"actions\":[{\"name\":\"a\\\\b\\nc\","
      "\"icon\":\"i.png\",\"color\":\"#a1b2c3\"},{\"name\":\"\"}]}]}");
  ASSERT_TRUE(Activate(file));
  EXPECT_EQ(Snapshot(),
            "{\"wheels\":[{\"name\":\"Q\\\"uote\ttab\",\"actions\":["
            "{\"name\":\"a\\\\b\\nc\",\"icon\":\"i.png\",\"color\":\"#A1B2C3\"},"
            "{\"name\":\"\",\"icon\":\"\",\"color\":\"\"}]}]}");
}

TEST_F(EngineTest, FailedActivationKeepsTheListAndTheCurrentWheel) {
  auto two = dir().Write("two.json", R"({"wheels":[{"name":"A","actions":[{"key":"a"}]},
                                                   {"name":"B","actions":[{"key":"b"}]}]})");
  ASSERT_TRUE(Activate(two));
  platform::PostEngineMessage(WM_OVL_SELECTWHEEL, 1);
  fake::PumpMessages();
  ASSERT_EQ(CurrentWheelIndex(), 1u);
  const std::string before = Snapshot();

  auto empty = dir().Write("empty.json", R"({"wheels":[{"name":"E","actions":[]}]})");
  const char* bad[] = {"empty.json", "missing.json"};
  dir().Write("broken.json", "{");
  for (const char* name : {bad[0], bad[1], "broken.json"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(Activate(dir().path() / name));
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(CurrentWheelIndex(), 1u);
  }
  (void)empty;
}

TEST_F(EngineTest, SelectWheelOutOfRangeIsIgnored) {
  platform::PostEngineMessage(WM_OVL_SELECTWHEEL, 5);
  fake::PumpMessages();
  EXPECT_EQ(CurrentWheelIndex(), 0u);
}

TEST_F(EngineTest, RunFieldMessageRunsTheFieldAfterItsPause) {
  auto file =
      dir().Write("run.json", R"({"actions":[{"name":"A","steps":[{"key":"a"},{"key":"up"}]}]})");
  ASSERT_TRUE(Activate(file));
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
  for (auto [w, f] : {std::pair<std::uintptr_t, std::intptr_t>{0, 1}, {1, 0}, {0, -1}})
    platform::PostEngineMessage(WM_OVL_RUNFIELD, w, f);
  fake::PumpMessages();
  EXPECT_EQ(RunningFieldCount(), 0u);
  EXPECT_TRUE(fake::Events({"key"}).empty());
}

TEST_F(EngineTest, RunFieldWhileShownHidesRestoresFocusAndWaitsSendDelay) {
  SetStepTimings(60, 250);
  fake::AddWindow(42);
  fake::SetForeground(42);
  fake::SetCursor({300, 200});
  ToggleWheel();
  ASSERT_TRUE(WheelVisible());
  fake::AddWindow(7);
  fake::SetForeground(7);  // the wheel took the foreground
  fake::SetCursor({5, 5});

  platform::PostEngineMessage(WM_OVL_RUNFIELD, 0, 2);  // "Funkcja 3": key 3
  fake::PumpMessages();
  ASSERT_TRUE(WaitForFieldsIdle(10000));
  EXPECT_FALSE(WheelVisible());
  EXPECT_EQ(fake::Events({"cursor", "foreground", "key"}),
            (Lines{"@0 cursor 300,200", "@0 foreground 42", "@250 key down vk=33 sc=04",
                   "@310 key up vk=33 sc=04"}));
}

TEST_F(EngineTest, RestoreFocusSkipsAWindowThatIsGoneOrAlreadyInFront) {
  fake::AddWindow(42);
  fake::SetForeground(42);
  ToggleWheel();
  fake::SetForeground(42);                           // as if the wheel had not taken it
  ToggleWheel();                                     // hidden again: focus given back once
  EXPECT_EQ(fake::Events({"foreground"}), Lines{});  // 42 still in front
  RestoreFocus();
  EXPECT_EQ(fake::Events({"cursor"}).size(), 1u);  // once only

  ToggleWheel();
  fake::RemoveWindow(42);
  ToggleWheel();
  EXPECT_TRUE(fake::Events({"foreground"}).empty());
}

TEST_F(EngineTest, CopyDataActivatesOnlyAWholeUtf16Path) {
  auto file = dir().Write("cd.json", R"({"wheels":[{"name":"CD","actions":[{"key":"c"}]}]})");
  std::u16string path = file.u16string();
  path.push_back(u'\0');
  path.push_back(u'\0');  // trailing zeros are removed

  // Wrong tag, odd byte count, too short: ignored.
  fake::DeliverCopyData(7, path.data(), path.size() * 2);
  fake::DeliverCopyData(kCopyDataActivate, path.data(), path.size() * 2 - 1);
  fake::DeliverCopyData(kCopyDataActivate, path.data(), 1);
  fake::DeliverCopyData(kCopyDataActivate, nullptr, 0);
  EXPECT_EQ(CurrentWheels()[0].name, u"Kolo 1");

  fake::DeliverCopyData(kCopyDataActivate, path.data(), path.size() * 2);
  EXPECT_EQ(CurrentWheels()[0].name, u"CD");
}

TEST_F(EngineTest, ActivationOfWhatCannotBeAWheelFileKeepsTheList) {
  const std::string before = Snapshot();
  const std::u16string lone =
      (dir().path() / "x").u16string() + char16_t(0xD800) + std::u16string(u".json");
  fake::DeliverCopyData(kCopyDataActivate, lone.data(), lone.size() * 2);
  EXPECT_FALSE(engine().ActivateFromCopyData(lone.data(), lone.size() * 2));

  // Not files, or too large to be one the GUI wrote: refused before they
  // are read, so a pipe never blocks the GUI thread.
  std::filesystem::create_directories(dir().path() / "dir.json");
  const auto huge = dir().Write("huge.json", "");
  std::filesystem::resize_file(huge, 100u * 1024 * 1024);
  std::vector<std::filesystem::path> refused = {dir().path() / "dir.json", huge};
  if (test::MakeFifo(dir().path() / "pipe.json")) refused.push_back(dir().path() / "pipe.json");
  for (const auto& p : refused) {
    SCOPED_TRACE(p.string());
    EXPECT_FALSE(Activate(p));
    const std::u16string units = p.u16string();
    fake::DeliverCopyData(kCopyDataActivate, units.data(), units.size() * 2);
  }
  EXPECT_EQ(Snapshot(), before);
  for (const auto& p : refused) std::filesystem::remove(p);
}

TEST_F(EngineTest, SchemeNamesThatCannotBeFolderNamesFailCleanly) {
  dir().Write("map.json", R"({"rules":[{"src":"f5","to":"a"}]})");
  auto& rules = engine().Mapping();
  ASSERT_TRUE(rules.SaveScheme(dir().path(), u"kept"));
  const std::u16string lone = std::u16string(u"gra") + char16_t(0xDC01);
  EXPECT_FALSE(rules.SaveScheme(dir().path(), lone));
  EXPECT_FALSE(rules.DeleteScheme(dir().path(), lone));
  // Loading is queued: the main window refuses it when the message comes,
  // as it does for a scheme a step names.
  platform::PostEngineMessage(WM_OVL_SCHEME, engine().Payloads().Put(lone));
  fake::PumpMessages();
  auto file = dir().Write("step.json", R"({"wheels":[{"name":"S","actions":[
                                            {"steps":[{"profile":"gra\uD800"}]}]}]})");
  ASSERT_TRUE(Activate(file));
  platform::PostEngineMessage(WM_OVL_RUNFIELD, 0, 0);
  fake::PumpMessages();
  ASSERT_TRUE(WaitForFieldsIdle(10000));
  fake::PumpMessages();
  EXPECT_EQ(mapping::ReadActiveScheme(dir().path()), u"kept");
  EXPECT_EQ(mapping::ListSchemes(dir().path()), std::vector<std::u16string>{u"kept"});
  EXPECT_TRUE(rules.DeleteScheme(dir().path(), u"kept"));
}

TEST_F(EngineTest, HotkeyMessageAndCommandsShowAndHideTheWheel) {
  platform::PostEngineMessage(kWmHotkey, 1);
  fake::PumpMessages();
  EXPECT_TRUE(WheelVisible());
  platform::PostEngineMessage(kWmHotkey, 2);  // another hotkey id: not the toggle
  fake::PumpMessages();
  EXPECT_TRUE(WheelVisible());
  platform::PostEngineMessage(WM_OVL_COMMAND, 2);
  fake::PumpMessages();
  EXPECT_FALSE(WheelVisible());
  platform::PostEngineMessage(WM_OVL_COMMAND, 1);
  platform::PostEngineMessage(WM_OVL_COMMAND, 1);  // already shown: stays shown
  fake::PumpMessages();
  EXPECT_TRUE(WheelVisible());
}

TEST_F(EngineTest, NextAndPreviousWheelOnlyWhileShown) {
  auto file = dir().Write("three.json", R"({"wheels":[{"name":"A","actions":[{"key":"a"}]},
      {"name":"B","actions":[{"key":"b"}]},{"name":"C","actions":[{"key":"c"}]}]})");
  ASSERT_TRUE(Activate(file));
  platform::PostEngineMessage(WM_OVL_COMMAND, 3);  // hidden: ignored
  fake::PumpMessages();
  EXPECT_EQ(CurrentWheelIndex(), 0u);
  ToggleWheel();
  for (std::uintptr_t code : {3u, 3u, 3u, 4u}) platform::PostEngineMessage(WM_OVL_COMMAND, code);
  fake::PumpMessages();
  EXPECT_EQ(CurrentWheelIndex(), 2u);  // 0→1→2→0, then back to 2
}

TEST_F(EngineTest, WheelStepSelectsByNameInAnyCase) {
  auto file = dir().Write("names.json", R"({"wheels":[{"name":"Wheel 1","actions":[{"key":"a"}]},
      {"name":"Wheel 2","actions":[{"steps":[{"wheel":"WHEEL 2"}]}]}]})");
  ASSERT_TRUE(Activate(file));
  platform::PostEngineMessage(WM_OVL_RUNFIELD, 1, 0);
  fake::PumpMessages();
  ASSERT_TRUE(WaitForFieldsIdle(10000));
  fake::PumpMessages();
  EXPECT_EQ(CurrentWheelIndex(), 1u);
}

// What a hold step holds is the user's until a release: a settings reload,
// a wheel file activated and the wheel shown and hidden let go of nothing.
TEST_F(EngineTest, HeldKeysStayHeldAcrossReloadActivationAndTheWheel) {
  auto file = dir().Write(
      "hold.json", R"({"actions":[{"name":"H","steps":[{"key":"shift","action":"hold"}]}]})");
  ASSERT_TRUE(Activate(file));
  platform::PostEngineMessage(WM_OVL_RUNFIELD, 0, 0);
  fake::PumpMessages();
  ASSERT_TRUE(WaitForFieldsIdle(10000));
  ASSERT_EQ(fake::Events({"key"}), (Lines{"@100 key down vk=10 sc=2A"}));

  ReloadConfig();
  ASSERT_TRUE(Activate(file));
  ShowWheel();
  fake::AdvanceTime(100);
  HideWheel();
  RestoreFocus();
  fake::PumpMessages();
  EXPECT_EQ(fake::Events({"key"}), (Lines{"@100 key down vk=10 sc=2A"}));
  EXPECT_EQ(engine().Steps().Held().Snapshot().size(), 1u);
}

TEST_F(EngineTest, ReloadKeepsSettingsTheFileLeavesOut) {
  dir().Write("config.json", R"({"sendDelay": 900, "keyHold": 10})");
  ReloadConfig();
  EXPECT_EQ(CurrentSettings().sendDelay, 900);
  EXPECT_EQ(SendDelayMs(), 900);
  EXPECT_EQ(KeyHoldMs(), 10);
  dir().Write("config.json", R"({"keyHold": 20})");
  ReloadConfig();
  EXPECT_EQ(CurrentSettings().sendDelay, 900);
  EXPECT_EQ(KeyHoldMs(), 20);
  dir().Write("config.json", "{\n  \"segmentColor\": \"#3498DB\",\n  \"toggleKey\": \"x\"\n}\n");
}

}  // namespace
}  // namespace velmor

namespace velmor {
namespace {

// The speech commands and the readsel step reach the engine's speech. The
// test takes the speech thread's passes itself, so each text is seen once.
TEST_F(EngineTest, SpeechCommandsAndTheSelectionStep) {
  auto& speech = engine().Speech();
  speech.StopThread();
  fake::SetClipboardText(u"zaznaczenie");
  fake::ClearEvents();
  auto said = [] { return fake::Events({"say", "silence", "copy"}); };
  // Command 14 copies on a thread of its own: its text arrives when it has
  // waited for the copy.
  platform::PostEngineMessage(WM_OVL_COMMAND, 14);
  fake::PumpMessages();
  for (int i = 0; i < 5000 && !speech.Pass(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  Lines lines = said();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find(" copy"), std::string::npos);
  EXPECT_NE(lines[1].find(" say zaznaczenie"), std::string::npos);

  speech.Say(u"niewypowiedziany");
  platform::PostEngineMessage(WM_OVL_COMMAND, 15);
  fake::PumpMessages();
  EXPECT_FALSE(speech.Pass());  // the pending text was dropped
  lines = said();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[2].find(" silence"), std::string::npos);

  // A field's readsel step runs on its worker thread.
  fake::ClearEvents();
  ASSERT_TRUE(Activate(
      dir().Write("r.json", R"({"actions":[{"name":"R","steps":[{"action":"readsel"}]}]})")));
  platform::PostEngineMessage(WM_OVL_RUNFIELD, 0, 0);
  fake::PumpMessages();
  ASSERT_TRUE(WaitForFieldsIdle(10000));
  EXPECT_TRUE(speech.Pass());
  lines = said();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[1].find(" say zaznaczenie"), std::string::npos);
}

}  // namespace
}  // namespace velmor
