// The activation payload another process sends: any bytes. A path it
// yields holds no NUL and no unpaired surrogate, and is the sent units
// without their trailing NULs.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/core/path_text.h"

namespace {
void Require(bool ok) {
  if (!ok) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto path = velmor::PathFromUtf16Bytes(size ? data : nullptr, size);
  if (!path) return 0;
  Require(size % 2 == 0);
  std::u16string units(size / 2, u'\0');
  std::memcpy(units.data(), data, size);
  while (!units.empty() && units.back() == u'\0') units.pop_back();
  const std::u16string text = velmor::PathToWide(*path);
  Require(text == units);
  Require(text.find(u'\0') == std::u16string::npos);
  return 0;
}
