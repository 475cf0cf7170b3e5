#pragma once

// What the Windows backend of the adaptive controller asks of the system, as
// data: the two tools in the program folder and their command lines, the
// multi-string of interface class GUIDs the driver leaves in the registry,
// and which device interface paths belong to the controller. Portable, so
// every build tests it; the Win32 backend makes the calls.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmor::platform::xac {

// The driver switch and the restore script, relative to the program folder.
inline constexpr const char16_t* kTakeoverTool = u"xac\\wdi-simple.exe";
inline constexpr const char16_t* kRestoreScript = u"xac\\restore.ps1";
// The name the WinUSB driver package gives the controller.
inline constexpr const char16_t* kDriverDeviceName = u"Xbox Adaptive Controller (Velmor)";
// Started for the restore script, found on the system's search path.
inline constexpr const char16_t* kPowerShell = u"powershell.exe";

// Where the driver switch unpacks its driver package: the user's temporary
// folder as the system gives it (with its closing backslash) followed by
// "velmor_xacdrv".
std::u16string TakeoverFolder(const std::u16string& tempPath);

// The driver switch's parameters (everything after the program) for the
// package folder `folder`: device name, vendor and product id, WinUSB, the
// folder, no questions. Nothing when the folder holds a double quote or
// ends in a backslash: either would end the quoted argument early.
std::optional<std::u16string> TakeoverParameters(const std::u16string& folder);

// The restore script's full path in `programDir`.
std::u16string RestoreScriptPath(const std::u16string& programDir);
// PowerShell's parameters for running the restore script of `programDir`.
// Nothing when the path holds a double quote.
std::optional<std::u16string> RestoreParameters(const std::u16string& programDir);

// The strings of a registry multi-string, `value` being the characters the
// registry gave (the final terminators may be missing when the value was
// cut short); an empty string ends the list.
std::vector<std::u16string> SplitMultiString(std::u16string_view value);

// Whether a device interface path is the controller's: longer than 16
// characters and, lower-cased, holding "vid_045e&pid_0b0a".
bool IsControllerInterfacePath(std::u16string_view path);

}  // namespace velmor::platform::xac
