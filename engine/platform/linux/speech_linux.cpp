// Speech output on Linux. The system voice is espeak-ng, which writes the
// text as a WAV file that is played like the neural voice's; playback goes
// through PulseAudio (a stream per sound, on the sink whose description is
// the chosen device's name, else the default one); Piper runs as a child
// process that dies with the engine; the selection is read from the X11
// CLIPBOARD; the element under the cursor is named by the accessibility bus
// (accessible_atspi.cpp).

#include "engine/platform/linux/speech_linux.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <pulse/pulseaudio.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/core/text.h"
#include "engine/platform/input.h"
#include "engine/platform/linux/pulse_client.h"
#include "engine/platform/speech_output.h"

namespace velmor::platform {
namespace linux_backend {

namespace fs = std::filesystem;

namespace {

constexpr int kClipboardWaitMs = 1000;

std::optional<fs::path> FindProgram(const char* name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= dirs.size()) {
    const std::size_t end = dirs.find(':', start);
    const std::string dir =
        dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!dir.empty()) {
      const fs::path p = fs::path(dir) / name;
      if (access(p.c_str(), X_OK) == 0) return p;
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return std::nullopt;
}

// Starts `argv` with `input` on its standard input (a socket, so that a
// child that does not read cannot kill the engine with SIGPIPE) and the
// engine's own output. The child dies with the thread that started it.
// -1 on failure.
pid_t SpawnWithInput(const std::vector<std::string>& args, const std::string& input) {
  int sv[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0) return -1;
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid == 0) {
    // Only async-signal-safe calls between fork and exec.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(127);
    dup2(sv[1], 0);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(sv[1]);
  if (pid < 0) {
    close(sv[0]);
    return -1;
  }
  timeval limit{5, 0};
  setsockopt(sv[0], SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
  std::size_t sent = 0;
  while (sent < input.size()) {
    const ssize_t n = send(sv[0], input.data() + sent, input.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) break;
    sent += static_cast<std::size_t>(n);
  }
  close(sv[0]);
  return pid;
}

class ChildProcess final : public SpeechProcess {
 public:
  explicit ChildProcess(pid_t pid) : pid_(pid) {}
  ~ChildProcess() override {
    if (!reaped_) Kill();
  }
  bool Finished() override {
    if (reaped_) return true;
    int status = 0;
    const pid_t r = waitpid(pid_, &status, WNOHANG);
    if (r == pid_ || r < 0) reaped_ = true;
    return reaped_;
  }
  void Kill() override {
    if (reaped_) return;
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    reaped_ = true;
  }

 private:
  pid_t pid_;
  bool reaped_ = false;
};

std::optional<pa_sample_spec> SampleSpec(const PcmFormat& f) {
  pa_sample_spec ss{};
  if (f.formatTag == 1 && f.bitsPerSample == 8)
    ss.format = PA_SAMPLE_U8;
  else if (f.formatTag == 1 && f.bitsPerSample == 16)
    ss.format = PA_SAMPLE_S16LE;
  else if (f.formatTag == 1 && f.bitsPerSample == 24)
    ss.format = PA_SAMPLE_S24LE;
  else if (f.formatTag == 1 && f.bitsPerSample == 32)
    ss.format = PA_SAMPLE_S32LE;
  else if (f.formatTag == 3 && f.bitsPerSample == 32)
    ss.format = PA_SAMPLE_FLOAT32LE;
  else
    return std::nullopt;
  ss.rate = f.sampleRate;
  ss.channels = static_cast<std::uint8_t>(f.channels);
  if (f.channels == 0 || f.channels > PA_CHANNELS_MAX || !pa_sample_spec_valid(&ss))
    return std::nullopt;
  return ss;
}

// One sound at a time on its own connection; the main loop's thread feeds
// the samples as the server asks for them.
class PulsePlayer {
 public:
  ~PulsePlayer() { Stop(); }

  bool Play(const PcmFormat& format, const std::vector<std::uint8_t>& samples,
            const std::u16string& device, int volume) {
    Stop();
    const auto ss = SampleSpec(format);
    if (!ss || samples.empty()) return false;
    auto client = std::make_unique<PulseClient>();
    if (!client->Connect()) return false;
    PulseClient::Lock lock(*client);
    std::string sink;
    if (!device.empty()) sink = SinkNamed(*client, WideToUtf8(device));
    data_ = samples;
    offset_ = 0;
    pa_stream* s = pa_stream_new(client->context(), "Velmor speech", &*ss, nullptr);
    if (!s) return false;
    pa_stream_set_state_callback(
        s, [](pa_stream*, void* c) { static_cast<PulseClient*>(c)->Signal(); }, client.get());
    pa_stream_set_write_callback(s, &PulsePlayer::OnWrite, this);
    pa_cvolume cv;
    pa_cvolume_set(&cv, ss->channels, pa_sw_volume_from_linear(volume / 100.0));
    if (pa_stream_connect_playback(s, sink.empty() ? nullptr : sink.c_str(), nullptr,
                                   PA_STREAM_NOFLAGS, &cv, nullptr) < 0) {
      pa_stream_unref(s);
      return false;
    }
    client->ArmDeadline();
    for (;;) {
      const pa_stream_state_t st = pa_stream_get_state(s);
      if (st == PA_STREAM_READY) break;
      if (!PA_STREAM_IS_GOOD(st) || client->deadlinePassed() || !client->Good()) {
        client->DisarmDeadline();
        pa_stream_set_write_callback(s, nullptr, nullptr);
        pa_stream_set_state_callback(s, nullptr, nullptr);
        pa_stream_disconnect(s);
        pa_stream_unref(s);
        return false;
      }
      client->Wait();
    }
    client->DisarmDeadline();
    stream_ = s;
    // Kept from here on; the lock (a copy of the loop's handle) goes first.
    client_ = std::move(client);
    return true;
  }

  void Stop() {
    if (!client_) return;
    {
      PulseClient::Lock lock(*client_);
      if (stream_) {
        pa_stream_set_write_callback(stream_, nullptr, nullptr);
        pa_stream_set_state_callback(stream_, nullptr, nullptr);
        pa_stream_disconnect(stream_);
        pa_stream_unref(stream_);
        stream_ = nullptr;
      }
    }
    client_.reset();
  }

 private:
  static void OnWrite(pa_stream* s, std::size_t bytes, void* self) {
    auto* p = static_cast<PulsePlayer*>(self);
    const std::size_t left = p->data_.size() - p->offset_;
    const std::size_t n = bytes < left ? bytes : left;
    if (n == 0) return;
    pa_stream_write(s, p->data_.data() + p->offset_, n, nullptr, 0, PA_SEEK_RELATIVE);
    p->offset_ += n;
  }

  // With the lock held: the identifier of the sink described as `name`.
  static std::string SinkNamed(PulseClient& c, const std::string& name) {
    struct Ctx {
      PulseClient* client;
      const std::string* wanted;
      std::string found;
    } ctx{&c, &name, {}};
    auto cb = [](pa_context*, const pa_sink_info* i, int eol, void* data) {
      auto* x = static_cast<Ctx*>(data);
      if (eol) {
        x->client->Signal();
        return;
      }
      if (i && x->found.empty() && i->description && *x->wanted == i->description && i->name)
        x->found = i->name;
    };
    c.Finish(pa_context_get_sink_info_list(c.context(), cb, &ctx));
    return ctx.found;
  }

  std::unique_ptr<PulseClient> client_;
  pa_stream* stream_ = nullptr;
  std::vector<std::uint8_t> data_;
  std::size_t offset_ = 0;
};

std::string ReadWhole(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::uint32_t Le32(const std::string& b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

// espeak-ng's own WAV: the canonical 44-byte header (it writes nothing
// else), read here so that the backend needs no portable layer above it.
bool ReadSimpleWav(const std::string& b, PcmFormat& f, std::vector<std::uint8_t>& samples) {
  if (b.size() <= 44 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0 ||
      b.compare(12, 4, "fmt ") != 0 || b.compare(36, 4, "data") != 0)
    return false;
  f.formatTag = static_cast<std::uint16_t>(Le32(b, 20) & 0xFFFF);
  f.channels = static_cast<std::uint16_t>(Le32(b, 20) >> 16);
  f.sampleRate = Le32(b, 24);
  f.bytesPerSecond = Le32(b, 28);
  f.blockAlign = static_cast<std::uint16_t>(Le32(b, 32) & 0xFFFF);
  f.bitsPerSample = static_cast<std::uint16_t>(Le32(b, 32) >> 16);
  samples.assign(b.begin() + 44, b.end());
  return true;
}

class LinuxSpeechOutput final : public SpeechOutput {
 public:
  bool SystemSpeak(const std::u16string& text, const std::u16string& language,
                   int volume) override {
    const fs::path wav =
        fs::temp_directory_path() / ("velmor_voice_" + std::to_string(getpid()) + ".wav");
    const bool made = SynthesiseWithEspeak(text, language, wav);
    const std::string bytes = made ? ReadWhole(wav) : std::string();
    std::error_code ec;
    fs::remove(wav, ec);
    PcmFormat f;
    std::vector<std::uint8_t> samples;
    if (!made || !ReadSimpleWav(bytes, f, samples)) return false;
    // The system voice speaks on the default device, as the system's own
    // voices do.
    return voice_.Play(f, samples, u"", volume);
  }
  void SystemSilence() override { voice_.Stop(); }
  bool PlayPcm(const PcmFormat& format, const std::vector<std::uint8_t>& samples,
               const std::u16string& device, int volume) override {
    return player_.Play(format, samples, device, volume);
  }
  void StopPlayback() override { player_.Stop(); }
  // No system player of files by name: the system voice stands in.
  bool PlayFileAsync(const fs::path&) override { return false; }
  void StopFileSound() override {}
  fs::path PiperProgram(const fs::path& dir) override { return dir / "piper" / "piper"; }
  std::unique_ptr<SpeechProcess> StartPiper(const fs::path& program, const fs::path& model,
                                            const fs::path& wav,
                                            const std::string& utf8Text) override {
    const pid_t pid =
        SpawnWithInput({program.string(), "-m", model.string(), "-f", wav.string()}, utf8Text);
    if (pid < 0) return nullptr;
    return std::make_unique<ChildProcess>(pid);
  }
  fs::path TempDirectory() override {
    std::error_code ec;
    fs::path p = fs::temp_directory_path(ec);
    return ec ? fs::path("/tmp") : p;
  }
  std::u16string ElementNameAt(Point p) override { return AccessibleNameAt(p); }
  void SendCopyShortcut() override {
    SendKey(0x11, false, false);
    SendKey(0x43, false, false);
    SendKey(0x43, false, true);
    SendKey(0x11, false, true);
  }
  std::u16string ClipboardText() override { return ReadClipboard(); }

 private:
  PulsePlayer voice_;
  PulsePlayer player_;
};

}  // namespace

std::string EspeakVoice(const std::u16string& language) {
  static const std::pair<const char16_t*, const char*> kVoices[] = {
      {u"pl", "pl"}, {u"en", "en"}, {u"de", "de"},     {u"es", "es"}, {u"fr", "fr"}, {u"it", "it"},
      {u"uk", "uk"}, {u"ru", "ru"}, {u"zh_CN", "cmn"}, {u"ko", "ko"}, {u"ja", "ja"},
  };
  for (const auto& [lang, voice] : kVoices)
    if (language == lang) return voice;
  return {};
}

bool SynthesiseWithEspeak(const std::u16string& text, const std::u16string& language,
                          const fs::path& wav) {
  const auto program = FindProgram("espeak-ng");
  if (!program) return false;
  auto run = [&](const std::string& voice) {
    std::vector<std::string> args{program->string()};
    if (!voice.empty()) args.insert(args.end(), {"-v", voice});
    args.insert(args.end(), {"-w", wav.string()});
    const pid_t pid = SpawnWithInput(args, WideToUtf8(text));
    if (pid < 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  };
  const std::string voice = EspeakVoice(language);
  // A voice this espeak-ng lacks leaves the default one.
  return run(voice) || (!voice.empty() && run(""));
}

// The CLIPBOARD selection as UTF-8 text, on a connection of its own (the
// caller is a worker thread). Empty when nobody owns it, the owner does not
// answer within a second, or it sends the text in increments.
std::u16string ReadClipboard() {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return {};
  std::u16string out;
  const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
  const Atom clipboard = XInternAtom(d, "CLIPBOARD", False);
  const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
  const Atom incr = XInternAtom(d, "INCR", False);
  const Atom prop = XInternAtom(d, "VELMOR_CLIPBOARD", False);
  XConvertSelection(d, clipboard, utf8, prop, w, CurrentTime);
  XFlush(d);
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kClipboardWaitMs);
  XEvent ev;
  bool answered = false;
  while (!answered) {
    while (XPending(d)) {
      XNextEvent(d, &ev);
      if (ev.type == SelectionNotify && ev.xselection.requestor == w) answered = true;
    }
    if (answered) break;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          end - std::chrono::steady_clock::now())
                          .count();
    if (left <= 0) break;
    pollfd pfd{ConnectionNumber(d), POLLIN, 0};
    poll(&pfd, 1, static_cast<int>(left));
  }
  if (answered && ev.xselection.property != None) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, w, prop, 0, LONG_MAX / 4, True, AnyPropertyType, &type, &format,
                           &count, &after, &data) == Success &&
        data) {
      if (type == utf8 && format == 8)
        out = Utf8ToWide(std::string_view(reinterpret_cast<const char*>(data), count));
      else if (type == XA_STRING && format == 8)
        for (unsigned long i = 0; i < count; ++i) out += static_cast<char16_t>(data[i]);
      (void)incr;  // an incremental transfer is not taken
      XFree(data);
    }
  }
  XDestroyWindow(d, w);
  XCloseDisplay(d);
  return out;
}

}  // namespace linux_backend

std::unique_ptr<SpeechOutput> CreateSpeechOutput() {
  return std::make_unique<linux_backend::LinuxSpeechOutput>();
}

}  // namespace velmor::platform
