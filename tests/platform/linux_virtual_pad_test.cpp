// The virtual pad on Linux: the uinput conversation against a stand-in for
// the kernel (every ioctl and every event written), the pad readers leaving
// the engine's own pad out, and the real /dev/uinput where this machine
// lets the tests write to it.

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <linux/input.h>
#include <linux/uinput.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/core/text.h"
#include "engine/platform/device_hiding.h"
#include "engine/platform/linux/pad_devices_evdev.h"
#include "engine/platform/linux/virtual_pad_uinput.h"

namespace velmor {
namespace {

namespace lb = platform::linux_backend;
using Lines = std::vector<std::string>;

// Records what the pad asks of the kernel; consecutive ioctls of one kind
// share a line.
class FakeUinput final : public lb::UinputIo {
 public:
  Lines log;
  bool openFails = false;
  unsigned long failing = 0;  // this request fails
  std::string phys;

  int Open(const char* path, int flags) override {
    log.push_back(std::string("open ") + path + ((flags & O_ACCMODE) == O_WRONLY ? " w" : " ?"));
    return openFails ? -1 : 7;
  }
  int Ioctl(int fd, unsigned long request, std::uintptr_t arg) override {
    EXPECT_EQ(fd, 7);
    std::string name, value;
    if (request == UI_SET_EVBIT) {
      name = "evbit";
      value = std::to_string(arg);
    } else if (request == UI_SET_KEYBIT) {
      name = "keybit";
      value = std::to_string(arg);
    } else if (request == UI_SET_ABSBIT) {
      name = "absbit";
      value = std::to_string(arg);
    } else if (request == UI_SET_PHYS) {
      name = "phys";
      value = phys = reinterpret_cast<const char*>(arg);
    } else if (request == UI_ABS_SETUP) {
      const auto* a = reinterpret_cast<const uinput_abs_setup*>(arg);
      name = "abs";
      value = std::to_string(a->code) + ":" + std::to_string(a->absinfo.minimum) + ".." +
              std::to_string(a->absinfo.maximum) + "@" + std::to_string(a->absinfo.value);
    } else if (request == UI_DEV_SETUP) {
      const auto* d = reinterpret_cast<const uinput_setup*>(arg);
      char id[64];
      std::snprintf(id, sizeof id, "bus=%d %04x:%04x v=%04x ", d->id.bustype, d->id.vendor,
                    d->id.product, d->id.version);
      name = "setup";
      value = id + std::string(d->name);
    } else if (request == UI_DEV_CREATE) {
      name = "create";
    } else if (request == UI_DEV_DESTROY) {
      name = "destroy";
    } else {
      name = "ioctl?";
    }
    if (!log.empty() && log.back().rfind(name + " ", 0) == 0 && !value.empty() &&
        (name == "keybit" || name == "absbit" || name == "abs"))
      log.back() += " " + value;
    else
      log.push_back(value.empty() ? name : name + " " + value);
    return request == failing ? -1 : 0;
  }
  long Write(int fd, const void* data, std::size_t bytes) override {
    EXPECT_EQ(fd, 7);
    EXPECT_EQ(bytes % sizeof(input_event), 0u);
    const auto* e = static_cast<const input_event*>(data);
    std::string line = "write";
    for (std::size_t i = 0; i < bytes / sizeof(input_event); ++i)
      line += " " + std::to_string(e[i].type) + ":" + std::to_string(e[i].code) + "=" +
              std::to_string(e[i].value);
    log.push_back(line);
    return static_cast<long>(bytes);
  }
  void Close(int fd) override {
    EXPECT_EQ(fd, 7);
    log.push_back("close");
  }
};

TEST(UinputPad, PlugInReportsAndUnplugAsTheKernelSeesThem) {
  auto io = std::make_shared<FakeUinput>();
  auto bus = lb::MakeUinputBus(io);
  auto c = bus->Connect();
  ASSERT_TRUE(c.driverPresent);
  ASSERT_TRUE(c.pad);
  EXPECT_EQ(io->log,
            (Lines{
                "open /dev/uinput w",
                "evbit 1",
                // A B X Y (X is the west button, Y the north one), LB RB,
                // back start, the stick presses, the guide button.
                "keybit 304 305 308 307 310 311 314 315 317 318 316",
                "evbit 3",
                "absbit 0 1 3 4 2 5 16 17",
                "phys velmor/virtual-pad",
                "abs 0:-32768..32767@0 1:-32768..32767@-1 3:-32768..32767@0 4:-32768..32767@-1 "
                "2:0..255@0 5:0..255@0 16:-1..1@0 17:-1..1@0",
                "setup bus=3 045e:028e v=0110 Microsoft X-Box 360 pad",
                "create",
            }));
  io->log.clear();

  // Each report writes what changed since the last, then a report marker.
  struct Step {
    platform::VpadReport report;
    const char* written;  // "" when nothing is
  };
  const Step steps[] = {
      {{}, ""},                           // the state a new pad has
      {{0x1000}, "write 1:304=1 0:0=0"},  // A
      {{0x1000}, ""},                     // a resend changes nothing
      {{0x1000 | 0x4000 | 0x0200}, "write 1:308=1 1:311=1 0:0=0"},
      {{0x0001 | 0x0008}, "write 1:304=0 1:308=0 1:311=0 3:16=1 3:17=-1 0:0=0"},  // up-right
      {{0x0002, 255}, "write 3:16=0 3:17=1 3:2=255 0:0=0"},
      {{0, 0, 255}, "write 3:17=0 3:2=0 3:5=255 0:0=0"},
      // Y axes flipped: up is negative on evdev.
      {{0, 0, 0, 869, 32767, -32768, -1}, "write 3:5=0 3:0=869 3:1=-32768 3:3=-32768 3:4=0 0:0=0"},
  };
  for (const Step& s : steps) {
    io->log.clear();
    c.pad->Submit(s.report);
    EXPECT_EQ(io->log, (*s.written ? Lines{s.written} : Lines{})) << s.written;
  }
  io->log.clear();
  c.pad.reset();
  EXPECT_EQ(io->log, (Lines{"destroy", "close"}));
  // What the pad calls itself is what the readers leave out, and nothing
  // else is.
  EXPECT_TRUE(lb::IsOwnVirtualPadPhys(io->phys.c_str()));
  EXPECT_FALSE(lb::IsOwnVirtualPadPhys("usb-0000:00:14.0-2/input0"));
  EXPECT_FALSE(lb::IsOwnVirtualPadPhys(""));
}

TEST(UinputPad, ProbingCreatesNothingAndFailuresLeaveNoDevice) {
  auto io = std::make_shared<FakeUinput>();
  auto bus = lb::MakeUinputBus(io);
  EXPECT_TRUE(bus->DriverPresent());
  EXPECT_EQ(io->log, (Lines{"open /dev/uinput w", "close"}));
  EXPECT_FALSE(bus->StartInstaller("/opt/velmor"));

  io->log.clear();
  io->openFails = true;
  EXPECT_FALSE(bus->DriverPresent());
  auto c = bus->Connect();
  EXPECT_FALSE(c.driverPresent);
  EXPECT_FALSE(c.pad);
  EXPECT_EQ(io->log, (Lines{"open /dev/uinput w", "open /dev/uinput w"}));

  // A kernel without the setup request: the descriptor goes, no pad.
  io->log.clear();
  io->openFails = false;
  io->failing = UI_DEV_SETUP;
  c = bus->Connect();
  EXPECT_TRUE(c.driverPresent);
  EXPECT_FALSE(c.pad);
  EXPECT_EQ(io->log.back(), "close");
  EXPECT_EQ(std::count(io->log.begin(), io->log.end(), "create"), 0);
}

// The event device the kernel made for a uinput device, found by its
// physical path.
std::string FindNodeByPhys(const char* phys) {
  std::string found;
  if (DIR* dir = opendir("/dev/input")) {
    while (dirent* e = readdir(dir)) {
      if (std::strncmp(e->d_name, "event", 5) != 0) continue;
      std::string path = std::string("/dev/input/") + e->d_name;
      int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
      if (fd < 0) continue;
      char got[64] = {};
      if (ioctl(fd, EVIOCGPHYS(sizeof got - 1), got) >= 0 && std::strcmp(got, phys) == 0)
        found = path;
      ::close(fd);
    }
    closedir(dir);
  }
  return found;
}

std::string WaitForNode(const char* phys) {
  std::string node;
  for (int i = 0; i < 100 && node.empty(); ++i) {
    node = FindNodeByPhys(phys);
    if (node.empty()) usleep(20000);
  }
  return node;
}

// Skips the test where uinput cannot be written, saying why.
#define VELMOR_NEED_UINPUT()                                                                      \
  do {                                                                                            \
    const int probe = ::open(lb::kUinputPath, O_WRONLY | O_NONBLOCK);                             \
    if (probe < 0)                                                                                \
      GTEST_SKIP() << "skipped: " << lb::kUinputPath << " cannot be opened for writing here ("    \
                   << std::strerror(errno) << "), so no uinput device can be made for this test"; \
    ::close(probe);                                                                               \
  } while (0)

// A plain game pad made through uinput, standing in for a real one.
class StandInPad {
 public:
  static constexpr const char* kPhys = "velmor-test/stand-in-pad";
  StandInPad() {
    fd_ = ::open(lb::kUinputPath, O_WRONLY | O_NONBLOCK);
    if (fd_ < 0) return;
    ioctl(fd_, UI_SET_EVBIT, EV_KEY);
    ioctl(fd_, UI_SET_KEYBIT, BTN_SOUTH);
    ioctl(fd_, UI_SET_KEYBIT, BTN_EAST);
    ioctl(fd_, UI_SET_PHYS, kPhys);
    uinput_setup setup{};
    setup.id.bustype = BUS_USB;
    setup.id.vendor = 0x1234;
    setup.id.product = 0x5678;
    std::strncpy(setup.name, "Velmor Stand-in Pad", sizeof setup.name - 1);
    if (ioctl(fd_, UI_DEV_SETUP, &setup) < 0 || ioctl(fd_, UI_DEV_CREATE) < 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~StandInPad() {
    if (fd_ < 0) return;
    ioctl(fd_, UI_DEV_DESTROY);
    ::close(fd_);
  }
  explicit operator bool() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// Whether another program could take the device for itself now.
bool OthersCanGrab(const std::string& node) {
  int fd = ::open(node.c_str(), O_RDONLY | O_NONBLOCK);
  if (fd < 0) return false;
  const bool ok = ioctl(fd, EVIOCGRAB, 1) == 0;
  if (ok) ioctl(fd, EVIOCGRAB, 0);
  ::close(fd);
  return ok;
}

TEST(UinputPad, RealDeviceIsAnXbox360PadTheReadersLeaveOut) {
  VELMOR_NEED_UINPUT();
  auto bus = platform::CreateVirtualPadBus();
  auto c = bus->Connect();
  ASSERT_TRUE(c.pad);
  const std::string node = WaitForNode(lb::kVirtualPadPhys);
  ASSERT_FALSE(node.empty()) << "no event device appeared for the pad";
  int fd = ::open(node.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(fd, 0);
  input_id id{};
  ASSERT_EQ(ioctl(fd, EVIOCGID, &id), 0);
  EXPECT_EQ(id.vendor, 0x045E);
  EXPECT_EQ(id.product, 0x028E);

  platform::VpadReport r;
  r.buttons = 0x1000;
  c.pad->Submit(r);
  pollfd p{fd, POLLIN, 0};
  ASSERT_EQ(poll(&p, 1, 2000), 1);
  input_event e[8];
  const ssize_t n = ::read(fd, e, sizeof e);
  ASSERT_GE(n, static_cast<ssize_t>(2 * sizeof(input_event)));
  EXPECT_EQ(e[0].type, EV_KEY);
  EXPECT_EQ(e[0].code, BTN_SOUTH);
  EXPECT_EQ(e[0].value, 1);
  ::close(fd);

  // Never a source: not in the device list, so no rule can read it.
  for (const auto& d : lb::ListPadDevices())
    EXPECT_EQ(d.name.find(u"vid_045e&pid_028e#microsoft x-box 360 pad"), std::u16string::npos)
        << WideToUtf8(d.name);
  c.pad.reset();
}

TEST(UinputPad, AHiddenPadIsTheEnginesAloneUntilShownOrTheReadingStops) {
  VELMOR_NEED_UINPUT();
  StandInPad pad;
  ASSERT_TRUE(pad);
  const std::string node = WaitForNode(StandInPad::kPhys);
  ASSERT_FALSE(node.empty());
  EXPECT_FALSE(platform::HideDevice(u"usb#vid_1234&pid_5678#velmor stand-in pad", true))
      << "nothing is read yet";
  lb::SetPadDeviceEvents(true);
  std::u16string text;
  for (const auto& d : lb::ListPadDevices())
    if (d.name.find(u"vid_1234&pid_5678") != std::u16string::npos) text = d.name;
  ASSERT_EQ(text, u"usb#vid_1234&pid_5678#velmor stand-in pad");

  EXPECT_TRUE(OthersCanGrab(node));
  EXPECT_TRUE(platform::HideDevice(text, true));
  EXPECT_FALSE(OthersCanGrab(node));
  EXPECT_TRUE(platform::HideDevice(text, false));
  EXPECT_TRUE(OthersCanGrab(node));
  // Keyboards and mice are read through X11: nothing to grab.
  EXPECT_FALSE(platform::HideDevice(u"virtual core keyboard", true));

  EXPECT_TRUE(platform::HideDevice(text, true));
  lb::SetPadDeviceEvents(false);
  EXPECT_TRUE(OthersCanGrab(node));
}

}  // namespace
}  // namespace velmor
