#pragma once

// The virtual Xbox 360 pad and steering. One per engine: the pad state and
// the connection live under the pad lock; the connection is made by the
// first use and stays until Disconnect. Buttons and axes come from any
// thread (targets, field workers, the controller reader); the resend,
// steering and the driver queries run on the GUI thread.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>

#include "engine/platform/virtual_pad.h"

namespace velmor::vpad {

// Axis ids: 0 left stick X, 1 left stick Y, 2 right stick X, 3 right stick Y.
inline constexpr int kAxisCount = 4;
// How often a new pad's state is sent again, and how far apart, for a game
// that opens the pad late.
inline constexpr int kResendCount = 8;
inline constexpr std::uint32_t kResendPeriodMs = 200;

// Control ids 1..16 (the names "a" … "rt" of "vpad:" targets) on a report:
// 1..14 set or clear their button bit, 15 and 16 set their trigger to 255
// or 0; any other id changes nothing.
void ApplyControl(platform::VpadReport& report, int id, bool down);

struct SteeringSettings {
  double sens = 150.0;  // counts per full lock at curve 1
  double curve = 0.6;   // the power each packet's count is raised to
  int axis = 0;         // which axis steers
};

// The steering position after one packet of horizontal motion `dx`.
double SteerStep(double position, int dx, const SteeringSettings& s);
// A position in -1..1 as an axis value, truncated toward zero.
std::int16_t AxisValue(double position);

class Vpad {
 public:
  explicit Vpad(std::unique_ptr<platform::VirtualPadBus> bus);
  Vpad(const Vpad&) = delete;
  Vpad& operator=(const Vpad&) = delete;

  // A control pressed or released, then the whole report sent. Nothing
  // happens when no pad can be connected.
  void Button(int id, bool down);
  // An axis set, then the whole report sent.
  void Axis(int axis, std::int16_t value);
  // Plugs the pad in now when it is not (the controller reader does so
  // before its first report, so a game sees the pad from the start).
  void Connect();
  // Unplugs the pad; the next use plugs in a new one.
  void Disconnect();
  bool Connected();

  // 1 when the bus driver is there, 0 when not. Known from the last
  // connection attempt, else asked once without plugging anything in.
  int Installed();
  // Starts the driver's installer when the program folder has one; the
  // next Installed asks again.
  void InstallDriver(const std::filesystem::path& programDir);

  // The resend: WM_OVL_VPADSYNC starts it, timer 7006 ticks it.
  void StartResend();
  void ResendTick();

  // Steering (GUI thread). Settings are read at each packet.
  void SetSteeringSettings(const SteeringSettings& s);
  void ToggleSteering();
  void StopSteering();  // off, the same way the toggle turns it off
  bool Steering() const { return steering_.load(); }
  // One raw packet of relative mouse motion.
  void OnSteerMotion(int dx);

  // Engine stop: steering off and the pad unplugged for good; later
  // presses and releases do nothing.
  void Shutdown();

 private:
  // Under the lock; true when connected (`fresh` set when this call
  // plugged the pad in).
  bool EnsureConnectedLocked(bool& fresh);
  void AfterConnect(bool fresh);

  std::unique_ptr<platform::VirtualPadBus> bus_;

  std::mutex lock_;  // the pad lock
  std::unique_ptr<platform::VirtualPad> pad_;
  platform::VpadReport report_;
  int resendLeft_ = 0;
  bool shutDown_ = false;

  std::atomic<int> installed_{-1};

  std::atomic<bool> steering_{false};
  double position_ = 0;  // GUI thread
  std::mutex settingsLock_;
  SteeringSettings settings_;
};

}  // namespace velmor::vpad
