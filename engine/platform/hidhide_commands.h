#pragma once

// What the engine asks of the HidHide command-line tool, as data: where the
// tool lives, how a device path is given to it, the three commands that
// hide or show a device, and the Windows command line that carries each
// argument to the tool as itself. Portable, so every build tests it; the
// Win32 backend starts the commands (CreateProcessW, no shell).

#include <optional>
#include <string>
#include <vector>

namespace velmor::platform::hidhide {

// `programFiles` is the value of the environment variable ProgramFiles.
std::u16string ToolPath(const std::u16string& programFiles);
// The installer, relative to the program folder.
inline constexpr const char16_t* kInstaller = u"hidhide\\HidHide-setup.exe";

// A raw-input device name as the tool wants it: "\\?\" at the start becomes
// "\??\"; anything else is passed as it is.
std::u16string ToolDevicePath(const std::u16string& devicePath);

// The argument lists of the three commands, in order: the engine registered
// as a program that still sees hidden devices, the device hidden or shown,
// cloaking switched on or off. Nothing when the executable's or the
// device's path holds a double quote: no quoting could carry it to the
// tool intact under every parser, and a device name never has one.
std::optional<std::vector<std::vector<std::u16string>>> Commands(const std::u16string& exePath,
                                                                 const std::u16string& devicePath,
                                                                 bool hide);

// A command line that the usual Windows parser (CommandLineToArgvW, the C
// runtime) splits back into `program` and `args`: the program and every
// argument that is not a plain option are double-quoted, backslashes
// before a closing quote doubled. Arguments must hold no double quote.
std::u16string CommandLine(const std::u16string& program, const std::vector<std::u16string>& args);

}  // namespace velmor::platform::hidhide
