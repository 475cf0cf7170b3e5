/*
 * Drives a virtual pad from control ids, axis ids and mouse motion. The free helpers change a
 * report in place, and Vpad keeps one report and the pad connection under lock_. Each Button or
 * Axis plugs the pad in lazily, changes the report and sends it whole. A fresh connection posts
 * WM_OVL_VPADSYNC once the lock is left, and StartResend and ResendTick then send the same report
 * again on a timer. Steering hooks the mouse, clips the cursor and turns horizontal packets into a
 * position in -1..1 on the chosen axis; the settings sit under their own lock so each packet reads
 * one consistent copy.
 */
#include "engine/vpad/vpad.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine_messages.h"
#include "engine/platform/event_queue.h"
#include "engine/platform/overlay_input.h"

namespace velmor::vpad {

namespace {

// XINPUT_GAMEPAD_* bits of controls 1..14.
constexpr std::uint16_t kButtonBits[14] = {
    0x1000, 0x2000, 0x4000, 0x8000,  // a b x y
    0x0100, 0x0200,                  // lb rb
    0x0020, 0x0010,                  // back start
    0x0040, 0x0080,                  // l3 r3
    0x0001, 0x0002, 0x0004, 0x0008,  // up down left right
};
constexpr int kLeftTrigger = 15, kRightTrigger = 16;

// Axis ids outside 0..3 change nothing, and the report is still sent unchanged.
void SetAxis(platform::VpadReport& r, int axis, std::int16_t value) {
  switch (axis) {
    case 0:
      r.thumbLX = value;
      break;
    case 1:
      r.thumbLY = value;
      break;
    case 2:
      r.thumbRX = value;
      break;
    case 3:
      r.thumbRY = value;
      break;
    default:
      break;
  }
}

}  // namespace

void ApplyControl(platform::VpadReport& r, int id, bool down) {
  if (id >= 1 && id <= 14) {
    // Id 3, for example, takes kButtonBits[2], 0x4000; the triggers are all or nothing.
    const std::uint16_t bit = kButtonBits[id - 1];
    r.buttons = static_cast<std::uint16_t>(down ? r.buttons | bit : r.buttons & ~bit);
  } else if (id == kLeftTrigger) {
    r.leftTrigger = down ? 255 : 0;
  } else if (id == kRightTrigger) {
    r.rightTrigger = down ? 255 : 0;
  }
}

double SteerStep(double position, int dx, const SteeringSettings& s) {
  if (dx == 0) return position;
  // Example at curve 0.6 and sens 150: dx 32 gives 32^0.6 = 8, so the position moves by 8/150,
  // about 0.053. A sens below 1 counts as 1, so the step never divides by zero or flips sign.
  const double f = std::pow(std::abs(static_cast<double>(dx)), s.curve);
  position += (dx > 0 ? f : -f) / std::max(s.sens, 1.0);
  return std::clamp(position, -1.0, 1.0);
}

std::int16_t AxisValue(double position) {
  // For example, 0.5 gives 16383.5, truncated to 16383; -1 gives -32767, so -32768 is never
  // produced.
  return static_cast<std::int16_t>(std::trunc(std::clamp(position, -1.0, 1.0) * 32767.0));
}

Vpad::Vpad(std::unique_ptr<platform::VirtualPadBus> bus) : bus_(std::move(bus)) {}

bool Vpad::EnsureConnectedLocked(bool& fresh) {
  fresh = false;
  // Once connected, further calls do nothing; after Shutdown or without a bus no connection is
  // ever tried.
  if (pad_) return true;
  if (shutDown_ || !bus_) return false;
  platform::VirtualPadBus::Connection c = bus_->Connect();
  // Each attempt records whether the driver was found, even when no pad comes back.
  installed_ = c.driverPresent ? 1 : 0;
  if (!c.pad) return false;
  pad_ = std::move(c.pad);
  // A fresh pad starts from a neutral report, with nothing held from an earlier pad.
  report_ = {};
  fresh = true;
  return true;
}

void Vpad::AfterConnect(bool fresh) {
  // Posted after the lock is left: the handler takes it again.
  if (fresh) platform::PostEngineMessage(WM_OVL_VPADSYNC);
}

void Vpad::Button(int id, bool down) {
  bool fresh = false;
  {
    std::lock_guard lock(lock_);
    // Without a pad the change is dropped, not kept in report_ for later.
    if (!EnsureConnectedLocked(fresh)) return;
    ApplyControl(report_, id, down);
    pad_->Submit(report_);
  }
  AfterConnect(fresh);
}

void Vpad::Axis(int axis, std::int16_t value) {
  bool fresh = false;
  {
    std::lock_guard lock(lock_);
    if (!EnsureConnectedLocked(fresh)) return;
    SetAxis(report_, axis, value);
    pad_->Submit(report_);
  }
  AfterConnect(fresh);
}

void Vpad::Connect() {
  bool fresh = false;
  {
    std::lock_guard lock(lock_);
    EnsureConnectedLocked(fresh);
  }
  AfterConnect(fresh);
}

void Vpad::Disconnect() {
  std::lock_guard lock(lock_);
  pad_.reset();  // unplugs under the lock: no report can follow it out
}

bool Vpad::Connected() {
  std::lock_guard lock(lock_);
  return pad_ != nullptr;
}

int Vpad::Installed() {
  int known = installed_.load();
  // -1 means not yet known; the answer is then asked once and cached, and without a bus it is 0.
  if (known >= 0 || !bus_) return std::max(known, 0);
  known = bus_->DriverPresent() ? 1 : 0;
  installed_ = known;
  return known;
}

void Vpad::InstallDriver(const std::filesystem::path& programDir) {
  if (bus_ && bus_->StartInstaller(programDir)) installed_ = -1;
}

void Vpad::StartResend() {
  {
    std::lock_guard lock(lock_);
    resendLeft_ = kResendCount;
  }
  platform::SetEngineTimer(kTimerVpadSync, kResendPeriodMs);
}

void Vpad::ResendTick() {
  bool done = false;
  {
    std::lock_guard lock(lock_);
    if (pad_) pad_->Submit(report_);
    // kResendCount ticks at kResendPeriodMs apart: 8 × 200 ms, about 1.6 s of resends; the timer
    // is killed once the count reaches 0.
    done = --resendLeft_ <= 0;
  }
  if (done) platform::KillEngineTimer(kTimerVpadSync);
}

void Vpad::SetSteeringSettings(const SteeringSettings& s) {
  std::lock_guard lock(settingsLock_);
  settings_ = s;
}

void Vpad::ToggleSteering() {
  if (steering_) {
    StopSteering();
    return;
  }
  {
    std::lock_guard lock(lock_);
    if (shutDown_) return;
  }
  int axis;
  {
    std::lock_guard lock(settingsLock_);
    axis = settings_.axis;
  }
  // Connects the pad when it is not yet.
  position_ = 0;
  Axis(axis, 0);
  // Without the driver the mouse is still held: the axis just goes nowhere.
  platform::InstallSteeringMouseHook();
  const platform::Point at = platform::CursorPos();
  platform::ClipCursorTo(at);
  steering_ = true;
}

void Vpad::StopSteering() {
  // The exchange makes a second stop, such as the one in Shutdown after a toggle off, do nothing.
  if (!steering_.exchange(false)) return;
  platform::RemoveSteeringMouseHook();
  platform::FreeCursorClip();
  int axis;
  {
    std::lock_guard lock(settingsLock_);
    axis = settings_.axis;
  }
  Axis(axis, 0);
  position_ = 0;
}

void Vpad::OnSteerMotion(int dx) {
  if (dx == 0 || !steering_) return;
  SteeringSettings s;
  {
    std::lock_guard lock(settingsLock_);
    s = settings_;
  }
  position_ = SteerStep(position_, dx, s);
  Axis(s.axis, AxisValue(position_));
}

void Vpad::Shutdown() {
  // Steering goes off before shutDown_ is set, since its Axis call needs the pad; afterwards
  // EnsureConnectedLocked refuses, so the reset is final.
  StopSteering();
  std::lock_guard lock(lock_);
  shutDown_ = true;
  pad_.reset();
}

}  // namespace velmor::vpad
