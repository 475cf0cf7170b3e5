// The input capture on Win32: the low-level hooks that hand real keys and
// mouse buttons to the engine and let injected ones pass, and raw input
// reported per device.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/event_queue.h"
#include "engine/platform/input.h"
#include "engine/platform/input_capture.h"
#include "engine/platform/overlay_input.h"
#include "engine/platform/overlay_window.h"
#include "engine/platform/win32/input_capture_win32.h"
#include "engine/platform/win32/input_thread_win32.h"
#include "tests/platform/win32/test_window.h"

namespace velmor {
namespace {

using platform::DeviceInput;
using platform::DeviceKind;
using platform::kCaptureMouseBase;
using platform::OverlayKind;
using test::PumpUntil;
using test::TestWindow;

// One decision or dispatch: the code and whether it went down. The defaulted == lets whole vectors
// be compared in EXPECT_EQ.
struct Captured {
  std::uint32_t code;
  bool down;
  bool operator==(const Captured&) const = default;
};

// What a device event looks like in a failure message.
std::string Describe(const DeviceInput& d) {
  // Indexed by the enum's value, so this relies on DeviceKind being keyboard, mouse, pad as 0, 1,
  // 2. For example, a keyboard event with index 75 that went up reads "kbd 75 up".
  static const char* const kKinds[] = {"kbd", "mouse", "pad"};
  return std::string(kKinds[static_cast<int>(d.kind)]) + " " + std::to_string(d.index) +
         (d.down ? " down" : " up");
}

std::vector<std::string> Describe(const std::vector<DeviceInput>& inputs) {
  std::vector<std::string> out;
  for (const DeviceInput& d : inputs) out.push_back(Describe(d));
  return out;
}

// Stands in for the engine. It records what each callback received and answers every capture
// question with `swallow`.
class RecordingSink : public platform::EngineEvents {
 public:
  bool swallow = false;
  std::vector<Captured> captured;    // every event asked about
  std::vector<DWORD> deciders;       // the thread each was asked on
  std::vector<Captured> dispatched;  // the swallowed ones, back on the GUI thread
  std::vector<DeviceInput> devices;
  std::vector<std::string> raw;

  void OnMessage(std::uint32_t, std::uintptr_t, std::intptr_t) override {}
  void OnTimer(std::uint32_t) override {}
  void OnCopyData(std::uintptr_t, const void*, std::size_t) override {}
  void OnHotkey(int) override {}
  // Recorded as "dx dy", plus " left" when the left button is held, for example "3 -2" or "0 0
  // left".
  void OnRawMouse(int dx, int dy, bool leftDown) override {
    raw.push_back(std::to_string(dx) + " " + std::to_string(dy) + (leftDown ? " left" : ""));
  }
  bool DecideCapturedInput(std::uint32_t code, bool down) override {
    captured.push_back({code, down});
    // The thread id lets a test prove the decision was made off the GUI thread.
    deciders.push_back(GetCurrentThreadId());
    return swallow;
  }
  void OnCapturedInput(std::uint32_t code, bool down) override {
    dispatched.push_back({code, down});
  }
  void OnDeviceInput(const DeviceInput& input) override { devices.push_back(input); }

  // The device events of one kind, in arrival order.
  std::vector<std::string> Of(DeviceKind kind) const {
    // Copying the matching events first lets Describe format just those events, in order.
    std::vector<DeviceInput> some;
    std::copy_if(devices.begin(), devices.end(), std::back_inserter(some),
                 [&](const DeviceInput& d) { return d.kind == kind; });
    return Describe(some);
  }
};

// Only A–Z counts as upper case; any other character passes.
bool IsLowerCase(const std::u16string& s) {
  return std::none_of(s.begin(), s.end(), [](char16_t c) { return c >= u'A' && c <= u'Z'; });
}

// Every pixel is set to the same value. The image only serves to show the wheel.
platform::ArgbImage Image(int width, int height) {
  platform::ArgbImage image;
  image.Reset(width, height);
  std::fill(image.pixels.begin(), image.pixels.end(), 0x80402010u);
  return image;
}

// The engine's queue reports to a recording sink; a test window in front
// holds the foreground, as the user's program would.
class Win32Capture : public ::testing::Test {
 protected:
  // A failed assertion here ends SetUp, and gtest then skips the test body; TearDown still runs.
  void SetUp() override {
    ASSERT_TRUE(platform::StartEventQueue(&sink_));
    ASSERT_TRUE(platform::CreateOverlayWindow(OverlayKind::kWheel));
    ASSERT_TRUE(window_.TakeForeground());
  }
  void TearDown() override {
    // An empty list and a zero mask take the hooks off, as HooksFollowTheCaptureLists checks.
    platform::SetKeyboardCapture({});
    platform::SetMouseCapture(0);
    platform::UnregisterRawMouseInput();
    platform::HideOverlay(OverlayKind::kWheel);
    // Events the test caused but did not wait for stay out of the next one.
    PumpUntil([] { return false; }, 50);
  }

  RecordingSink sink_;
  TestWindow window_{100, 100, 300, 200};
};

// The hook procedure is called directly with hand-made structs, so no real key is needed. A call
// returns 1 only when the engine swallows. Injected keys (either injected flag) and codes other
// than HC_ACTION return 0 without the engine being asked at all.
TEST_F(Win32Capture, KeyboardHookHandsRealKeysOverAndPassesInjectedOnes) {
  struct Case {
    const char* what;
    int code;
    WPARAM msg;
    DWORD flags;
    bool engineSwallows;
    LRESULT result;
    std::vector<Captured> captured;
  };
  const Case cases[] = {
      {"press swallowed", HC_ACTION, WM_KEYDOWN, 0, true, 1, {{'K', true}}},
      {"release passed on", HC_ACTION, WM_KEYUP, LLKHF_UP, false, 0, {{'K', false}}},
      {"alt chord press", HC_ACTION, WM_SYSKEYDOWN, LLKHF_ALTDOWN, true, 1, {{'K', true}}},
      {"alt chord release", HC_ACTION, WM_SYSKEYUP, LLKHF_UP, true, 1, {{'K', false}}},
      {"injected", HC_ACTION, WM_KEYDOWN, LLKHF_INJECTED, true, 0, {}},
      {"injected at lower level",
       HC_ACTION,
       WM_KEYDOWN,
       LLKHF_INJECTED | LLKHF_LOWER_IL_INJECTED,
       true,
       0,
       {}},
      {"no action", HC_NOREMOVE, WM_KEYDOWN, 0, true, 0, {}},
  };
  // CaptureKeyboardHookProc hands out the procedure itself, so the test drives it without
  // installing a hook.
  const HOOKPROC proc = platform::win32::CaptureKeyboardHookProc();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sink_.captured.clear();
    sink_.swallow = c.engineSwallows;
    // The code put to the engine is vkCode ('K' here), not the scan code.
    KBDLLHOOKSTRUCT info{};
    info.vkCode = 'K';
    info.scanCode = 0x25;
    info.flags = c.flags;
    EXPECT_EQ(proc(c.code, c.msg, reinterpret_cast<LPARAM>(&info)), c.result);
    // `captured` is cleared before each case, so this compares exactly the questions that one call
    // asked.
    EXPECT_EQ(sink_.captured, c.captured);
  }
  // The right-hand modifiers go to the rules by their own keys, which is
  // what a rule on "shift2", "ctrl2" or "alt2" names.
  struct Side {
    DWORD vk, scan, flags;
    WPARAM msg;
  };
  // Each side key is reported by its own virtual key, such as VK_RSHIFT, and not by the generic
  // VK_SHIFT. Right Ctrl and right Alt carry LLKHF_EXTENDED, and right Alt comes as WM_SYSKEYDOWN.
  for (const Side& side :
       {Side{VK_RSHIFT, 0x36, 0, WM_KEYDOWN}, Side{VK_RCONTROL, 0x1D, LLKHF_EXTENDED, WM_KEYDOWN},
        Side{VK_RMENU, 0x38, LLKHF_EXTENDED | LLKHF_ALTDOWN, WM_SYSKEYDOWN}}) {
    SCOPED_TRACE(side.vk);
    sink_.captured.clear();
    sink_.swallow = true;
    KBDLLHOOKSTRUCT info{};
    info.vkCode = side.vk;
    info.scanCode = side.scan;
    info.flags = side.flags;
    EXPECT_EQ(proc(HC_ACTION, side.msg, reinterpret_cast<LPARAM>(&info)), 1);
    EXPECT_EQ(sink_.captured, (std::vector<Captured>{{side.vk, true}}));
  }
}

// Buttons map to kCaptureMouseBase plus an index: left 0, right 1, middle 2, first extra 3, second
// extra 4. With swallow set, every real button returns 1. Motion and both wheels return 0 without
// the engine being asked, and so does injected input.
TEST_F(Win32Capture, MouseHookHandsRealButtonsOverAndPassesEverythingElse) {
  struct Case {
    const char* what;
    WPARAM msg;
    WORD xbutton;
    DWORD flags;
    LRESULT result;
    std::vector<Captured> captured;
  };
  constexpr std::uint32_t kBase = kCaptureMouseBase;
  const Case cases[] = {
      {"left down", WM_LBUTTONDOWN, 0, 0, 1, {{kBase + 0, true}}},
      {"left up", WM_LBUTTONUP, 0, 0, 1, {{kBase + 0, false}}},
      {"right down", WM_RBUTTONDOWN, 0, 0, 1, {{kBase + 1, true}}},
      {"middle up", WM_MBUTTONUP, 0, 0, 1, {{kBase + 2, false}}},
      {"first extra down", WM_XBUTTONDOWN, XBUTTON1, 0, 1, {{kBase + 3, true}}},
      {"second extra down", WM_XBUTTONDOWN, XBUTTON2, 0, 1, {{kBase + 4, true}}},
      {"second extra up", WM_XBUTTONUP, XBUTTON2, 0, 1, {{kBase + 4, false}}},
      {"injected second extra", WM_XBUTTONDOWN, XBUTTON2, LLMHF_INJECTED, 0, {}},
      {"injected left", WM_LBUTTONDOWN, 0, LLMHF_INJECTED, 0, {}},
      {"motion", WM_MOUSEMOVE, 0, 0, 0, {}},
      {"wheel", WM_MOUSEWHEEL, 0, 0, 0, {}},
      {"tilt wheel", WM_MOUSEHWHEEL, 0, 0, 0, {}},
  };
  const HOOKPROC proc = platform::win32::CaptureMouseHookProc();
  sink_.swallow = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sink_.captured.clear();
    MSLLHOOKSTRUCT info{};
    info.pt = {150, 150};
    // The high word of mouseData says which extra button it is; it stays 0 for the other messages.
    info.mouseData = MAKELONG(0, c.xbutton);
    info.flags = c.flags;
    EXPECT_EQ(proc(HC_ACTION, c.msg, reinterpret_cast<LPARAM>(&info)), c.result);
    EXPECT_EQ(sink_.captured, c.captured);
  }

  // What the engine does not swallow goes on to the next hook.
  sink_.swallow = false;
  sink_.captured.clear();
  MSLLHOOKSTRUCT info{};
  info.mouseData = MAKELONG(0, XBUTTON2);
  // A real button is still put to the engine, but its refusal makes the hook return 0.
  EXPECT_EQ(proc(HC_ACTION, WM_XBUTTONUP, reinterpret_cast<LPARAM>(&info)), 0);
  EXPECT_EQ(sink_.captured, (std::vector<Captured>{{kBase + 4, false}}));
}

// A hook is installed exactly while its list is non-empty: a keyboard list with any key, or a
// mouse mask with any bit. The two are independent, as clearing the mouse mask leaves the keyboard
// hook in place.
TEST_F(Win32Capture, HooksFollowTheCaptureLists) {
  EXPECT_FALSE(platform::KeyboardCaptureInstalled());
  EXPECT_FALSE(platform::MouseCaptureInstalled());

  platform::SetKeyboardCapture({'K'});
  EXPECT_TRUE(platform::KeyboardCaptureInstalled());
  EXPECT_FALSE(platform::MouseCaptureInstalled());
  platform::SetKeyboardCapture({'K', VK_F7});
  EXPECT_TRUE(platform::KeyboardCaptureInstalled());

  // Bit 4 is the second extra button, the same index 4 that the hook reports as kCaptureMouseBase
  // + 4.
  platform::SetMouseCapture(1u << 4);
  EXPECT_TRUE(platform::MouseCaptureInstalled());
  platform::SetMouseCapture(0);
  EXPECT_FALSE(platform::MouseCaptureInstalled());
  EXPECT_TRUE(platform::KeyboardCaptureInstalled());

  platform::SetKeyboardCapture({});
  EXPECT_FALSE(platform::KeyboardCaptureInstalled());
}

// The hooks must answer at once on the input thread, while acting on a swallowed event waits for
// the GUI thread to run again.
TEST_F(Win32Capture, HooksDecideAtOnceWhileTheGuiThreadIsBlockedAndItActsLater) {
  platform::SetKeyboardCapture({'K'});
  platform::SetMouseCapture(1u << 4);
  ASSERT_TRUE(platform::KeyboardCaptureInstalled());
  ASSERT_TRUE(platform::MouseCaptureInstalled());
  sink_.swallow = true;
  sink_.captured.clear();
  sink_.deciders.clear();

  // Real (non-injected) events only come from hardware, so the system's part
  // is played by a thread that has the input thread, where the hooks live,
  // call their procedures, while this (the GUI) thread waits on an event
  // and runs nothing.
  const HOOKPROC keyboard = platform::win32::CaptureKeyboardHookProc();
  const HOOKPROC mouse = platform::win32::CaptureMouseHookProc();
  // The event is manual-reset, so it stays set after the wait below. The later check with a zero
  // timeout then still sees it.
  HANDLE decided = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  ASSERT_NE(decided, nullptr);
  std::vector<LRESULT> results;
  // `results` is written only by this thread and read after join(), which orders the writes before
  // the reads.
  std::thread system([&] {
    // The test reads `results` only after this returns and the thread is joined.
    platform::win32::RunOnInputThread([&] {
      KBDLLHOOKSTRUCT key{};
      key.vkCode = 'K';
      results.push_back(keyboard(HC_ACTION, WM_KEYDOWN, reinterpret_cast<LPARAM>(&key)));
      key.flags = LLKHF_UP;
      results.push_back(keyboard(HC_ACTION, WM_KEYUP, reinterpret_cast<LPARAM>(&key)));
      MSLLHOOKSTRUCT button{};
      button.mouseData = MAKELONG(0, XBUTTON2);
      results.push_back(mouse(HC_ACTION, WM_XBUTTONDOWN, reinterpret_cast<LPARAM>(&button)));
    });
    SetEvent(decided);
  });
  // A 10-second bound: if the decisions needed this thread, the wait times out instead of hanging.
  const bool decidedAlone = WaitForSingleObject(decided, 10000) == WAIT_OBJECT_0;
  EXPECT_TRUE(decidedAlone) << "the hooks waited on the GUI thread";
  // Nothing was acted on yet: that is the GUI thread's part.
  if (decidedAlone) {
    EXPECT_TRUE(sink_.dispatched.empty());
  }
  // Hooks that did wait on this thread get it, so the test ends either way.
  PumpUntil([&] { return WaitForSingleObject(decided, 0) == WAIT_OBJECT_0; }, 10000);
  // Joining after the pump means the worker cannot be left blocked on a GUI thread that has
  // stopped running messages.
  system.join();
  CloseHandle(decided);

  const std::vector<Captured> events{{'K', true}, {'K', false}, {kCaptureMouseBase + 4, true}};
  // All three are swallowed because `swallow` is true, so each procedure returns 1.
  EXPECT_EQ(results, (std::vector<LRESULT>{1, 1, 1}));
  EXPECT_EQ(sink_.captured, events);
  // Each decision was taken off the GUI thread, on the thread that ran the procedures.
  for (DWORD thread : sink_.deciders) EXPECT_NE(thread, GetCurrentThreadId());

  // Running again, it acts on each swallowed event once, in order.
  ASSERT_TRUE(PumpUntil([&] { return sink_.dispatched.size() >= events.size(); }));
  PumpUntil([] { return false; }, 50);
  EXPECT_EQ(sink_.dispatched, events);
}

// StopInputCapture must take the hooks off and end the input thread before it returns. A later
// capture then runs on a new thread.
TEST_F(Win32Capture, EngineStopEndsTheInputThreadAndTheNextCaptureStartsAnother) {
  platform::SetKeyboardCapture({'K'});
  platform::InstallBlockingMouseHook(platform::kNoButton);
  ASSERT_TRUE(platform::BlockingMouseHookInstalled());
  DWORD first = 0;
  // RunOnInputThread runs the lambda on the hooks' thread; the id it records is compared with this
  // thread's id.
  ASSERT_TRUE(platform::win32::RunOnInputThread([&] { first = GetCurrentThreadId(); }));
  ASSERT_NE(first, 0u);
  ASSERT_NE(first, GetCurrentThreadId());

  // A quit posted from outside does not end the hooks' loop.
  ASSERT_TRUE(PostThreadMessageW(first, WM_QUIT, 0, 0));
  DWORD again = 0;
  ASSERT_TRUE(platform::win32::RunOnInputThread([&] { again = GetCurrentThreadId(); }));
  EXPECT_EQ(again, first);

  // The handle is opened while the thread still runs. Waiting on it afterwards then checks that
  // very thread and not some later thread that reuses the id.
  HANDLE thread = OpenThread(SYNCHRONIZE, FALSE, first);
  ASSERT_NE(thread, nullptr);
  platform::StopInputCapture();
  EXPECT_FALSE(platform::KeyboardCaptureInstalled());
  EXPECT_FALSE(platform::BlockingMouseHookInstalled());
  // The zero timeout passes only if StopInputCapture had already ended the thread when it
  // returned.
  EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_OBJECT_0) << "the input thread still runs";
  CloseHandle(thread);

  platform::SetKeyboardCapture({'K'});
  EXPECT_TRUE(platform::KeyboardCaptureInstalled());
  DWORD second = 0;
  ASSERT_TRUE(platform::win32::RunOnInputThread([&] { second = GetCurrentThreadId(); }));
  // `second` is not compared with `first`, since an ended thread's id may be handed out again.
  EXPECT_NE(second, 0u);
  EXPECT_NE(second, GetCurrentThreadId());
}

TEST_F(Win32Capture, InstalledHooksLetInjectedInputThrough) {
  // The engine would swallow everything; its own synthesized input must
  // still reach the target program, and the rules never see it.
  const POINT centre = window_.Centre();
  // The cursor goes to the window's centre first, so the injected right button lands on the test
  // window.
  platform::SetCursorPos({centre.x, centre.y});
  ASSERT_TRUE(PumpUntil([&] {
    return platform::CursorPos() == platform::Point{centre.x, centre.y};
  }));
  sink_.swallow = true;
  // `Q` and mask bit 1 (the right button) are captured and swallow is on, so any of this input
  // reaching the window proves the hooks let it pass.
  platform::SetKeyboardCapture({'Q'});
  platform::SetMouseCapture(1u << 1);
  ASSERT_TRUE(platform::KeyboardCaptureInstalled());
  ASSERT_TRUE(platform::MouseCaptureInstalled());

  auto received = [&](UINT msg) {
    return std::any_of(window_.messages().begin(), window_.messages().end(),
                       [&](const test::WindowMessage& m) { return m.msg == msg; });
  };
  window_.Clear();
  // The last argument is the release flag, so each pair is a press followed by a release.
  platform::SendKey('Q', false, false);
  platform::SendKey('Q', false, true);
  platform::SendMouseButton(1, false);
  platform::SendMouseButton(1, true);
  EXPECT_TRUE(PumpUntil([&] {
    return received(WM_KEYDOWN) && received(WM_KEYUP) && received(WM_RBUTTONDOWN) &&
           received(WM_RBUTTONUP);
  }));
  // Injected input never reaches DecideCapturedInput.
  EXPECT_TRUE(sink_.captured.empty());
}

TEST_F(Win32Capture, ForegroundOfThisProcessIsOwn) {
  EXPECT_TRUE(platform::ForegroundIsOwnProcess());
}

// Usage page 1 (generic desktop) with usages 2, 4, 5 and 6 covers mouse, joystick, gamepad and
// keyboard. RIDEV_INPUTSINK lets the input arrive while another window has the foreground.
TEST_F(Win32Capture, RawInputRegistersEveryDeviceClassToTheWheel) {
  ASSERT_TRUE(platform::RegisterRawMouseInput());
  UINT count = 0;
  // The first call with a null buffer only fills `count`. The second call reads that many entries.
  GetRegisteredRawInputDevices(nullptr, &count, sizeof(RAWINPUTDEVICE));
  std::vector<RAWINPUTDEVICE> devices(count);
  if (count) GetRegisteredRawInputDevices(devices.data(), &count, sizeof(RAWINPUTDEVICE));
  HWND wheel = reinterpret_cast<HWND>(platform::OverlayWindow(OverlayKind::kWheel));
  std::vector<USHORT> usages;
  for (const RAWINPUTDEVICE& d : devices) {
    // Registrations aimed at other windows are skipped, so only the wheel's are counted.
    if (d.hwndTarget != wheel) continue;
    EXPECT_EQ(d.usUsagePage, 1) << "usage " << d.usUsage;
    EXPECT_TRUE(d.dwFlags & RIDEV_INPUTSINK) << "usage " << d.usUsage;
    usages.push_back(d.usUsage);
  }
  std::sort(usages.begin(), usages.end());
  EXPECT_EQ(usages, (std::vector<USHORT>{2, 4, 5, 6}));
}

TEST_F(Win32Capture, RawKeysAndButtonsArriveAsDeviceEvents) {
  ASSERT_TRUE(platform::RegisterRawMouseInput());
  platform::SendKey('K', false, false);
  platform::SendKey('K', false, true);
  platform::SendMouseButton(3, false);
  platform::SendMouseButton(3, true);
  // 75 is 'K'. Mouse index 3 is the first extra button, as in SendMouseButton's numbering.
  ASSERT_TRUE(PumpUntil([&] { return sink_.devices.size() >= 4; }))
      << testing::PrintToString(Describe(sink_.devices));
  EXPECT_EQ(sink_.Of(DeviceKind::Keyboard), (std::vector<std::string>{"kbd 75 down", "kbd 75 up"}));
  EXPECT_EQ(sink_.Of(DeviceKind::Mouse), (std::vector<std::string>{"mouse 3 down", "mouse 3 up"}));
  // Injected input has no device on Windows; Wine names its virtual ones.
  // A named device is the one the device list shows, of the same kind.
  const std::vector<platform::InputDeviceInfo> listed = platform::ListInputDevices();
  // Every name must be lower case. An empty name is injected input and is skipped; any other name
  // must appear in ListInputDevices with the same kind.
  for (const DeviceInput& d : sink_.devices) {
    EXPECT_TRUE(IsLowerCase(d.device)) << Describe(d);
    if (d.device.empty()) continue;
    EXPECT_TRUE(std::any_of(
        listed.begin(), listed.end(),
        [&](const platform::InputDeviceInfo& l) { return l.name == d.device && l.kind == d.kind; }))
        << Describe(d) << " from an unlisted device";
  }

  // While the wheel is shown its clicks are the wheel's; keys still count.
  platform::ShowOverlay(OverlayKind::kWheel, {300, 200}, Image(100, 100));
  ASSERT_TRUE(platform::OverlayShown(OverlayKind::kWheel));
  sink_.devices.clear();
  platform::SendMouseButton(4, false);
  platform::SendMouseButton(4, true);
  platform::SendKey('J', false, false);
  platform::SendKey('J', false, true);
  ASSERT_TRUE(PumpUntil([&] { return sink_.Of(DeviceKind::Keyboard).size() >= 2; }));
  // The extra 50 ms after the keys arrive gives a mouse event that is reported wrongly time to
  // show up before the check.
  PumpUntil([] { return false; }, 50);
  EXPECT_TRUE(sink_.Of(DeviceKind::Mouse).empty())
      << testing::PrintToString(sink_.Of(DeviceKind::Mouse));
}

TEST_F(Win32Capture, InputDeviceListIsLowerCaseAndKnowsItsKinds) {
  // Wine lists its virtual mouse and keyboard; a real system lists more.
  for (const platform::InputDeviceInfo& d : platform::ListInputDevices()) {
    EXPECT_FALSE(d.name.empty());
    EXPECT_TRUE(IsLowerCase(d.name));
    EXPECT_TRUE(d.kind == DeviceKind::Keyboard || d.kind == DeviceKind::Mouse ||
                d.kind == DeviceKind::Pad);
  }
}

// A packet as GetRawInputData would hand it over, from no device.
struct Packet {
  // RAWINPUT is aligned for the cast in input(). The 64 spare bytes let the HID cases write report
  // bytes past bRawData without leaving the array.
  alignas(RAWINPUT) BYTE bytes[sizeof(RAWINPUT) + 64] = {};
  // The count of bytes said to have been received, handed to ReportRawInput apart from the
  // header's own fields. The header's device stays zero, so there is no device name.
  std::size_t size = 0;

  RAWINPUT& input() { return *reinterpret_cast<RAWINPUT*>(bytes); }
  // The size is exactly the header plus RAWKEYBOARD; a test can shorten it afterwards to cut the
  // packet.
  static Packet Keyboard(USHORT vk, USHORT flags, USHORT makeCode = 0) {
    Packet p;
    p.input().header.dwType = RIM_TYPEKEYBOARD;
    p.input().data.keyboard.MakeCode = makeCode;
    p.input().data.keyboard.VKey = vk;
    p.input().data.keyboard.Flags = flags;
    p.size = sizeof(RAWINPUTHEADER) + sizeof(RAWKEYBOARD);
    return p;
  }
  static Packet Mouse(USHORT buttonFlags, LONG dx, LONG dy, USHORT flags = MOUSE_MOVE_RELATIVE) {
    Packet p;
    p.input().header.dwType = RIM_TYPEMOUSE;
    p.input().data.mouse.usFlags = flags;
    p.input().data.mouse.usButtonFlags = buttonFlags;
    p.input().data.mouse.lLastX = dx;
    p.input().data.mouse.lLastY = dy;
    p.size = sizeof(RAWINPUTHEADER) + sizeof(RAWMOUSE);
    return p;
  }
};

// RI_KEY_MAKE is 0, so a flags value of 0 is a press; RI_KEY_BREAK is a release. Generic modifiers
// become sided by make code, and Ctrl and Alt also by RI_KEY_E0. For example, VK_CONTROL with E0
// becomes 163, and VK_SHIFT with 0x36 becomes 161.
TEST_F(Win32Capture, RawPacketsBecomeDeviceEvents) {
  constexpr USHORT kAllButtons =
      RI_MOUSE_LEFT_BUTTON_DOWN | RI_MOUSE_LEFT_BUTTON_UP | RI_MOUSE_RIGHT_BUTTON_DOWN |
      RI_MOUSE_RIGHT_BUTTON_UP | RI_MOUSE_MIDDLE_BUTTON_DOWN | RI_MOUSE_MIDDLE_BUTTON_UP |
      RI_MOUSE_BUTTON_4_DOWN | RI_MOUSE_BUTTON_4_UP | RI_MOUSE_BUTTON_5_DOWN | RI_MOUSE_BUTTON_5_UP;
  struct Case {
    const char* what;
    Packet packet;
    bool wheelShown;
    std::vector<std::string> devices;
    std::vector<std::string> raw;
  };
  // Only 4 bytes of RAWKEYBOARD arrive, too few to read its fields, so the case expects no event.
  Packet truncated = Packet::Keyboard('A', 0);
  truncated.size = sizeof(RAWINPUTHEADER) + 4;
  const Case cases[] = {
      {"key press", Packet::Keyboard('A', RI_KEY_MAKE), false, {"kbd 65 down"}, {}},
      {"key release",
       Packet::Keyboard(VK_RETURN, RI_KEY_BREAK | RI_KEY_E0),
       false,
       {"kbd 13 up"},
       {}},
      {"key while the wheel is shown", Packet::Keyboard('A', 0), true, {"kbd 65 down"}, {}},
      // Raw input names Shift, Ctrl and Alt generically; they are reported by
      // side, as the hook reports them, so rules on one side can tell.
      {"left shift", Packet::Keyboard(VK_SHIFT, RI_KEY_MAKE, 0x2A), false, {"kbd 160 down"}, {}},
      {"right shift", Packet::Keyboard(VK_SHIFT, RI_KEY_BREAK, 0x36), false, {"kbd 161 up"}, {}},
      {"left ctrl", Packet::Keyboard(VK_CONTROL, RI_KEY_MAKE, 0x1D), false, {"kbd 162 down"}, {}},
      {"right ctrl",
       Packet::Keyboard(VK_CONTROL, RI_KEY_MAKE | RI_KEY_E0, 0x1D),
       false,
       {"kbd 163 down"},
       {}},
      {"left alt", Packet::Keyboard(VK_MENU, RI_KEY_BREAK, 0x38), false, {"kbd 164 up"}, {}},
      {"right alt",
       Packet::Keyboard(VK_MENU, RI_KEY_BREAK | RI_KEY_E0, 0x38),
       false,
       {"kbd 165 up"},
       {}},
      {"key without a virtual key", Packet::Keyboard(0, 0), false, {}, {}},
      {"key the system made up", Packet::Keyboard(0xFF, RI_KEY_E1), false, {}, {}},
      {"key packet cut short", truncated, false, {}, {}},
      {"every button at once",
       Packet::Mouse(kAllButtons, 0, 0),
       false,
       {"mouse 0 down", "mouse 0 up", "mouse 1 down", "mouse 1 up", "mouse 2 down", "mouse 2 up",
        "mouse 3 down", "mouse 3 up", "mouse 4 down", "mouse 4 up"},
       {"0 0 left"}},
      {"extra button with motion",
       Packet::Mouse(RI_MOUSE_BUTTON_5_DOWN, 3, -2),
       false,
       {"mouse 4 down"},
       {"3 -2"}},
      {"buttons while the wheel is shown",
       Packet::Mouse(kAllButtons, 5, 0),
       true,
       {},
       {"5 0 left"}},
      {"absolute position",
       Packet::Mouse(RI_MOUSE_RIGHT_BUTTON_UP, 30000, 20000, MOUSE_MOVE_ABSOLUTE),
       false,
       {"mouse 1 up"},
       {}},
      {"wheel turned", Packet::Mouse(RI_MOUSE_WHEEL, 0, 0), false, {}, {}},
  };
  // The wheel-shown cases expect no mouse button events but still expect keys and raw motion. Raw
  // motion is only reported for relative packets, and its " left" follows the left-down flag even
  // when left-up is set too.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sink_.devices.clear();
    sink_.raw.clear();
    Packet p = c.packet;
    // `p` is a copy because input() is not const and the cases are.
    platform::win32::ReportRawInput(p.input(), p.size, c.wheelShown, sink_);
    EXPECT_EQ(Describe(sink_.devices), c.devices);
    EXPECT_EQ(sink_.raw, c.raw);
    // No device: the name of injected input.
    for (const DeviceInput& d : sink_.devices) EXPECT_EQ(d.device, u"");
  }
}

// Each packet comes from device zero, so no preparsed data exists and nothing may be reported. The
// extra cases make sure no report is read beyond `bytes`.
TEST_F(Win32Capture, HidPacketsOfAnUnknownDeviceAreDropped) {
  // No preparsed data can be read for them; the packet's own sizes are not
  // trusted beyond what was received either.
  struct Case {
    const char* what;
    DWORD sizeHid, count;
    std::size_t bytes;
  };
  // The offset where the reports start; the cases pass this plus the 8 bytes that are actually
  // filled.
  const std::size_t header = offsetof(RAWINPUT, data.hid.bRawData);
  const Case cases[] = {
      {"one report", 8, 1, header + 8},
      {"reports past the packet's end", 8, 4, header + 8},
      {"counts that overflow", 0x80000000u, 0x80000000u, header + 8},
      {"empty reports", 0, 3, header},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sink_.devices.clear();
    Packet p;
    p.input().header.dwType = RIM_TYPEHID;
    p.input().data.hid.dwSizeHid = c.sizeHid;
    p.input().data.hid.dwCount = c.count;
    std::memset(p.input().data.hid.bRawData, 0xFF, 8);
    platform::win32::ReportRawInput(p.input(), c.bytes, false, sink_);
    EXPECT_TRUE(sink_.devices.empty());
  }
}

// Usage n sets bit n-1, so {1, 3, 3} gives 0x5, with the duplicate adding nothing. Usage 64
// reaches bit 63, and values outside 1..64 are ignored.
TEST(Win32GameButtons, PressedUsagesBecomeBits) {
  struct Case {
    std::vector<std::uint16_t> usages;
    std::uint64_t bits;
  };
  const Case cases[] = {
      {{}, 0},
      {{1}, 0x1},
      {{1, 3, 3}, 0x5},
      {{64}, std::uint64_t{1} << 63},
      {{0, 65, 0x8001, 2}, 0x2},  // only 1..64 are buttons
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::win32::ButtonBits(c.usages.data(), c.usages.size()), c.bits)
        << testing::PrintToString(c.usages);
  }
}

// ReportButtonChanges compares `last` with the new bits, reports each changed bit from the lowest
// up as pad n = bit + 1, and then stores the new bits in `last`.
TEST(Win32GameButtons, ChangedButtonsAreReportedInOrder) {
  RecordingSink sink;
  std::uint64_t last = 0;
  // The device name is passed through unchanged to every event.
  const std::u16string pad = u"\\\\?\\hid#vid_045e&pid_0b0a#1";

  platform::win32::ReportButtonChanges(last, 0x5, pad, sink);
  EXPECT_EQ(Describe(sink.devices), (std::vector<std::string>{"pad 1 down", "pad 3 down"}));
  EXPECT_EQ(last, 0x5u);

  sink.devices.clear();
  // 0x5 → 0x6 | bit 63 changes bit 0 (pad 1 up), bit 1 (pad 2 down) and bit 63 (pad 64 down). Bit
  // 2 stays set and reports nothing.
  const std::uint64_t next = 0x6 | (std::uint64_t{1} << 63);
  platform::win32::ReportButtonChanges(last, next, pad, sink);
  EXPECT_EQ(Describe(sink.devices),
            (std::vector<std::string>{"pad 1 up", "pad 2 down", "pad 64 down"}));
  EXPECT_EQ(last, next);
  for (const DeviceInput& d : sink.devices) EXPECT_EQ(d.device, pad);

  sink.devices.clear();
  // The same bits again change nothing, so no event is reported.
  platform::win32::ReportButtonChanges(last, next, pad, sink);
  EXPECT_TRUE(sink.devices.empty());
}

}  // namespace
}  // namespace velmor
