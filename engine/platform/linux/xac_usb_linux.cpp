/*
 * Finds, opens and hands over the USB controller whose ids are kXacVendorId and kXacProductId,
 * reading and writing its game-pad interface through libusb. LibusbXac starts one libusb context
 * on first use and names each controller by bus and address; FindDevice and Open match on that
 * name. Whether the kernel's driver may be detached is decided by a marker file in the program
 * directory: RunTakeover writes it and detaches drivers, RunRestore removes it and reattaches
 * them, and Open detaches only while it exists. An opened controller becomes a LibusbDevice that
 * holds the claimed interface and a share of the context.
 */
#include "engine/platform/linux/xac_usb_linux.h"

#include <errno.h>
#include <libusb.h>
#include <stdlib.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/platform/file_sync.h"
#include "engine/platform/program_dir.h"

namespace velmor::platform {

namespace linux_backend {

namespace {

constexpr unsigned char kReadEndpoint = 0x82;
constexpr unsigned char kWriteEndpoint = 0x02;
// The controller's game-pad interface, the one the kernel's driver binds.
constexpr int kInterface = 0;

// Content of the takeover marker; only the file's presence is ever checked, never its text.
constexpr std::string_view kMarkerText =
    "The Xbox Adaptive Controller is taken over: Velmor detaches the system's driver from it.\n"
    "Restoring it in Velmor removes this file.\n";

// Owns one libusb context; Start returns null when libusb_init fails, and the destructor calls
// libusb_exit, so every list and handle from it must be gone first.
class Context {
 public:
  static std::shared_ptr<Context> Start() {
    libusb_context* ctx = nullptr;
    if (libusb_init(&ctx) != 0) return nullptr;
    return std::shared_ptr<Context>(new Context(ctx));
  }
  ~Context() { libusb_exit(ctx_); }
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;
  libusb_context* get() const { return ctx_; }

 private:
  explicit Context(libusb_context* ctx) : ctx_(ctx) {}
  libusb_context* ctx_;
};

// A scoped device list: a failed libusb_get_device_list (negative count) leaves an empty range,
// and the destructor frees the list and drops the devices' references.
class DeviceList {
 public:
  explicit DeviceList(libusb_context* ctx) {
    const ssize_t n = libusb_get_device_list(ctx, &list_);
    size_ = n > 0 ? static_cast<std::size_t>(n) : 0;
  }
  ~DeviceList() {
    if (list_) libusb_free_device_list(list_, 1);
  }
  DeviceList(const DeviceList&) = delete;
  DeviceList& operator=(const DeviceList&) = delete;
  libusb_device** begin() const { return list_; }
  libusb_device** end() const { return list_ + size_; }

 private:
  libusb_device** list_ = nullptr;
  std::size_t size_ = 0;
};

struct HandleCloser {
  void operator()(libusb_device_handle* h) const { libusb_close(h); }
};
using UniqueUsbHandle = std::unique_ptr<libusb_device_handle, HandleCloser>;

bool IsController(libusb_device* dev) {
  libusb_device_descriptor desc{};
  return libusb_get_device_descriptor(dev, &desc) == 0 && desc.idVendor == kXacVendorId &&
         desc.idProduct == kXacProductId;
}

// Null when this user may not open it.
UniqueUsbHandle OpenHandle(libusb_device* dev) {
  libusb_device_handle* h = nullptr;
  if (libusb_open(dev, &h) != 0) return nullptr;
  return UniqueUsbHandle(h);
}

// Names a device by zero-padded bus number and address: bus 1, address 5 gives usb:001:005, the
// text Open later matches against.
std::u16string PathOf(libusb_device* dev) {
  char text[32];
  std::snprintf(text, sizeof text, "usb:%03u:%03u", libusb_get_bus_number(dev),
                libusb_get_device_address(dev));
  return std::u16string(text, text + std::char_traits<char>::length(text));
}

bool MarkerPresent(const std::filesystem::path& dir) {
  std::error_code ec;
  return std::filesystem::exists(dir / kXacTakeoverMarker, ec);
}

// Written whole or not at all: a unique file beside it, flushed, renamed.
bool WriteMarker(const std::filesystem::path& dir) {
  // The temporary file is hidden and ends in the six X's that mkstemp replaces with a unique
  // suffix.
  std::string tmp = (dir / (std::string(".") + kXacTakeoverMarker + ".XXXXXX")).string();
  const int fd = mkstemp(tmp.data());
  if (fd < 0) return false;
  std::string_view rest = kMarkerText;
  bool ok = true;
  while (ok && !rest.empty()) {
    const ssize_t n = write(fd, rest.data(), rest.size());
    // An interrupted write is retried; a write of zero bytes counts as failure, so the loop cannot
    // spin.
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) rest.remove_prefix(static_cast<std::size_t>(n));
  }
  // fsync runs before the rename so the final name never points at unwritten content; close is
  // called even when an earlier step failed.
  ok = ok && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  std::error_code ec;
  if (ok) std::filesystem::rename(tmp, dir / kXacTakeoverMarker, ec);
  // On any failure the temporary file is removed and an existing marker is left as it was.
  if (!ok || ec) {
    std::filesystem::remove(tmp, ec);
    return false;
  }
  FlushDirectory(dir);
  return true;
}

class LibusbDevice final : public XacDevice {
 public:
  LibusbDevice(std::shared_ptr<Context> ctx, UniqueUsbHandle handle)
      : ctx_(std::move(ctx)), handle_(std::move(handle)) {}
  // The interface is released here, before the members go: handle_ closes next and ctx_, declared
  // first, is destroyed last.
  ~LibusbDevice() override { libusb_release_interface(handle_.get(), kInterface); }
  LibusbDevice(const LibusbDevice&) = delete;
  LibusbDevice& operator=(const LibusbDevice&) = delete;

  // Every transfer carries its own time-out here; what is left of the
  // policy is clearing a stalled pipe.
  void SetReadPolicy(std::uint32_t) override { clearStalls_ = true; }

  bool Write(const std::uint8_t* data, std::size_t size, std::uint32_t timeoutMs) override {
    // libusb takes the length as an int, so a larger write is refused rather than cut short.
    if (size > INT_MAX) return false;
    int moved = 0;
    const int r =
        libusb_interrupt_transfer(handle_.get(), kWriteEndpoint, const_cast<unsigned char*>(data),
                                  static_cast<int>(size), &moved, Timeout(timeoutMs));
    return r == 0 && static_cast<std::size_t>(moved) == size;
  }

  ReadResult Read(std::uint8_t* buffer, std::size_t capacity, std::size_t& got,
                  std::uint32_t timeoutMs) override {
    int moved = 0;
    // Reads are clamped to INT_MAX instead, since a read may return fewer bytes than asked for
    // anyway.
    const int length = capacity > INT_MAX ? INT_MAX : static_cast<int>(capacity);
    const int r = libusb_interrupt_transfer(handle_.get(), kReadEndpoint, buffer, length, &moved,
                                            Timeout(timeoutMs));
    got = moved > 0 ? static_cast<std::size_t>(moved) : 0;
    // Bytes that arrived count as Data even when libusb also reports an error such as a time-out.
    if (r == 0 || got > 0) return ReadResult::Data;
    switch (r) {
      case LIBUSB_ERROR_TIMEOUT:
        return ReadResult::TimedOut;
      case LIBUSB_ERROR_NO_DEVICE:
        return ReadResult::Gone;
      case LIBUSB_ERROR_PIPE:
        // The halt is cleared only once SetReadPolicy has been called; the read still reports
        // Failed.
        if (clearStalls_) libusb_clear_halt(handle_.get(), kReadEndpoint);
        return ReadResult::Failed;
      default:
        return ReadResult::Failed;
    }
  }

 private:
  // libusb waits without end on 0.
  static unsigned int Timeout(std::uint32_t ms) { return ms == 0 ? 1 : ms; }

  std::shared_ptr<Context> ctx_;  // outlives the handle
  UniqueUsbHandle handle_;
  bool clearStalls_ = false;
};

class LibusbXac final : public XacUsb {
 public:
  explicit LibusbXac(std::filesystem::path programDir) : programDir_(std::move(programDir)) {}

  std::u16string FindDevice() override {
    const auto ctx = Usb();
    if (!ctx) return {};
    // The marker is checked once per scan, and every matching device is judged against that one
    // answer.
    const bool takenOver = MarkerPresent(programDir_);
    DeviceList list(ctx->get());
    for (libusb_device* dev : list) {
      if (!IsController(dev)) continue;
      const UniqueUsbHandle h = OpenHandle(dev);
      if (!h) continue;
      // The kernel's driver keeps a controller the user has not taken
      // over; one taken over loses it when it is opened.
      const int active = libusb_kernel_driver_active(h.get(), kInterface);
      if (active == 1 && !takenOver) continue;
      // A driver query failing for any other reason skips the device; no bound driver or
      // LIBUSB_ERROR_NOT_SUPPORTED lets it through, and the first such controller's path is
      // returned.
      if (active < 0 && active != LIBUSB_ERROR_NOT_SUPPORTED) continue;
      return PathOf(dev);
    }
    return {};
  }

  std::unique_ptr<XacDevice> Open(const std::u16string& path) override {
    const auto ctx = Usb();
    if (!ctx) return nullptr;
    DeviceList list(ctx->get());
    for (libusb_device* dev : list) {
      // The first device whose path and ids match decides: any failure on it returns null without
      // trying further devices.
      if (PathOf(dev) != path || !IsController(dev)) continue;
      UniqueUsbHandle h = OpenHandle(dev);
      if (!h) return nullptr;
      // A kernel-bound interface is detached only while the marker exists; without it, or when
      // detaching fails, the controller stays with the kernel and Open returns null.
      if (libusb_kernel_driver_active(h.get(), kInterface) == 1 &&
          (!MarkerPresent(programDir_) || libusb_detach_kernel_driver(h.get(), kInterface) != 0))
        return nullptr;
      if (libusb_claim_interface(h.get(), kInterface) != 0) return nullptr;
      // The device takes a share of ctx, so the context lives as long as the open handle.
      return std::make_unique<LibusbDevice>(ctx, std::move(h));
    }
    return nullptr;
  }

  bool RunTakeover(const std::filesystem::path& programDir) override {
    // The marker is written before any detach, so a failed write leaves every driver attached;
    // detach results are ignored and only the marker's success is reported.
    if (!WriteMarker(programDir)) return false;
    // A controller plugged in now leaves the kernel's driver at once, not
    // only when the reader first opens it.
    ForEachController([](libusb_device_handle* h) {
      if (libusb_kernel_driver_active(h, kInterface) == 1)
        libusb_detach_kernel_driver(h, kInterface);
    });
    return true;
  }

  bool RunRestore(const std::filesystem::path& programDir) override {
    std::error_code ec;
    const auto marker = programDir / kXacTakeoverMarker;
    const bool had = std::filesystem::exists(marker, ec);
    bool removed = false;
    if (had) {
      // A failed removal leaves removed false, and the directory is then not flushed.
      removed = std::filesystem::remove(marker, ec) && !ec;
      if (removed) FlushDirectory(programDir);
    }
    // The controller that is here gets the kernel's driver back now; one
    // plugged in later gets it from the kernel, the marker being gone.
    bool driverBack = false;
    ForEachController([&](libusb_device_handle* h) {
      if (libusb_attach_kernel_driver(h, kInterface) == 0 ||
          libusb_kernel_driver_active(h, kInterface) == 1)
        driverBack = true;
    });
    // With the marker removed the result is true whatever the controllers did; with no marker it
    // is true only if some controller is now bound; a marker that could not be removed gives
    // false.
    return removed || (!had && driverBack);
  }

 private:
  // libusb starts on the first use, so a program that never looks for the
  // controller never starts it.
  std::shared_ptr<Context> Usb() {
    // call_once makes the first start the only one: if libusb_init failed, ctx_ stays null and
    // every later call gets null.
    std::call_once(started_, [this] { ctx_ = Context::Start(); });
    return ctx_;
  }

  template <typename F>
  void ForEachController(F&& f) {
    const auto ctx = Usb();
    if (!ctx) return;
    DeviceList list(ctx->get());
    for (libusb_device* dev : list) {
      if (!IsController(dev)) continue;
      // Controllers this user may not open are skipped, and each handle closes as soon as f
      // returns.
      if (const UniqueUsbHandle h = OpenHandle(dev)) f(h.get());
    }
  }

  std::filesystem::path programDir_;
  std::once_flag started_;
  std::shared_ptr<Context> ctx_;
};

}  // namespace

std::unique_ptr<XacUsb> CreateXacUsbIn(std::filesystem::path programDir) {
  return std::make_unique<LibusbXac>(std::move(programDir));
}

}  // namespace linux_backend

std::unique_ptr<XacUsb> CreateXacUsb() {
  // The takeover marker lives in the program's directory.
  return linux_backend::CreateXacUsbIn(ProgramDirectory());
}

}  // namespace velmor::platform
