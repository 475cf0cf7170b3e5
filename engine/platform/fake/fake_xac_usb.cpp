// The fake backend's adaptive controller: a scripted interrupt pipe on the
// fake clock, and the two tools as switches. Its own lock guards the
// script; the event log is written under the state lock, never both.

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>

#include "engine/core/text.h"
#include "engine/platform/fake/fake_platform.h"
#include "engine/platform/fake/fake_state.h"
#include "engine/platform/xac_usb.h"

namespace velmor::platform {
namespace {

// The one path FindDevice reports and Open accepts; any other path makes Open return null.
constexpr const char16_t* kPath = u"fake-xac";

// Shared by the fake's backend and its test controls, every field read and written under `mutex`.
// `open` counts devices not yet destroyed, and `steps` is the read script that Read consumes from
// the front.
struct XacFake {
  std::mutex mutex;
  std::condition_variable queued;
  bool present = false;
  bool openable = true;
  bool takeover = false;
  bool restore = false;
  bool takeoverMakesPresent = true;
  int open = 0;
  std::deque<fake::XacStep> steps;
};

// A function-local static, so every FakeXacUsb, every device and the fake:: controls share one
// instance.
XacFake& Xac() {
  static XacFake x;
  return x;
}

// Takes the state lock alone; callers let go of Xac().mutex before calling, so the two locks are
// never held together.
void Record(const std::string& text) {
  auto& s = fake::GetState();
  std::lock_guard lock(s.mutex);
  fake::RecordLocked(s, text);
}

// Each byte is upper-case hex, separated by single spaces: {0x01, 0xAB} gives "01 AB". Four chars
// fit " XX" and its terminator.
std::string Hex(const std::uint8_t* data, std::size_t size) {
  std::string out;
  char b[4];
  for (std::size_t i = 0; i < size; ++i) {
    std::snprintf(b, sizeof b, i ? " %02X" : "%02X", data[i]);
    out += b;
  }
  return out;
}

class FakeXacDevice final : public XacDevice {
 public:
  // The count drops under the fake's lock, and the close is logged only once that lock is
  // released.
  ~FakeXacDevice() override {
    {
      std::lock_guard lock(Xac().mutex);
      --Xac().open;
    }
    Record("xac close");
  }
  void SetReadPolicy(std::uint32_t timeoutMs) override {
    Record("xac policy " + std::to_string(timeoutMs));
  }
  bool Write(const std::uint8_t* data, std::size_t size, std::uint32_t) override {
    Record("xac write " + Hex(data, size));
    return true;
  }
  // Waits at most 2 ms of real time for a step, whatever `timeoutMs` is; an empty script then
  // gives TimedOut with no "xac read" logged and the fake clock unmoved.
  ReadResult Read(std::uint8_t* buffer, std::size_t capacity, std::size_t& got,
                  std::uint32_t timeoutMs) override {
    got = 0;
    fake::XacStep step;
    {
      std::unique_lock lock(Xac().mutex);
      if (Xac().steps.empty() && !Xac().queued.wait_for(lock, std::chrono::milliseconds(2),
                                                        [] { return !Xac().steps.empty(); }))
        return ReadResult::TimedOut;
      step = std::move(Xac().steps.front());
      Xac().steps.pop_front();
    }
    Record("xac read");
    ReadResult result = ReadResult::Data;
    switch (step.kind) {
      case fake::XacStep::Kind::Report:
        // Bytes beyond `capacity` are dropped: an 8-byte report read into a 4-byte buffer sets got
        // to 4.
        got = std::min(capacity, step.bytes.size());
        std::copy(step.bytes.begin(), step.bytes.begin() + static_cast<std::ptrdiff_t>(got),
                  buffer);
        break;
      case fake::XacStep::Kind::TimedOut:
        // Only a scripted time-out advances the fake clock, by the full timeout the caller passed.
        fake::Clock().SleepMs(timeoutMs);
        result = ReadResult::TimedOut;
        break;
      case fake::XacStep::Kind::Failed:
        result = ReadResult::Failed;
        break;
      case fake::XacStep::Kind::Gone:
        result = ReadResult::Gone;
        break;
    }
    // Runs with no lock held, so it can queue more steps or change presence.
    if (step.then) step.then();
    return result;
  }
};

class FakeXacUsb final : public XacUsb {
 public:
  std::u16string FindDevice() override {
    Record("xac find");
    std::lock_guard lock(Xac().mutex);
    return Xac().present ? kPath : u"";
  }
  std::unique_ptr<XacDevice> Open(const std::u16string& path) override {
    {
      std::lock_guard lock(Xac().mutex);
      // The count rises only when the open succeeds.
      if (!Xac().present || !Xac().openable || path != kPath) return nullptr;
      ++Xac().open;
    }
    Record("xac open " + WideToUtf8(path));
    return std::make_unique<FakeXacDevice>();
  }
  bool RunTakeover(const std::filesystem::path& programDir) override {
    {
      std::lock_guard lock(Xac().mutex);
      if (!Xac().takeover) return false;
      // Lets a test script a takeover after which FindDevice reports the device.
      if (Xac().takeoverMakesPresent) Xac().present = true;
    }
    Record("xac takeover " + programDir.string());
    return true;
  }
  bool RunRestore(const std::filesystem::path& programDir) override {
    {
      std::lock_guard lock(Xac().mutex);
      if (!Xac().restore) return false;
    }
    Record("xac restore " + programDir.string());
    return true;
  }
};

}  // namespace

std::unique_ptr<XacUsb> CreateXacUsb() {
  return std::make_unique<FakeXacUsb>();
}

namespace fake {

void SetXacPresent(bool present, bool openable) {
  std::lock_guard lock(Xac().mutex);
  Xac().present = present;
  Xac().openable = openable;
}

void QueueXacReads(std::vector<XacStep> steps) {
  {
    std::lock_guard lock(Xac().mutex);
    for (auto& s : steps) Xac().steps.push_back(std::move(s));
  }
  // Notified after the lock is released; a Read waiting out its 2 ms wakes at once.
  Xac().queued.notify_all();
}

void SetXacTools(bool takeover, bool restore, bool takeoverMakesPresent) {
  std::lock_guard lock(Xac().mutex);
  Xac().takeover = takeover;
  Xac().restore = restore;
  Xac().takeoverMakesPresent = takeoverMakesPresent;
}

int XacDevicesOpen() {
  std::lock_guard lock(Xac().mutex);
  return Xac().open;
}

// `open` is left as it is, so devices still alive keep being counted.
void ResetXac() {
  std::lock_guard lock(Xac().mutex);
  Xac().present = false;
  Xac().openable = true;
  Xac().takeover = Xac().restore = false;
  Xac().takeoverMakesPresent = true;
  Xac().steps.clear();
}

}  // namespace fake
}  // namespace velmor::platform
