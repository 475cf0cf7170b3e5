// Input capture of the fake backend: the capture the engine asked for, read
// back by tests, and input delivered as the hooks and raw input would.

#include <algorithm>
#include <string>

#include "engine/platform/fake/fake_platform.h"
#include "engine/platform/fake/fake_state.h"
#include "engine/platform/input_capture.h"

namespace velmor::platform {

namespace {

// The overlay windows' ids (see fake_overlay.cpp).
constexpr WindowId kOverlayWindowFirst = 0xF000, kOverlayWindowLast = 0xF003;

// Joins key codes with commas in decimal for the event log, or gives "none" for an empty list:
// {65,66} gives "65,66".
std::string KeyList(const std::vector<std::uint16_t>& vks) {
  if (vks.empty()) return "none";
  std::string out;
  for (auto vk : vks) {
    if (!out.empty()) out += ",";
    out += std::to_string(vk);
  }
  return out;
}

}  // namespace

// Logs a line only when the set actually changes, so repeating the same keys leaves the log alone.
// An empty list means no keyboard capture is installed.
void SetKeyboardCapture(const std::vector<std::uint16_t>& vks) {
  auto& s = fake::GetState();
  std::lock_guard lock(s.mutex);
  if (s.capturedKeys == vks) return;
  s.capturedKeys = vks;
  fake::RecordLocked(s, "capture keys " + KeyList(vks));
}

// Logs only on a change. Buttons 0 means no mouse capture and is logged as "none".
void SetMouseCapture(std::uint32_t buttons) {
  auto& s = fake::GetState();
  std::lock_guard lock(s.mutex);
  if (s.capturedButtons == buttons) return;
  s.capturedButtons = buttons;
  fake::RecordLocked(s, "capture mouse " + (buttons ? std::to_string(buttons) : "none"));
}

bool KeyboardCaptureInstalled() {
  auto& s = fake::GetState();
  std::lock_guard lock(s.mutex);
  return !s.capturedKeys.empty();
}

bool MouseCaptureInstalled() {
  auto& s = fake::GetState();
  std::lock_guard lock(s.mutex);
  return s.capturedButtons != 0;
}

void StopInputCapture() {
  // Delivery happens on the caller's thread; nothing to end.
}

// Counts the ids 0xF000 through 0xF003 as the overlay's own windows, as well as any window a test
// marked through SetOwnWindow.
bool ForegroundIsOwnProcess() {
  auto& s = fake::GetState();
  std::lock_guard lock(s.mutex);
  const WindowId w = s.foreground;
  return (w >= kOverlayWindowFirst && w <= kOverlayWindowLast) || s.ownWindows.count(w) > 0;
}

std::vector<InputDeviceInfo> ListInputDevices() {
  auto& s = fake::GetState();
  std::lock_guard lock(s.mutex);
  return s.devices;
}

int fake::PadLibraryLoads() {
  auto& s = GetState();
  std::lock_guard lock(s.mutex);
  return s.padLibraryLoads;
}

// Codes at or above kCaptureMouseBase are mouse buttons and the rest are keys. Input of a kind
// with no capture installed is not swallowed and returns false, as is input when there is no sink
// or the sink declines it.
bool fake::CaptureInput(std::uint32_t code, bool down) {
  EngineEvents* sink = nullptr;
  {
    auto& s = GetState();
    std::lock_guard lock(s.mutex);
    const bool mouse = code >= kCaptureMouseBase;
    if (mouse ? s.capturedButtons == 0 : s.capturedKeys.empty()) return false;
    sink = s.sink;
  }
  // Decided and acted on at once, as the X11 backend does on its one thread.
  if (!sink || !sink->DecideCapturedInput(code, down)) return false;
  sink->OnCapturedInput(code, down);
  return true;
}

std::vector<std::uint16_t> fake::CapturedKeys() {
  auto& s = GetState();
  std::lock_guard lock(s.mutex);
  return s.capturedKeys;
}

std::uint32_t fake::CapturedButtons() {
  auto& s = GetState();
  std::lock_guard lock(s.mutex);
  return s.capturedButtons;
}

// Hands the input straight to the current sink, if any, without looking at any capture setting.
void fake::DeliverDeviceInput(const DeviceInput& input) {
  EngineEvents* sink = nullptr;
  {
    auto& s = GetState();
    std::lock_guard lock(s.mutex);
    sink = s.sink;
  }
  if (sink) sink->OnDeviceInput(input);
}

void fake::SetInputDevices(std::vector<InputDeviceInfo> devices) {
  auto& s = GetState();
  std::lock_guard lock(s.mutex);
  s.devices = std::move(devices);
}

// The own-window set feeds ForegroundIsOwnProcess; erasing an id that is not in the set does
// nothing.
void fake::SetOwnWindow(WindowId w, bool own) {
  auto& s = GetState();
  std::lock_guard lock(s.mutex);
  if (own)
    s.ownWindows.insert(w);
  else
    s.ownWindows.erase(w);
}

}  // namespace velmor::platform
