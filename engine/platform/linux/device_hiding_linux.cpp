// Hiding a game pad on Linux: the engine reads pads through evdev, and an
// exclusive grab of its own descriptor leaves every other reader (a game,
// SDL's evdev backend) without the pad's events while the engine keeps
// them. Keyboards and mice reach the engine through X11 and cannot be
// hidden this way. Raw HID access (hidraw) is not covered by the grab.

#include <unistd.h>

#include "engine/platform/device_hiding.h"
#include "engine/platform/linux/pad_devices_evdev.h"

namespace velmor::platform {

bool DeviceHidingAvailable() {
  return ::access("/dev/input", R_OK | X_OK) == 0;
}

bool StartDeviceHidingInstaller(const std::filesystem::path&) {
  return false;  // nothing to install
}

bool HideDevice(const std::u16string& devicePath, bool hide) {
  return linux_backend::GrabPadDevice(devicePath, hide);
}

}  // namespace velmor::platform
