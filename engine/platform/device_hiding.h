#pragma once

// Hiding a game device from every other program while the engine keeps
// reading it, so that games see only the remapped virtual pad. Win32: the
// HidHide filter driver through its command-line tool, with the engine
// registered as a program that still sees hidden devices. Linux: an
// exclusive grab (EVIOCGRAB) of the evdev descriptor the engine reads the
// pad through; keyboards and mice, which the engine reads through X11,
// cannot be hidden there. GUI thread.

#include <filesystem>
#include <string>

namespace velmor::platform {

// Whether devices can be hidden here (Win32: the tool is installed; Linux:
// game devices can be opened and so grabbed).
bool DeviceHidingAvailable();
// Starts the hiding driver's installer when the program folder has one
// (Win32: elevated, not waited for). False when there is none.
bool StartDeviceHidingInstaller(const std::filesystem::path& programDir);
// Hides (or shows again) the device named as the device list names it.
// False when it cannot be done at all: no tool, a device this system cannot
// hide, or a name that cannot be passed on safely.
bool HideDevice(const std::u16string& devicePath, bool hide);

}  // namespace velmor::platform
