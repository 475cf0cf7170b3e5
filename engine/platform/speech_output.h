#pragma once

// What the speech thread needs of the system: a system voice, a playback
// device, the neural voice's process, the clipboard and the name of the
// element under a point. The speech subsystem (engine/speech) owns the
// timing and the choices; a backend only carries them out. Every call comes
// from the speech thread, except the copy shortcut and the clipboard (the
// selection reader's own thread or a step thread).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/desktop.h"

namespace velmor::platform {

// The sample format of a WAV file's "fmt " chunk.
struct PcmFormat {
  std::uint16_t formatTag = 0;
  std::uint16_t channels = 0;
  std::uint32_t sampleRate = 0;
  std::uint32_t bytesPerSecond = 0;
  std::uint16_t blockAlign = 0;
  std::uint16_t bitsPerSample = 0;
};

// A started neural-voice process. Dropping it ends the process when it
// still runs.
class SpeechProcess {
 public:
  virtual ~SpeechProcess() = default;
  // Whether the process has ended (never blocks).
  virtual bool Finished() = 0;
  // Ends it at once.
  virtual void Kill() = 0;
};

class SpeechOutput {
 public:
  virtual ~SpeechOutput() = default;

  // The speech thread's own set-up and tear-down (the system voice's
  // objects live on it).
  virtual void ThreadBegin() {}
  virtual void ThreadEnd() {}

  // The system voice: on first use the voice for `language` (an engine
  // language name) is chosen when there is one, else the default stays.
  // Speaks asynchronously, cutting off what it was saying. False when no
  // system voice exists.
  virtual bool SystemSpeak(const std::u16string& text, const std::u16string& language,
                           int volume) = 0;
  // Makes the system voice fall silent (nothing when it was never made).
  virtual void SystemSilence() = 0;

  // Opens the playback device named `device` (exactly; empty or not present:
  // the default one) with `format`, sets its volume (0..100) and starts
  // playing `samples`. False when it cannot.
  virtual bool PlayPcm(const PcmFormat& format, const std::vector<std::uint8_t>& samples,
                       const std::u16string& device, int volume) = 0;
  // Stops playback and closes the device (nothing when none is open).
  virtual void StopPlayback() = 0;
  // The last resort for a WAV file the player refused: the system plays the
  // file by name, asynchronously. False when it cannot.
  virtual bool PlayFileAsync(const std::filesystem::path& wav) = 0;
  virtual void StopFileSound() = 0;

  // The neural voice's program in the program folder.
  virtual std::filesystem::path PiperProgram(const std::filesystem::path& programDir) = 0;
  // Starts `program -m model -f wav` hidden, with `utf8Text` on its standard
  // input (closed after it) and the engine's own output. Null on failure.
  virtual std::unique_ptr<SpeechProcess> StartPiper(const std::filesystem::path& program,
                                                    const std::filesystem::path& model,
                                                    const std::filesystem::path& wav,
                                                    const std::string& utf8Text) = 0;
  // The user's temporary folder.
  virtual std::filesystem::path TempDirectory() = 0;

  // The accessible name of the element at a screen point; empty when there
  // is none or the accessibility service cannot be asked.
  virtual std::u16string ElementNameAt(Point p) = 0;

  // Ctrl down, C down, C up, Ctrl up, sent as one input batch.
  virtual void SendCopyShortcut() = 0;
  // The clipboard's text (empty when it holds none).
  virtual std::u16string ClipboardText() = 0;
};

// The backend's speech output.
std::unique_ptr<SpeechOutput> CreateSpeechOutput();

}  // namespace velmor::platform
