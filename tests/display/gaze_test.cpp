// The gaze thread against a scripted tracker library on the fake platform:
// where the library is looked for, the calls it is given in order, the
// points it publishes, the states it ends in and when the engine starts it
// again; and the wheel steered and clicked by the published points.

#include "engine/display/gaze.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/engine_messages.h"
#include "engine/core/messages.h"
#include "engine/core/path_text.h"
#include "support/scripted_tracker.h"
#include "support/test_engine.h"

namespace velmor {
namespace {

namespace fake = platform::fake;
using test::ScriptedTracker;
using Lines = std::vector<std::string>;

// Waits (real time, at most 10 s) until the gaze thread has ended.
bool WaitForThreadEnd(Engine& e) {
  for (int i = 0; i < 10000 && e.GazeThread().Running(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return !e.GazeThread().Running();
}

class GazeTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    fake::ResetVoice();
    EngineFixture::SetUp();
  }
  void TearDown() override {
    EngineFixture::TearDown();  // the gaze thread ends before its library
    tracker_.reset();
    fake::ResetVoice();
  }
  // The tracker library beside the program (or registered elsewhere by the
  // test); it lives until the engine has gone.
  ScriptedTracker& Tracker() {
    tracker_ = std::make_unique<ScriptedTracker>();
    return *tracker_;
  }
  std::u16string LibraryBesideProgram() {
    return PathToWide(dir().path() / "tobii_stream_engine.dll");
  }
  void SetGaze(const std::string& members) {
    dir().Write("config.json", "{\"voiceEnabled\": false, " + members + "}");
    ReloadConfig();
  }
  int State() { return engine().Gaze().state.load(); }
  std::u16string Status() { return engine().GazeStatusText(); }

 private:
  std::unique_ptr<ScriptedTracker> tracker_;
};

TEST_F(GazeTest, PublishesValidPointsKeepsActiveThroughADropOutAndTearsDownOnStop) {
  ScriptedTracker& tracker = Tracker();
  tracker.RegisterAt(LibraryBesideProgram());
  tracker.Script({ScriptedTracker::Timeout(), ScriptedTracker::Point(0.5f, 0.25f),
                  ScriptedTracker::Point(0.9f, 0.9f, false), ScriptedTracker::Error(),
                  ScriptedTracker::Error(), ScriptedTracker::Point(0.123456f, 0.99999f)});
  SetGaze(R"("gazeEnabled": true)");
  ASSERT_TRUE(tracker.WaitDrained());
  EXPECT_EQ(State(), kGazeActive);
  EXPECT_EQ(Status(), u"aktywny");
  // The invalid point left the first one; the one after the reconnects
  // replaced it, truncated, at the time it arrived.
  auto& g = engine().Gaze();
  EXPECT_EQ(g.x.load(), 1234);
  EXPECT_EQ(g.y.load(), 9999);
  EXPECT_EQ(g.timeMs.load(), 1000);

  SetGaze(R"("gazeEnabled": false)");
  EXPECT_EQ(State(), kGazeDisabled);
  EXPECT_EQ(tracker.Calls(), (Lines{
                                 "@0 api create",
                                 "@0 enumerate",
                                 "@0 device create tobii-ttp://first interactive",
                                 "@0 subscribe",
                                 "@0 wait",
                                 "@0 wait",
                                 "@0 process",
                                 "@0 wait",
                                 "@0 process",
                                 "@0 wait",
                                 "@500 reconnect",
                                 "@500 wait",
                                 "@1000 reconnect",
                                 "@1000 wait",
                                 "@1000 process",
                                 "@1000 unsubscribe",
                                 "@1000 device destroy",
                                 "@1000 api destroy",
                             }));
}

TEST_F(GazeTest, FirstPointIsStoredAsTenThousandths) {
  ScriptedTracker& tracker = Tracker();
  tracker.RegisterAt(LibraryBesideProgram());
  SetGaze(R"("gazeEnabled": true)");
  fake::Clock().Set(4321);
  ASSERT_TRUE(tracker.Feed(0.5f, 0.25f));
  auto& g = engine().Gaze();
  EXPECT_EQ(g.x.load(), 5000);
  EXPECT_EQ(g.y.load(), 2500);
  EXPECT_EQ(g.timeMs.load(), 4321);
  ASSERT_TRUE(tracker.Feed(0.7f, 0.7f, false));
  EXPECT_EQ(g.x.load(), 5000);
  EXPECT_EQ(g.timeMs.load(), 4321);
}

TEST_F(GazeTest, EachFailureEndsInItsStateAfterUndoingWhatWasMade) {
  struct Case {
    const char* what;
    void (*arrange)(ScriptedTracker&);
    int state;
    Lines calls;
  };
  const Lines opened = {"@0 api create", "@0 enumerate",
                        "@0 device create tobii-ttp://first interactive"};
  auto with = [](Lines head, Lines tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  const Case cases[] = {
      {"a required function missing",
       [](ScriptedTracker& t) { t.missing = {"tobii_wait_for_callbacks"}; },
       kGazeInitError,
       {}},
      {"the API not created",
       [](ScriptedTracker& t) { t.createFails = true; },
       kGazeInitError,
       {"@0 api create"}},
      {"no device",
       [](ScriptedTracker& t) { t.noDevice = true; },
       kGazeNoDevice,
       {"@0 api create", "@0 enumerate", "@0 api destroy"}},
      {"the device not created", [](ScriptedTracker& t) { t.deviceFails = true; }, kGazeInitError,
       with(opened, {"@0 api destroy"})},
      {"no subscription", [](ScriptedTracker& t) { t.subscribeFails = true; }, kGazeInitError,
       with(opened, {"@0 subscribe", "@0 device destroy", "@0 api destroy"})},
  };
  const std::u16string texts[] = {
      u"", u"", u"", u"nie wykryto urządzenia", u"", u"błąd inicjalizacji"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fake::Clock().Set(0);
    ScriptedTracker& tracker = Tracker();
    c.arrange(tracker);
    tracker.RegisterAt(LibraryBesideProgram());
    SetGaze(R"("gazeEnabled": true)");
    ASSERT_TRUE(WaitForThreadEnd(engine()));
    EXPECT_EQ(State(), c.state);
    EXPECT_EQ(Status(), texts[c.state]);
    EXPECT_EQ(tracker.Calls(), c.calls);
    SetGaze(R"("gazeEnabled": false)");
  }
}

TEST_F(GazeTest, WithoutTheOptionalFunctionsItStillRunsAndStops) {
  ScriptedTracker& tracker = Tracker();
  tracker.missing = {"tobii_device_reconnect", "tobii_gaze_point_unsubscribe"};
  tracker.RegisterAt(LibraryBesideProgram());
  tracker.Script({ScriptedTracker::Error()});
  SetGaze(R"("gazeEnabled": true)");
  ASSERT_TRUE(tracker.WaitDrained());
  EXPECT_EQ(State(), kGazeActive);
  SetGaze(R"("gazeEnabled": false)");
  const Lines calls = tracker.Calls();
  EXPECT_EQ(Lines(calls.begin() + 4, calls.end()),
            (Lines{"@0 wait", "@500 device destroy", "@500 api destroy"}));
}

TEST_F(GazeTest, LibrarySearchOrderAndWhatGoesOnAfterAFailedLoad) {
  test::TempDir tracker1, tracker2;
  tracker1.Write("a/b/c/tobii_stream_engine.dll", "");
  tracker1.Write("tobii_stream_engine.dll", "");
  fake::SetGazeLibraryFolders({PathToWide(tracker1.path()), PathToWide(tracker2.path())});
  SetGaze(R"("gazeEnabled": true, "gazeDllPath": "D:\\nowhere\\tobii.dll")");
  ASSERT_TRUE(WaitForThreadEnd(engine()));
  EXPECT_EQ(State(), kGazeLibraryMissing);
  EXPECT_EQ(Status(), u"brak tobii_stream_engine.dll (zainstaluj oprogramowanie Tobii)");
  EXPECT_EQ(
      fake::LibraryLoads(),
      (std::vector<std::u16string>{
          u"D:\\nowhere\\tobii.dll beside",
          LibraryBesideProgram() + u" beside",
          u"tobii_stream_engine.dll",
          PathToWide(tracker1.path() / "tobii_stream_engine.dll") + u" beside",
          PathToWide(tracker1.path() / "a" / "b" / "c" / "tobii_stream_engine.dll") + u" beside",
      }));

  // Found in the tracker's folder after everything before it failed.
  ScriptedTracker& tracker = Tracker();
  tracker.RegisterAt(PathToWide(tracker1.path() / "a" / "b" / "c" / "tobii_stream_engine.dll"));
  SetGaze(R"("gazeEnabled": false)");
  SetGaze(R"("gazeEnabled": true)");
  ASSERT_TRUE(tracker.Feed(0.5f, 0.5f));
  EXPECT_EQ(State(), kGazeActive);
}

TEST(GazeLibraryFiles, FoundDownToThreeLevelsSkippingDotFolders) {
  test::TempDir root;
  for (const char* p : {"x.dll", "1/x.dll", "1/2/x.dll", "1/2/3/x.dll", "1/2/3/4/x.dll",
                        ".hidden/x.dll", "1/.cache/x.dll", "file-not-folder"})
    root.Write(p, "");
  std::filesystem::create_directories(root / "x.dll.d" / "x.dll");  // a folder by the name
  const auto found = gaze::FindLibraryFiles(root.path(), "x.dll");
  EXPECT_EQ(found, (std::vector<std::filesystem::path>{root / "x.dll", root / "1" / "x.dll",
                                                       root / "1" / "2" / "x.dll",
                                                       root / "1" / "2" / "3" / "x.dll"}));
  EXPECT_TRUE(gaze::FindLibraryFiles(root / "missing", "x.dll").empty());
}

TEST_F(GazeTest, EndedWithAnErrorItStartsAgainOnlyAfterOffAndOn) {
  SetGaze(R"("gazeEnabled": true)");
  ASSERT_TRUE(WaitForThreadEnd(engine()));
  EXPECT_EQ(State(), kGazeLibraryMissing);
  const auto loads = fake::LibraryLoads().size();

  // Installed meanwhile: a reload with gaze still on does not look again.
  ScriptedTracker& tracker = Tracker();
  tracker.RegisterAt(LibraryBesideProgram());
  SetGaze(R"("gazeEnabled": true, "gazeDwell": 500)");
  EXPECT_EQ(fake::LibraryLoads().size(), loads);
  EXPECT_EQ(State(), kGazeLibraryMissing);

  SetGaze(R"("gazeEnabled": false)");
  EXPECT_EQ(Status(), u"wyłączony (gazeEnabled = false)");
  EXPECT_EQ(fake::LibraryLoads().size(), loads);  // off loads nothing
  SetGaze(R"("gazeEnabled": true)");
  ASSERT_TRUE(tracker.Feed(0.1f, 0.1f));
  EXPECT_EQ(State(), kGazeActive);

  // The engine's stop ends the thread and says "disabled".
  engine().Stop();
  EXPECT_EQ(State(), kGazeDisabled);
  EXPECT_EQ(tracker.Calls().back(), "@0 api destroy");
}

// The wheel follows the published points and the dwell runs the field:
// cursor steps and the click's time are exact on the fake clock, with each
// point processed before the tick that reads it.
TEST_F(GazeTest, PointsSteerTheWheelAndADwellRunsTheField) {
  ScriptedTracker& tracker = Tracker();
  tracker.RegisterAt(LibraryBesideProgram());
  dir().Write("wheel.json", R"({"wheels": [{"name": "W", "actions": [
      {"name": "Up", "steps": [{"key": "a"}]}, {"name": "Right", "steps": [{"key": "b"}]},
      {"name": "Down", "steps": [{"key": "c"}]}, {"name": "Left", "steps": [{"key": "d"}]}]}]})");
  // Well past time 0, so that the sample's initial time stamp is stale.
  fake::Clock().Set(60000);
  SetGaze(R"("gazeEnabled": true, "gazeDwell": 300, "sendDelay": 0, "takeFocus": false)");
  ASSERT_TRUE(Activate(dir().path() / "wheel.json"));
  fake::SetCursor({960, 540});
  platform::PostEngineMessage(kWmHotkey, 1);
  fake::PumpMessages();
  ASSERT_TRUE(WheelVisible());
  const auto& cursor = engine().Overlay().Cursor();
  const int startX = cursor.x(), startY = cursor.y();
  fake::AdvanceTime(1005);  // the mouse has rested for 700 ms

  // The eyes on the screen's point 960, 412: window point 294, 130 with the
  // wheel at 666, 282 — the upper field.
  const float gx = 960.0f / 1920.0f, gy = 412.0f / 1080.0f;
  std::int64_t hoverFrom = -1, hiddenAt = -1;
  auto tick = [&] {
    ASSERT_TRUE(tracker.Feed(gx, gy));
    fake::AdvanceTime(15);
    if (hoverFrom < 0 && cursor.hover().field == 0) hoverFrom = fake::Clock().NowMs();
    if (!WheelVisible()) hiddenAt = fake::Clock().NowMs();
  };
  tick();
  EXPECT_TRUE(cursor.gazeDriving());
  EXPECT_EQ(cursor.x(), startX);
  const int targetY = static_cast<int>(gy * 10000.0f) * 1080 / 10000 - 282;
  EXPECT_EQ(cursor.y(), startY + static_cast<int>((targetY - startY) * 0.35));
  for (int i = 0; i < 200 && hiddenAt < 0; ++i) tick();
  ASSERT_GE(hoverFrom, 0) << "the cursor never reached the upper field";
  ASSERT_GE(hiddenAt, 0) << "the dwell never clicked";
  // The field's key goes down the moment the dwell completes (the send
  // delay is 0); its worker's key hold moves the shared clock on after.
  ASSERT_TRUE(WaitForFieldsIdle(10000));
  const Lines keys = fake::Events({"key"});
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0].rfind("@" + std::to_string(hoverFrom + 300) + " key down vk=41", 0), 0u)
      << keys[0];
}

}  // namespace
}  // namespace velmor
