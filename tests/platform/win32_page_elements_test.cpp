// Page elements through Active Accessibility: the engine's own windows give
// nothing, and a scan with another program in front answers with that
// window's monitor as its area. (Wine's oleacc gives no objects of another
// process's window, so what a scan finds there is not checked here.)

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/overlay_window.h"
#include "engine/platform/page_elements.h"
#include "engine/platform/win32/unique_handle.h"
#include "tests/platform/win32/test_window.h"

namespace velmor {
namespace {

TEST(Win32PageElements, OwnWindowsGiveNothingAndAnotherProgramsScanAnswers) {
  test::TestWindow own(100, 100, 300, 200);
  ASSERT_TRUE(own.TakeForeground());
  EXPECT_TRUE(platform::ScanPageElements(false).elements.empty());
  EXPECT_TRUE(platform::ScanPageElements(true).elements.empty());

  std::wstring command = L"notepad.exe";
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                             &si, &pi));
  CloseHandle(pi.hThread);
  platform::win32::UniqueKernelHandle process(pi.hProcess);
  ASSERT_TRUE(test::PumpUntil(
      [&] {
        HWND fg = GetForegroundWindow();
        DWORD owner = 0;
        if (fg) GetWindowThreadProcessId(fg, &owner);
        return owner == pi.dwProcessId;
      },
      20000));
  const platform::Rect monitor =
      platform::MonitorOfWindow(reinterpret_cast<platform::WindowId>(GetForegroundWindow()));
  for (bool browser : {false, true}) {
    const platform::PageElementsScan scan = platform::ScanPageElements(browser);
    EXPECT_EQ(scan.area, monitor);
  }
  TerminateProcess(process.get(), 0);
  WaitForSingleObject(process.get(), 5000);
}

}  // namespace
}  // namespace velmor
