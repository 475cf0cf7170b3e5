#pragma once

// The adaptive controller on Windows, over the system calls it makes: the
// registry and SetupAPI for detection, WinUSB for the pipes, the shell for
// the two elevated tools. The calls sit behind XacSystem and XacPipes so
// that tests can answer them and read back the order they were made in.

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/xac_usb.h"

// WinUSB's answer for a device that is no longer there; mingw-w64's headers
// lack the name.
#ifndef ERROR_NO_SUCH_DEVICE
#define ERROR_NO_SUCH_DEVICE 433L
#endif

namespace velmor::platform::win32 {

// One opened WinUSB interface of the controller. Dropping it frees the
// interface and closes the device.
class XacPipes {
 public:
  virtual ~XacPipes() = default;

  // WinUsb_SetPipePolicy.
  virtual bool SetPipePolicy(UCHAR pipe, ULONG policy, ULONG size, void* value) = 0;
  // WinUsb_ReadPipe / WinUsb_WritePipe with `overlapped`: ERROR_SUCCESS
  // when the transfer finished at once, ERROR_IO_PENDING while it runs,
  // else the error.
  virtual DWORD ReadPipe(UCHAR pipe, UCHAR* buffer, ULONG size, OVERLAPPED& overlapped) = 0;
  virtual DWORD WritePipe(UCHAR pipe, UCHAR* data, ULONG size, OVERLAPPED& overlapped) = 0;
  // WaitForSingleObject on the transfer's event.
  virtual DWORD Wait(HANDLE event, DWORD timeoutMs) = 0;
  // CancelIoEx on the device for that transfer.
  virtual void Cancel(OVERLAPPED& overlapped) = 0;
  // WinUsb_GetOverlappedResult: ERROR_SUCCESS with the bytes moved, or the
  // transfer's error (ERROR_IO_INCOMPLETE while it runs and `wait` is
  // false).
  virtual DWORD Result(OVERLAPPED& overlapped, ULONG& transferred, bool wait) = 0;
};

class XacSystem {
 public:
  virtual ~XacSystem() = default;

  // The subkeys (device instances) of
  // HKLM\SYSTEM\CurrentControlSet\Enum\USB\VID_045E&PID_0B0A in index
  // order; nothing when the key cannot be opened.
  virtual std::optional<std::vector<std::wstring>> ControllerInstances() = 0;
  // The characters of the instance's "Device Parameters" value
  // "DeviceInterfaceGUIDs": a multi-string of at most 2048 bytes. Nothing
  // when it is missing, longer or of another type.
  virtual std::optional<std::wstring> InterfaceGuids(const std::wstring& instance) = 0;
  // The paths of the present device interfaces of class `cls`, in the
  // order SetupAPI lists them.
  virtual std::vector<std::wstring> PresentInterfaces(const GUID& cls) = 0;
  // Opens `path` for reading and writing, shared and overlapped, and
  // initialises WinUSB on it; null when either fails.
  virtual std::unique_ptr<XacPipes> OpenWinUsb(const std::wstring& path) = 0;

  // A file (not a folder) is at `path`.
  virtual bool FileExists(const std::wstring& path) = 0;
  // GetTempPathW, with its closing backslash.
  virtual std::optional<std::wstring> TempPath() = 0;
  // CreateDirectoryW; true when it was made or was already there.
  virtual bool CreateFolder(const std::wstring& path) = 0;
  // Starts `file` elevated (the shell's "runas"), hidden, and waits for it
  // to end, at most `waitMs`. False when it did not start.
  virtual bool RunElevated(const std::wstring& file, const std::wstring& parameters,
                           DWORD waitMs) = 0;
};

// The calls themselves.
std::unique_ptr<XacSystem> RealXacSystem();
// The controller's backend over `system`.
std::unique_ptr<XacUsb> CreateXacUsbWith(std::unique_ptr<XacSystem> system);

// How long the tools may run before the engine goes on without them.
inline constexpr DWORD kTakeoverWaitMs = 240000;
inline constexpr DWORD kRestoreWaitMs = 30000;

}  // namespace velmor::platform::win32
