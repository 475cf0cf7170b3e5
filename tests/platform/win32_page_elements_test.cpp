// Page elements through Active Accessibility: the engine's own windows give
// nothing; a scan with another program in front answers with that window's
// monitor as its area and finds its controls.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/overlay_window.h"
#include "engine/platform/page_elements.h"
#include "engine/platform/win32/page_elements_win32.h"
#include "engine/platform/win32/unique_handle.h"
#include "tests/platform/win32/test_window.h"

namespace velmor {
namespace {

TEST(Win32PageElements, OwnWindowsGiveNothingAndAnotherProgramsControlsAreFound) {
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
  RECT window{};
  GetWindowRect(GetForegroundWindow(), &window);
  for (bool browser : {false, true}) {
    const platform::PageElementsScan scan = platform::ScanPageElements(browser);
    EXPECT_EQ(scan.area, monitor);
    // Notepad's text area, through the accessible objects of another process.
    const bool edit = std::any_of(scan.elements.begin(), scan.elements.end(), [&](const auto& e) {
      return e.controlType == platform::control_type::kEdit && e.enabled &&
             e.rect.left >= window.left && e.rect.right <= window.right &&
             e.rect.top >= window.top && e.rect.bottom <= window.bottom;
    });
    EXPECT_TRUE(edit) << "browser mode " << browser;
  }
  TerminateProcess(process.get(), 0);
  WaitForSingleObject(process.get(), 5000);
}

// A window's standard controls, walked as a scan walks the foreground
// window through the system's own accessible objects: each enabled button is
// found at its place on screen, in the order the controls were made, and the
// disabled one is not offered as enabled. (Windows reports the controls'
// roles; Wine reports every child as a client area, so roles are not
// checked here.)
TEST(Win32PageElements, StandardControlsAreFoundInOrderAtTheirPlaces) {
  test::TestWindow window(100, 100, 400, 300);
  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
  HINSTANCE module = GetModuleHandleW(nullptr);
  struct Made {
    DWORD style;
    int y;
  };
  const Made made[] = {
      {BS_PUSHBUTTON, 10}, {BS_AUTOCHECKBOX, 60}, {BS_PUSHBUTTON | WS_DISABLED, 110}};
  for (const Made& m : made)
    ASSERT_TRUE(CreateWindowExW(0, L"BUTTON", L"x", WS_CHILD | WS_VISIBLE | m.style, 10, m.y, 120,
                                30, window.hwnd(), nullptr, module, nullptr));
  POINT origin{0, 0};
  ClientToScreen(window.hwnd(), &origin);

  const std::vector<platform::AccessibleElement> found = platform::ElementsOfWindow(window.hwnd());
  std::string seen;
  for (const auto& e : found)
    seen += std::to_string(e.controlType) + (e.enabled ? "" : " disabled") + " at " +
            std::to_string(e.rect.left) + "," + std::to_string(e.rect.top) + "; ";
  std::vector<std::ptrdiff_t> at;
  for (const Made& m : made) {
    const platform::Rect place{origin.x + 10, origin.y + m.y, origin.x + 130, origin.y + m.y + 30};
    auto it = std::find_if(found.begin(), found.end(),
                           [&](const platform::AccessibleElement& e) { return e.rect == place; });
    at.push_back(it == found.end() ? -1 : it - found.begin());
    if (m.style & WS_DISABLED)
      EXPECT_TRUE(it == found.end() || !it->enabled) << "found: " << seen;
    else
      EXPECT_TRUE(it != found.end() && it->enabled) << "y " << m.y << "; found: " << seen;
  }
  EXPECT_LT(at[0], at[1]) << "found: " << seen;
  CoUninitialize();
}

}  // namespace
}  // namespace velmor
