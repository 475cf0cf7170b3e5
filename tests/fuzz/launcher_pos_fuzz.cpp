// launcher.pos as the engine reads it: any bytes, decoded as a text file.
// A position it accepts must be written back as text that reads the same.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/json_reader.h"
#include "engine/core/text.h"
#include "engine/display/launcher.h"

namespace {
void Require(bool ok) {
  if (!ok) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto pos = velmor::ParseLauncherPos(velmor::WideToUtf8(velmor::DecodeFileBytes(bytes)));
  if (pos) {
    const auto again = velmor::ParseLauncherPos(velmor::FormatLauncherPos(*pos));
    Require(again && again->x == pos->x && again->y == pos->y);
  }
  return 0;
}
