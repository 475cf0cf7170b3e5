// The virtual pad through the ViGEmBus driver: its device interface found
// with SetupAPI and opened for overlapped requests, each waited for on an
// event of its own. What is asked of the driver, and in which order, is
// the portable vigem_bus.cpp's.

#include <windows.h>

#include <setupapi.h>

#include <vector>

#include "engine/platform/vigem_bus.h"
#include "engine/platform/virtual_pad.h"
#include "engine/platform/win32/device_tools_win32.h"
#include "engine/platform/win32/unique_handle.h"

namespace velmor::platform {

namespace {

// {96E42B22-F5E9-42F8-B043-ED0F932F014F}
constexpr GUID kBusInterface = {
    0x96E42B22, 0xF5E9, 0x42F8, {0xB0, 0x43, 0xED, 0x0F, 0x93, 0x2F, 0x01, 0x4F}};

// Each request is its own overlapped IOCTL on the one driver handle, with a fresh auto-reset
// event, so concurrent requests never share an event.
class DriverHandle final : public vigem::Device {
 public:
  explicit DriverHandle(HANDLE h) : handle_(h) {}
  // Sends `input` as the IOCTL input with no output buffer and blocks until the driver finishes,
  // whether at once or after pending; ERROR_ACCESS_DENIED is kept apart from every other failure.
  vigem::Result Request(std::uint32_t code, const std::vector<std::uint8_t>& input) override {
    win32::UniqueKernelHandle event(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    if (!event) return vigem::Result::kFailed;
    OVERLAPPED ov{};
    ov.hEvent = event.get();
    DWORD transferred = 0;
    // A copy, because DeviceIoControl takes a non-const pointer while `input` is const.
    std::vector<std::uint8_t> buffer = input;
    BOOL ok = DeviceIoControl(handle_.get(), code, buffer.data(), static_cast<DWORD>(buffer.size()),
                              nullptr, 0, &transferred, &ov);
    // GetOverlappedResult with TRUE waits on ov.hEvent, so `ov` and `buffer` outlive the request
    // before this function returns.
    if (!ok && GetLastError() == ERROR_IO_PENDING)
      ok = GetOverlappedResult(handle_.get(), &ov, &transferred, TRUE);
    if (ok) return vigem::Result::kOk;
    // GetLastError here reads whichever call failed last, DeviceIoControl or GetOverlappedResult.
    return GetLastError() == ERROR_ACCESS_DENIED ? vigem::Result::kAccessDenied
                                                 : vigem::Result::kFailed;
  }

 private:
  win32::UniqueKernelHandle handle_;
};

class DriverSystem final : public vigem::System {
 public:
  std::vector<std::u16string> InterfacePaths() override {
    std::vector<std::u16string> paths;
    HDEVINFO set = SetupDiGetClassDevsW(&kBusInterface, nullptr, nullptr,
                                        DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
    if (set == INVALID_HANDLE_VALUE) return paths;
    SP_DEVICE_INTERFACE_DATA data{};
    data.cbSize = sizeof data;
    for (DWORD i = 0; SetupDiEnumDeviceInterfaces(set, nullptr, &kBusInterface, i, &data); ++i) {
      DWORD size = 0;
      // This first call only reports the needed size; a size smaller than the fixed header skips
      // that interface.
      SetupDiGetDeviceInterfaceDetailW(set, &data, nullptr, 0, &size, nullptr);
      if (size < sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W)) continue;
      std::vector<std::uint8_t> buf(size);
      auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W*>(buf.data());
      // cbSize takes the structure's fixed size, not the buffer size, as SetupAPI expects.
      detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W);
      if (!SetupDiGetDeviceInterfaceDetailW(set, &data, detail, size, nullptr, nullptr)) continue;
      const std::wstring path = detail->DevicePath;
      // Copies each wchar_t into a char16_t; on Windows both are 16 bits, so the path is
      // unchanged.
      paths.emplace_back(path.begin(), path.end());
    }
    // Freed only after the loop; the early return above had no list to free.
    SetupDiDestroyDeviceInfoList(set);
    return paths;
  }

  std::unique_ptr<vigem::Device> Open(const std::u16string& path) override {
    const std::wstring p(path.begin(), path.end());
    // FILE_FLAG_OVERLAPPED matches Request, which completes every IOCTL through an OVERLAPPED
    // event.
    HANDLE h = CreateFileW(p.c_str(), GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL | FILE_FLAG_NO_BUFFERING |
                               FILE_FLAG_WRITE_THROUGH | FILE_FLAG_OVERLAPPED,
                           nullptr);
    if (h == INVALID_HANDLE_VALUE) return nullptr;
    // DriverHandle now owns the handle and closes it.
    return std::make_unique<DriverHandle>(h);
  }

  // True once the installer's start is found and launched; the result of StartElevated is not
  // checked.
  bool StartInstaller(const std::filesystem::path& programDir) override {
    const auto start = win32::InstallerStart(programDir, L"vigem\\ViGEmBus-setup.exe");
    if (!start) return false;
    win32::StartElevated(*start);
    return true;
  }
};

}  // namespace

// Joins the portable bus logic from vigem::MakeBus to this Windows system, which supplies the
// paths, handles and installer.
std::unique_ptr<VirtualPadBus> CreateVirtualPadBus() {
  return vigem::MakeBus(std::make_unique<DriverSystem>());
}

}  // namespace velmor::platform
