// The bus driver conversation over a recording stand-in for its device
// handles: which interfaces are opened, every request with its bytes, and
// when handles close. Portable, so the Windows build runs it under Wine
// against the same code its backend uses.

#include "engine/platform/vigem_bus.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/text.h"

namespace velmor {
namespace {

namespace vigem = platform::vigem;
using Lines = std::vector<std::string>;

// Each byte becomes two upper-case hex digits, so {0x08, 0x00} gives "0800" and an empty input
// gives "". The buffer holds two digits and the terminator.
std::string Hex(const std::vector<std::uint8_t>& bytes) {
  std::string out;
  char b[4];
  for (std::uint8_t v : bytes) {
    std::snprintf(b, sizeof b, "%02X", v);
    out += b;
  }
  return out;
}

// Interfaces by path: whether they open, and which requests (by the first
// eight input bytes' hex, or by code alone) fail.
struct Script {
  std::vector<std::u16string> paths;
  std::set<std::u16string> unopenable;
  // A failing entry is either the six-digit code alone or the code, a colon and the hex of the
  // first eight input bytes, matching how Request builds its keys.
  std::set<std::string> failing;  // "2AA00C" or "2AA004:1000000001000000"
  bool refuseEveryPlugIn = false;
  // Holds the serial of the most recent plug-in request, refused or not.
  std::uint32_t lastPlugSerial = 0;
  Lines log;
};

class RecordingDevice final : public vigem::Device {
 public:
  RecordingDevice(Script& s, std::string name) : s_(s), name_(std::move(name)) {}
  // Logging on destruction lets the tests check when the bus drops each handle.
  ~RecordingDevice() override { s_.log.push_back(name_ + " close"); }
  vigem::Result Request(std::uint32_t code, const std::vector<std::uint8_t>& input) override {
    char c[12];
    std::snprintf(c, sizeof c, "%06X", code);
    const std::string hex = Hex(input);
    // The serial is read little-endian from input bytes 4 to 7: "1000000002000000..." has bytes 4
    // to 7 as 02 00 00 00, giving 2.
    if (code == vigem::kPlugIn)
      s_.lastPlugSerial =
          input[4] | input[5] << 8 | input[6] << 16 | static_cast<std::uint32_t>(input[7]) << 24;
    // Refused plug-ins are left out of the log, so a run that tries every serial still leaves a
    // short log.
    if (code != vigem::kPlugIn || !s_.refuseEveryPlugIn)
      s_.log.push_back(name_ + " " + c + " " + hex);
    // Inputs shorter than eight bytes are matched on their whole hex, because substr stops at the
    // end.
    const bool fails = s_.failing.count(c) ||
                       s_.failing.count(std::string(c) + ":" + hex.substr(0, 16)) ||
                       (code == vigem::kPlugIn && s_.refuseEveryPlugIn);
    return fails ? vigem::Result::kFailed : vigem::Result::kOk;
  }

 private:
  Script& s_;
  std::string name_;
};

class RecordingSystem final : public vigem::System {
 public:
  explicit RecordingSystem(Script& s) : s_(s) {}
  std::vector<std::u16string> InterfacePaths() override { return s_.paths; }
  std::unique_ptr<vigem::Device> Open(const std::u16string& path) override {
    const std::string name = WideToUtf8(path);
    s_.log.push_back("open " + name + (s_.unopenable.count(path) ? " refused" : ""));
    if (s_.unopenable.count(path)) return nullptr;
    return std::make_unique<RecordingDevice>(s_, name);
  }
  bool StartInstaller(const std::filesystem::path&) override { return false; }

 private:
  Script& s_;
};

TEST(VigemBus, FirstInterfaceThatPassesTheVersionCheckPlugsInTheFirstFreeSerial) {
  Script s;
  s.paths = {u"A", u"B", u"C"};
  s.unopenable = {u"A"};
  s.failing = {"2AA004:1000000001000000"};  // serial 1 is taken
  {
    auto bus = vigem::MakeBus(std::make_unique<RecordingSystem>(s));
    auto c = bus->Connect();
    ASSERT_TRUE(c.driverPresent);
    ASSERT_TRUE(c.pad);
    platform::VpadReport r;
    r.buttons = 0x1000;
    r.leftTrigger = 255;
    r.thumbLX = -7953;
    c.pad->Submit(r);
  }
  EXPECT_EQ(s.log, (Lines{
                       "open A refused",
                       "open B",
                       "B 2AA00C 0800000001000000",
                       "B 2AA004 1000000001000000000000005E048E02",
                       "B 2AA004 1000000002000000000000005E048E02",
                       "B 2AA808 1400000002000000"
                       "0010FF00EFE0000000000000",
                       "B 2AA008 0800000002000000",
                       "B close",
                   }));
}

TEST(VigemBus, AnInterfaceThatFailsTheVersionCheckIsClosedAndTheNextTried) {
  Script s;
  s.paths = {u"A", u"B"};
  s.failing = {"2AA00C"};
  auto bus = vigem::MakeBus(std::make_unique<RecordingSystem>(s));
  EXPECT_FALSE(bus->DriverPresent());
  auto c = bus->Connect();
  EXPECT_FALSE(c.driverPresent);
  EXPECT_FALSE(c.pad);
  // DriverPresent and Connect each walk every interface, so this sequence appears twice.
  const Lines once = {"open A", "A 2AA00C 0800000001000000", "A close",
                      "open B", "B 2AA00C 0800000001000000", "B close"};
  Lines twice = once;
  twice.insert(twice.end(), once.begin(), once.end());
  EXPECT_EQ(s.log, twice);
}

TEST(VigemBus, ProbingPlugsNothingIn) {
  Script s;
  s.paths = {u"A"};
  auto bus = vigem::MakeBus(std::make_unique<RecordingSystem>(s));
  EXPECT_TRUE(bus->DriverPresent());
  EXPECT_EQ(s.log, (Lines{"open A", "A 2AA00C 0800000001000000", "A close"}));
}

TEST(VigemBus, NoSerialAcceptedMeansNoPadAndTheClientClosed) {
  Script s;
  s.paths = {u"A"};
  s.refuseEveryPlugIn = true;
  auto bus = vigem::MakeBus(std::make_unique<RecordingSystem>(s));
  auto c = bus->Connect();
  EXPECT_TRUE(c.driverPresent);
  EXPECT_FALSE(c.pad);
  EXPECT_EQ(s.log, (Lines{"open A", "A 2AA00C 0800000001000000", "A close"}));
  // The bus kept trying serials and stopped after 65535, the last one refused.
  EXPECT_EQ(s.lastPlugSerial, 65535u);
}

}  // namespace
}  // namespace velmor
