// The fake backend's speech output: the system voice and the copy shortcut
// are recorded in the event log ("say <text>", "silence", "copy"); the
// element name and the clipboard are what the test set. No neural voice
// and no playback device.

#include <mutex>

#include "engine/core/text.h"
#include "engine/platform/fake/fake_platform.h"
#include "engine/platform/fake/fake_state.h"
#include "engine/platform/speech_output.h"

namespace velmor::platform {
namespace {

// Guards only the element name and the clipboard; log lines go through the shared state's lock
// instead.
std::mutex g_mutex;
std::u16string g_elementName;
std::u16string g_clipboard;

// Takes the shared lock for a single line. Because std::mutex is not recursive, this must not be
// called while that lock is held.
void Record(const std::string& text) {
  auto& s = fake::GetState();
  std::lock_guard lock(s.mutex);
  fake::RecordLocked(s, text);
}

class FakeSpeechOutput final : public SpeechOutput {
 public:
  // Voice and rate are ignored, and the call always reports success.
  bool SystemSpeak(const std::u16string& text, const std::u16string&, int) override {
    Record("say " + WideToUtf8(text));
    return true;
  }
  void SystemSilence() override { Record("silence"); }
  bool PlayPcm(const PcmFormat&, const std::vector<std::uint8_t>&, const std::u16string&,
               int) override {
    // There is no playback device here: PCM and file playback report failure, and the stop calls
    // do nothing.
    return false;
  }
  void StopPlayback() override {}
  bool PlayFileAsync(const std::filesystem::path&) override { return false; }
  void StopFileSound() override {}
  std::filesystem::path PiperProgram(const std::filesystem::path& dir) override {
    return dir / "piper" / "piper";
  }
  // Only a path is given for the neural voice; starting it always yields null.
  std::unique_ptr<SpeechProcess> StartPiper(const std::filesystem::path&,
                                            const std::filesystem::path&,
                                            const std::filesystem::path&,
                                            const std::string&) override {
    return nullptr;
  }
  std::filesystem::path TempDirectory() override { return std::filesystem::temp_directory_path(); }
  // The point is ignored, so the same name comes back wherever the cursor is.
  std::u16string ElementNameAt(Point) override {
    std::lock_guard lock(g_mutex);
    return g_elementName;
  }
  // Only recorded: the clipboard keeps what the test set.
  void SendCopyShortcut() override { Record("copy"); }
  std::u16string ClipboardText() override {
    std::lock_guard lock(g_mutex);
    return g_clipboard;
  }
};

}  // namespace

// Reset calls this, under this file's mutex and not the shared lock.
void fake::ResetSpeech() {
  std::lock_guard lock(g_mutex);
  g_elementName.clear();
  g_clipboard.clear();
}

void fake::SetElementName(std::u16string name) {
  std::lock_guard lock(g_mutex);
  g_elementName = std::move(name);
}

void fake::SetClipboardText(std::u16string text) {
  std::lock_guard lock(g_mutex);
  g_clipboard = std::move(text);
}

std::unique_ptr<SpeechOutput> CreateSpeechOutput() {
  return std::make_unique<FakeSpeechOutput>();
}

}  // namespace velmor::platform
