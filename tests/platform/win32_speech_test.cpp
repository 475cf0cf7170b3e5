// Speech output through the Windows functions, under Wine as on Windows: the
// SAPI voice list and the system voice's error path (Wine lists a voice but
// cannot speak without an audio device, and may have none at all), waveOut
// playback's refusals, Piper (the stand-in with Piper's
// command line) run and ended in its job object, and the clipboard.

#include <gtest/gtest.h>

#include <windows.h>
// After windows.h.
#include <objbase.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>

#include "engine/core/clock.h"
#include "engine/platform/speech_output.h"
#include "engine/platform/system_voice_choice.h"
#include "engine/platform/win32/speech_win32.h"
#include "engine/speech/speech.h"
#include "support/temp_dir.h"

namespace velmor {
namespace {

namespace fs = std::filesystem;

std::string ReadWhole(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// COM for the test's thread, as the speech thread has it.
class ComThread {
 public:
  ComThread() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
  ~ComThread() { CoUninitialize(); }
};

TEST(Win32Speech, TheSystemVoiceIsChosenFromTheInstalledVoicesOrFailsCleanly) {
  ComThread com;
  std::vector<ISpObjectToken*> tokens;
  const auto languages = platform::win32::VoiceLanguages(&tokens);
  ASSERT_EQ(tokens.size(), languages.size());
  for (auto* t : tokens) t->Release();
  // A language outside the table never filters; a known one picks the first
  // voice that has it, if any.
  EXPECT_FALSE(platform::FirstVoiceForLanguage(platform::SystemVoiceLanguageId(u"xx"), languages));

  auto out = platform::CreateSpeechOutput();
  out->ThreadBegin();
  const bool spoke = out->SystemSpeak(u"dzień dobry", u"pl", 40);
  if (languages.empty()) {
    EXPECT_FALSE(spoke) << "no voice installed: nothing speaks";
  }
  out->SystemSilence();
  out->SystemSilence();
  out->ThreadEnd();
}

TEST(Win32Speech, PlaybackRefusesWhatItCannotPlayAndStopsCleanly) {
  auto out = platform::CreateSpeechOutput();
  platform::PcmFormat pcm{1, 1, 16000, 32000, 2, 16};
  std::vector<std::uint8_t> samples(3200);
  EXPECT_FALSE(out->PlayPcm(pcm, {}, u"", 100)) << "no samples";
  platform::PcmFormat unknown{0x1234, 1, 16000, 32000, 2, 16};
  EXPECT_FALSE(out->PlayPcm(unknown, samples, u"", 100));
  // An output device that is not there is the default one: the same answer.
  const bool onDefault = out->PlayPcm(pcm, samples, u"", 100);
  out->StopPlayback();
  EXPECT_EQ(out->PlayPcm(pcm, samples, u"Nie ma takiego urządzenia", 50), onDefault);
  out->StopPlayback();
  out->StopPlayback();
  out->StopFileSound();
}

TEST(Win32Speech, TheClipboardsUnicodeText) {
  const std::wstring text = L"zaznaczony tekst: zażółć gęślą jaźń";
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  std::memcpy(GlobalLock(mem), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
  GlobalUnlock(mem);
  SetClipboardData(CF_UNICODETEXT, mem);
  CloseClipboard();
  EXPECT_EQ(platform::win32::ReadClipboardText(), u"zaznaczony tekst: zażółć gęślą jaźń");
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  CloseClipboard();
  EXPECT_EQ(platform::win32::ReadClipboardText(), u"");
}

class NoWheel final : public speech::SpeechHost {
 public:
  bool WheelVisible() const override { return false; }
};

class ScriptClock final : public Clock {
 public:
  std::int64_t NowMs() override { return now; }
  void SleepMs(std::int64_t ms) override {
    now += ms;
    if (onSleep) onSleep(now);
  }
  std::int64_t now = 0;
  std::function<void(std::int64_t)> onSleep;
};

// piper\piper.exe (the stand-in) and a voice model in a program folder.
class Win32Piper : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(program_.path() / "piper");
    fs::copy_file(VELMOR_FAKE_PIPER_PATH, program_.path() / "piper" / "piper.exe");
    out_ = platform::CreateSpeechOutput().release();
    temp_ = out_->TempDirectory();
  }
  std::unique_ptr<speech::Speech> MakeSpeech(Clock& clock) {
    auto s = std::make_unique<speech::Speech>(clock, host_,
                                              std::unique_ptr<platform::SpeechOutput>(out_));
    speech::SpeechSettings settings;
    settings.dir = program_.path();
    s->SetSettings(settings);
    return s;
  }
  static bool Eventually(const std::function<bool()>& done) {
    for (int i = 0; i < 400; ++i) {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return done();
  }

  test::TempDir program_;
  fs::path temp_;
  platform::SpeechOutput* out_ = nullptr;  // owned by the speech made
  NoWheel host_;
};

TEST_F(Win32Piper, PiperGetsTheTextAndItsFileIsDeleted) {
  program_.Write("piper/voice-pl-f.onnx", "speak");
  const fs::path text = temp_ / "velmor_tts.wav.text";
  fs::remove(text);
  SteadyClock clock;
  auto speech = MakeSpeech(clock);
  speech->Say(u"dzień dobry");
  speech->Pass();
  EXPECT_EQ(ReadWhole(text), "dzień dobry");
  EXPECT_FALSE(fs::exists(temp_ / "velmor_tts.wav"));
  fs::remove(text);
}

TEST_F(Win32Piper, StopEndsAPiperThatHangs) {
  program_.Write("piper/voice-pl-f.onnx", "hang");
  const fs::path pidFile = temp_ / "velmor_tts.wav.pid";
  fs::remove(pidFile);
  ScriptClock clock;
  auto speech = MakeSpeech(clock);
  clock.onSleep = [&](std::int64_t now) {
    if (now != 300) return;
    Eventually([&] { return !ReadWhole(pidFile).empty(); });
    speech->StopSpeaking();
  };
  speech->Say(u"tekst");
  speech->Pass();
  EXPECT_EQ(clock.now, 300);
  ASSERT_FALSE(ReadWhole(pidFile).empty());
  const DWORD pid = static_cast<DWORD>(std::stoul(ReadWhole(pidFile)));
  HANDLE h = OpenProcess(SYNCHRONIZE, FALSE, pid);
  if (h) {
    EXPECT_EQ(WaitForSingleObject(h, 0), WAIT_OBJECT_0) << "the process has ended";
    CloseHandle(h);
  }
  fs::remove(pidFile);
}

}  // namespace
}  // namespace velmor
