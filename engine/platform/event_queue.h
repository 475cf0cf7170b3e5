#pragma once

// The engine's event queue on the host's GUI thread: posted messages and
// numbered timers, delivered in order, one at a time. Win32: the hidden main
// window "RadialOverlayMain" and SetTimer. X11: a queue the host's loop
// polls through a file descriptor. Fake: a queue the test pumps.
//
// Like the rest of the platform layer these are free functions over state
// the backend keeps for the whole process: a process has one desktop, one
// main window, one set of input hooks. Engines share it; the queue delivers
// to the receiver started last.

#include <cstdint>
#include <optional>
#include <string>

namespace velmor::platform {

enum class DeviceKind : int { Keyboard = 0, Mouse = 1, Pad = 2 };

// A key, mouse-button or game-device button change of one device.
struct DeviceInput {
  std::u16string device;  // interface name, lower-cased; "" when unknown (injected input)
  DeviceKind kind = DeviceKind::Keyboard;
  std::uint32_t index = 0;  // virtual-key code, mouse button 0..4, or pad button 1..64
  bool down = false;
};

// What the queue delivers to; the engine implements it. Every call happens on
// the GUI thread, except DecideCapturedInput.
class EngineEvents {
 public:
  virtual ~EngineEvents() = default;
  virtual void OnMessage(std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam) = 0;
  virtual void OnTimer(std::uint32_t id) = 0;
  // A copy-data request from another process: its tag and payload bytes.
  virtual void OnCopyData(std::uintptr_t tag, const void* data, std::size_t bytes) = 0;
  // A request from another process (its bytes as sent) and the reply to
  // send back; see RequestRunningEngine.
  virtual std::u16string OnRequest(const void* data, std::size_t bytes) {
    (void)data;
    (void)bytes;
    return {};
  }
  // The hotkey of the given id fired (the toggle key is id 1).
  virtual void OnHotkey(int id) = 0;
  // Raw mouse input for the wheel window: relative motion in device counts,
  // and whether the left button went down in this report.
  virtual void OnRawMouse(int dx, int dy, bool leftDown) {
    (void)dx;
    (void)dy;
    (void)leftDown;
  }
  // A real key or mouse button from the input capture (input_capture.h), in
  // two steps. DecideCapturedInput answers whether it is swallowed; it runs
  // inside the hook on the input thread (Win32) and must return at once
  // without touching anything that belongs to the GUI thread. Only what it
  // swallows comes back, in order, as OnCapturedInput on the GUI thread to
  // act on. A backend without an input thread calls the two in sequence.
  virtual bool DecideCapturedInput(std::uint32_t code, bool down) {
    (void)code;
    (void)down;
    return false;
  }
  virtual void OnCapturedInput(std::uint32_t code, bool down) {
    (void)code;
    (void)down;
  }
  // A button change of one identified device (raw input).
  virtual void OnDeviceInput(const DeviceInput& input) { (void)input; }
};

// Creates the queue (Win32: registers the class and creates the hidden main
// window titled "Velmor") on the calling thread, which becomes the GUI thread.
bool StartEventQueue(EngineEvents* sink);

// Why an engine host cannot run here now, or empty. X11: no display could
// be opened, and the overlays and the input capture need one. Win32 always
// has its desktop.
std::string HostUnavailableReason();

// Any thread. Messages keep their order; a heap payload in lParam belongs to
// the receiver.
void PostEngineMessage(std::uint32_t msg, std::uintptr_t wParam = 0, std::intptr_t lParam = 0);

// GUI thread. A timer fires every `periodMs` until killed; setting an id that
// is already set restarts it.
void SetEngineTimer(std::uint32_t id, std::uint32_t periodMs);
void KillEngineTimer(std::uint32_t id);

// For a host without a loop of its own (the headless engine host): runs the
// queue until QuitEventLoop is called or the process is asked to stop.
void RunEventLoop();
// Any thread; also safe from a signal or console-control handler.
void QuitEventLoop();

// Sends a copy-data request to the engine running in another process of this
// user (Win32: WM_COPYDATA to "RadialOverlayMain"/"Velmor"). False when no
// engine runs.
bool SendCopyDataToRunningEngine(std::uintptr_t tag, const void* data, std::size_t bytes);
// Posts a private message to the engine running in another process (Win32:
// PostMessage to its main window). False when no engine runs.
bool PostToRunningEngine(std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam);
// Sends a request (UTF-16 text) to the engine running in another process of
// this user and waits for its reply, which the engine's OnRequest gives on
// its GUI thread. Win32: WM_COPYDATA with dwData 3 to the main window, the
// payload the handle of a message-only window of the sender (8 bytes) and
// then the text; the engine answers with WM_COPYDATA dwData 4 to that
// window before it returns. X11: a request on the engine's socket answered
// with the reply. Nothing when no engine runs or none answered.
std::optional<std::u16string> RequestRunningEngine(const std::u16string& request);

}  // namespace velmor::platform
