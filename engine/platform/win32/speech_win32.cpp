// Speech output of this backend.

#include "engine/platform/speech_output.h"

namespace velmor::platform {
namespace {

// Nothing speaks yet: no system voice, no device, no neural voice.
class SilentSpeechOutput final : public SpeechOutput {
 public:
  bool SystemSpeak(const std::u16string&, const std::u16string&, int) override { return false; }
  void SystemSilence() override {}
  bool PlayPcm(const PcmFormat&, const std::vector<std::uint8_t>&, const std::u16string&,
               int) override {
    return false;
  }
  void StopPlayback() override {}
  bool PlayFileAsync(const std::filesystem::path&) override { return false; }
  void StopFileSound() override {}
  std::filesystem::path PiperProgram(const std::filesystem::path& dir) override {
    return dir / "piper" / "piper.exe";
  }
  std::unique_ptr<SpeechProcess> StartPiper(const std::filesystem::path&,
                                            const std::filesystem::path&,
                                            const std::filesystem::path&,
                                            const std::string&) override {
    return nullptr;
  }
  std::filesystem::path TempDirectory() override { return std::filesystem::temp_directory_path(); }
  std::u16string ElementNameAt(Point) override { return {}; }
  void SendCopyShortcut() override {}
  std::u16string ClipboardText() override { return {}; }
};

}  // namespace

std::unique_ptr<SpeechOutput> CreateSpeechOutput() {
  return std::make_unique<SilentSpeechOutput>();
}

}  // namespace velmor::platform
