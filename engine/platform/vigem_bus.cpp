/*
 * Builds the driver's request buffers, writing every multi-byte field least significant byte
 * first, and drives them through a Device. Bus takes as its client the first interface path that
 * opens and passes the version check. It then plugs in a target under the first serial, counting
 * up from 1, whose plug-in succeeds, and hands that handle to a Pad. The Pad submits reports under
 * that serial and unplugs it when destroyed.
 */
#include "engine/platform/vigem_bus.h"

namespace velmor::platform::vigem {

namespace {

// For example, 0x1234 appends 0x34 and then 0x12.
void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}

class Pad final : public VirtualPad {
 public:
  Pad(std::unique_ptr<Device> client, std::uint32_t serial)
      : client_(std::move(client)), serial_(serial) {}
  // Unplugs over the same handle that plugged the target in; the result is ignored.
  ~Pad() override { client_->Request(kUnplug, UnplugRequest(serial_)); }
  void Submit(const VpadReport& report) override {
    // Any failure counts as sent; a denied one is the driver refusing a
    // target that is not (or no longer) ours, and the next report is the
    // same answer anyway. Nobody acts on either.
    client_->Request(kSubmitReport, SubmitRequest(serial_, report));
  }

 private:
  std::unique_ptr<Device> client_;
  std::uint32_t serial_;
};

class Bus final : public VirtualPadBus {
 public:
  explicit Bus(std::unique_ptr<System> system) : system_(std::move(system)) {}

  Connection Connect() override {
    Connection c;
    std::unique_ptr<Device> client = OpenClient();
    // No interface answered, so driverPresent stays false and pad stays null.
    if (!client) return c;
    c.driverPresent = true;
    // A refused plug-in moves on to the next serial on the same client; if all 65535 fail, the
    // driver is reported but pad is null.
    for (std::uint32_t serial = 1; serial <= kHighestSerial; ++serial) {
      if (client->Request(kPlugIn, PlugInRequest(serial)) == Result::kOk) {
        // The client is moved into the Pad, so the loop must stop here.
        c.pad = std::make_unique<Pad>(std::move(client), serial);
        break;
      }
    }
    return c;
  }

  bool DriverPresent() override { return OpenClient() != nullptr; }

  bool StartInstaller(const std::filesystem::path& programDir) override {
    return system_->StartInstaller(programDir);
  }

 private:
  std::unique_ptr<Device> OpenClient() {
    for (const std::u16string& path : system_->InterfacePaths()) {
      std::unique_ptr<Device> d = system_->Open(path);
      if (d && d->Request(kVersionCheck, VersionCheckRequest()) == Result::kOk) return d;
    }
    return nullptr;
  }

  std::unique_ptr<System> system_;
};

}  // namespace

// 2 bytes of buttons, 2 trigger bytes and 4 axes of 2 bytes make 12; each signed axis keeps its
// two's-complement bits, so -1 packs as FF FF.
std::array<std::uint8_t, 12> PackReport(const VpadReport& r) {
  std::vector<std::uint8_t> v;
  PutU16(v, r.buttons);
  v.push_back(r.leftTrigger);
  v.push_back(r.rightTrigger);
  for (std::int16_t axis : {r.thumbLX, r.thumbLY, r.thumbRX, r.thumbRY})
    PutU16(v, static_cast<std::uint16_t>(axis));
  std::array<std::uint8_t, 12> out{};
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = v[i];
  return out;
}

std::vector<std::uint8_t> VersionCheckRequest() {
  std::vector<std::uint8_t> v;
  // The leading size is 8: two 4-byte fields.
  PutU32(v, 8);
  PutU32(v, 1);
  return v;
}

std::vector<std::uint8_t> PlugInRequest(std::uint32_t serial) {
  std::vector<std::uint8_t> v;
  // 16 is 4 + 4 + 4 + 2 + 2, the bytes this request holds.
  PutU32(v, 16);
  PutU32(v, serial);
  PutU32(v, 0);  // wired Xbox 360
  PutU16(v, kVendorId);
  PutU16(v, kProductId);
  return v;
}

std::vector<std::uint8_t> UnplugRequest(std::uint32_t serial) {
  std::vector<std::uint8_t> v;
  PutU32(v, 8);
  PutU32(v, serial);
  return v;
}

std::vector<std::uint8_t> SubmitRequest(std::uint32_t serial, const VpadReport& report) {
  std::vector<std::uint8_t> v;
  // 20 is 4 for the size, 4 for the serial and 12 for the packed report.
  PutU32(v, 20);
  PutU32(v, serial);
  const auto packed = PackReport(report);
  v.insert(v.end(), packed.begin(), packed.end());
  return v;
}

std::unique_ptr<VirtualPadBus> MakeBus(std::unique_ptr<System> system) {
  return std::make_unique<Bus>(std::move(system));
}

}  // namespace velmor::platform::vigem
