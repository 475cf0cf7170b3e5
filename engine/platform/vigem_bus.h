#pragma once

// The conversation with the ViGEmBus driver: the request layouts and the
// order of requests that opens the bus, plugs in a wired Xbox 360 target,
// feeds it reports and unplugs it. Portable, over a small interface to the
// driver's device handle, so every build tests it; the Win32 backend gives
// it the real handles (SetupAPI, CreateFileW, overlapped DeviceIoControl).

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/virtual_pad.h"

namespace velmor::platform::vigem {

inline constexpr std::uint32_t kVersionCheck = 0x2AA00C;
inline constexpr std::uint32_t kPlugIn = 0x2AA004;
inline constexpr std::uint32_t kUnplug = 0x2AA008;
inline constexpr std::uint32_t kSubmitReport = 0x2AA808;

inline constexpr std::uint16_t kVendorId = 0x045E;
inline constexpr std::uint16_t kProductId = 0x028E;
inline constexpr std::uint32_t kHighestSerial = 65535;

// The 12-byte report, little-endian.
std::array<std::uint8_t, 12> PackReport(const VpadReport& report);

// Request inputs (each begins with its own size).
std::vector<std::uint8_t> VersionCheckRequest();
std::vector<std::uint8_t> PlugInRequest(std::uint32_t serial);
std::vector<std::uint8_t> UnplugRequest(std::uint32_t serial);
std::vector<std::uint8_t> SubmitRequest(std::uint32_t serial, const VpadReport& report);

enum class Result { kOk, kAccessDenied, kFailed };

// One open handle of a bus interface; dropping it closes the handle.
class Device {
 public:
  virtual ~Device() = default;
  // One request with `input` and no output buffer, waited for.
  virtual Result Request(std::uint32_t code, const std::vector<std::uint8_t>& input) = 0;
};

// Where the driver's interfaces are and how they open.
class System {
 public:
  virtual ~System() = default;
  // Device paths of the bus interface class, in enumeration order.
  virtual std::vector<std::u16string> InterfacePaths() = 0;
  // Null when the path cannot be opened.
  virtual std::unique_ptr<Device> Open(const std::u16string& path) = 0;
  // Starts the driver's installer from the program folder; false when it
  // is not there.
  virtual bool StartInstaller(const std::filesystem::path& programDir) = 0;
};

// The bus over `system`: the first interface whose version check succeeds
// is the client; serial numbers 1, 2, … are tried until a plug-in succeeds.
std::unique_ptr<VirtualPadBus> MakeBus(std::unique_ptr<System> system);

}  // namespace velmor::platform::vigem
