/*
 * Runs one speech thread that speaks what producers hand it. Say and StopSpeaking store a single
 * pending text under `mutex_` and set an auto-reset event. The thread's loop takes that text in
 * `Pass` and speaks it through Piper or, failing that, the system voice; with nothing pending, it
 * reads the element under a resting cursor. Every Piper and playback wait polls `Interrupted`, so
 * a new text, a silence request or the stop cuts it short. The thread's end is signalled through a
 * shared `Finished`, and detached selection readers are counted so destruction can wait for them.
 */
#include "engine/speech/speech.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "engine/core/text.h"
#include "engine/speech/wav.h"

namespace velmor::speech {

namespace fs = std::filesystem;

// An auto-reset event: Set wakes one wait and is used up by it.
struct Speech::Event {
  std::mutex mutex;
  std::condition_variable cv;
  bool set = false;

  void Set() {
    {
      std::lock_guard lock(mutex);
      set = true;
    }
    cv.notify_one();
  }
  void Wait(int ms) {
    std::unique_lock lock(mutex);
    // Wait returns on a Set or after `ms`, and clears `set` either way, so one Set wakes at most
    // one wait. A Set made while the thread was busy stays set, and the next Wait returns at once.
    cv.wait_for(lock, std::chrono::milliseconds(ms), [this] { return set; });
    set = false;
  }
};

// The thread's end, which a stop waits for (bounded) before it joins.
struct Speech::Finished {
  std::mutex mutex;
  std::condition_variable cv;
  bool done = false;
};

namespace {

constexpr int kIdleWaitMs = 130;
// A cursor that moves more than 6 pixels from its rest point starts a new rest: dx 5 and dy 4 give
// a squared distance of 41, which is above 36.
constexpr int kRestRadiusSquared = 36;
constexpr std::int64_t kPiperLimitMs = 60000;
constexpr int kPiperStepMs = 100;
constexpr int kPlaybackStepMs = 60;
constexpr int kCopyWaitMs = 300;
constexpr int kThreadStopWaitMs = 3000;

bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

std::u16string TrimRight(std::u16string s) {
  while (!s.empty() && IsWideSpace(s.back())) s.pop_back();
  return s;
}

std::string ReadWhole(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int ClampVolume(int v) {
  return v < 0 ? 0 : v > 100 ? 100 : v;
}

}  // namespace

std::u16string CutSelection(std::u16string text) {
  if (text.size() <= kSelectionLimit) return text;
  // Example: a 2500-character text whose last space at or before index 2000 sits at 1995 keeps its
  // first 1995 characters and drops the space; a text with no space, tab or line feed there keeps
  // exactly 2000.
  const auto at = text.find_last_of(u" \t\n", kSelectionLimit);
  text.resize(at == std::u16string::npos ? kSelectionLimit : at);
  return text;
}

Speech::Speech(Clock& clock, SpeechHost& host, std::unique_ptr<platform::SpeechOutput> output)
    : clock_(clock), host_(host), out_(std::move(output)), event_(std::make_unique<Event>()) {}

Speech::~Speech() {
  StopThread();
  // The thread is stopped first. Then the detached readers are waited for, since each ends by
  // calling Say and updating the reader counter, and both belong to this object.
  std::unique_lock lock(readersMutex_);
  readersDone_.wait(lock, [this] { return readers_ == 0; });
}

void Speech::SetSettings(SpeechSettings settings) {
  std::lock_guard lock(mutex_);
  settings_ = std::move(settings);
}

SpeechSettings Speech::CurrentSettings() const {
  std::lock_guard lock(mutex_);
  return settings_;
}

void Speech::Say(const std::u16string& text) {
  if (text.empty()) return;
  {
    std::lock_guard lock(mutex_);
    pending_ = text;
  }
  event_->Set();
}

int Speech::StopSpeaking() {
  {
    std::lock_guard lock(mutex_);
    pending_.clear();
  }
  // The flag is left for the thread: Interrupted sees it and cuts Piper and playback, and the next
  // Pass clears it and silences every output.
  stopSpeaking_ = true;
  event_->Set();
  return 1;
}

void Speech::ReadSelection() {
  out_->SendCopyShortcut();
  clock_.SleepMs(kCopyWaitMs);
  // The clipboard is left holding the selection: the user asked for a copy.
  Say(CutSelection(out_->ClipboardText()));
}

void Speech::StartReadSelection() {
  {
    std::lock_guard lock(readersMutex_);
    ++readers_;
  }
  std::thread([this] {
    ReadSelection();
    std::lock_guard lock(readersMutex_);
    --readers_;
    readersDone_.notify_all();
  }).detach();
}

// ---- the thread ---------------------------------------------------------------

void Speech::StartThread() {
  if (thread_.joinable()) return;
  stopThread_ = false;
  finished_ = std::make_shared<Finished>();
  // The thread holds its own copy of the `Finished` pointer, so a detached thread still marks a
  // block that stays alive after a later start replaces `finished_`.
  thread_ = std::thread([this, f = finished_] {
    ThreadMain();
    std::lock_guard lock(f->mutex);
    f->done = true;
    f->cv.notify_all();
  });
}

void Speech::StopThread() {
  if (!thread_.joinable()) return;
  stopThread_ = true;
  event_->Set();
  bool done;
  {
    std::unique_lock lock(finished_->mutex);
    done = finished_->cv.wait_for(lock, std::chrono::milliseconds(kThreadStopWaitMs),
                                  [f = finished_] { return f->done; });
  }
  // Every wait of the thread checks the stop flag within 100 ms; one that
  // still runs is stuck in the system and is let go.
  if (done)
    thread_.join();
  else
    thread_.detach();
}

void Speech::ThreadMain() {
  out_->ThreadBegin();
  while (!stopThread_) {
    // A pass that took a text loops again at once; otherwise the loop sleeps up to 130 ms, or
    // until a Say, StopSpeaking or stop sets the event.
    if (!Pass()) event_->Wait(kIdleWaitMs);
  }
  out_->ThreadEnd();
}

bool Speech::Pass() {
  // exchange clears the flag as it reads it, so one StopSpeaking silences once. Interrupted only
  // reads the flag, which lets a speaking Piper wait see it first.
  if (stopSpeaking_.exchange(false)) {
    out_->StopPlayback();
    out_->StopFileSound();
    out_->SystemSilence();
  }
  std::u16string text;
  {
    std::lock_guard lock(mutex_);
    // Swapping takes the pending text and leaves it empty, so each text is spoken once; settings
    // are copied fresh on every pass.
    text.swap(pending_);
  }
  const SpeechSettings s = CurrentSettings();
  if (!text.empty()) {
    Speak(text, s);
    return true;
  }
  if (s.readAloud && !host_.WheelVisible()) ElementReaderStep(s);
  return false;
}

bool Speech::Interrupted() {
  if (stopThread_ || stopSpeaking_) return true;
  std::lock_guard lock(mutex_);
  return !pending_.empty();
}

void Speech::Speak(const std::u16string& text, const SpeechSettings& s) {
  if (SpeakWithPiper(text, s)) return;
  out_->SystemSpeak(text, s.language, ClampVolume(s.volume));
}

void Speech::ElementReaderStep(const SpeechSettings& s) {
  const platform::Point p = platform::CursorPos();
  const std::int64_t dx = std::int64_t{p.x} - restPos_.x;
  const std::int64_t dy = std::int64_t{p.y} - restPos_.y;
  const std::int64_t now = clock_.NowMs();
  if (dx * dx + dy * dy > kRestRadiusSquared) {
    restPos_ = p;
    restSince_ = now;
    restRead_ = false;
    return;
  }
  // One rest reads at most once, and only after `readAloudDwell` ms. A name equal to the last one
  // read is not repeated, even after the cursor moves away and back.
  if (restRead_ || now - restSince_ < s.readAloudDwell) return;
  const std::u16string name = TrimRight(out_->ElementNameAt(p));
  if (!name.empty() && name != lastElementName_) {
    lastElementName_ = name;
    Speak(name, s);
  }
  restRead_ = true;
}

bool Speech::SpeakWithPiper(const std::u16string& text, const SpeechSettings& s) {
  if (s.dir.empty()) return false;  // no settings yet: no program folder to look in
  const fs::path piperDir = s.dir / "piper";
  // With language "pl" and gender "f", the files tried are voice-pl-f.onnx, then voice-pl-m.onnx,
  // then voice-pl.onnx.
  const std::u16string base = u"voice-" + s.language;
  const std::u16string other = s.voiceGender == u"m" ? u"f" : u"m";
  fs::path model = piperDir / fs::path(base + u"-" + s.voiceGender + u".onnx");
  if (!Exists(model)) model = piperDir / fs::path(base + u"-" + other + u".onnx");
  if (!Exists(model)) model = piperDir / fs::path(base + u".onnx");
  const fs::path program = out_->PiperProgram(s.dir);
  if (!Exists(program) || !Exists(model)) return false;

  const fs::path wav = out_->TempDirectory() / fs::path(kTempWavName);
  auto process = out_->StartPiper(program, model, wav, WideToUtf8(text));
  if (!process) return false;

  const std::int64_t start = clock_.NowMs();
  bool cut = false;
  while (!process->Finished()) {
    // Piper is killed when a new text, a silence request or the stop arrives, or after 60 s. A cut
    // run still returns true, so the system voice does not say the abandoned text.
    if (Interrupted() || clock_.NowMs() - start >= kPiperLimitMs) {
      process->Kill();
      cut = true;
      break;
    }
    clock_.SleepMs(kPiperStepMs);
  }
  process.reset();

  if (!cut) {
    if (!Exists(wav)) return false;
    std::int64_t length = 0;
    bool device = false;
    if (auto sound = ParseWav(ReadWhole(wav));
        sound &&
        out_->PlayPcm(sound->format, sound->samples, s.outputDevice, ClampVolume(s.volume))) {
      length = PlayingTimeMs(*sound);
      device = true;
    } else if (out_->PlayFileAsync(wav)) {
      std::error_code ec;
      const auto size = fs::file_size(wav, ec);
      // Without a parsed format, the length comes from the file size: an 88200-byte file gives
      // 88200 * 1000 / 44100 + 200 = 2200 ms.
      length = static_cast<std::int64_t>(ec ? 0 : size) * 1000 / 44100 + 200;
    } else {
      // Neither the device nor the system's player takes the file: the
      // system voice says it instead.
      std::error_code ec;
      fs::remove(wav, ec);
      return false;
    }
    const std::int64_t playStart = clock_.NowMs();
    bool early = false;
    // The wait polls every 60 ms. Device playback is stopped after it in every case; the system
    // player's sound is stopped only when the wait was interrupted.
    while (clock_.NowMs() - playStart < length) {
      if (Interrupted()) {
        early = true;
        break;
      }
      clock_.SleepMs(kPlaybackStepMs);
    }
    if (device)
      out_->StopPlayback();
    else if (early)
      out_->StopFileSound();
  }
  std::error_code ec;
  fs::remove(wav, ec);
  return true;
}

}  // namespace velmor::speech
