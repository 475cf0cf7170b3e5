// Keys and buttons synthesized by the Win32 backend, as a window of this
// process receives them: the same path a target program's window sees.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/desktop.h"
#include "engine/platform/input.h"
#include "engine/platform/overlay_input.h"
#include "engine/platform/win32/unique_handle.h"
#include "tests/platform/win32/test_window.h"

namespace velmor {
namespace {

using test::PumpUntil;
using test::TestWindow;
using test::WindowMessage;

int ScanCode(LPARAM lParam) {
  return static_cast<int>((lParam >> 16) & 0xFF);
}
bool Extended(LPARAM lParam) {
  return ((lParam >> 24) & 1) != 0;
}

// Waits for the first message `msg` and returns it.
std::optional<WindowMessage> WaitFor(TestWindow& w, UINT msg) {
  auto find = [&] {
    return std::find_if(w.messages().begin(), w.messages().end(),
                        [&](const WindowMessage& m) { return m.msg == msg; });
  };
  if (!PumpUntil([&] { return find() != w.messages().end(); })) return std::nullopt;
  return *find();
}

class Win32Input : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(window_.TakeForeground()); }
  TestWindow window_{100, 100, 300, 200};
};

TEST_F(Win32Input, KeysArriveWithScanCodeAndExtendedFlag) {
  struct Case {
    std::uint16_t vk;
    bool extended;
    int scan;
    // A window is told Shift, Ctrl and Alt by their generic keys, and Alt
    // as a system key.
    WPARAM windowVk = 0;  // 0: vk
    UINT downMsg = WM_KEYDOWN, upMsg = WM_KEYUP;
    // Wine keeps the state of any injected Shift on the left key, whatever
    // its scan code; the generic key is down on either system.
    int stateVk = 0;  // 0: vk
  };
  const Case cases[] = {
      {0x41, false, 0x1E},  // A
      {VK_UP, true, 0x48},
      {VK_DELETE, true, 0x53},
      {VK_RETURN, false, 0x1C},
      {VK_HOME, true, 0x47},
      // The right-hand modifiers ("shift2", "ctrl2", "alt2" as targets).
      {VK_RSHIFT, false, 0x36, VK_SHIFT, WM_KEYDOWN, WM_KEYUP, VK_SHIFT},
      {VK_RCONTROL, true, 0x1D, VK_CONTROL},
      {VK_RMENU, true, 0x38, VK_MENU, WM_SYSKEYDOWN, WM_SYSKEYUP},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "vk " << std::hex << c.vk);
    window_.Clear();
    const WPARAM windowVk = c.windowVk ? c.windowVk : c.vk;
    const int stateVk = c.stateVk ? c.stateVk : c.vk;

    platform::SendKey(c.vk, c.extended, false);
    auto down = WaitFor(window_, c.downMsg);
    ASSERT_TRUE(down.has_value());
    EXPECT_EQ(down->wParam, windowVk);
    EXPECT_EQ(ScanCode(down->lParam), c.scan);
    EXPECT_EQ(Extended(down->lParam), c.extended);
    EXPECT_TRUE(platform::IsKeyDown(stateVk));

    platform::SendKey(c.vk, c.extended, true);
    auto up = WaitFor(window_, c.upMsg);
    ASSERT_TRUE(up.has_value());
    EXPECT_EQ(up->wParam, windowVk);
    EXPECT_EQ(ScanCode(up->lParam), c.scan);
    EXPECT_EQ(Extended(up->lParam), c.extended);
    EXPECT_FALSE(platform::IsKeyDown(stateVk));
  }
}

// A release always carries the extended flag of its press (the arrow's scan
// code without it is the keypad digit's), and every exit path's release
// lets go of exactly what this process pressed.
TEST_F(Win32Input, ReleasesCarryTheFlagsOfTheirPressAndTheLedgerLetsGo) {
  window_.Clear();
  platform::SendKey(VK_RIGHT, true, false);
  ASSERT_TRUE(WaitFor(window_, WM_KEYDOWN).has_value());
  platform::SendKey(VK_RIGHT, false, true);  // asked without the flag
  auto up = WaitFor(window_, WM_KEYUP);
  ASSERT_TRUE(up.has_value());
  EXPECT_TRUE(Extended(up->lParam));
  EXPECT_FALSE(platform::IsKeyDown(VK_RIGHT));
  EXPECT_FALSE(platform::EngineInputHeld());

  window_.Clear();
  platform::SendKey(VK_SHIFT, false, false);
  platform::SendKey(VK_DELETE, true, false);
  ASSERT_TRUE(PumpUntil([&] { return platform::IsKeyDown(VK_DELETE); }));
  EXPECT_TRUE(platform::EngineInputHeld());
  platform::ReleaseEngineInput();
  ASSERT_TRUE(
      PumpUntil([&] { return !platform::IsKeyDown(VK_SHIFT) && !platform::IsKeyDown(VK_DELETE); }));
  EXPECT_FALSE(platform::EngineInputHeld());
  std::vector<WindowMessage> ups;
  for (const auto& m : window_.messages())
    if (m.msg == WM_KEYUP) ups.push_back(m);
  ASSERT_EQ(ups.size(), 2u);
  EXPECT_EQ(ups[0].wParam, VK_SHIFT);
  EXPECT_FALSE(Extended(ups[0].lParam));
  EXPECT_EQ(ups[1].wParam, VK_DELETE);
  EXPECT_TRUE(Extended(ups[1].lParam));
  // Nothing held: nothing sent.
  window_.Clear();
  platform::ReleaseEngineInput();
  EXPECT_FALSE(PumpUntil([&] { return !window_.messages().empty(); }, 200));
}

TEST_F(Win32Input, MouseButtonsArriveWithoutMovingTheCursor) {
  struct Case {
    int button;
    int vk;
    UINT down, up;
    WORD xbutton;  // HIWORD(wParam) of the X-button messages
  };
  const Case cases[] = {
      {0, VK_LBUTTON, WM_LBUTTONDOWN, WM_LBUTTONUP, 0},
      {1, VK_RBUTTON, WM_RBUTTONDOWN, WM_RBUTTONUP, 0},
      {2, VK_MBUTTON, WM_MBUTTONDOWN, WM_MBUTTONUP, 0},
      {3, VK_XBUTTON1, WM_XBUTTONDOWN, WM_XBUTTONUP, XBUTTON1},
      {4, VK_XBUTTON2, WM_XBUTTONDOWN, WM_XBUTTONUP, XBUTTON2},
  };
  POINT centre = window_.Centre();
  platform::SetCursorPos({centre.x, centre.y});
  ASSERT_TRUE(PumpUntil([&] {
    return platform::CursorPos() == platform::Point{centre.x, centre.y};
  }));

  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "button " << c.button);
    window_.Clear();

    platform::SendMouseButton(c.button, false);
    auto down = WaitFor(window_, c.down);
    ASSERT_TRUE(down.has_value());
    if (c.xbutton) {
      EXPECT_EQ(HIWORD(down->wParam), c.xbutton);
    }
    EXPECT_TRUE(platform::IsKeyDown(c.vk));

    platform::SendMouseButton(c.button, true);
    auto up = WaitFor(window_, c.up);
    ASSERT_TRUE(up.has_value());
    if (c.xbutton) {
      EXPECT_EQ(HIWORD(up->wParam), c.xbutton);
    }
    EXPECT_FALSE(platform::IsKeyDown(c.vk));
    EXPECT_EQ(platform::CursorPos(), (platform::Point{centre.x, centre.y}));
  }
}

TEST(Win32Shell, OpenStartsAProgram) {
  // A batch file stands in for the program a field opens; it leaves a marker.
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  const std::filesystem::path dir =
      std::filesystem::path(temp) / ("velmor-open-" + std::to_string(GetCurrentProcessId()));
  std::filesystem::create_directories(dir);
  const auto marker = dir / "opened.txt";
  const auto script = dir / "open me.cmd";  // the space must survive the shell
  {
    std::ofstream out(script);
    out << "@echo opened> \"" << marker.string() << "\"\r\n";
  }

  platform::ShellOpen(script.u16string());
  EXPECT_TRUE(PumpUntil([&] { return std::filesystem::exists(marker); }, 20000));

  // cmd may hold the folder for a moment after writing the marker.
  std::error_code ec;
  PumpUntil(
      [&] {
        std::filesystem::remove_all(dir, ec);
        return !ec;
      },
      5000);
}

constexpr const wchar_t* kCrashVariable = L"VELMOR_CRASH_HELPER";

// The other process of the test below: it presses Shift and the right
// button with the crash handlers installed, then dies the way the
// variable says. It does nothing in an ordinary run.
TEST(Win32CrashHelper, PressesThenDies) {
  wchar_t how[16] = {};
  if (GetEnvironmentVariableW(kCrashVariable, how, 16) == 0)
    GTEST_SKIP() << "runs only as the helper process of Win32Crash.LetsGoOfWhatWasPressed";
  // The filter that was there before ours ends the process, so no debugger
  // starts; the engine's filter runs first and hands on to it.
  SetErrorMode(SEM_NOGPFAULTERRORBOX | SEM_FAILCRITICALERRORS);
  SetUnhandledExceptionFilter([](EXCEPTION_POINTERS*) -> LONG {
    TerminateProcess(GetCurrentProcess(), 7);
    return EXCEPTION_EXECUTE_HANDLER;
  });
  platform::ReleaseInputOnCrash();
  platform::SendKey(VK_SHIFT, false, false);
  platform::SendMouseButton(1, false);
  if (std::wstring(how) == L"terminate") std::terminate();
  RaiseException(0xE0000001, EXCEPTION_NONCONTINUABLE, 0, nullptr);
}

TEST(Win32Crash, LetsGoOfWhatWasPressed) {
  for (const wchar_t* how : {L"exception", L"terminate"}) {
    SCOPED_TRACE(std::string(how, how + wcslen(how)));
    wchar_t exe[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    // gtest must not catch the exception: the process's own filter is
    // what is tested.
    std::wstring command = std::wstring(L"\"") + exe +
                           L"\" --gtest_filter=Win32CrashHelper.PressesThenDies"
                           L" --gtest_catch_exceptions=0";
    SetEnvironmentVariableW(kCrashVariable, how);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    const BOOL ok =
        CreateProcessW(exe, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi);
    SetEnvironmentVariableW(kCrashVariable, nullptr);
    ASSERT_TRUE(ok);
    CloseHandle(pi.hThread);
    platform::win32::UniqueKernelHandle helper(pi.hProcess);
    if (WaitForSingleObject(helper.get(), 20000) != WAIT_OBJECT_0) {
      TerminateProcess(helper.get(), 1);
      FAIL() << "the helper did not end";
    }
    DWORD code = 0;
    GetExitCodeProcess(helper.get(), &code);
    EXPECT_NE(code, 0u) << "the helper was to die, not to pass";
    EXPECT_TRUE(PumpUntil([] { return !platform::IsKeyDown(VK_SHIFT); }, 2000));
    EXPECT_TRUE(PumpUntil([] { return !platform::IsKeyDown(VK_RBUTTON); }, 2000));
    // Whatever the outcome, nothing is left down for the tests after.
    platform::SendKey(VK_SHIFT, false, true);
    platform::SendMouseButton(1, true);
  }
}

}  // namespace
}  // namespace velmor
