// The recogniser thread of a test's own engine on the fake platform, with
// the scripted fake recogniser linked in as the library and audio blocks
// queued by the test. The thread runs through virtual time; the tests wait
// (in real time, bounded) only for it to reach a state, never to measure.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <thread>

#include "engine/core/engine_messages.h"
#include "engine/core/messages.h"
#include "engine/core/text.h"
#include "engine/mapping/schemes.h"
#include "engine/platform/audio_capture.h"
#include "engine/platform/fake/fake_platform.h"
#include "engine/voice/voice.h"
#include "support/test_engine.h"
#include "tests/support/fake_vosk/fake_vosk.h"

namespace velmor {
namespace {

namespace fake = platform::fake;
namespace fs = std::filesystem;
using voice::VoiceState;

// Waits (real time, bounded) until `done` holds.
bool Eventually(const std::function<bool()>& done) {
  for (int i = 0; i < 5000; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

class RecogniserTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    StartEngine();
    fake::ResetVoice();
    model_ = dir().path() / "vosk-model-small-pl-0.22";
    fake::RegisterLibrary((dir().path() / "libvosk.dll").u16string(), FakeVoskSymbol);
    fake::SetAudioDevices({u"Mikrofon USB", u"Line In"});
  }
  void TearDown() override {
    engine().Voice().Shutdown();
    // Fields the results started may still post (a scheme switch): drain.
    ASSERT_TRUE(WaitForFieldsIdle(10000));
    fake::PumpMessages();
    EngineFixture::TearDown();
    fake::ResetVoice();
  }

  voice::Voice& Voice() { return engine().Voice(); }
  // The status text in the settings' language, as the GUI shows it.
  std::u16string VoiceStatus() {
    return Voice().StatusText(EngineLanguageIndex(CurrentSettings().language));
  }

  void Script(const std::string& text) {
    fs::create_directories(model_);
    std::ofstream(model_ / "fake_vosk.txt", std::ios::binary) << text;
  }
  std::string Log() const {
    std::ifstream in(model_ / "fake_vosk.log", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void Start(const std::string& extraConfig = "", const std::string& language = "pl") {
    // A reload keeps what the file leaves out, so every voice key is
    // written; the first of two equal keys counts, so the extras come first.
    dir().Write("config.json", "{\"voiceEnabled\": true, \"language\": \"" + language + "\"" +
                                   extraConfig +
                                   R"(, "voiceDllPath": "", "audioInDevice": "",
                                      "voiceConfidence": 0, "voiceConfShow": false,
                                      "voiceGlobal": true, "voiceToast": true})");
    ReloadConfig();
  }
  bool Reaches(VoiceState s) {
    return Eventually([this, s] { return Voice().CurrentState() == s; });
  }
  // Queues audio and waits until the fake recogniser has taken all of it
  // and the thread is waiting again (its wait moves the fake clock), so
  // every result of it has been handled.
  void Speak(std::size_t blocks) {
    const auto before = Accepted();
    fake::QueueAudio(blocks);
    ASSERT_TRUE(Eventually([&] { return Accepted() >= before + blocks; }));
    const std::int64_t t = fake::Clock().NowMs();
    ASSERT_TRUE(Eventually([&] { return fake::Clock().NowMs() > t; }));
  }
  std::size_t Accepted() const {
    const std::string log = Log();
    std::size_t n = 0;
    for (auto at = log.find("accept "); at != std::string::npos; at = log.find("accept ", at + 1))
      ++n;
    return n;
  }
  std::vector<std::string> Posted() {
    std::vector<std::string> out;
    for (const auto& m : fake::QueuedMessages()) {
      if (m.msg == WM_OVL_REHOOK) continue;  // the rule reload of every settings load
      std::string line = std::to_string(m.msg - kWmApp) + ":";
      if (m.msg == WM_OVL_TOAST) {
        // The toast's text travels in the payload box, by number.
        auto text = engine().Payloads().Take(m.wParam);
        line += text ? WideToUtf8(*text) : "(none)";
      } else {
        line += std::to_string(m.wParam);
      }
      if (m.msg == WM_OVL_RUNFIELD) line += "," + std::to_string(m.lParam);
      out.push_back(line);
    }
    return out;
  }

  fs::path model_;
};

TEST(VoiceResult, TextAndTheLowestConfidenceWithinAFraction) {
  struct Case {
    const char* json;
    const char* text;
    double confidence;
  };
  const Case cases[] = {
      {R"({"result":[{"conf":0.91,"word":"a"},{"conf":0.55,"word":"b"}],"text":"a b"})", "a b",
       0.55},
      {R"({"text":"a"})", "a", 1.0},
      {R"({"text":)", "", 1.0},
      // Numbers no recogniser should send still give a percent that exists.
      {R"({"result":[{"conf":1e300}],"text":"a"})", "a", 1.0},
      {R"({"result":[{"conf":-3}],"text":"a"})", "a", 0.0},
      {R"({"result":[{"conf":nan}],"text":"a"})", "a", 0.0},
      {R"({"result":[{"conf":inf},{"conf":0.5}],"text":"a"})", "a", 0.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(voice::ResultText(c.json), c.text);
    EXPECT_DOUBLE_EQ(voice::ResultConfidence(c.json), c.confidence);
  }
}

TEST_F(RecogniserTest, StatesForEachMissingPiece) {
  dir().Write("config.json", R"({"voiceEnabled": false, "language": "pl"})");
  ReloadConfig();
  EXPECT_EQ(Voice().CurrentState(), VoiceState::Off);
  EXPECT_EQ(VoiceStatus(), u"wyłączony (voiceEnabled = false)");

  // No library anywhere; a voiceDllPath that does not exist is tried first.
  fake::RegisterLibrary((dir().path() / "libvosk.dll").u16string(), {});
  Start(R"(, "voiceDllPath": "C:\\nowhere\\libvosk.dll")");
  ASSERT_TRUE(Reaches(VoiceState::LibraryMissing));
  EXPECT_EQ(fake::LibraryLoads(),
            (std::vector<std::u16string>{u"C:\\nowhere\\libvosk.dll beside",
                                         (dir().path() / "libvosk.dll").u16string() + u" beside",
                                         u"libvosk.dll"}));
  EXPECT_EQ(VoiceStatus(), u"brak libvosk.dll");

  // A library without its required functions.
  fake::RegisterLibrary((dir().path() / "libvosk.dll").u16string(), [](const char* n) {
    return std::string(n) == "vosk_model_new" ? FakeVoskSymbol(n) : nullptr;
  });
  Voice().StopRecogniser();
  Start();
  ASSERT_TRUE(Reaches(VoiceState::InitError));

  // The library, but no model folder (the fake answers like the real one).
  fake::RegisterLibrary((dir().path() / "libvosk.dll").u16string(), FakeVoskSymbol);
  Voice().StopRecogniser();
  Start("", "en");
  ASSERT_TRUE(Reaches(VoiceState::ModelMissing));
  EXPECT_EQ(VoiceStatus(), u"language model folder missing");

  // A recogniser that cannot be made frees the model it loaded.
  Script("fail recognizer_new\n");
  Voice().StopRecogniser();
  Start();
  ASSERT_TRUE(Reaches(VoiceState::InitError));
  // The state is set before the model is freed: wait for the thread's end.
  ASSERT_TRUE(Eventually([this] { return !Voice().RecogniserRunning(); }));
  EXPECT_NE(Log().find("free_model"), std::string::npos);
}

TEST_F(RecogniserTest, MicrophoneRetriesEveryThreeSecondsAndFallsBackToDefault) {
  Script("");
  fake::FailAudioOpens(2);
  Start(R"(, "audioInDevice": "Mikrofon, którego nie ma")");
  ASSERT_TRUE(Reaches(VoiceState::Listening));
  EXPECT_EQ(fake::Audio().opens, 3);
  EXPECT_EQ(fake::Audio().device, u"");  // the default device
  // Two waits of three seconds on the engine clock before the third try.
  EXPECT_GE(fake::Clock().NowMs(), 6000);
  EXPECT_EQ(VoiceStatus(), u"aktywny");
  EXPECT_EQ(platform::AudioInputDevices(),
            (std::vector<std::u16string>{u"Mikrofon USB", u"Line In"}));

  Voice().StopRecogniser();
  Start(R"(, "audioInDevice": "Line In")");
  ASSERT_TRUE(Reaches(VoiceState::Listening));
  EXPECT_EQ(fake::Audio().device, u"Line In");
}

TEST_F(RecogniserTest, ResultsAreMatchedRoundedLoggedAndDispatched) {
  Script(
      "result 1 {\"result\":[{\"conf\":0.594,\"word\":\"kliknij\"}],\"text\":\"kliknij\"}\n"
      "result 2 {\"result\":[{\"conf\":0.9},{\"conf\":0.596}],\"text\":\"kliknij\"}\n"
      "result 3 {\"text\":\"[unk]\"}\n"
      "result 4 {\"text\":\"\"}\n"
      "result 5 {\"text\":\"skok\"}\n");
  Start(R"(, "voiceConfidence": 60, "voiceConfShow": true, "voiceGlobal": false)");
  ASSERT_TRUE(Reaches(VoiceState::Listening));
  // The grammar holds the built-in phrases, ends in [unk], and per-word
  // results are on.
  const std::string log = Log();
  EXPECT_NE(log.find("new_grm 16000 [\"pokaż koło\",\"schowaj koło\","), std::string::npos);
  EXPECT_NE(log.find(",\"[unk]\"]\n"), std::string::npos);
  EXPECT_NE(log.find("set_words 1"), std::string::npos);
  EXPECT_NE(log.find("model_new log_level=-1"), std::string::npos);

  Speak(5);
  // 59 % is rejected, 60 % accepted; [unk], an empty text and a field
  // phrase of a hidden wheel (voiceGlobal off, and no such field) do nothing.
  EXPECT_EQ(Posted(), (std::vector<std::string>{"3:7", "8:kliknij \xC2\xB7 60%"}));
  std::ifstream in(dir().path() / "voice_confidence.log", std::ios::binary);
  std::string lines((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_TRUE(
      std::regex_match(lines, std::regex("\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d   59%  ODRZ   "
                                         "kliknij\r\n"
                                         "\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d   60%  OK     "
                                         "kliknij\r\n")))
      << lines;
  fake::PumpMessages();
}

TEST_F(RecogniserTest, WheelActivationReachesTheGrammarAndFieldsNeedTheWheel) {
  Script(
      "unknown zzz\n"
      "result 1 {\"text\":\"skok\"}\n"
      "result 2 {\"text\":\"skok\"}\n"
      "result 3 {\"text\":\"schemat race\"}\n");
  Start(R"(, "voiceGlobal": false, "voiceToast": false)");
  ASSERT_TRUE(Reaches(VoiceState::Listening));
  const auto wheel = dir().Write(
      "voice-wheel.json",
      R"({"wheels":[{"name":"W","actions":[{"name":"a"},{"name":"jump","voice":"Skok|zzz top"}]}]})");
  ASSERT_TRUE(Activate(wheel));
  ASSERT_TRUE(Eventually([&] { return Log().find("set_grm ") != std::string::npos; }));
  const std::string grammar = Log().substr(Log().find("set_grm "));
  EXPECT_NE(grammar.find(",\"skok\","), std::string::npos);
  EXPECT_EQ(grammar.find("zzz"), std::string::npos);  // a word the model lacks

  Speak(1);  // wheel hidden, voiceGlobal off: nothing
  EXPECT_TRUE(Posted().empty());
  ShowWheel();
  fake::ClearEvents();
  Speak(1);
  EXPECT_EQ(Posted(), (std::vector<std::string>{"4:0,1"}));
  HideWheel();
  fake::PumpMessages();

  // A saved scheme becomes a global action: "schemat race".
  dir().Write("map.json", "{\"rules\": []}");
  ASSERT_TRUE(engine().Mapping().SaveScheme(dir().path(), u"Race"));
  fake::PumpMessages();
  Speak(1);
  ASSERT_EQ(Posted().size(), 1u);
  EXPECT_EQ(Posted()[0].substr(0, 2), "7:");
  // The action's step switches to the scheme through the main window.
  fake::PumpMessages();
  ASSERT_TRUE(WaitForFieldsIdle(10000));
  fake::PumpMessages();
  EXPECT_EQ(mapping::ReadActiveScheme(dir().path()), u"Race");
  EXPECT_TRUE(engine().Mapping().DeleteScheme(dir().path(), u"Race"));
}

TEST_F(RecogniserTest, AFaultInSetGrammarRecreatesTheRecogniser) {
  Script("fault set_grm\nresult 1 {\"text\":\"dwuklik\"}\n");
  Start(R"(, "voiceToast": false)");
  ASSERT_TRUE(Reaches(VoiceState::Listening));
  engine().RefreshVoice();
  ASSERT_TRUE(Eventually([&] {
    const std::string log = Log();
    return log.find("set_grm") != std::string::npos &&
           log.find("new_grm", log.find("set_grm")) != std::string::npos;
  }));
  EXPECT_EQ(Voice().CurrentState(), VoiceState::Listening);
  Speak(1);
  EXPECT_EQ(Posted(), (std::vector<std::string>{"3:8"}));
  fake::PumpMessages();
}

TEST_F(RecogniserTest, WithoutSetGrammarANewRecogniserTakesTheNewGrammar) {
  // The recogniser libraries of the npm package do not export set_grm.
  fake::RegisterLibrary((dir().path() / "libvosk.dll").u16string(), [](const char* n) {
    return std::string(n) == "vosk_recognizer_set_grm" ? nullptr : FakeVoskSymbol(n);
  });
  Script("result 1 {\"text\":\"hop\"}\n");
  Start(R"(, "voiceToast": false)");
  ASSERT_TRUE(Reaches(VoiceState::Listening));
  const auto wheel = dir().Write(
      "hop.json", R"({"wheels":[{"name":"W","actions":[{"name":"h","voice":"hop"}]}]})");
  ASSERT_TRUE(Activate(wheel));
  ASSERT_TRUE(Eventually([&] {
    const std::string log = Log();
    const auto second = log.find("new_grm", log.find("free_recognizer"));
    return second != std::string::npos && log.find("\"hop\"", second) != std::string::npos;
  }));
  Speak(1);
  EXPECT_EQ(Posted(), (std::vector<std::string>{"4:0,0"}));
  fake::PumpMessages();
}

TEST_F(RecogniserTest, StopEndsTheThreadWithinOneWaitAndFreesEverything) {
  Script("");
  // The stop comes at the start of the fifth wait: the thread finishes that
  // 250 ms wait and ends, so the fake clock moves on by exactly 250 ms.
  std::atomic<int> waits{0};
  std::atomic<std::int64_t> stoppedAt{-1};
  fake::SetAudioWaitHook([&] {
    if (++waits == 5) {
      stoppedAt = fake::Clock().NowMs();
      Voice().RequestRecogniserStop();
    }
  });
  Start();
  ASSERT_TRUE(Eventually([this] { return !Voice().RecogniserRunning(); }));
  EXPECT_EQ(waits.load(), 5);
  EXPECT_EQ(fake::Clock().NowMs() - stoppedAt.load(), 250);
  Voice().StopRecogniser();
  EXPECT_FALSE(Voice().RecogniserRunning());
  EXPECT_FALSE(fake::Audio().open);
  const std::string log = Log();
  EXPECT_NE(log.find("free_recognizer\nfree_model\n"), std::string::npos);
  // The word questions have no model now.
  EXPECT_EQ(Voice().WordKnown(u"kliknij"), -1);
}

TEST_F(RecogniserTest, WordQuestionsUseTheRunningModelOrTheDictionary) {
  EXPECT_EQ(Voice().WordKnown(u""), -1);
  EXPECT_EQ(Voice().WordKnown(u"kliknij"), -1);
  EXPECT_EQ(Voice().DictEnsure(u"no-such-model"), 0);
  Script("unknown zzz\n");
  dir().Write("config.json", R"({"voiceEnabled": false, "language": "pl"})");
  ReloadConfig();
  EXPECT_EQ(Voice().DictEnsure(u""), 1);
  EXPECT_EQ(Voice().WordKnown(u"KLIKNIJ"), 1);
  EXPECT_EQ(Voice().WordKnown(u"zzz"), 0);
  EXPECT_EQ(Voice().DictEnsure(u"vosk-model-small-pl-0.22"), 1);  // already loaded

  Start();
  ASSERT_TRUE(Reaches(VoiceState::Listening));
  EXPECT_EQ(Voice().DictEnsure(u"anything"), 1);  // the recogniser's model is loaded
  EXPECT_EQ(Voice().WordKnown(u"zzz"), 0);
}

}  // namespace
}  // namespace velmor
