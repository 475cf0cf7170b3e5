/*
 * Presents a virtual game pad to Linux through uinput. UinputBus opens the uinput node, Create
 * declares the keys and absolute axes and registers the device, and the bus hands the open
 * descriptor to a UinputPad, which owns it and destroys the device when it goes. Submit turns each
 * VpadReport into only the evdev events that differ from the last report the kernel accepted,
 * closed by one SYN_REPORT, with the d-pad bits sent as hat 0 and the Y sticks flipped. Every
 * system call goes through one shared UinputIo, so a test can replace them all at once.
 */
#include "engine/platform/linux/virtual_pad_uinput.h"

#include <fcntl.h>
#include <linux/input.h>
#include <linux/uinput.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "engine/platform/pad_mapping.h"

namespace velmor::platform {
namespace linux_backend {

namespace {

constexpr std::uint16_t kVendor = 0x045E, kProduct = 0x028E, kVersion = 0x0110;

// XINPUT_GAMEPAD_* d-pad bits: the pad reports them as hat 0, as the
// kernel's driver for the real pad does.
constexpr std::uint16_t kDpadUp = 0x0001, kDpadDown = 0x0002, kDpadLeft = 0x0004,
                        kDpadRight = 0x0008, kDpadBits = 0x000F;

// One absolute axis as Create declares it: its range plus evdev's fuzz (small changes the kernel
// filters out) and flat (dead zone around the centre).
struct Axis {
  std::uint16_t code;
  int minimum, maximum, fuzz, flat;
};
// Sticks span the full int16 range, triggers 0 to 255 and the hat -1 to 1; Submit passes values
// through unclamped, so reports must fit these ranges.
constexpr Axis kAxes[] = {
    {ABS_X, -32768, 32767, 16, 128},
    {ABS_Y, -32768, 32767, 16, 128},
    {ABS_RX, -32768, 32767, 16, 128},
    {ABS_RY, -32768, 32767, 16, 128},
    {ABS_Z, 0, 255, 0, 0},
    {ABS_RZ, 0, 255, 0, 0},
    {ABS_HAT0X, -1, 1, 0, 0},
    {ABS_HAT0Y, -1, 1, 0, 0},
};

// The buttons: every XInput bit of the evdev table but the d-pad, which is
// the hat here.
std::vector<PadKeyBit> Buttons() {
  std::vector<PadKeyBit> out;
  // An entry is dropped when its bit shares any bit with kDpadBits.
  for (const PadKeyBit& e : PadKeyBits())
    if ((e.bit & kDpadBits) == 0) out.push_back(e);
  return out;
}

// Opposite directions cancel: right and left held together give 0, right alone gives 1; in HatY
// down is +1 and up -1, following evdev's downward Y.
int HatX(std::uint16_t b) {
  return ((b & kDpadRight) ? 1 : 0) - ((b & kDpadLeft) ? 1 : 0);
}
int HatY(std::uint16_t b) {
  return ((b & kDpadDown) ? 1 : 0) - ((b & kDpadUp) ? 1 : 0);
}

// Evdev's Y axes grow downwards, XInput's upwards; the kernel's driver
// flips them bit for bit, and so does this.
int FlipY(std::int16_t v) {
  // Bitwise NOT maps the int16 range onto itself end for end: 0 becomes -1, 32767 becomes -32768
  // and -32768 becomes 32767, where negation would overflow on -32768.
  return static_cast<std::int16_t>(~v);
}

class UinputPad final : public VirtualPad {
 public:
  // Takes a descriptor whose device Create has already registered; the destructor destroys the
  // device and then closes the descriptor.
  UinputPad(std::shared_ptr<UinputIo> io, int fd) : io_(std::move(io)), fd_(fd) {}
  ~UinputPad() override {
    io_->Ioctl(fd_, UI_DEV_DESTROY, 0);
    io_->Close(fd_);
  }

  void Submit(const VpadReport& r) override {
    std::vector<input_event> events;
    auto add = [&](std::uint16_t type, std::uint16_t code, int value) {
      input_event e{};
      e.type = type;
      e.code = code;
      e.value = value;
      events.push_back(e);
    };
    // Only buttons whose state differs from sent_ become key events, 1 for pressed and 0 for
    // released.
    for (const PadKeyBit& b : Buttons()) {
      const bool now = (r.buttons & b.bit) != 0;
      if (now != ((sent_.buttons & b.bit) != 0)) add(EV_KEY, b.code, now ? 1 : 0);
    }
    auto abs = [&](std::uint16_t code, int now, int before) {
      if (now != before) add(EV_ABS, code, now);
    };
    // Hats, triggers and sticks are compared in the form they are sent, so the Y sticks compare
    // flipped values.
    abs(ABS_HAT0X, HatX(r.buttons), HatX(sent_.buttons));
    abs(ABS_HAT0Y, HatY(r.buttons), HatY(sent_.buttons));
    abs(ABS_Z, r.leftTrigger, sent_.leftTrigger);
    abs(ABS_RZ, r.rightTrigger, sent_.rightTrigger);
    abs(ABS_X, r.thumbLX, sent_.thumbLX);
    abs(ABS_Y, FlipY(r.thumbLY), FlipY(sent_.thumbLY));
    abs(ABS_RX, r.thumbRX, sent_.thumbRX);
    abs(ABS_RY, FlipY(r.thumbRY), FlipY(sent_.thumbRY));
    // The kernel keeps the state: a reader that opens the pad later asks
    // it, so an unchanged report has nothing to say.
    if (events.empty()) return;
    // The closing SYN_REPORT makes readers take every change of this report as one frame.
    add(EV_SYN, SYN_REPORT, 0);
    const std::size_t bytes = events.size() * sizeof(input_event);
    // sent_ moves on only when the whole batch was written; after a short or failed write the next
    // Submit diffs against the old state again and resends what the kernel may have missed.
    if (io_->Write(fd_, events.data(), bytes) == static_cast<long>(bytes)) sent_ = r;
  }

 private:
  std::shared_ptr<UinputIo> io_;
  int fd_;
  // What the kernel was last told; a fresh device starts at the all-zero
  // report (the flipped Y axes at -1).
  VpadReport sent_;
};

class UinputBus final : public VirtualPadBus {
 public:
  explicit UinputBus(std::shared_ptr<UinputIo> io) : io_(std::move(io)) {}

  Connection Connect() override {
    Connection c;
    const int fd = io_->Open(kUinputPath, O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return c;
    // The driver counts as present once the node opens, even if the device cannot be made; the
    // descriptor is then closed and no pad is returned.
    c.driverPresent = true;
    if (!Create(fd)) {
      io_->Close(fd);
      return c;
    }
    // From here the pad owns fd and shares io_ with the bus.
    c.pad = std::make_unique<UinputPad>(io_, fd);
    return c;
  }

  bool DriverPresent() override {
    // Opening makes no device; only UI_DEV_CREATE would.
    const int fd = io_->Open(kUinputPath, O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    io_->Close(fd);
    return true;
  }

  bool StartInstaller(const std::filesystem::path&) override {
    return false;  // uinput comes with the kernel
  }

 private:
  bool Create(int fd) {
    auto set = [&](unsigned long request, std::uintptr_t arg) {
      return io_->Ioctl(fd, request, arg) >= 0;
    };
    // ok short-circuits every later call, so the first failing ioctl ends the sequence and
    // UI_DEV_CREATE is never reached.
    bool ok = set(UI_SET_EVBIT, EV_KEY);
    for (const PadKeyBit& b : Buttons()) ok = ok && set(UI_SET_KEYBIT, b.code);
    ok = ok && set(UI_SET_EVBIT, EV_ABS);
    for (const Axis& a : kAxes) ok = ok && set(UI_SET_ABSBIT, a.code);
    // This physical path is what IsOwnVirtualPad later reads back to recognise the device.
    ok = ok && set(UI_SET_PHYS, reinterpret_cast<std::uintptr_t>(kVirtualPadPhys));
    for (const Axis& a : kAxes) {
      uinput_abs_setup abs{};
      abs.code = a.code;
      abs.absinfo.minimum = a.minimum;
      abs.absinfo.maximum = a.maximum;
      abs.absinfo.fuzz = a.fuzz;
      abs.absinfo.flat = a.flat;
      // The Y axes start at FlipY(0), which is -1, matching sent_'s all-zero report so the first
      // Submit diffs against what the kernel holds.
      if (a.code == ABS_Y || a.code == ABS_RY) abs.absinfo.value = FlipY(0);
      ok = ok && set(UI_ABS_SETUP, reinterpret_cast<std::uintptr_t>(&abs));
    }
    uinput_setup setup{};
    setup.id.bustype = BUS_USB;
    setup.id.vendor = kVendor;
    setup.id.product = kProduct;
    setup.id.version = kVersion;
    // setup is zeroed and at most size minus one bytes are copied, so the name stays terminated.
    std::strncpy(setup.name, kVirtualPadName, sizeof setup.name - 1);
    ok = ok && set(UI_DEV_SETUP, reinterpret_cast<std::uintptr_t>(&setup));
    return ok && set(UI_DEV_CREATE, 0);
  }

  std::shared_ptr<UinputIo> io_;
};

class SystemIo final : public UinputIo {
 public:
  int Open(const char* path, int flags) override { return ::open(path, flags); }
  int Ioctl(int fd, unsigned long request, std::uintptr_t arg) override {
    return ::ioctl(fd, request, arg);
  }
  long Write(int fd, const void* data, std::size_t bytes) override {
    return static_cast<long>(::write(fd, data, bytes));
  }
  void Close(int fd) override { ::close(fd); }
};

}  // namespace

std::shared_ptr<UinputIo> SystemUinputIo() {
  return std::make_shared<SystemIo>();
}

std::unique_ptr<VirtualPadBus> MakeUinputBus(std::shared_ptr<UinputIo> io) {
  return std::make_unique<UinputBus>(std::move(io));
}

bool IsOwnVirtualPadPhys(const char* phys) {
  return phys && std::strcmp(phys, kVirtualPadPhys) == 0;
}

bool IsOwnVirtualPad(int fd) {
  // 63 bytes are asked for in a zeroed 64-byte buffer, so the string is terminated even when a
  // longer path is cut short.
  char phys[64] = {};
  if (ioctl(fd, EVIOCGPHYS(sizeof phys - 1), phys) < 0) return false;
  return IsOwnVirtualPadPhys(phys);
}

}  // namespace linux_backend

std::unique_ptr<VirtualPadBus> CreateVirtualPadBus() {
  return linux_backend::MakeUinputBus(linux_backend::SystemUinputIo());
}

}  // namespace velmor::platform
