#pragma once

// Speech output: one thread speaks every text the engine is asked to say
// (a caller's text, the selection, the name of the element the cursor rests
// on, the wheel field pointed at). There is one pending text, not a queue:
// a new request replaces one not yet spoken and cuts off the one speaking
// at its next check. The neural voice (Piper, an external program writing a
// WAV file that the engine plays) is preferred; the system voice speaks
// when it is missing or fails. One engine owns one `Speech`.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/clock.h"
#include "engine/platform/desktop.h"
#include "engine/platform/speech_output.h"

namespace velmor::speech {

// The settings speech reads (taken at every settings load).
struct SpeechSettings {
  std::filesystem::path dir;  // the program folder, where piper/ lives
  bool readAloud = false;
  int readAloudDwell = 2000;
  std::u16string voiceGender = u"f";
  int volume = 100;
  std::u16string outputDevice;
  std::u16string language = u"pl";
};

// What speech asks of the rest of the engine. Any thread.
class SpeechHost {
 public:
  virtual bool WheelVisible() const = 0;

 protected:
  ~SpeechHost() = default;
};

// The longest selection read aloud, and the name of the neural voice's
// output in the temporary folder.
inline constexpr std::size_t kSelectionLimit = 2000;
inline constexpr const char16_t* kTempWavName = u"velmor_tts.wav";

// A selection longer than the limit is cut before its last space, tab or
// line feed at or before the limit, else at the limit.
std::u16string CutSelection(std::u16string text);

class Speech {
 public:
  // Time and the Piper and playback waits are the clock's; `output` is the
  // backend's (or a test's).
  Speech(Clock& clock, SpeechHost& host, std::unique_ptr<platform::SpeechOutput> output);
  // Stops the thread, and waits for selection readers still copying.
  ~Speech();
  Speech(const Speech&) = delete;
  Speech& operator=(const Speech&) = delete;

  void SetSettings(SpeechSettings settings);

  // Producers, any thread. An empty text is ignored; another replaces the
  // pending one and wakes the thread.
  void Say(const std::u16string& text);
  // Drops the pending text and makes the thread fall silent. Returns 1.
  int StopSpeaking();
  // Copies the selection (Ctrl+C, 300 ms), cuts it and makes it the pending
  // text. Blocks its caller (a step thread).
  void ReadSelection();
  // ReadSelection on a thread of its own (the voice command).
  void StartReadSelection();

  // The thread: started once; stopped by its flag and its event, waited for
  // at most 3000 ms.
  void StartThread();
  void StopThread();

  // One pass of the thread's loop without its wait: falls silent when
  // asked, speaks the pending text, else takes an element reader step.
  // Returns whether a text was taken. Tests drive it directly.
  bool Pass();

  // The last element name read (speech thread state; for tests).
  std::u16string LastElementName() const { return lastElementName_; }

 private:
  struct Event;
  struct Finished;

  SpeechSettings CurrentSettings() const;
  bool Interrupted();
  void Speak(const std::u16string& text, const SpeechSettings& s);
  bool SpeakWithPiper(const std::u16string& text, const SpeechSettings& s);
  void ElementReaderStep(const SpeechSettings& s);
  void ThreadMain();

  Clock& clock_;
  SpeechHost& host_;
  std::unique_ptr<platform::SpeechOutput> out_;

  mutable std::mutex mutex_;  // the settings and the pending text
  SpeechSettings settings_;
  std::u16string pending_;
  std::unique_ptr<Event> event_;

  std::atomic<bool> stopSpeaking_{false};
  std::atomic<bool> stopThread_{false};

  // Speech thread only.
  std::u16string lastElementName_;
  platform::Point restPos_{0, 0};
  std::int64_t restSince_ = 0;
  bool restRead_ = false;

  std::thread thread_;
  std::shared_ptr<Finished> finished_;

  // Selection readers started by StartReadSelection and not yet done.
  std::mutex readersMutex_;
  std::condition_variable readersDone_;
  int readers_ = 0;
};

}  // namespace velmor::speech
