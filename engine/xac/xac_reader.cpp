/*
 * Reads the adaptive controller on its own thread and turns its parsed reports into rule, pad mask
 * and virtual pad calls. Run finds and opens the device, sends the switch-on write, can plug in
 * the virtual pad, then feeds each report through a ReportParser and an XacInput. It does this
 * until the run flag clears or the device goes, then releases whatever is held and signals done.
 * Start and StopThread pair on threadLock_, and the done flag under doneLock_ with doneCv_ lets a
 * stop wait with a time limit. The left stick values and the angle are published as atomics for
 * the GUI thread.
 */
#include "engine/xac/xac_reader.h"

#include <chrono>
#include <cmath>

namespace velmor::xac {

namespace {
constexpr std::uint8_t kSwitchOn[] = {0x05, 0x20, 0x01, 0x01, 0x00};
}

void XacInput::ButtonEvent(int n, bool down, bool passthrough) {
  held_[static_cast<std::size_t>(n)] = down;
  // The rule lookups are made before DeviceInput, so they reflect the rules as they stood when the
  // event arrived.
  const bool deviceRule = sink_.HasDeviceRule(n);
  sink_.DeviceInput(SourceName(n), n, down);
  const std::uint32_t m = PadMask(n);
  const bool globalRule = sink_.HasGlobalPadRule(m);
  // Example: mask_ 0x1000 with button 2 (0x2000) going down gives 0x3000; PadMaskChanged is called
  // on every event, even one that leaves the mask as it was.
  const std::uint32_t mask = down ? mask_ | m : mask_ & ~m;
  const std::uint32_t old = mask_;
  mask_ = mask;
  sink_.PadMaskChanged(old, mask);
  // The game sees a button only when passthrough is on and neither a device rule nor a global pad
  // rule claims it.
  const bool pass = !deviceRule && !globalRule && passthrough;
  bool& padHeld = padHeld_[static_cast<std::size_t>(n)];
  // A button that went down on the pad comes up there too, whatever the
  // rules or the passthrough say by then: otherwise it stays held in the
  // game.
  if (down ? pass : (pass || padHeld)) {
    sink_.VpadButton(n, down);
    padHeld = down;
  }
}

void XacInput::StickAxes(Stick s, int firstDirection, int firstAxis, bool passthrough) {
  if (!passthrough) return;
  // An axis is sent to the game as 0 while either of its two directions is named by a device rule,
  // so a stick used by a rule stays still there.
  const bool ruleX = sink_.HasDeviceRule(firstDirection) || sink_.HasDeviceRule(firstDirection + 1);
  const bool ruleY =
      sink_.HasDeviceRule(firstDirection + 2) || sink_.HasDeviceRule(firstDirection + 3);
  const std::int16_t values[2] = {static_cast<std::int16_t>(ruleX ? 0 : s.x),
                                  static_cast<std::int16_t>(ruleY ? 0 : s.y)};
  for (int i = 0; i < 2; ++i) {
    auto& sent = sentAxis_[static_cast<std::size_t>(firstAxis + i)];
    // Only changed values go out; sentAxis_ holds the last value sent per axis.
    if (values[i] == sent) continue;
    sent = values[i];
    sink_.VpadAxis(firstAxis + i, values[i]);
  }
}

void XacInput::Apply(const Parsed& parsed, bool passthrough) {
  for (const Item& item : parsed.items) {
    switch (item.kind) {
      case Item::Kind::Button:
        ButtonEvent(item.index, item.down, passthrough);
        break;
      case Item::Kind::Direction:
        // Directions only feed the rules; the game's stick comes from the stick items that follow
        // them.
        held_[static_cast<std::size_t>(item.index)] = item.down;
        sink_.DeviceInput(SourceName(item.index), item.index, item.down);
        break;
      case Item::Kind::LeftStick:
        StickAxes(item.stick, kFirstDirection, 0, passthrough);
        break;
      case Item::Kind::RightStick:
        StickAxes(item.stick, kFirstDirection + 4, 2, passthrough);
        break;
    }
  }
}

void XacInput::ReleaseAll() {
  for (int n = 1; n <= kLastIndex; ++n) {
    if (!held_[static_cast<std::size_t>(n)]) continue;
    // Indices 1..16 are buttons: releasing them through ButtonEvent with passthrough off still
    // lets up any button the pad holds, through padHeld_.
    if (n <= 16) {
      ButtonEvent(n, false, false);
    } else {
      held_[static_cast<std::size_t>(n)] = false;
      sink_.DeviceInput(SourceName(n), n, false);
    }
  }
  for (int axis = 0; axis < 4; ++axis) {
    auto& sent = sentAxis_[static_cast<std::size_t>(axis)];
    if (sent == 0) continue;
    sent = 0;
    sink_.VpadAxis(axis, 0);
  }
}

XacReader::XacReader(Clock& clock, platform::XacUsb& usb, XacSink& sink)
    : clock_(clock), usb_(usb), sink_(sink) {}

XacReader::~XacReader() {
  // The destructor waits for the thread with no time limit.
  run_ = false;
  std::lock_guard lock(threadLock_);
  if (thread_.joinable()) thread_.join();
}

std::intptr_t XacReader::Start() {
  std::lock_guard lock(threadLock_);
  // starts_ begins at 1, so the first real start returns 2 and never collides with the
  // already-running answer.
  if (run_.load()) return 1;
  // A reader that ended on its own, or is still ending after a stop, has
  // its run flag clear and finishes without waiting on anything.
  if (thread_.joinable()) thread_.join();
  {
    std::lock_guard done(doneLock_);
    // done_ is cleared before the thread starts, so a later wait cannot see the previous run's
    // done.
    done_ = false;
  }
  run_ = true;
  thread_ = std::thread([this] { Run(); });
  return ++starts_;
}

void XacReader::Stop() {
  StopThread();
  sink_.VpadDisconnect();
}

void XacReader::StopThread() {
  std::lock_guard lock(threadLock_);
  run_ = false;
  std::unique_lock done(doneLock_);
  if (!doneCv_.wait_for(done, std::chrono::milliseconds(kStopWaitMs), [this] { return done_; }))
    return;
  done.unlock();
  // Finished: only its return is left, so the join is immediate and no
  // ended thread is left behind unjoined.
  if (thread_.joinable()) thread_.join();
}

void XacReader::RunInline() {
  {
    std::lock_guard done(doneLock_);
    done_ = false;
  }
  run_ = true;
  Run();
}

void XacReader::SetAngle(double radians) {
  // The parser reads the angle at each report, so a new angle takes effect from the next report.
  if (std::isfinite(radians)) angle_ = radians;
}

bool XacReader::CalibrateForward() {
  const auto angle = CalibrationAngle(rawX_.load(), rawY_.load());
  if (!angle) return false;
  angle_ = *angle;
  return true;
}

void XacReader::Finish() {
  // run_ is cleared as well, so a reader that ended on its own, for example with the device gone,
  // lets Start run it again.
  run_ = false;
  {
    std::lock_guard done(doneLock_);
    done_ = true;
  }
  doneCv_.notify_all();
}

void XacReader::Run() {
  const std::u16string path = usb_.FindDevice();
  std::unique_ptr<platform::XacDevice> device = path.empty() ? nullptr : usb_.Open(path);
  // No device path or a failed open ends the run at once with done set, so a Stop does not wait
  // out kStopWaitMs.
  if (!device) {
    Finish();
    return;
  }
  device->SetReadPolicy(kReadTimeoutMs);
  device->Write(kSwitchOn, sizeof kSwitchOn, kSwitchOnWaitMs);
  if (passthrough_.load()) sink_.VpadConnect();
  connected_ = true;

  ReportParser parser;
  XacInput input(sink_);
  std::uint8_t buffer[kMaxReportBytes];
  while (run_.load()) {
    std::size_t got = 0;
    const auto result = device->Read(buffer, sizeof buffer, got, kReadTimeoutMs);
    if (result == platform::XacDevice::ReadResult::Gone) break;
    if (result == platform::XacDevice::ReadResult::Failed) {
      // A read that fails at once waits out its time, so a failing pipe
      // cannot spin the loop.
      clock_.SleepMs(kReadTimeoutMs);
      continue;
    }
    // Any other result comes back round to check the run flag again.
    if (result != platform::XacDevice::ReadResult::Data) continue;
    const Parsed parsed = parser.Feed(buffer, got, angle_.load());
    // leftRaw is filled only when the report reached the left stick, and leftRotated always comes
    // with it.
    if (parsed.leftRaw) {
      rawX_ = parsed.leftRaw->x;
      rawY_ = parsed.leftRaw->y;
      rotX_ = parsed.leftRotated->x;
      rotY_ = parsed.leftRotated->y;
    }
    input.Apply(parsed, passthrough_.load());
  }
  // Held inputs are released before the device is dropped, so nothing stays pressed in the rules
  // or the game after the reader ends.
  input.ReleaseAll();
  device.reset();
  connected_ = false;
  Finish();
}

}  // namespace velmor::xac
