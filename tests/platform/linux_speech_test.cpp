// Speech output on Linux with real parts: espeak-ng writes speech into a
// file, the Piper stand-in (Piper's command line, a real WAV file) is run
// and ended, playback streams appear on a private PulseAudio server's sinks,
// and the clipboard is read from an owner on the test display.

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "engine/core/clock.h"
#include "engine/core/text.h"
#include "engine/platform/linux/speech_linux.h"
#include "engine/speech/speech.h"
#include "engine/speech/wav.h"
#include "platform/linux/child_process.h"
#include "platform/linux/pulse_server.h"
#include "support/temp_dir.h"

namespace velmor {
namespace {

namespace fs = std::filesystem;
using platform::linux_backend::AccessibleNameAt;
using platform::linux_backend::EspeakVoice;
using platform::linux_backend::ReadClipboard;
using platform::linux_backend::SynthesiseWithEspeak;

// Reads the file as raw bytes. A file that cannot be opened yields an empty string, so the
// pid-file polling below simply sees "nothing yet".
std::string ReadWhole(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The loudest sample of 16-bit sound.
int Peak(const speech::WavSound& s) {
  // Samples are little-endian 16-bit pairs, and an odd trailing byte is ignored by the i + 1
  // bound. For example, bytes 0x18, 0xFC give 0xFC18, which is -1000 as int16_t, so the magnitude
  // counted is 1000.
  int peak = 0;
  for (std::size_t i = 0; i + 1 < s.samples.size(); i += 2) {
    const int v = static_cast<std::int16_t>(s.samples[i] | (s.samples[i + 1] << 8));
    peak = std::max(peak, v < 0 ? -v : v);
  }
  return peak;
}

// An unknown language code and an empty one both expect an empty voice name.
TEST(LinuxSpeech, EspeakVoiceForEachLanguage) {
  const std::map<std::u16string, std::string> table = {
      {u"pl", "pl"}, {u"en", "en"}, {u"zh_CN", "cmn"}, {u"ja", "ja"}, {u"xx", ""}, {u"", ""}};
  for (const auto& [lang, voice] : table) EXPECT_EQ(EspeakVoice(lang), voice) << WideToUtf8(lang);
}

TEST(LinuxSpeech, EspeakSpeaksIntoAFile) {
  if (!test::FindProgram("espeak-ng"))
    GTEST_SKIP() << "espeak-ng is not installed (scripts/deps.sh)";
  test::TempDir dir;
  // A language it has, and one it has not (the default voice speaks).
  for (const char16_t* lang : {u"pl", u"xx"}) {
    const fs::path wav = dir / "out.wav";
    // The same output path is reused for both languages, so each pass writes the file afresh.
    ASSERT_TRUE(SynthesiseWithEspeak(u"Dzień dobry, to jest próba mowy.", lang, wav));
    const auto sound = speech::ParseWav(ReadWhole(wav));
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->format.bitsPerSample, 16);
    EXPECT_GT(speech::PlayingTimeMs(*sound), 150 + 500) << "at least half a second of speech";
    EXPECT_GT(Peak(*sound), 1000) << "not silence";
    // Removing the file keeps the second language from passing on the first one's output.
    fs::remove(wav);
  }
}

class NoWheel final : public speech::SpeechHost {
 public:
  bool WheelVisible() const override { return false; }
};

// A clock that moves on only when slept on, and lets the test act then.
class ScriptClock final : public Clock {
 public:
  // Time moves only through SleepMs, so a test controls exactly when the code under test sees time
  // pass.
  std::int64_t NowMs() override { return now; }
  // The clock advances before onSleep runs, and onSleep runs on the sleeping thread. Test code
  // therefore acts inside the speech loop's wait, at a chosen scripted time such as 300.
  void SleepMs(std::int64_t ms) override {
    now += ms;
    if (onSleep) onSleep(now);
  }
  std::int64_t now = 0;
  std::function<void(std::int64_t)> onSleep;
};

// A private server with two playback devices (the first the default), the
// temporary folder in a test folder, and the Piper stand-in installed in a
// program folder.
class LinuxSpeechPlayback : public ::testing::Test {
 protected:
  // GTEST_SKIP here also skips the test body. The script makes two null sinks and sets
  // velmor_speaker as the default.
  void SetUp() override {
    auto program = test::FindProgram("pulseaudio");
    if (!program) GTEST_SKIP() << "pulseaudio is not installed (scripts/deps.sh test installs it)";
    server_.emplace(*program,
                    "load-module module-null-sink sink_name=velmor_speaker "
                    "sink_properties='device.description=\"Głośnik testowy\"'\n"
                    "load-module module-null-sink sink_name=velmor_phones "
                    "sink_properties='device.description=\"Słuchawki\"'\n"
                    "set-default-sink velmor_speaker\n");
    ASSERT_TRUE(server_->WaitReady()) << server_->Log();
    // Points PulseAudio clients at the private server's socket, so no real device is touched.
    pulse_.emplace("PULSE_SERVER", "unix:" + server_->socket());
    // Temporary files such as velmor_tts.wav and its .text and .pid companions land in temp_,
    // where the tests inspect them.
    tmp_.emplace("TMPDIR", temp_.path().string());
    fs::create_directories(program_.path() / "piper");
    fs::copy_file(VELMOR_FAKE_PIPER_PATH, program_.path() / "piper" / "piper");
  }
  // Environment overrides are released before the server they point at is stopped.
  void TearDown() override {
    tmp_.reset();
    pulse_.reset();
    server_.reset();
  }

  // The device is given by its description ("Słuchawki"), and the first playback test expects it
  // to pick the matching sink.
  std::unique_ptr<speech::Speech> MakeSpeech(Clock& clock, std::u16string device) {
    auto s = std::make_unique<speech::Speech>(clock, host_, platform::CreateSpeechOutput());
    speech::SpeechSettings settings;
    settings.dir = program_.path();
    settings.outputDevice = std::move(device);
    s->SetSettings(settings);
    return s;
  }

  // The sinks that playback streams play on now, by name.
  static std::vector<std::string> PlayingSinks() {
    // Runs a shell command and splits each output line on tabs. Only columns 0 and 1 are used, so
    // the newline left on the last column does not matter.
    auto rows = [](const char* cmd) {
      std::vector<std::vector<std::string>> out;
      if (FILE* p = popen(cmd, "r")) {
        char buf[1024];
        while (fgets(buf, sizeof buf, p)) {
          std::vector<std::string> cols;
          std::stringstream row(buf);
          for (std::string c; std::getline(row, c, '\t');) cols.push_back(c);
          out.push_back(cols);
        }
        pclose(p);
      }
      return out;
    };
    // Maps sink index to sink name. A sink-input's column 1 is the index of its sink; an index not
    // listed gives an empty name.
    std::map<std::string, std::string> names;
    for (const auto& r : rows("pactl list short sinks 2>/dev/null"))
      if (r.size() > 1) names[r[0]] = r[1];
    std::vector<std::string> out;
    for (const auto& r : rows("pactl list short sink-inputs 2>/dev/null"))
      if (r.size() > 1) out.push_back(names[r[1]]);
    return out;
  }

  // Waits (bounded, real time) until `done` holds.
  static bool Eventually(const std::function<bool()>& done) {
    // At most 400 tries 25 ms apart, about ten seconds, with one last check after the loop.
    for (int i = 0; i < 400; ++i) {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return done();
  }

  std::optional<test::PrivateServer> server_;
  std::optional<test::ScopedEnv> pulse_;
  std::optional<test::ScopedEnv> tmp_;
  test::TempDir temp_;
  test::TempDir program_;
  NoWheel host_;
};

TEST_F(LinuxSpeechPlayback, PiperSpeaksOnTheChosenDeviceElseTheDefault) {
  program_.Write("piper/voice-pl-f.onnx", "speak");
  // The second device does not exist, so playback is expected on the default sink, velmor_speaker.
  for (const auto& [device, sink] : std::vector<std::pair<std::u16string, std::string>>{
           {u"Słuchawki", "velmor_phones"}, {u"Nie ma takiego", "velmor_speaker"}}) {
    SCOPED_TRACE(sink);
    SteadyClock clock;
    auto speech = MakeSpeech(clock, device);
    speech->Say(u"dzień dobry");
    // Pass runs on its own thread so the main thread can watch the sinks while the Piper sound is
    // playing. The join follows once a stream has been seen.
    std::thread pass([&] { speech->Pass(); });
    std::vector<std::string> seen;
    // The assignment inside the check keeps the last non-empty list for the comparison below.
    EXPECT_TRUE(Eventually([&] { return !(seen = PlayingSinks()).empty(); }));
    pass.join();
    EXPECT_EQ(seen, std::vector<std::string>{sink});
    EXPECT_TRUE(Eventually([] { return PlayingSinks().empty(); })) << "closed after playing";
    // The spoken text stays in a .text file next to the WAV, while the WAV itself is gone after
    // playing.
    EXPECT_EQ(ReadWhole(temp_ / "velmor_tts.wav.text"), "dzień dobry");
    EXPECT_FALSE(fs::exists(temp_ / "velmor_tts.wav"));
  }
}

TEST_F(LinuxSpeechPlayback, StopEndsAPiperThatHangs) {
  program_.Write("piper/voice-pl-f.onnx", "hang");
  ScriptClock clock;
  auto speech = MakeSpeech(clock, u"");
  const fs::path pidFile = temp_ / "velmor_tts.wav.pid";
  clock.onSleep = [&](std::int64_t now) {
    if (now != 300) return;
    Eventually([&] { return !ReadWhole(pidFile).empty(); });
    speech->StopSpeaking();
  };
  speech->Say(u"tekst");
  speech->Pass();
  // The clock still reads 300, so Pass returned right after the stop without sleeping further.
  EXPECT_EQ(clock.now, 300);
  const int pid = std::atoi(ReadWhole(pidFile).c_str());
  ASSERT_GT(pid, 0);
  // A process that was ended but not reaped would still exist as a zombie, so ESRCH shows it was
  // both ended and waited for.
  EXPECT_EQ(kill(pid, 0), -1) << "the process is gone and collected";
  EXPECT_EQ(errno, ESRCH);
}

TEST_F(LinuxSpeechPlayback, WithoutPiperTheSystemVoicePlaysUntilStopped) {
  if (!test::FindProgram("espeak-ng"))
    GTEST_SKIP() << "espeak-ng is not installed (scripts/deps.sh)";
  // With no piper folder, speech falls back to espeak-ng.
  fs::remove_all(program_.path() / "piper");
  SteadyClock clock;
  auto speech = MakeSpeech(clock, u"Słuchawki");
  speech->Say(u"To jest dość długie zdanie, które system czyta własnym głosem przez chwilę.");
  speech->Pass();  // starts the sound and returns
  std::vector<std::string> seen;
  EXPECT_TRUE(Eventually([&] { return !(seen = PlayingSinks()).empty(); }));
  // Although "Słuchawki" was chosen, the system voice is expected on the default sink.
  EXPECT_EQ(seen, std::vector<std::string>{"velmor_speaker"}) << "the system voice: the default";
  speech->StopSpeaking();
  speech->Pass();
  EXPECT_TRUE(Eventually([] { return PlayingSinks().empty(); }));
}

// An owner of CLIPBOARD on the test display that answers UTF8_STRING.
class ClipboardOwner {
 public:
  // Without a display, d_ stays null, ok() is false and the destructor does nothing.
  explicit ClipboardOwner(std::string text) : text_(std::move(text)) {
    d_ = XOpenDisplay(nullptr);
    if (!d_) return;
    w_ = XCreateSimpleWindow(d_, DefaultRootWindow(d_), 0, 0, 1, 1, 0, 0, 0);
    clipboard_ = XInternAtom(d_, "CLIPBOARD", False);
    utf8_ = XInternAtom(d_, "UTF8_STRING", False);
    XSetSelectionOwner(d_, clipboard_, w_, CurrentTime);
    // XSync makes ownership take effect before ReadClipboard runs in the test.
    XSync(d_, False);
    // The Display is used by this thread only after the constructor's own Xlib calls are done. The
    // destructor joins it before closing the display.
    thread_ = std::thread([this] { Serve(); });
  }
  ~ClipboardOwner() {
    if (!d_) return;
    stop_ = true;
    thread_.join();
    XDestroyWindow(d_, w_);
    XCloseDisplay(d_);
  }
  bool ok() const { return d_ != nullptr; }

 private:
  void Serve() {
    while (!stop_) {
      pollfd pfd{ConnectionNumber(d_), POLLIN, 0};
      // The 20 ms timeout bounds how long stop_ can go unseen.
      poll(&pfd, 1, 20);
      while (XPending(d_)) {
        XEvent ev;
        XNextEvent(d_, &ev);
        if (ev.type != SelectionRequest) continue;
        const XSelectionRequestEvent& r = ev.xselectionrequest;
        XEvent reply{};
        reply.xselection.type = SelectionNotify;
        reply.xselection.requestor = r.requestor;
        reply.xselection.selection = r.selection;
        reply.xselection.target = r.target;
        reply.xselection.time = r.time;
        // A property of None tells the requestor that a target other than UTF8_STRING is refused.
        reply.xselection.property = None;
        if (r.target == utf8_) {
          // Format 8 means the length is in bytes, which is the UTF-8 byte count of text_.
          XChangeProperty(d_, r.requestor, r.property, utf8_, 8, PropModeReplace,
                          reinterpret_cast<const unsigned char*>(text_.data()),
                          static_cast<int>(text_.size()));
          reply.xselection.property = r.property;
        }
        XSendEvent(d_, r.requestor, False, 0, &reply);
        // Flushing sends the reply at once instead of waiting for the next poll round.
        XFlush(d_);
      }
    }
  }

  std::string text_;
  Display* d_ = nullptr;
  Window w_ = 0;
  Atom clipboard_ = 0, utf8_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

TEST(LinuxClipboard, ReadsTheOwnersTextAndNothingWithoutAnOwner) {
  {
    // The inner scope ends the owner, and with it its window, before the second read.
    ClipboardOwner owner("zaznaczony tekst: zażółć gęślą jaźń");
    if (!owner.ok()) GTEST_SKIP() << "no display";
    EXPECT_EQ(ReadClipboard(), u"zaznaczony tekst: zażółć gęślą jaźń");
  }
  // The owner's window is gone, and with it the selection.
  EXPECT_EQ(ReadClipboard(), u"");
}

#ifdef VELMOR_A11Y_PROBE
// A Qt window on a private session bus with its accessibility bus: the name
// of its button is read at the button's centre, and nothing where no window
// is.
TEST(LinuxAccessible, NamesTheElementAtAPoint) {
  // Both an unset and an empty DISPLAY count as no display.
  if (!std::getenv("DISPLAY") || !*std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  const char* launcherPath = "/usr/libexec/at-spi-bus-launcher";
  const auto daemon = test::FindProgram("dbus-daemon");
  if (!daemon || access(launcherPath, X_OK) != 0)
    GTEST_SKIP() << "dbus-daemon or at-spi2-core is missing (scripts/deps.sh test installs them)";
  using namespace std::chrono_literals;
  testing_proc::ChildProcess bus(*daemon, {"--session", "--nofork", "--print-address"}, {});
  // With --print-address, dbus-daemon writes the bus address as its first line.
  const auto address = bus.ReadLine(10s);
  ASSERT_TRUE(address && !address->empty());
  test::ScopedEnv session("DBUS_SESSION_BUS_ADDRESS", *address);
  // Started after DBUS_SESSION_BUS_ADDRESS is set, so the launcher joins the private session bus.
  testing_proc::ChildProcess launcher(launcherPath, {"--launch-immediately"}, {});
  // Ended by a signal it handles, so that it ends the bus it started.
  struct EndLauncher {
    testing_proc::ChildProcess& launcher;
    ~EndLauncher() { launcher.Terminate(std::chrono::seconds(5)); }
  } endLauncher{launcher};
  // Set before the probe starts so Qt exposes its widgets over accessibility.
  test::ScopedEnv qt("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
  testing_proc::ChildProcess probe(VELMOR_A11Y_PROBE, {}, {});
  const auto ready = probe.ReadLine(30s);
  // rfind(..., 0) == 0 is a prefix test for "ready ", and the line carries the button's centre
  // coordinates.
  ASSERT_TRUE(ready && ready->rfind("ready ", 0) == 0) << (ready ? *ready : "nothing");
  int x = 0, y = 0;
  ASSERT_EQ(std::sscanf(ready->c_str(), "ready %d %d", &x, &y), 2);
  std::u16string name;
  // Up to 200 tries 50 ms apart, about ten seconds, because the probe's accessible tree can appear
  // after it reports ready.
  for (int i = 0; i < 200 && name != u"Zapisz"; ++i) {
    name = AccessibleNameAt({x, y});
    if (name != u"Zapisz") std::this_thread::sleep_for(50ms);
  }
  EXPECT_EQ(name, u"Zapisz");
  // The point (5, 5) is expected to hold no accessible element.
  EXPECT_EQ(AccessibleNameAt({5, 5}), u"") << "no window there";
}
#endif

}  // namespace
}  // namespace velmor
