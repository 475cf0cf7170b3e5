#pragma once

// The virtual Xbox 360 pad that games see. Win32: a wired Xbox 360 target of
// the ViGEmBus driver; Linux: a uinput device with the same vendor and
// product ids. The engine's pad subsystem (engine/vpad) owns the state and
// its lock; a backend only plugs the pad in, sends it whole reports and
// unplugs it.

#include <cstdint>
#include <filesystem>
#include <memory>

namespace velmor::platform {

// The pad's state as XInput describes it.
struct VpadReport {
  std::uint16_t buttons = 0;  // XINPUT_GAMEPAD_* bits
  std::uint8_t leftTrigger = 0, rightTrigger = 0;
  std::int16_t thumbLX = 0, thumbLY = 0, thumbRX = 0, thumbRY = 0;
  bool operator==(const VpadReport&) const = default;
};

// One plugged-in pad. Dropping it unplugs it.
class VirtualPad {
 public:
  virtual ~VirtualPad() = default;
  // Sends the whole state. Failures are not reported: a game that did not
  // take it gets the next one.
  virtual void Submit(const VpadReport& report) = 0;
};

class VirtualPadBus {
 public:
  virtual ~VirtualPadBus() = default;
  struct Connection {
    bool driverPresent = false;       // the bus answered
    std::unique_ptr<VirtualPad> pad;  // null when no pad could be plugged in
  };
  // Opens the bus and plugs in one pad.
  virtual Connection Connect() = 0;
  // Whether the bus is there, asked without plugging anything in (a game
  // must not see a pad appear and vanish).
  virtual bool DriverPresent() = 0;
  // Starts the bus driver's installer when the program folder has one
  // (Win32: elevated, not waited for). False when there is none to start.
  virtual bool StartInstaller(const std::filesystem::path& programDir) = 0;
};

// The backend's bus.
std::unique_ptr<VirtualPadBus> CreateVirtualPadBus();

}  // namespace velmor::platform
