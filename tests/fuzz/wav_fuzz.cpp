// The neural voice's WAV file as the player reads it: any bytes. A sound it
// accepts has samples, no more than the file holds, and a playing time that
// is not negative.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/speech/wav.h"

namespace {
void Require(bool ok) {
  if (!ok) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (const auto sound = velmor::speech::ParseWav(bytes)) {
    Require(!sound->samples.empty());
    Require(sound->samples.size() + 44 <= size);
    Require(velmor::speech::PlayingTimeMs(*sound) >= 0);
  }
  return 0;
}
