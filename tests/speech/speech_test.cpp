// The speech thread's rules as exact timelines: a script clock moves on only
// when speech sleeps (and lets a test act at a chosen time), and a scripted
// output records what the system would have been asked to do.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/text.h"
#include "engine/platform/fake/fake_platform.h"
#include "engine/speech/speech.h"
#include "engine/speech/wav.h"
#include "support/temp_dir.h"

namespace velmor::speech {
namespace {

namespace fs = std::filesystem;
namespace fake = platform::fake;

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

// A mono 16-bit WAV at 16 kHz (32000 bytes a second) with `dataBytes` of
// silence.
std::string MakeWav(std::uint32_t dataBytes) {
  auto le32 = [](std::uint32_t v) {
    return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
  };
  auto le16 = [](std::uint16_t v) {
    return std::string{static_cast<char>(v), static_cast<char>(v >> 8)};
  };
  return "RIFF" + le32(36 + dataBytes) + "WAVE" + "fmt " + le32(16) + le16(1) + le16(1) +
         le32(16000) + le32(32000) + le16(2) + le16(16) + "data" + le32(dataBytes) +
         std::string(dataBytes, '\0');
}

struct Script {
  ScriptClock* clock = nullptr;
  std::vector<std::string> log;
  bool systemVoice = true;
  bool deviceOk = true;
  bool fileSoundOk = true;
  bool piperStarts = true;
  std::int64_t piperRunsMs = 500;  // -1: never ends by itself
  std::string piperWrites;         // the WAV it leaves; empty: none
  std::u16string element;
  std::u16string clipboard;
  fs::path lastModel;

  void Note(const std::string& s) { log.push_back("@" + std::to_string(clock->now) + " " + s); }
};

class ScriptProcess final : public platform::SpeechProcess {
 public:
  ScriptProcess(Script& s, fs::path wav) : s_(s), wav_(std::move(wav)), start_(s.clock->now) {}
  bool Finished() override {
    if (killed_ || s_.piperRunsMs < 0 || s_.clock->now - start_ < s_.piperRunsMs) return killed_;
    if (!written_ && !s_.piperWrites.empty()) {
      std::FILE* f = std::fopen(wav_.string().c_str(), "wb");
      std::fwrite(s_.piperWrites.data(), 1, s_.piperWrites.size(), f);
      std::fclose(f);
    }
    written_ = true;
    return true;
  }
  void Kill() override {
    killed_ = true;
    s_.Note("piper killed");
  }

 private:
  Script& s_;
  fs::path wav_;
  std::int64_t start_;
  bool killed_ = false;
  bool written_ = false;
};

class ScriptOutput final : public platform::SpeechOutput {
 public:
  ScriptOutput(Script& s, fs::path temp) : s_(s), temp_(std::move(temp)) {}
  bool SystemSpeak(const std::u16string& text, const std::u16string&, int volume) override {
    s_.Note("say " + WideToUtf8(text) + " vol " + std::to_string(volume));
    return s_.systemVoice;
  }
  void SystemSilence() override { s_.Note("silence"); }
  bool PlayPcm(const platform::PcmFormat&, const std::vector<std::uint8_t>& samples,
               const std::u16string&, int) override {
    s_.Note("play " + std::to_string(samples.size()));
    return s_.deviceOk;
  }
  void StopPlayback() override { s_.Note("stop playback"); }
  bool PlayFileAsync(const fs::path&) override {
    s_.Note("file sound");
    return s_.fileSoundOk;
  }
  void StopFileSound() override { s_.Note("stop file sound"); }
  fs::path PiperProgram(const fs::path& dir) override { return dir / "piper" / "piper"; }
  std::unique_ptr<platform::SpeechProcess> StartPiper(const fs::path&, const fs::path& model,
                                                      const fs::path& wav,
                                                      const std::string& text) override {
    s_.lastModel = model;
    if (!s_.piperStarts) return nullptr;
    s_.Note("piper " + text);
    return std::make_unique<ScriptProcess>(s_, wav);
  }
  fs::path TempDirectory() override { return temp_; }
  std::u16string ElementNameAt(platform::Point) override { return s_.element; }
  void SendCopyShortcut() override { s_.Note("copy"); }
  std::u16string ClipboardText() override { return s_.clipboard; }

 private:
  Script& s_;
  fs::path temp_;
};

class SpeechTest : public testing::Test, public SpeechHost {
 protected:
  void SetUp() override {
    fake::Reset();
    script_.clock = &clock_;
    speech_ = std::make_unique<Speech>(clock_, *this,
                                       std::make_unique<ScriptOutput>(script_, temp_.path()));
    Settings([](SpeechSettings&) {});
  }
  void TearDown() override { speech_.reset(); }

  bool WheelVisible() const override { return wheelVisible_; }

  void Settings(const std::function<void(SpeechSettings&)>& change) {
    change(settings_);
    settings_.dir = program_.path();
    speech_->SetSettings(settings_);
  }
  // A Piper program and a female Polish voice in the program folder.
  void InstallPiper(std::string_view model = "voice-pl-f.onnx") {
    program_.Write("piper/piper", "");
    program_.Write("piper/" + std::string(model), "");
  }
  fs::path Wav() const { return temp_ / "velmor_tts.wav"; }
  // Runs passes as the thread would, each idle one followed by its 130 ms,
  // until `ms` have passed (passes at 0, 130, ... while the time is short of
  // the end).
  void RunFor(std::int64_t ms) {
    const std::int64_t end = clock_.now + ms;
    while (clock_.now < end)
      if (!speech_->Pass()) clock_.now += 130;
  }

  ScriptClock clock_;
  Script script_;
  test::TempDir program_;
  test::TempDir temp_;
  SpeechSettings settings_;
  bool wheelVisible_ = false;
  std::unique_ptr<Speech> speech_;
};

using Log = std::vector<std::string>;

TEST_F(SpeechTest, ANewRequestReplacesTheUnspokenOne) {
  speech_->Say(u"pierwszy");
  speech_->Say(u"");  // ignored
  speech_->Say(u"drugi");
  EXPECT_TRUE(speech_->Pass());
  EXPECT_FALSE(speech_->Pass());
  EXPECT_EQ(script_.log, (Log{"@0 say drugi vol 100"}));
}

TEST_F(SpeechTest, ANewRequestCutsPiperShortAndIsSpokenNext) {
  InstallPiper();
  script_.piperWrites = MakeWav(32000);
  clock_.onSleep = [this](std::int64_t now) {
    if (now == 200) speech_->Say(u"drugi");
  };
  speech_->Say(u"pierwszy");
  EXPECT_TRUE(speech_->Pass());
  EXPECT_FALSE(fs::exists(Wav()));
  EXPECT_TRUE(speech_->Pass());
  // The second text's synthesis ends at 700; a second of sound plays 1150 ms,
  // waited for in 60 ms steps (1200).
  EXPECT_EQ(script_.log, (Log{"@0 piper pierwszy", "@200 piper killed", "@200 piper drugi",
                              "@700 play 32000", "@1900 stop playback"}));
  EXPECT_FALSE(fs::exists(Wav()));
}

TEST_F(SpeechTest, StopCutsPlaybackAndSilencesEverything) {
  InstallPiper();
  script_.piperRunsMs = 300;
  script_.piperWrites = MakeWav(32000);
  clock_.onSleep = [this](std::int64_t now) {
    if (now == 600) speech_->StopSpeaking();
  };
  speech_->Say(u"tekst");
  speech_->Pass();
  speech_->Say(u"nie zdążył");
  speech_->StopSpeaking();  // drops the pending text too
  EXPECT_FALSE(speech_->Pass());
  EXPECT_EQ(script_.log, (Log{"@0 piper tekst", "@300 play 32000", "@600 stop playback",
                              "@600 stop playback", "@600 stop file sound", "@600 silence"}));
  EXPECT_FALSE(fs::exists(Wav()));
}

TEST_F(SpeechTest, StopWhilePiperSynthesisesEndsItAndDeletesTheFile) {
  InstallPiper();
  script_.piperRunsMs = -1;
  temp_.Write("velmor_tts.wav", "partial");
  clock_.onSleep = [this](std::int64_t now) {
    if (now == 400) speech_->StopSpeaking();
  };
  speech_->Say(u"tekst");
  speech_->Pass();
  EXPECT_EQ(script_.log, (Log{"@0 piper tekst", "@400 piper killed"}));
  EXPECT_FALSE(fs::exists(Wav()));
}

TEST_F(SpeechTest, PiperIsEndedAfterSixtySecondsAndNothingElseSpeaks) {
  InstallPiper();
  script_.piperRunsMs = -1;
  speech_->Say(u"tekst");
  speech_->Pass();
  EXPECT_EQ(script_.log, (Log{"@0 piper tekst", "@60000 piper killed"}));
  EXPECT_FALSE(fs::exists(Wav()));
}

// Missing files, a failing process and an unplayable file fall back; the
// system's file player stands in for a device that refuses the format.
TEST_F(SpeechTest, Fallbacks) {
  struct Case {
    const char* name;
    bool program, model, starts;
    std::string writes;
    bool deviceOk, fileSoundOk;
    Log log;
  };
  const std::string wav = MakeWav(32000);
  const std::vector<Case> cases = {
      {"no program", false, true, true, wav, true, true, {"@0 say tekst vol 100"}},
      {"no model", true, false, true, wav, true, true, {"@0 say tekst vol 100"}},
      {"process does not start", true, true, false, wav, true, true, {"@0 say tekst vol 100"}},
      {"no WAV written",
       true,
       true,
       true,
       "",
       true,
       true,
       {"@0 piper tekst", "@500 say tekst vol 100"}},
      {"device refuses: the file is played by name",
       true,
       true,
       true,
       wav,
       false,
       true,
       // (44 + 32000) × 1000 ÷ 44100 + 200 = 926 ms, waited in 60 ms steps
       {"@0 piper tekst", "@500 play 32000", "@500 file sound"}},
      {"not a WAV: the file is played by name",
       true,
       true,
       true,
       "RIFF junk",
       true,
       true,
       {"@0 piper tekst", "@500 file sound"}},
      {"nothing plays it",
       true,
       true,
       true,
       wav,
       false,
       false,
       {"@0 piper tekst", "@500 play 32000", "@500 file sound", "@500 say tekst vol 100"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(program_.path() / "piper");
    if (c.program) program_.Write("piper/piper", "");
    if (c.model) program_.Write("piper/voice-pl-f.onnx", "");
    script_ = Script{};
    script_.clock = &clock_;
    script_.piperStarts = c.starts;
    script_.piperWrites = c.writes;
    script_.deviceOk = c.deviceOk;
    script_.fileSoundOk = c.fileSoundOk;
    clock_.now = 0;
    speech_->Say(u"tekst");
    speech_->Pass();
    EXPECT_EQ(script_.log, c.log);
    EXPECT_FALSE(fs::exists(Wav()));
  }
}

TEST_F(SpeechTest, TheFilePlayerGetsItsLengthFromTheFileSize) {
  InstallPiper();
  script_.piperWrites = MakeWav(32000);
  script_.deviceOk = false;
  speech_->Say(u"tekst");
  speech_->Pass();
  // 32044 × 1000 ÷ 44100 + 200 = 926 ms from 500, in 60 ms steps.
  EXPECT_EQ(clock_.now, 500 + 960);
}

TEST_F(SpeechTest, VoiceModelChoice) {
  struct Case {
    const char* language;
    const char* gender;
    std::vector<const char*> models;
    const char* used;  // null: the system voice speaks
  };
  const std::vector<Case> cases = {
      {"pl", "f", {"voice-pl-f.onnx", "voice-pl-m.onnx"}, "voice-pl-f.onnx"},
      {"pl", "m", {"voice-pl-f.onnx", "voice-pl-m.onnx"}, "voice-pl-m.onnx"},
      {"pl", "m", {"voice-pl-f.onnx"}, "voice-pl-f.onnx"},
      {"de", "f", {"voice-de.onnx"}, "voice-de.onnx"},
      {"de", "f", {"voice-pl-f.onnx"}, nullptr},
      {"xx", "f", {"voice-pl-f.onnx"}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.language) + "-" + c.gender);
    fs::remove_all(program_.path() / "piper");
    program_.Write("piper/piper", "");
    for (const char* m : c.models) program_.Write(std::string("piper/") + m, "");
    Settings([&](SpeechSettings& s) {
      s.language = Utf8ToWide(c.language);
      s.voiceGender = Utf8ToWide(c.gender);
    });
    script_.log.clear();
    script_.lastModel.clear();
    speech_->Say(u"tekst");
    speech_->Pass();
    if (c.used) {
      EXPECT_EQ(script_.lastModel.filename(), c.used);
    } else {
      EXPECT_TRUE(script_.lastModel.empty());
      EXPECT_EQ(script_.log.back().substr(script_.log.back().find(' ')), " say tekst vol 100");
    }
  }
}

TEST_F(SpeechTest, AVolumeOutOfRangeIsClamped) {
  Settings([](SpeechSettings& s) { s.volume = 250; });
  speech_->Say(u"a");
  speech_->Pass();
  Settings([](SpeechSettings& s) { s.volume = -5; });
  speech_->Say(u"b");
  speech_->Pass();
  EXPECT_EQ(script_.log, (Log{"@0 say a vol 100", "@0 say b vol 0"}));
}

TEST_F(SpeechTest, ARestIsReadOnceAndTheSameNameNotAgain) {
  Settings([](SpeechSettings& s) {
    s.readAloud = true;
    s.readAloudDwell = 300;
  });
  script_.element = u"Zapisz \t\n";
  fake::SetCursor({100, 100});
  RunFor(1000);                 // comes to rest at 0, read at the first pass from 300 (390)
  fake::SetCursor({105, 103});  // within 6 pixels: the same rest
  RunFor(1000);
  fake::SetCursor({200, 100});  // a new rest over the same name: not repeated
  RunFor(1000);
  script_.element = u"Otwórz";
  fake::SetCursor({300, 100});
  RunFor(1000);              // the rest begins at the pass at 3120, read at the one at 3510
  script_.element = u"   ";  // no name: nothing, and the rest is used up
  fake::SetCursor({400, 100});
  RunFor(1000);
  EXPECT_EQ(script_.log, (Log{"@390 say Zapisz vol 100", "@3510 say Otwórz vol 100"}));
  EXPECT_EQ(speech_->LastElementName(), u"Otwórz");
}

TEST_F(SpeechTest, TheElementReaderWaitsForReadAloudAndAHiddenWheel) {
  script_.element = u"Zapisz";
  fake::SetCursor({100, 100});
  RunFor(1000);  // read-aloud off
  Settings([](SpeechSettings& s) {
    s.readAloud = true;
    s.readAloudDwell = 300;
  });
  wheelVisible_ = true;
  RunFor(1000);
  EXPECT_TRUE(script_.log.empty());
  wheelVisible_ = false;
  RunFor(1000);  // the rest starts now (2080): the cursor had not been looked at
  EXPECT_EQ(script_.log, (Log{"@2470 say Zapisz vol 100"}));
}

TEST_F(SpeechTest, ReadSelectionCopiesWaitsAndSpeaksTheClipboard) {
  script_.clipboard = u"zaznaczony tekst";
  speech_->ReadSelection();
  speech_->Pass();
  script_.clipboard.clear();
  speech_->ReadSelection();  // nothing copied: nothing spoken
  EXPECT_FALSE(speech_->Pass());
  EXPECT_EQ(script_.log, (Log{"@0 copy", "@300 say zaznaczony tekst vol 100", "@300 copy"}));
}

TEST(CutSelection, Table) {
  auto text = [](std::size_t n, std::size_t spaceAt, char16_t space = u' ') {
    std::u16string t(n, u'a');
    if (spaceAt < n) t[spaceAt] = space;
    return t;
  };
  const std::size_t none = SIZE_MAX;
  EXPECT_EQ(CutSelection(text(2500, 1990)).size(), 1990u);
  EXPECT_EQ(CutSelection(text(2500, 1990, u'\n')).size(), 1990u);
  EXPECT_EQ(CutSelection(text(2500, 2000, u'\t')).size(), 2000u);
  EXPECT_EQ(CutSelection(text(2500, 2001)).size(), 2000u);  // past the limit: not a cut point
  EXPECT_EQ(CutSelection(text(2500, none)).size(), 2000u);
  EXPECT_EQ(CutSelection(text(2000, 10)).size(), 2000u);  // at the limit: whole
  EXPECT_EQ(CutSelection(text(2500, 0)), u"");            // cut to nothing: not spoken
}

TEST(Wav, Reading) {
  const std::string good = MakeWav(100);
  const auto sound = ParseWav(good);
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound->format.bytesPerSecond, 32000u);
  EXPECT_EQ(sound->format.channels, 1);
  EXPECT_EQ(sound->samples.size(), 100u);
  EXPECT_EQ(PlayingTimeMs(*sound), 100 * 1000 / 32000 + 150);

  EXPECT_EQ(ParseWav(good.substr(0, 140))->samples.size(), 96u);  // cut to what the file holds
  EXPECT_FALSE(ParseWav(good.substr(0, 43)));
  std::string noWave = good;
  noWave[8] = 'X';
  EXPECT_FALSE(ParseWav(noWave));
  EXPECT_FALSE(ParseWav(MakeWav(0)));
  // Data before any format; an odd chunk padded before the format.
  std::string dataFirst = good.substr(0, 12) + good.substr(36) + good.substr(12, 24);
  EXPECT_FALSE(ParseWav(dataFirst));
  std::string padded =
      good.substr(0, 12) + std::string("LIST\x03\0\0\0abc\0", 12) + good.substr(12);
  ASSERT_TRUE(ParseWav(padded));
  EXPECT_EQ(ParseWav(padded)->samples.size(), 100u);
}

// The real thread: a request reaches it without a pass being driven, and a
// stop ends it. The log is read only with the thread stopped (joined); a
// text not yet taken stays pending and is spoken after the restart.
TEST_F(SpeechTest, TheThreadSpeaksWhatItIsGivenAndStops) {
  speech_->StartThread();
  speech_->Say(u"wątek");
  bool spoken = false;
  for (int i = 0; i < 5000 && !spoken; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    speech_->StopThread();  // joins, so the log may be read
    spoken = !script_.log.empty();
    if (!spoken) speech_->StartThread();
  }
  EXPECT_EQ(script_.log, (Log{"@0 say wątek vol 100"}));
}

}  // namespace
}  // namespace velmor::speech
