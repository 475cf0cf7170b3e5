#pragma once

// The virtual Xbox 360 pad on Linux: a uinput device with the vendor and
// product ids of a wired Xbox 360 pad, the buttons and axes the kernel's
// own driver for that pad reports, and a physical path of its own by which
// the engine's pad readers know it and leave it out (a rule from a real
// pad's A to the virtual pad's A would otherwise feed itself).

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/platform/virtual_pad.h"

namespace velmor::platform::linux_backend {

inline constexpr const char* kUinputPath = "/dev/uinput";
inline constexpr const char* kVirtualPadName = "Microsoft X-Box 360 pad";
inline constexpr const char* kVirtualPadPhys = "velmor/virtual-pad";

// The system calls the pad makes, so that a test can stand in for the
// kernel.
class UinputIo {
 public:
  virtual ~UinputIo() = default;
  virtual int Open(const char* path, int flags) = 0;  // -1 on failure
  // `arg` is the integer or the pointer the request takes.
  virtual int Ioctl(int fd, unsigned long request, std::uintptr_t arg) = 0;
  virtual long Write(int fd, const void* data, std::size_t bytes) = 0;
  virtual void Close(int fd) = 0;
};

// The real system calls.
std::shared_ptr<UinputIo> SystemUinputIo();

std::unique_ptr<VirtualPadBus> MakeUinputBus(std::shared_ptr<UinputIo> io);

// Whether an open evdev device is the engine's own virtual pad.
bool IsOwnVirtualPad(int fd);
bool IsOwnVirtualPadPhys(const char* phys);

}  // namespace velmor::platform::linux_backend
