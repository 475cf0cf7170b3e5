#pragma once

// The outside programs the virtual pad and device hiding start, as data
// first and then started: the drivers' installers (elevated through the
// shell's "runas" verb, shown, not waited for) and the device-hiding tool's
// commands (no shell, no window, no inherited handles, waited for).

#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velmor::platform::win32 {

struct ElevatedStart {
  std::wstring file;
  std::wstring verb;
  int show = 0;
};
// The installer at `relative` in the program folder, or nothing when the
// file is not there.
std::optional<ElevatedStart> InstallerStart(const std::filesystem::path& programDir,
                                            const std::wstring& relative);
// ShellExecuteExW; false when the shell refused (the user declined the
// elevation, for one).
bool StartElevated(const ElevatedStart& start);

// One command of the device-hiding tool: the program and its whole command
// line, for CreateProcessW.
struct ToolRun {
  std::wstring application;
  std::wstring commandLine;
};
// The three commands for a device, or nothing when its path (or the
// executable's) holds a double quote.
std::optional<std::vector<ToolRun>> HidHideRuns(const std::wstring& toolPath,
                                                const std::wstring& exePath,
                                                const std::wstring& devicePath, bool hide);
// Starts `run` hidden and waits up to `timeoutMs`: its exit code,
// STILL_ACTIVE when it outlived the wait, -1 when it did not start.
long RunTool(const ToolRun& run, DWORD timeoutMs);

// The device-hiding tool's path from the environment's ProgramFiles.
std::wstring HidHideToolPath();
// The running executable's full path.
std::wstring OwnExecutablePath();

}  // namespace velmor::platform::win32
