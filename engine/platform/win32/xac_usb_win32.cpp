// The adaptive controller through WinUSB. After the driver switch the
// controller's device instance carries the interface class GUIDs the WinUSB
// package gave it; detection walks them from the registry, asks SetupAPI
// for the present interfaces of each class, and takes the first of the
// controller's that WinUSB will initialise. Transfers are overlapped and
// always finished before they are given up: a read that outlives its wait
// is cancelled and waited for, since the buffer and OVERLAPPED it writes
// belong to the caller.

#include "engine/platform/win32/xac_usb_win32.h"

// After windows.h, which the header brings.
#include <objbase.h>
#include <setupapi.h>
#include <shellapi.h>
#include <winusb.h>

#include <algorithm>
#include <climits>

#include "engine/platform/win32/unique_handle.h"
#include "engine/platform/xac_commands.h"

namespace velmor::platform::win32 {

namespace {

constexpr UCHAR kReadPipe = 0x82;
constexpr UCHAR kWritePipe = 0x02;
constexpr const wchar_t* kControllerKey =
    L"SYSTEM\\CurrentControlSet\\Enum\\USB\\VID_045E&PID_0B0A";
constexpr DWORD kGuidsMaxBytes = 2048;

std::u16string U16(const std::wstring& s) {
  return std::u16string(s.begin(), s.end());
}
std::wstring W(const std::u16string& s) {
  return std::wstring(s.begin(), s.end());
}

// What WinUSB reports once the controller has been unplugged: new
// transfers are refused as commands the device no longer takes, or the
// device is named missing. ERROR_GEN_FAILURE is a stalled pipe, which the
// pipe policy clears, and ERROR_OPERATION_ABORTED a transfer cancelled at
// the removal; the next transfer tells.
bool IsGone(DWORD error) {
  switch (error) {
    case ERROR_BAD_COMMAND:
    case ERROR_DEVICE_NOT_CONNECTED:
    case ERROR_NO_SUCH_DEVICE:
    case ERROR_FILE_NOT_FOUND:
    case ERROR_DEVICE_REMOVED:
      return true;
    default:
      return false;
  }
}

struct RegKeyTraits {
  using Handle = HKEY;
  static bool Valid(HKEY h) { return h != nullptr; }
  static void Close(HKEY h) { RegCloseKey(h); }
};
using UniqueRegKey = UniqueHandle<RegKeyTraits>;

struct DevInfoTraits {
  using Handle = HDEVINFO;
  static bool Valid(HDEVINFO h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
  static void Close(HDEVINFO h) { SetupDiDestroyDeviceInfoList(h); }
};
using UniqueDevInfo = UniqueHandle<DevInfoTraits>;

class RealPipes final : public XacPipes {
 public:
  RealPipes(UniqueKernelHandle file, WINUSB_INTERFACE_HANDLE usb)
      : file_(std::move(file)), usb_(usb) {}
  ~RealPipes() override { WinUsb_Free(usb_); }
  RealPipes(const RealPipes&) = delete;
  RealPipes& operator=(const RealPipes&) = delete;

  bool SetPipePolicy(UCHAR pipe, ULONG policy, ULONG size, void* value) override {
    return WinUsb_SetPipePolicy(usb_, pipe, policy, size, value) != FALSE;
  }
  DWORD ReadPipe(UCHAR pipe, UCHAR* buffer, ULONG size, OVERLAPPED& overlapped) override {
    if (WinUsb_ReadPipe(usb_, pipe, buffer, size, nullptr, &overlapped)) return ERROR_SUCCESS;
    return GetLastError();
  }
  DWORD WritePipe(UCHAR pipe, UCHAR* data, ULONG size, OVERLAPPED& overlapped) override {
    if (WinUsb_WritePipe(usb_, pipe, data, size, nullptr, &overlapped)) return ERROR_SUCCESS;
    return GetLastError();
  }
  DWORD Wait(HANDLE event, DWORD timeoutMs) override {
    return WaitForSingleObject(event, timeoutMs);
  }
  void Cancel(OVERLAPPED& overlapped) override { CancelIoEx(file_.get(), &overlapped); }
  DWORD Result(OVERLAPPED& overlapped, ULONG& transferred, bool wait) override {
    DWORD n = 0;
    const BOOL ok = WinUsb_GetOverlappedResult(usb_, &overlapped, &n, wait ? TRUE : FALSE);
    const DWORD error = ok ? ERROR_SUCCESS : GetLastError();
    transferred = n;
    return error;
  }

 private:
  UniqueKernelHandle file_;
  WINUSB_INTERFACE_HANDLE usb_;
};

class RealSystem final : public XacSystem {
 public:
  std::optional<std::vector<std::wstring>> ControllerInstances() override {
    HKEY raw = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kControllerKey, 0, KEY_READ, &raw) != ERROR_SUCCESS)
      return std::nullopt;
    UniqueRegKey key(raw);
    std::vector<std::wstring> names;
    for (DWORD i = 0;; ++i) {
      wchar_t name[256];  // a key name has at most 255 characters
      DWORD length = 256;
      if (RegEnumKeyExW(key.get(), i, name, &length, nullptr, nullptr, nullptr, nullptr) !=
          ERROR_SUCCESS)
        break;
      names.emplace_back(name, length);
    }
    return names;
  }

  std::optional<std::wstring> InterfaceGuids(const std::wstring& instance) override {
    const std::wstring path =
        std::wstring(kControllerKey) + L"\\" + instance + L"\\Device Parameters";
    HKEY raw = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &raw) != ERROR_SUCCESS)
      return std::nullopt;
    UniqueRegKey key(raw);
    std::wstring value(kGuidsMaxBytes / sizeof(wchar_t), L'\0');
    DWORD type = 0;
    DWORD bytes = kGuidsMaxBytes;
    if (RegQueryValueExW(key.get(), L"DeviceInterfaceGUIDs", nullptr, &type,
                         reinterpret_cast<BYTE*>(value.data()), &bytes) != ERROR_SUCCESS ||
        type != REG_MULTI_SZ)
      return std::nullopt;
    value.resize(bytes / sizeof(wchar_t));
    return value;
  }

  std::vector<std::wstring> PresentInterfaces(const GUID& cls) override {
    std::vector<std::wstring> paths;
    UniqueDevInfo set(
        SetupDiGetClassDevsW(&cls, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE));
    if (!set) return paths;
    for (DWORD i = 0;; ++i) {
      SP_DEVICE_INTERFACE_DATA data{};
      data.cbSize = sizeof data;
      if (!SetupDiEnumDeviceInterfaces(set.get(), nullptr, &cls, i, &data)) break;
      DWORD needed = 0;
      SetupDiGetDeviceInterfaceDetailW(set.get(), &data, nullptr, 0, &needed, nullptr);
      if (needed < sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W)) continue;
      // Kept in 8-byte words, for the structure's alignment.
      std::vector<unsigned long long> buffer((needed + 7) / 8);
      auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W*>(buffer.data());
      detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W);
      if (!SetupDiGetDeviceInterfaceDetailW(set.get(), &data, detail, needed, nullptr, nullptr))
        continue;
      paths.emplace_back(detail->DevicePath);
    }
    return paths;
  }

  std::unique_ptr<XacPipes> OpenWinUsb(const std::wstring& path) override {
    UniqueKernelHandle file(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OVERLAPPED, nullptr));
    if (!file) return nullptr;
    WINUSB_INTERFACE_HANDLE usb = nullptr;
    if (!WinUsb_Initialize(file.get(), &usb)) return nullptr;
    return std::make_unique<RealPipes>(std::move(file), usb);
  }

  bool FileExists(const std::wstring& path) override {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
  }

  std::optional<std::wstring> TempPath() override {
    wchar_t buffer[MAX_PATH + 1] = {};
    const DWORD n = GetTempPathW(MAX_PATH + 1, buffer);
    if (n == 0 || n > MAX_PATH) return std::nullopt;
    return std::wstring(buffer, n);
  }

  bool CreateFolder(const std::wstring& path) override {
    return CreateDirectoryW(path.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
  }

  bool RunElevated(const std::wstring& file, const std::wstring& parameters,
                   DWORD waitMs) override {
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC;
    info.lpVerb = L"runas";
    info.lpFile = file.c_str();
    info.lpParameters = parameters.c_str();
    info.nShow = SW_HIDE;
    // Refused elevation ends here, at once.
    if (!ShellExecuteExW(&info)) return false;
    UniqueKernelHandle process(info.hProcess);
    if (process) WaitForSingleObject(process.get(), waitMs);
    return true;
  }
};

class WinUsbDevice final : public XacDevice {
 public:
  explicit WinUsbDevice(std::unique_ptr<XacPipes> pipes)
      : pipes_(std::move(pipes)), event_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

  void SetReadPolicy(std::uint32_t timeoutMs) override {
    ULONG timeout = timeoutMs;
    UCHAR clearStalls = TRUE;
    pipes_->SetPipePolicy(kReadPipe, PIPE_TRANSFER_TIMEOUT, sizeof timeout, &timeout);
    pipes_->SetPipePolicy(kReadPipe, AUTO_CLEAR_STALL, sizeof clearStalls, &clearStalls);
  }

  bool Write(const std::uint8_t* data, std::size_t size, std::uint32_t timeoutMs) override {
    if (!event_ || size > ULONG_MAX) return false;
    // WinUSB takes the bytes as writable; they are ours to hand over.
    std::vector<UCHAR> bytes(data, data + size);
    OVERLAPPED overlapped = Fresh();
    ULONG moved = 0;
    const DWORD started =
        pipes_->WritePipe(kWritePipe, bytes.data(), static_cast<ULONG>(size), overlapped);
    return Complete(started, overlapped, timeoutMs, moved) == ERROR_SUCCESS && moved == size;
  }

  ReadResult Read(std::uint8_t* buffer, std::size_t capacity, std::size_t& got,
                  std::uint32_t timeoutMs) override {
    got = 0;
    if (!event_) return ReadResult::Failed;
    OVERLAPPED overlapped = Fresh();
    ULONG moved = 0;
    const ULONG size = static_cast<ULONG>(std::min<std::size_t>(capacity, ULONG_MAX));
    const DWORD started = pipes_->ReadPipe(kReadPipe, buffer, size, overlapped);
    const DWORD result = Complete(started, overlapped, timeoutMs, moved);
    if (result == ERROR_SUCCESS) {
      got = moved;
      return ReadResult::Data;
    }
    // ERROR_SEM_TIMEOUT: the pipe's own transfer time-out ended the read.
    if (result == WAIT_TIMEOUT || result == ERROR_SEM_TIMEOUT) return ReadResult::TimedOut;
    return IsGone(result) ? ReadResult::Gone : ReadResult::Failed;
  }

 private:
  OVERLAPPED Fresh() {
    OVERLAPPED overlapped{};
    ResetEvent(event_.get());
    overlapped.hEvent = event_.get();
    return overlapped;
  }

  // Waits for a transfer that `started` reports on: ERROR_SUCCESS with the
  // bytes moved, its error, or WAIT_TIMEOUT when it did not finish in time.
  // Either way it is over when this returns.
  DWORD Complete(DWORD started, OVERLAPPED& overlapped, DWORD timeoutMs, ULONG& moved) {
    moved = 0;
    if (started != ERROR_SUCCESS && started != ERROR_IO_PENDING) return started;
    if (pipes_->Wait(overlapped.hEvent, timeoutMs) == WAIT_OBJECT_0)
      return pipes_->Result(overlapped, moved, false);
    pipes_->Cancel(overlapped);
    const DWORD result = pipes_->Result(overlapped, moved, true);
    // It may have finished between the wait and the cancel, or found the
    // controller gone.
    if (result == ERROR_SUCCESS || IsGone(result)) return result;
    moved = 0;
    return WAIT_TIMEOUT;
  }

  std::unique_ptr<XacPipes> pipes_;
  UniqueKernelHandle event_;
};

class WinUsbXac final : public XacUsb {
 public:
  explicit WinUsbXac(std::unique_ptr<XacSystem> system) : system_(std::move(system)) {}

  std::u16string FindDevice() override {
    const auto instances = system_->ControllerInstances();
    if (!instances) return {};
    for (const std::wstring& instance : *instances) {
      const auto guids = system_->InterfaceGuids(instance);
      if (!guids) continue;
      for (const std::u16string& text : xac::SplitMultiString(U16(*guids))) {
        GUID cls{};
        const std::wstring guid = W(text);
        if (CLSIDFromString(guid.c_str(), &cls) != NOERROR) continue;
        for (const std::wstring& path : system_->PresentInterfaces(cls)) {
          if (!xac::IsControllerInterfacePath(U16(path))) continue;
          // Opened and let go at once: only whether WinUSB takes it counts.
          if (system_->OpenWinUsb(path)) return U16(path);
          break;  // the class's first interface of the controller is the one
        }
      }
    }
    return {};
  }

  std::unique_ptr<XacDevice> Open(const std::u16string& path) override {
    if (path.empty()) return nullptr;
    auto pipes = system_->OpenWinUsb(W(path));
    if (!pipes) return nullptr;
    return std::make_unique<WinUsbDevice>(std::move(pipes));
  }

  bool RunTakeover(const std::filesystem::path& programDir) override {
    const std::wstring tool = (programDir / std::filesystem::path(xac::kTakeoverTool)).wstring();
    if (!system_->FileExists(tool)) return false;
    const auto temp = system_->TempPath();
    if (!temp) return false;
    const std::u16string folder = xac::TakeoverFolder(U16(*temp));
    const auto parameters = xac::TakeoverParameters(folder);
    if (!parameters) return false;
    // The tool unpacks its driver package there; one left from before is
    // used again, and a failure here is the tool's to report.
    system_->CreateFolder(W(folder));
    return system_->RunElevated(tool, W(*parameters), kTakeoverWaitMs);
  }

  bool RunRestore(const std::filesystem::path& programDir) override {
    const std::u16string dir = programDir.u16string();
    const auto parameters = xac::RestoreParameters(dir);
    if (!parameters || !system_->FileExists(W(xac::RestoreScriptPath(dir)))) return false;
    return system_->RunElevated(W(xac::kPowerShell), W(*parameters), kRestoreWaitMs);
  }

 private:
  std::unique_ptr<XacSystem> system_;
};

}  // namespace

std::unique_ptr<XacSystem> RealXacSystem() {
  return std::make_unique<RealSystem>();
}

std::unique_ptr<XacUsb> CreateXacUsbWith(std::unique_ptr<XacSystem> system) {
  return std::make_unique<WinUsbXac>(std::move(system));
}

}  // namespace velmor::platform::win32

namespace velmor::platform {

std::unique_ptr<XacUsb> CreateXacUsb() {
  return win32::CreateXacUsbWith(win32::RealXacSystem());
}

}  // namespace velmor::platform
