// The C API's own rules: it drives the one engine of the process, made by
// the first start; before that every export answers empty, and a second
// start, also after a stop, does nothing. Only this test starts the
// process's engine; every other test builds engines of its own.

#include "engine/host/overlay_api.h"

#include <gtest/gtest.h>

#include <numbers>

#include <string>
#include <utility>
#include <vector>

#include "engine/display/gaze_sample.h"
#include "engine/host/process_engine.h"
#include "engine/platform/fake/fake_platform.h"
#include "support/temp_dir.h"

namespace velmor {
namespace {

namespace fake = platform::fake;

std::u16string Text(const OverlayChar* s) {
  return std::u16string(s);
}

TEST(OverlayApi, OneEnginePerProcessAndEmptyAnswersBeforeIt) {
  test::TempDir dir;
  // Voice and gaze are off and Polish is the settings' language for the status texts below.
  dir.Write("config.json", R"({"voiceEnabled": false, "gazeEnabled": false, "language": "pl"})");
  const std::u16string wheelFile = dir.Write("w.json", R"({"actions":[{"key":"a"}]})").u16string();
  // The program directory is set before Reset, and the engine started later still reports it as
  // its directory.
  fake::SetProgramDirectory(dir.path());
  fake::Reset();

  {
    SCOPED_TRACE("before the start");
    ASSERT_EQ(ProcessEngine(), nullptr);
    EXPECT_EQ(OverlayEngineStop(), 0);
    EXPECT_EQ(OverlayWheelCount(), 0);
    EXPECT_EQ(OverlayIsWheelVisible(), 0);
    EXPECT_EQ(Text(OverlayWheelsSnapshotJson()), u"");
    EXPECT_EQ(OverlayActivateWheelFile(wheelFile.c_str()), 0);
    EXPECT_EQ(OverlayMappingCount(), 0);
    // Without an engine the mapping answers enabled, and an unknown word answers -1, not 0.
    EXPECT_EQ(OverlayMappingEnabled(), 1);
    EXPECT_EQ(Text(OverlayMapProfiles()), u"");
    EXPECT_EQ(Text(OverlayCurrentMapProfile()), u"");
    EXPECT_EQ(OverlayLoadMapProfile(u"x"), 0);
    EXPECT_EQ(OverlayVoicePhraseCount(), 0);
    EXPECT_EQ(OverlayVoiceWordKnown(u"kliknij"), -1);
    EXPECT_EQ(Text(OverlayGazeStatus()), u"wyłączony (gazeEnabled = false)");
    EXPECT_EQ(Text(OverlayVoiceStatus()), u"wyłączony (voiceEnabled = false)");
    // Calls with no answer must return without making an engine, as the check at the end of this
    // block confirms.
    OverlayToggleWheel();
    OverlayReloadConfig();
    OverlayTtsSpeak(u"nikt nie słucha");
    EXPECT_EQ(OverlayTtsStop(), 0);
    EXPECT_EQ(OverlayVpadInstalled(), 0);
    OverlayInstallVpad();
    EXPECT_EQ(OverlayXacDetected(), 0);
    EXPECT_EQ(OverlayXacStart(), 0);
    EXPECT_EQ(OverlayXacConnected(), 0);
    EXPECT_EQ(OverlayXacCalibrateForward(), 0);
    OverlayXacStickPos(nullptr, nullptr);
    EXPECT_EQ(ProcessEngine(), nullptr) << "only a start makes the engine";
  }

  ASSERT_EQ(OverlayEngineStart(), 1);
  Engine* engine = ProcessEngine();
  ASSERT_NE(engine, nullptr);
  EXPECT_EQ(engine->Directory(), dir.path());
  EXPECT_TRUE(engine->Running());
  // A second start answers 1 again and keeps the same engine.
  EXPECT_EQ(OverlayEngineStart(), 1);
  EXPECT_EQ(ProcessEngine(), engine);
  EXPECT_EQ(OverlayWheelCount(), 1);

  {
    SCOPED_TRACE("arguments no engine call could take");
    EXPECT_EQ(OverlayActivateWheelFile(nullptr), 0);
    // 0xD800 is a high surrogate with no low half, so this path is not valid UTF-16.
    const std::u16string lone =
        (dir.path() / "x").u16string() + char16_t(0xD800) + std::u16string(u".json");
    EXPECT_EQ(OverlayActivateWheelFile(lone.c_str()), 0);
    EXPECT_EQ(OverlayLoadMapProfile(nullptr), 0);
    EXPECT_EQ(OverlayLoadMapProfile(u""), 0);
    EXPECT_EQ(OverlayVoiceWordKnown(nullptr), -1);
    EXPECT_EQ(OverlayActivateWheelFile(wheelFile.c_str()), 1);
  }

  {
    SCOPED_TRACE("speech: a text is handed to the speech thread, a stop drops it");
    auto& speech = engine->Speech();
    // With the speech thread stopped, Pass takes one queued text on this thread and answers
    // whether there was one.
    speech.StopThread();  // the test takes its passes
    fake::ClearEvents();
    OverlayTtsSpeak(nullptr);
    OverlayTtsSpeak(u"");
    EXPECT_FALSE(speech.Pass());
    OverlayTtsSpeak(u"dzień dobry");
    EXPECT_TRUE(speech.Pass());
    // OverlayTtsStop drops the queued text and answers 1, so the next Pass finds nothing and only
    // two events follow: the first text and the silence.
    OverlayTtsSpeak(u"za późno");
    EXPECT_EQ(OverlayTtsStop(), 1);
    EXPECT_FALSE(speech.Pass());
    const auto lines = fake::Events({"say", "silence"});
    ASSERT_EQ(lines.size(), 2u);
    // Cutting at the first space drops the time stamp.
    EXPECT_EQ(lines[0].substr(lines[0].find(' ')), " say dzień dobry");
    EXPECT_EQ(lines[1].substr(lines[1].find(' ')), " silence");
  }

  {
    SCOPED_TRACE("the gaze state in the settings' language");
    auto& state = engine->Gaze().state;
    ASSERT_EQ(state.load(), kGazeDisabled);  // no gaze thread has run
    // The value 17 is none of the listed states and falls back to the disabled text.
    const std::vector<std::pair<int, std::u16string>> polish = {
        {kGazeDisabled, u"wyłączony (gazeEnabled = false)"},
        {kGazeSearching, u"szukanie urządzenia…"},
        {kGazeLibraryMissing, u"brak tobii_stream_engine.dll (zainstaluj oprogramowanie Tobii)"},
        {kGazeNoDevice, u"nie wykryto urządzenia"},
        {kGazeActive, u"aktywny"},
        {kGazeInitError, u"błąd inicjalizacji"},
        {17, u"wyłączony (gazeEnabled = false)"},
    };
    for (const auto& [value, text] : polish) {
      state.store(value);
      EXPECT_EQ(Text(OverlayGazeStatus()), text) << value;
    }
    dir.Write("config.json", R"({"language": "en"})");
    // The reload rereads config.json, and the status texts switch to English.
    OverlayReloadConfig();
    state.store(kGazeNoDevice);
    EXPECT_EQ(Text(OverlayGazeStatus()), u"no device detected");
    state.store(kGazeDisabled);
  }

  {
    SCOPED_TRACE("the virtual pad's driver and device hiding");
    fake::ClearEvents();
    fake::SetVirtualPadDriver(false);
    // Each installed query for the virtual pad probes the driver, as the two probe events show;
    // the hiding query logs nothing.
    EXPECT_EQ(OverlayVpadInstalled(), 0);
    fake::SetVirtualPadInstaller(true);
    fake::SetVirtualPadDriver(true);
    OverlayInstallVpad();
    EXPECT_EQ(OverlayVpadInstalled(), 1);
    EXPECT_EQ(OverlayHidHideInstalled(), 0);
    EXPECT_EQ(OverlayHideDevice(u"\\\\?\\hid#vid_054c&pid_0ce6", 1), 0);
    fake::SetDeviceHiding(true, true);
    EXPECT_EQ(OverlayHidHideInstalled(), 1);
    OverlayInstallHidHide();
    // Null and empty paths are refused without an event; a path answers 1 both to hide (1) and to
    // unhide (0).
    EXPECT_EQ(OverlayHideDevice(nullptr, 1), 0);
    EXPECT_EQ(OverlayHideDevice(u"", 1), 0);
    EXPECT_EQ(OverlayHideDevice(u"pad one", 1), 1);
    EXPECT_EQ(OverlayHideDevice(u"pad one", 0), 1);
    EXPECT_EQ(fake::Events(), (std::vector<std::string>{"@0 vpad probe", "@0 vpad installer",
                                                        "@0 vpad probe", "@0 hiding installer",
                                                        "@0 hide pad one", "@0 unhide pad one"}));
  }

  {
    SCOPED_TRACE("the adaptive controller");
    fake::ClearEvents();
    EXPECT_EQ(OverlayXacDetected(), 0);
    EXPECT_EQ(OverlayXacTakeover(), 0) << "no driver switch";
    // (A takeover that runs waits for the driver on this engine's real
    // clock; its timeline is the engine tests'.)
    fake::SetXacPresent(true);
    fake::SetXacTools(false, true);
    EXPECT_EQ(OverlayXacDetected(), 1);
    EXPECT_EQ(OverlayXacPassthrough(0), 1);
    EXPECT_EQ(OverlayXacPassthrough(1), 0);
    // Pushed right, then calibrated: right becomes up.
    std::vector<std::uint8_t> rest(14, 0), right(14, 0);
    // Bytes 10 and 11 read as the little-endian value 0x7FFF, which gives x = 32767 with y at 0:
    // the stick pushed fully right.
    rest[0] = right[0] = 0x20;
    right[10] = 0xFF;
    right[11] = 0x7F;
    fake::XacStep last{fake::XacStep::Kind::Report, right,
                       [engine] { engine->Xac().RequestStop(); }};
    fake::QueueXacReads({{fake::XacStep::Kind::Report, rest, {}}, last});
    engine->Xac().RunInline();
    int x = -1, y = -1;
    OverlayXacStickPos(&x, &y);
    EXPECT_EQ(x, 32767);
    EXPECT_EQ(y, 0);
    OverlayXacStickPos(nullptr, &y);
    EXPECT_EQ(OverlayXacCalibrateForward(), 1);
    // Calibrating forward with the stick at (32767, 0) gives an angle of pi/2, which turns right
    // into up.
    EXPECT_DOUBLE_EQ(OverlayXacGetAngle(), std::numbers::pi / 2);
    OverlayXacSetAngle(0);
    EXPECT_EQ(OverlayXacGetAngle(), 0.0);
    // The first start answers nonzero; a second while the reader runs answers 1 and starts no
    // other reader.
    EXPECT_NE(OverlayXacStart(), 0);
    EXPECT_EQ(OverlayXacStart(), 1) << "one reader";
    OverlayXacStop();
    EXPECT_EQ(OverlayXacConnected(), 0);
    // The restore runs the script with the engine's directory, and that run is the last controller
    // event.
    EXPECT_EQ(OverlayXacRestore(), 1);
    const auto xac = fake::Events({"xac"});
    ASSERT_FALSE(xac.empty());
    EXPECT_EQ(xac.back().substr(xac.back().find(' ')), " xac restore " + dir.path().string());
  }

  // The first stop answers 1, and a second finds nothing running and answers 0.
  EXPECT_EQ(OverlayEngineStop(), 1);
  EXPECT_FALSE(engine->Running());
  EXPECT_EQ(OverlayEngineStop(), 0);
  // A start after a stop answers yes and does nothing: the engine stays
  // stopped, with its state still there to be read.
  EXPECT_EQ(OverlayEngineStart(), 1);
  EXPECT_EQ(ProcessEngine(), engine);
  EXPECT_FALSE(engine->Running());
  EXPECT_EQ(OverlayWheelCount(), 1);
  // The engine stays for the process; the fake's queue forgets it, as the
  // other tests' engines come and go.
  fake::ForgetSink(&engine->Events());
  fake::SetProgramDirectory({});
}

}  // namespace
}  // namespace velmor
