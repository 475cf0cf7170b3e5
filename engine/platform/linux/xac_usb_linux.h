#pragma once

// The adaptive controller through libusb. The kernel's game-pad driver
// keeps the controller until the user takes it over: the takeover leaves a
// marker file in the program folder, and only while it is there does the
// program detach the kernel's driver from the controller (at the takeover,
// and again whenever it opens a controller that was plugged in anew). The
// restore removes the marker and gives the controller back to the kernel.

#include <filesystem>
#include <memory>

#include "engine/platform/xac_usb.h"

namespace velmor::platform::linux_backend {

// The marker's name in the program folder.
inline constexpr const char* kXacTakeoverMarker = "xac-takeover";

// The backend, with detection and opening looking for the marker in
// `programDir` (the engine's program folder).
std::unique_ptr<XacUsb> CreateXacUsbIn(std::filesystem::path programDir);

}  // namespace velmor::platform::linux_backend
