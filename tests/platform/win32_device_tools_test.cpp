// The virtual pad's bus and device hiding through the Windows functions,
// under Wine: the installers' starts and the hiding tool's command lines as
// data (split back with the system's own parser), the tool runner on a real
// process, and the bus and the tool missing, as they are under Wine.

#include <gtest/gtest.h>

#include <windows.h>
// After windows.h.
#include <shellapi.h>

#include <string>
#include <vector>

#include "engine/platform/device_hiding.h"
#include "engine/platform/virtual_pad.h"
#include "engine/platform/win32/device_tools_win32.h"
#include "support/temp_dir.h"

namespace velmor {
namespace {

namespace w = platform::win32;

std::vector<std::wstring> Split(const std::wstring& line) {
  int n = 0;
  LPWSTR* argv = CommandLineToArgvW(line.c_str(), &n);
  std::vector<std::wstring> out;
  for (int i = 0; argv && i < n; ++i) out.emplace_back(argv[i]);
  if (argv) LocalFree(argv);
  return out;
}

TEST(Win32DeviceTools, InstallersStartElevatedFromTheProgramFolderWhenThere) {
  test::TempDir tmp;
  const auto dir = tmp.path() / "Program Folder with spaces";
  tmp.Write("Program Folder with spaces/vigem/ViGEmBus-setup.exe", "MZ");
  std::filesystem::create_directories(dir / "hidhide" / "HidHide-setup.exe");  // a folder
  const auto vigem = w::InstallerStart(dir, L"vigem\\ViGEmBus-setup.exe");
  ASSERT_TRUE(vigem);
  EXPECT_EQ(vigem->file, (dir / "vigem" / "ViGEmBus-setup.exe").wstring());
  EXPECT_EQ(vigem->verb, L"runas");
  EXPECT_EQ(vigem->show, SW_SHOWNORMAL);
  EXPECT_FALSE(w::InstallerStart(dir, L"hidhide\\HidHide-setup.exe"));
  EXPECT_FALSE(w::InstallerStart(tmp.path(), L"vigem\\ViGEmBus-setup.exe"));
  // Nothing there: nothing started, and the answer says so.
  EXPECT_FALSE(platform::StartDeviceHidingInstaller(dir));
  EXPECT_FALSE(platform::CreateVirtualPadBus()->StartInstaller(tmp.path()));
}

TEST(Win32DeviceTools, HidingCommandLinesCarryEachPathAsOneArgument) {
  const std::wstring tool =
      L"C:\\Program Files\\Nefarius Software Solutions\\HidHide\\x64\\HidHideCLI.exe";
  const std::wstring exe = L"C:\\Program Files\\Velmor Beta\\velmor.exe";
  const std::wstring device = L"\\\\?\\HID#VID_054C&PID_0CE6&MI_03#7&2a b&0&0000#{4d1e55b2}\\";
  const auto hide = w::HidHideRuns(tool, exe, device, true);
  ASSERT_TRUE(hide);
  ASSERT_EQ(hide->size(), 3u);
  for (const auto& run : *hide) EXPECT_EQ(run.application, tool);
  const std::wstring toolDevice = L"\\??\\HID#VID_054C&PID_0CE6&MI_03#7&2a b&0&0000#{4d1e55b2}\\";
  EXPECT_EQ(Split((*hide)[0].commandLine), (std::vector<std::wstring>{tool, L"--app-reg", exe}));
  EXPECT_EQ(Split((*hide)[1].commandLine),
            (std::vector<std::wstring>{tool, L"--dev-hide", toolDevice}));
  EXPECT_EQ(Split((*hide)[2].commandLine), (std::vector<std::wstring>{tool, L"--cloak-on"}));
  EXPECT_EQ((*hide)[0].commandLine, L"\"" + tool + L"\" --app-reg \"" + exe + L"\"");

  const auto show = w::HidHideRuns(tool, exe, device, false);
  ASSERT_TRUE(show);
  EXPECT_EQ(Split((*show)[1].commandLine),
            (std::vector<std::wstring>{tool, L"--dev-unhide", toolDevice}));
  EXPECT_EQ(Split((*show)[2].commandLine), (std::vector<std::wstring>{tool, L"--cloak-off"}));

  // A quote would let a device name add arguments of its own.
  EXPECT_FALSE(w::HidHideRuns(tool, exe, L"\\\\?\\hid#x\" --cloak-off \"y", true));
  EXPECT_FALSE(w::HidHideRuns(tool, L"C:\\odd\"dir\\velmor.exe", device, true));
}

TEST(Win32DeviceTools, TheToolRunnerWaitsForTheExitCode) {
  wchar_t system[MAX_PATH] = {};
  ASSERT_GT(GetSystemDirectoryW(system, MAX_PATH), 0u);
  const std::wstring cmd = std::wstring(system) + L"\\cmd.exe";
  EXPECT_EQ(w::RunTool({cmd, L"\"" + cmd + L"\" /c exit 3"}, 8000), 3);
  EXPECT_EQ(w::RunTool({cmd + L".missing", L"x"}, 8000), -1);
}

TEST(Win32DeviceTools, WithoutTheBusAndTheToolNothingIsDone) {
  // Wine has neither driver: the bus does not answer and no pad appears;
  // the tool is missing, so hiding reports failure and starts nothing.
  auto bus = platform::CreateVirtualPadBus();
  EXPECT_FALSE(bus->DriverPresent());
  auto c = bus->Connect();
  EXPECT_FALSE(c.driverPresent);
  EXPECT_FALSE(c.pad);
  EXPECT_FALSE(platform::DeviceHidingAvailable());
  EXPECT_FALSE(platform::HideDevice(u"\\\\?\\hid#vid_054c&pid_0ce6", true));
  EXPECT_NE(
      w::HidHideToolPath().find(L"\\Nefarius Software Solutions\\HidHide\\x64\\HidHideCLI.exe"),
      std::wstring::npos);
}

}  // namespace
}  // namespace velmor
