#pragma once

// The taken-over adaptive controller: the reader thread that opens it,
// switches it on and reads its reports, and what its buttons and sticks do
// (per-device rules of the device key "xac", global pad rules, and the
// virtual pad for whatever no rule uses). The flags, the published stick
// values and the angle are atomic words the GUI thread reads without a
// lock.

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/clock.h"
#include "engine/platform/xac_usb.h"
#include "engine/xac/xac_report.h"

namespace velmor::xac {

// How long a read waits, and the stop's wait for the thread.
inline constexpr std::uint32_t kReadTimeoutMs = 100;
inline constexpr std::uint32_t kStopWaitMs = 2000;
inline constexpr std::uint32_t kSwitchOnWaitMs = 500;

// What the controller's input reaches; the engine wires it to mapping and
// the virtual pad. Called on the reader thread.
class XacSink {
 public:
  // Whether a rule of any gesture names the controller's source `index`.
  virtual bool HasDeviceRule(int index) = 0;
  virtual void DeviceInput(const std::u16string& source, int index, bool down) = 0;
  // Whether a global pad rule names a button of `mask`.
  virtual bool HasGlobalPadRule(std::uint32_t mask) = 0;
  // The controller's pad mask changed, as a polled pad's would.
  virtual void PadMaskChanged(std::uint32_t oldMask, std::uint32_t newMask) = 0;
  virtual void VpadConnect() = 0;
  virtual void VpadButton(int id, bool down) = 0;
  virtual void VpadAxis(int axis, std::int16_t value) = 0;
  virtual void VpadDisconnect() = 0;

 protected:
  ~XacSink() = default;
};

// What one report's items do, in order. Reader thread only.
class XacInput {
 public:
  explicit XacInput(XacSink& sink) : sink_(sink) {}
  void Apply(const Parsed& parsed, bool passthrough);
  // Everything still held comes up as if released: buttons (with their
  // rules, pad mask and pad buttons), directions, and the axes back to 0.
  void ReleaseAll();

 private:
  void ButtonEvent(int n, bool down, bool passthrough);
  void StickAxes(Stick s, int firstDirection, int firstAxis, bool passthrough);

  XacSink& sink_;
  std::uint32_t mask_ = 0;
  std::array<bool, kLastIndex + 1> held_{};  // sources pressed now
  std::array<bool, 17> padHeld_{};           // buttons pressed through the pad
  std::array<std::int16_t, 4> sentAxis_{};   // last values sent per axis
};

class XacReader {
 public:
  // `usb` and `sink` must outlive the reader.
  XacReader(Clock& clock, platform::XacUsb& usb, XacSink& sink);
  ~XacReader();  // stops and joins the thread
  XacReader(const XacReader&) = delete;
  XacReader& operator=(const XacReader&) = delete;

  // Starts the reader unless it runs: non-zero either way (1 when it was
  // already running, else the number of this start, from 2).
  std::intptr_t Start();
  // Clears the run flag, waits for the thread at most kStopWaitMs, then
  // unplugs the virtual pad. A thread that ended is joined; one still
  // ending after the wait is joined by the next Start or the destructor.
  void Stop();
  // The same without the unplugging (the engine's stop unplugs the pad
  // itself, after everything else has let go of it).
  void StopThread();
  // Clears the run flag only: the loop ends at its next turn.
  void RequestStop() { run_ = false; }
  // The reader's loop on the calling thread, for tests: runs until the run
  // flag is cleared or the reader ends on its own.
  void RunInline();

  bool Running() const { return run_.load(); }
  bool Connected() const { return connected_.load(); }
  // Returns the previous value.
  int SetPassthrough(int flag) { return passthrough_.exchange(flag != 0) ? 1 : 0; }
  double Angle() const { return angle_.load(); }
  // A non-finite angle is refused.
  void SetAngle(double radians);
  Stick RawStick() const { return {rawX_.load(), rawY_.load()}; }
  Stick RotatedStick() const { return {rotX_.load(), rotY_.load()}; }
  // The pushed direction becomes straight up; false (angle kept) when the
  // raw left stick is not pushed far enough.
  bool CalibrateForward();

 private:
  void Run();
  void Finish();

  Clock& clock_;
  platform::XacUsb& usb_;
  XacSink& sink_;

  std::atomic<bool> run_{false};
  std::atomic<bool> connected_{false};
  std::atomic<bool> passthrough_{true};
  std::atomic<double> angle_{0.0};
  std::atomic<int> rawX_{0}, rawY_{0}, rotX_{0}, rotY_{0};

  std::mutex threadLock_;  // Start and Stop
  std::thread thread_;
  std::intptr_t starts_ = 1;
  std::mutex doneLock_;
  std::condition_variable doneCv_;
  bool done_ = true;
};

}  // namespace velmor::xac
