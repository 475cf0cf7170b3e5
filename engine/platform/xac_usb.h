#pragma once

// The Xbox Adaptive Controller as a USB device the engine reads itself.
// Win32: the controller bound to WinUSB by the driver switch ("xac\wdi-simple.exe"),
// found through the registry and SetupAPI, read through WinUSB; the restore
// runs "xac\restore.ps1" in PowerShell. Linux: libusb-1.0, with taking over
// an explicit and lasting choice of the user (the kernel's driver let go of
// the controller only then). The engine's controller subsystem (engine/xac)
// owns the reader loop and everything it decides; a backend only finds,
// opens, writes, reads and runs the two tools.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace velmor::platform {

inline constexpr std::uint16_t kXacVendorId = 0x045E;
inline constexpr std::uint16_t kXacProductId = 0x0B0A;

// One opened controller. Dropping it frees the interface and closes the
// device. Calls come from the reader thread only.
class XacDevice {
 public:
  virtual ~XacDevice() = default;

  // Pipe 0x82: transfer time-out `timeoutMs`, stalls cleared automatically.
  // A backend that cannot set it goes on without it.
  virtual void SetReadPolicy(std::uint32_t timeoutMs) = 0;
  // Writes `size` bytes to pipe 0x02 and waits at most `timeoutMs` for the
  // write to finish. False when it failed or did not finish.
  virtual bool Write(const std::uint8_t* data, std::size_t size, std::uint32_t timeoutMs) = 0;

  enum class ReadResult {
    Data,      // `got` bytes (possibly 0) are in the buffer
    TimedOut,  // nothing within the time; the read was cancelled and the
               // cancellation has finished
    Failed,    // the read failed at once
    Gone,      // the controller is no longer there (unplugged)
  };
  // One read of up to `capacity` bytes from pipe 0x82, waiting at most
  // `timeoutMs`.
  virtual ReadResult Read(std::uint8_t* buffer, std::size_t capacity, std::size_t& got,
                          std::uint32_t timeoutMs) = 0;
};

class XacUsb {
 public:
  virtual ~XacUsb() = default;

  // Detection: the path of a controller the program can open and read
  // (Win32: its WinUSB device interface path, opened and initialised once
  // and let go again), or "" when there is none. Asked afresh every time.
  virtual std::u16string FindDevice() = 0;
  // Opens a path FindDevice gave. Null when it cannot be opened or
  // initialised.
  virtual std::unique_ptr<XacDevice> Open(const std::u16string& path) = 0;

  // Takeover: runs the driver switch of `programDir` and waits for it to
  // end (at most 240000 ms). False when the tool is missing or could not be
  // started (the user refused elevation); true once it ended or the wait
  // ran out. Whether it worked is judged by detection afterwards.
  virtual bool RunTakeover(const std::filesystem::path& programDir) = 0;
  // Restore: gives the controller back to the system's own driver (Win32:
  // starts the restore script of `programDir` and waits at most 30000 ms).
  // False when there is nothing to start or it could not be started.
  virtual bool RunRestore(const std::filesystem::path& programDir) = 0;
};

// The backend's controller access.
std::unique_ptr<XacUsb> CreateXacUsb();

}  // namespace velmor::platform
