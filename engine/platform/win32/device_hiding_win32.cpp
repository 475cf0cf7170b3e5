// Device hiding through the HidHide command-line tool: the engine
// registers itself as a program that still sees hidden devices, hides or
// shows the device, and switches cloaking on or off. What the tool reports
// is not known (it has no output the engine reads); a missing tool is.

#include <windows.h>

#include "engine/platform/device_hiding.h"
#include "engine/platform/win32/device_tools_win32.h"

namespace velmor::platform {

namespace {

constexpr DWORD kToolWaitMs = 8000;

bool FileExists(const std::wstring& path) {
  if (path.empty()) return false;
  const DWORD a = GetFileAttributesW(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

bool DeviceHidingAvailable() {
  return FileExists(win32::HidHideToolPath());
}

bool StartDeviceHidingInstaller(const std::filesystem::path& programDir) {
  const auto start = win32::InstallerStart(programDir, L"hidhide\\HidHide-setup.exe");
  if (!start) return false;
  win32::StartElevated(*start);
  return true;
}

bool HideDevice(const std::u16string& devicePath, bool hide) {
  const std::wstring tool = win32::HidHideToolPath();
  if (!FileExists(tool)) return false;
  const auto runs = win32::HidHideRuns(tool, win32::OwnExecutablePath(),
                                       std::wstring(devicePath.begin(), devicePath.end()), hide);
  if (!runs) return false;
  // Each command runs whatever the one before it reported.
  for (const auto& run : *runs) win32::RunTool(run, kToolWaitMs);
  return true;
}

}  // namespace velmor::platform
