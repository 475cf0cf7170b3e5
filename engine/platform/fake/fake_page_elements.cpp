// Page-element scans of the fake backend: what a test set, handed out by
// scans that a test may hold until it lets them go (an application that
// does not answer).

#include <condition_variable>
#include <mutex>

#include "engine/platform/fake/fake_platform.h"
#include "engine/platform/page_elements.h"

namespace velmor::platform {

namespace {

struct ScanState {
  std::mutex mutex;
  std::condition_variable released;
  PageElementsScan scan;
  bool hold = false;
  int started = 0;
};

ScanState& Scans() {
  static ScanState state;
  return state;
}

}  // namespace

PageElementsScan ScanPageElements(bool) {
  ScanState& s = Scans();
  std::unique_lock lock(s.mutex);
  ++s.started;
  s.released.wait(lock, [&s] { return !s.hold; });
  return s.scan;
}

void fake::SetPageElements(PageElementsScan scan) {
  ScanState& s = Scans();
  std::lock_guard lock(s.mutex);
  s.scan = std::move(scan);
}

void fake::HoldPageElementScans(bool hold) {
  ScanState& s = Scans();
  {
    std::lock_guard lock(s.mutex);
    s.hold = hold;
  }
  s.released.notify_all();
}

int fake::PageElementScansStarted() {
  ScanState& s = Scans();
  std::lock_guard lock(s.mutex);
  return s.started;
}

void fake::ResetPageElements() {
  HoldPageElementScans(false);
  ScanState& s = Scans();
  std::lock_guard lock(s.mutex);
  s.scan = {};
  s.started = 0;
}

}  // namespace velmor::platform
