// Speech output on Windows: the SAPI 5 voice (chosen by the language's id),
// waveOut playback on the chosen device, PlaySound as the last resort for a
// file, Piper in a job object that ends it with the engine, the clipboard's
// Unicode text and the accessible name under the cursor.

#include <windows.h>
// After windows.h, which they build on.
#include <mmsystem.h>
#include <oleacc.h>
#include <sapi.h>

#include <string>
#include <vector>

#include "engine/core/text.h"
#include "engine/platform/speech_output.h"
#include "engine/platform/system_voice_choice.h"
#include "engine/platform/win32/speech_win32.h"
#include "engine/platform/win32/unique_handle.h"

namespace velmor::platform {
namespace win32 {

namespace fs = std::filesystem;

namespace {

// The SAPI objects by their published ids.
const CLSID kClsidSpVoice = {
    0x96749377, 0x3391, 0x11D2, {0x9E, 0xE3, 0x00, 0xC0, 0x4F, 0x79, 0x73, 0x96}};
const IID kIidSpVoice = {
    0x6C44DF74, 0x72B9, 0x4992, {0xA1, 0xEC, 0xEF, 0x99, 0x6E, 0x04, 0x22, 0xD4}};
const CLSID kClsidSpObjectTokenCategory = {
    0xA910187F, 0x0C7A, 0x45AC, {0x92, 0xCC, 0x59, 0xED, 0xAF, 0xB7, 0x7B, 0x53}};
const IID kIidSpObjectTokenCategory = {
    0x2D3D3845, 0x39AF, 0x4850, {0xBB, 0xF9, 0x40, 0xB4, 0x97, 0x80, 0x01, 0x1D}};

// Category id handed to SetId in VoiceLanguages; the installed SAPI voices are the tokens
// enumerated under this registry path.
const wchar_t kVoicesCategory[] = L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices";

// Copies each UTF-16 unit unchanged into a wchar_t, which on Windows is also 16 bits, so no
// conversion happens.
std::wstring Wide(const std::u16string& s) {
  return std::wstring(s.begin(), s.end());
}

// Reinterprets rather than converts, which relies on wchar_t and char16_t having the same size
// here; n counts units and no terminator is needed.
std::u16string FromWide(const wchar_t* s, std::size_t n) {
  return std::u16string(reinterpret_cast<const char16_t*>(s), n);
}

// Nulls the pointer after releasing, so a second call on the same variable does nothing.
template <typename T>
void Release(T*& p) {
  if (p) p->Release();
  p = nullptr;
}

// Owns the Piper process handle; the destructor kills a process that is still running, so Piper
// never outlives this object.
class Win32Process final : public SpeechProcess {
 public:
  explicit Win32Process(HANDLE process) : process_(process) {}
  ~Win32Process() override {
    if (!Finished()) Kill();
  }
  bool Finished() override { return WaitForSingleObject(process_.get(), 0) == WAIT_OBJECT_0; }
  // Waits at most 2000 ms for the termination to complete and does not report whether it did.
  void Kill() override {
    TerminateProcess(process_.get(), 1);
    WaitForSingleObject(process_.get(), 2000);
  }

 private:
  UniqueHandle<KernelTraits> process_;
};

// Quotes keep a path with spaces as one argument on the command line.
std::wstring Quoted(const fs::path& p) {
  return L"\"" + p.wstring() + L"\"";
}

// COM is per thread: ThreadBegin must run before SystemSpeak on the speaking thread, and ThreadEnd
// releases the voice there before CoUninitialize closes the apartment.
class Win32SpeechOutput final : public SpeechOutput {
 public:
  ~Win32SpeechOutput() override {
    StopPlayback();
    if (job_) CloseHandle(job_);
  }

  // comReady_ records success (S_FALSE included), so ThreadEnd uninitializes only what was
  // initialized.
  void ThreadBegin() override {
    comReady_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  }
  void ThreadEnd() override {
    Release(voice_);
    if (comReady_) CoUninitialize();
    comReady_ = false;
  }

  // The voice is made and chosen once; a later call with another language keeps the first voice
  // until ThreadEnd releases it.
  bool SystemSpeak(const std::u16string& text, const std::u16string& language,
                   int volume) override {
    if (!voice_) {
      if (FAILED(CoCreateInstance(kClsidSpVoice, nullptr, CLSCTX_ALL, kIidSpVoice,
                                  reinterpret_cast<void**>(&voice_))))
        return false;
      SelectVoice(voice_, language);
    }
    voice_->SetVolume(static_cast<USHORT>(volume));
    const std::wstring w = Wide(text);
    // Returns as soon as the text is queued; the purge flag cuts off anything still being spoken.
    return SUCCEEDED(voice_->Speak(w.c_str(), SPF_ASYNC | SPF_PURGEBEFORESPEAK, nullptr));
  }
  void SystemSilence() override {
    // Speaking empty text with the purge flag stops current speech without saying anything new.
    if (voice_) voice_->Speak(L"", SPF_ASYNC | SPF_PURGEBEFORESPEAK, nullptr);
  }

  // The samples are copied into buffer_ because waveOut keeps reading them after this returns;
  // buffer_ and header_ must stay untouched until StopPlayback.
  bool PlayPcm(const PcmFormat& f, const std::vector<std::uint8_t>& samples,
               const std::u16string& device, int volume) override {
    StopPlayback();
    if (samples.empty() || samples.size() > 0xFFFFFFFFu) return false;
    WAVEFORMATEX wfx{};
    wfx.wFormatTag = f.formatTag;
    wfx.nChannels = f.channels;
    wfx.nSamplesPerSec = f.sampleRate;
    wfx.nAvgBytesPerSec = f.bytesPerSecond;
    wfx.nBlockAlign = f.blockAlign;
    wfx.wBitsPerSample = f.bitsPerSample;
    const UINT id = OutputDeviceId(device);
    if (waveOutOpen(&wave_, id, &wfx, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) {
      wave_ = nullptr;
      return false;
    }
    // Maps 0..100 to 0..0xFFFF, e.g. 50 gives 50 * 65535 / 100 = 32767; the low word is the left
    // channel and the high word the right, so both get the same level.
    const DWORD v = static_cast<DWORD>(volume) * 0xFFFFu / 100u;
    waveOutSetVolume(wave_, v | (v << 16));
    buffer_ = samples;
    header_ = WAVEHDR{};
    header_.lpData = reinterpret_cast<LPSTR>(buffer_.data());
    header_.dwBufferLength = static_cast<DWORD>(buffer_.size());
    // A header that failed to prepare must not be unprepared, so the device is closed directly;
    // prepared_ is set only after success.
    if (waveOutPrepareHeader(wave_, &header_, sizeof header_) != MMSYSERR_NOERROR) {
      waveOutClose(wave_);
      wave_ = nullptr;
      return false;
    }
    prepared_ = true;
    // StopPlayback here undoes both the prepare and the open.
    if (waveOutWrite(wave_, &header_, sizeof header_) != MMSYSERR_NOERROR) {
      StopPlayback();
      return false;
    }
    return true;
  }
  // waveOutReset returns the queued header from the device first, which lets the unprepare and
  // close that follow succeed mid-playback.
  void StopPlayback() override {
    if (!wave_) return;
    waveOutReset(wave_);
    if (prepared_) waveOutUnprepareHeader(wave_, &header_, sizeof header_);
    prepared_ = false;
    waveOutClose(wave_);
    wave_ = nullptr;
  }
  // SND_NODEFAULT makes a missing or unreadable file fail silently instead of playing the system's
  // default sound.
  bool PlayFileAsync(const fs::path& wav) override {
    return PlaySoundW(wav.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT) != FALSE;
  }
  // A null sound stops whatever PlaySound is playing.
  void StopFileSound() override { PlaySoundW(nullptr, nullptr, 0); }

  fs::path PiperProgram(const fs::path& dir) override { return dir / "piper" / "piper.exe"; }

  // The text reaches Piper through its standard input; only the read end is inheritable, since a
  // child holding the write end too would never see end of input.
  std::unique_ptr<SpeechProcess> StartPiper(const fs::path& program, const fs::path& model,
                                            const fs::path& wav,
                                            const std::string& utf8Text) override {
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &sa, 0)) return nullptr;
    UniqueHandle<KernelTraits> read(readEnd), write(writeEnd);
    SetHandleInformation(write.get(), HANDLE_FLAG_INHERIT, 0);
    std::wstring cmd = Quoted(program) + L" -m " + Quoted(model) + L" -f " + Quoted(wav);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_HIDE;
    si.hStdInput = read.get();
    si.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                        nullptr, &si, &pi))
      return nullptr;
    CloseHandle(pi.hThread);
    // The child has its own copy of the read end; the parent's is closed so it holds just the
    // write end.
    read.reset();
    // Made on the first Piper start; closing job_ in the destructor kills any Piper still in it.
    if (!job_) {
      job_ = CreateJobObjectW(nullptr, nullptr);
      if (job_) {
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION info{};
        info.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        SetInformationJobObject(job_, JobObjectExtendedLimitInformation, &info, sizeof info);
      }
    }
    // Assigned after CreateProcessW, so for a moment Piper runs outside the job.
    if (job_) AssignProcessToJobObject(job_, pi.hProcess);
    DWORD written = 0;
    // Closing the write end right after the text gives Piper end of input; empty text is not
    // written and only closes the pipe.
    if (!utf8Text.empty() && utf8Text.size() <= 0xFFFFFFFFu)
      WriteFile(write.get(), utf8Text.data(), static_cast<DWORD>(utf8Text.size()), &written,
                nullptr);
    write.reset();
    return std::make_unique<Win32Process>(pi.hProcess);
  }

  // GetTempPathW returns the length without the terminator, or the size it would need when the
  // buffer is too small, which the n > MAX_PATH check sends to std::filesystem instead.
  fs::path TempDirectory() override {
    wchar_t buf[MAX_PATH + 1];
    const DWORD n = GetTempPathW(MAX_PATH + 1, buf);
    if (n == 0 || n > MAX_PATH) return fs::temp_directory_path();
    return fs::path(std::wstring(buf, n));
  }

  // The returned VARIANT names the child element inside acc, so the name asked for is that
  // child's; failure or a nameless element gives an empty string.
  std::u16string ElementNameAt(Point p) override {
    IAccessible* acc = nullptr;
    VARIANT child;
    VariantInit(&child);
    POINT pt{p.x, p.y};
    if (FAILED(AccessibleObjectFromPoint(pt, &acc, &child)) || !acc) return {};
    std::u16string out;
    BSTR name = nullptr;
    if (SUCCEEDED(acc->get_accName(child, &name)) && name) {
      out = FromWide(name, SysStringLen(name));
      SysFreeString(name);
    }
    VariantClear(&child);
    acc->Release();
    return out;
  }

  // The first two entries press keys and the last two release the same keys in reverse order, so
  // the modifier held first is released last.
  void SendCopyShortcut() override {
    INPUT in[4]{};
    const WORD keys[4] = {0x11, 0x43, 0x43, 0x11};
    for (int i = 0; i < 4; ++i) {
      in[i].type = INPUT_KEYBOARD;
      in[i].ki.wVk = keys[i];
      in[i].ki.dwFlags = i >= 2 ? KEYEVENTF_KEYUP : 0;
    }
    SendInput(4, in, sizeof(INPUT));
  }

  std::u16string ClipboardText() override { return ReadClipboardText(); }

 private:
  // Matches by exact product name; szPname may fill its array without a terminator, hence the cap
  // at MAXPNAMELEN. An empty or unmatched name gives WAVE_MAPPER.
  static UINT OutputDeviceId(const std::u16string& device) {
    if (device.empty()) return WAVE_MAPPER;
    const UINT count = waveOutGetNumDevs();
    for (UINT i = 0; i < count; ++i) {
      WAVEOUTCAPSW caps{};
      if (waveOutGetDevCapsW(i, &caps, sizeof caps) != MMSYSERR_NOERROR) continue;
      std::size_t n = 0;
      while (n < MAXPNAMELEN && caps.szPname[n]) ++n;
      if (FromWide(caps.szPname, n) == device) return i;
    }
    return WAVE_MAPPER;
  }

  // Index i of languages and tokens describe the same voice, so the chosen index picks its token;
  // every token is released afterwards, chosen or not.
  static void SelectVoice(ISpVoice* voice, const std::u16string& language) {
    const std::u16string id = SystemVoiceLanguageId(language);
    if (id.empty()) return;
    std::vector<ISpObjectToken*> tokens;
    const auto languages = VoiceLanguages(&tokens);
    if (const auto chosen = FirstVoiceForLanguage(id, languages)) voice->SetVoice(tokens[*chosen]);
    for (auto* t : tokens) t->Release();
  }

  bool comReady_ = false;
  ISpVoice* voice_ = nullptr;
  HWAVEOUT wave_ = nullptr;
  WAVEHDR header_{};
  bool prepared_ = false;
  std::vector<std::uint8_t> buffer_;
  HANDLE job_ = nullptr;
};

}  // namespace

// One entry per installed voice, nullopt when it has no Language attribute; with tokens non-null
// the caller receives each token in the same order and must release them. Any creation failure
// gives an empty list.
std::vector<std::optional<std::u16string>> VoiceLanguages(std::vector<ISpObjectToken*>* tokens) {
  std::vector<std::optional<std::u16string>> out;
  ISpObjectTokenCategory* category = nullptr;
  if (FAILED(CoCreateInstance(kClsidSpObjectTokenCategory, nullptr, CLSCTX_ALL,
                              kIidSpObjectTokenCategory, reinterpret_cast<void**>(&category))))
    return out;
  IEnumSpObjectTokens* list = nullptr;
  if (SUCCEEDED(category->SetId(kVoicesCategory, FALSE)) &&
      SUCCEEDED(category->EnumTokens(nullptr, nullptr, &list)) && list) {
    ISpObjectToken* token = nullptr;
    // Next returns S_FALSE once the list is exhausted, which ends the loop.
    while (list->Next(1, &token, nullptr) == S_OK && token) {
      std::optional<std::u16string> lang;
      ISpDataKey* attributes = nullptr;
      if (SUCCEEDED(token->OpenKey(L"Attributes", &attributes)) && attributes) {
        LPWSTR value = nullptr;
        if (SUCCEEDED(attributes->GetStringValue(L"Language", &value)) && value) {
          lang = FromWide(value, wcslen(value));
          CoTaskMemFree(value);
        }
        attributes->Release();
      }
      out.push_back(lang);
      if (tokens)
        tokens->push_back(token);
      else
        token->Release();
      token = nullptr;
    }
    list->Release();
  }
  category->Release();
  return out;
}

// The length is bounded by the block's size, so text without a terminator is not read past its
// end; the clipboard is closed on every path once opened.
std::u16string ReadClipboardText() {
  if (!OpenClipboard(nullptr)) return {};
  std::u16string out;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* text = static_cast<const wchar_t*>(GlobalLock(data))) {
      const SIZE_T cap = GlobalSize(data) / sizeof(wchar_t);
      std::size_t n = 0;
      while (n < cap && text[n]) ++n;
      out = FromWide(text, n);
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return out;
}

}  // namespace win32

std::unique_ptr<SpeechOutput> CreateSpeechOutput() {
  return std::make_unique<win32::Win32SpeechOutput>();
}

}  // namespace velmor::platform
