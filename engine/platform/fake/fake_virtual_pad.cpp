// The fake backend's virtual pad and device hiding: what the driver would
// be given is recorded in the event log with its virtual time.

#include <cstdio>
#include <memory>

#include "engine/core/text.h"
#include "engine/platform/device_hiding.h"
#include "engine/platform/fake/fake_platform.h"
#include "engine/platform/fake/fake_state.h"
#include "engine/platform/virtual_pad.h"

namespace velmor::platform {
namespace {

// Takes the shared lock for one line, so it must not be called while that lock is held.
void Record(const std::string& text) {
  auto& s = fake::GetState();
  std::lock_guard lock(s.mutex);
  fake::RecordLocked(s, text);
}

std::string ReportLine(const VpadReport& r) {
  char buf[120];
  // Buttons are printed as four hex digits and everything else in decimal. For example, buttons
  // 0x1000 and left trigger 255 give "vpad report b=1000 lt=255 rt=0 ...". A longer line would be
  // cut at the buffer's size.
  std::snprintf(buf, sizeof buf, "vpad report b=%04X lt=%d rt=%d lx=%d ly=%d rx=%d ry=%d",
                r.buttons, r.leftTrigger, r.rightTrigger, r.thumbLX, r.thumbLY, r.thumbRX,
                r.thumbRY);
  return buf;
}

class FakePad final : public VirtualPad {
 public:
  // Unplugging happens on destruction: each FakePad lowers the count once, matching the increment
  // in Connect. VirtualPadsPlugged therefore counts live pads.
  ~FakePad() override {
    auto& s = fake::GetState();
    std::lock_guard lock(s.mutex);
    --s.vpadPlugged;
    fake::RecordLocked(s, "vpad unplug");
  }
  void Submit(const VpadReport& report) override { Record(ReportLine(report)); }
};

class FakeBus final : public VirtualPadBus {
 public:
  Connection Connect() override {
    auto& s = fake::GetState();
    std::lock_guard lock(s.mutex);
    Connection c;
    // driverPresent is filled in even when plugging fails, so a caller can tell a missing driver
    // from a failed plug. Neither case records anything or gives a pad.
    c.driverPresent = s.vpadDriver;
    if (!s.vpadDriver || s.vpadPlugFails) return c;
    ++s.vpadPlugged;
    fake::RecordLocked(s, "vpad plug");
    c.pad = std::make_unique<FakePad>();
    return c;
  }
  bool DriverPresent() override {
    auto& s = fake::GetState();
    std::lock_guard lock(s.mutex);
    // Every query is recorded, including those that find no driver.
    fake::RecordLocked(s, "vpad probe");
    return s.vpadDriver;
  }
  bool StartInstaller(const std::filesystem::path&) override {
    auto& s = fake::GetState();
    std::lock_guard lock(s.mutex);
    // Without the installer the call fails and records nothing.
    if (!s.vpadInstaller) return false;
    fake::RecordLocked(s, "vpad installer");
    return true;
  }
};

}  // namespace

std::unique_ptr<VirtualPadBus> CreateVirtualPadBus() {
  return std::make_unique<FakeBus>();
}

bool DeviceHidingAvailable() {
  auto& s = fake::GetState();
  std::lock_guard lock(s.mutex);
  return s.hidingAvailable;
}

bool StartDeviceHidingInstaller(const std::filesystem::path&) {
  auto& s = fake::GetState();
  std::lock_guard lock(s.mutex);
  if (!s.hidingInstaller) return false;
  fake::RecordLocked(s, "hiding installer");
  return true;
}

bool HideDevice(const std::u16string& devicePath, bool hide) {
  auto& s = fake::GetState();
  std::lock_guard lock(s.mutex);
  // While hiding is unavailable, both hiding and unhiding fail without a log line.
  if (!s.hidingAvailable) return false;
  fake::RecordLocked(s, std::string(hide ? "hide " : "unhide ") + WideToUtf8(devicePath));
  return true;
}

void fake::SetVirtualPadDriver(bool present, bool plugFails) {
  auto& s = GetState();
  std::lock_guard lock(s.mutex);
  s.vpadDriver = present;
  s.vpadPlugFails = plugFails;
}

void fake::SetVirtualPadInstaller(bool present) {
  auto& s = GetState();
  std::lock_guard lock(s.mutex);
  s.vpadInstaller = present;
}

int fake::VirtualPadsPlugged() {
  auto& s = GetState();
  std::lock_guard lock(s.mutex);
  return s.vpadPlugged;
}

void fake::SetDeviceHiding(bool available, bool installer) {
  auto& s = GetState();
  std::lock_guard lock(s.mutex);
  s.hidingAvailable = available;
  s.hidingInstaller = installer;
}

}  // namespace velmor::platform
