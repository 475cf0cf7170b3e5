/*
 * Reads WAV data held in memory using little-endian helpers. `ParseWav` walks the RIFF chunks,
 * keeps the last complete "fmt " chunk seen, and returns it together with the first "data" chunk.
 * `PlayingTimeMs` turns the sample bytes and byte rate into a play length.
 */
#include "engine/speech/wav.h"

namespace velmor::speech {
namespace {

std::uint32_t Le32(std::string_view b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

std::uint16_t Le16(std::string_view b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                    static_cast<unsigned char>(b[at + 1]) << 8);
}

}  // namespace

std::optional<WavSound> ParseWav(std::string_view b) {
  if (b.size() < 44 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") return std::nullopt;
  std::optional<platform::PcmFormat> format;
  std::size_t at = 12;
  // At least 8 bytes must remain for a chunk header, which also keeps the Le32 reads of the header
  // inside the buffer.
  while (b.size() - at >= 8) {
    const std::string_view id = b.substr(at, 4);
    const std::uint64_t size = Le32(b, at + 4);
    const std::size_t body = at + 8;
    const std::size_t held = b.size() - body;
    // Each qualifying "fmt " chunk overwrites the previous one, so the format used is the last one
    // seen before the data.
    if (id == "fmt " && size >= 16 && held >= 16) {
      platform::PcmFormat f;
      f.formatTag = Le16(b, body);
      f.channels = Le16(b, body + 2);
      f.sampleRate = Le32(b, body + 4);
      f.bytesPerSecond = Le32(b, body + 8);
      f.blockAlign = Le16(b, body + 12);
      f.bitsPerSample = Le16(b, body + 14);
      format = f;
    } else if (id == "data") {
      // A data chunk whose declared size exceeds the file is cut to the bytes actually held.
      const std::size_t n = size < held ? static_cast<std::size_t>(size) : held;
      if (n == 0 || !format) return std::nullopt;
      WavSound sound;
      sound.format = *format;
      sound.samples.assign(b.begin() + static_cast<std::ptrdiff_t>(body),
                           b.begin() + static_cast<std::ptrdiff_t>(body + n));
      return sound;
    }
    // Odd sizes are padded: a 5-byte chunk at offset 12 puts the next one at 12 + 8 + 5 + 1 = 26.
    // A next offset past the end stops the walk.
    const std::uint64_t next = body + size + (size & 1);
    if (next > b.size()) break;
    at = static_cast<std::size_t>(next);
  }
  return std::nullopt;
}

std::int64_t PlayingTimeMs(const WavSound& sound) {
  if (sound.format.bytesPerSecond == 0) return 0;
  // Example: 32000 sample bytes at 32000 bytes per second give 1000 + 150 = 1150 ms.
  return static_cast<std::int64_t>(sound.samples.size()) * 1000 / sound.format.bytesPerSecond + 150;
}

}  // namespace velmor::speech
