#pragma once

// The WAV files the neural voice writes, read for playback.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/platform/speech_output.h"

namespace velmor::speech {

struct WavSound {
  platform::PcmFormat format;
  std::vector<std::uint8_t> samples;  // the first "data" chunk, cut to what the file holds
};

// A RIFF/WAVE file: chunks from offset 12, each padded to an even length;
// the first "fmt " chunk of at least 16 bytes before the first "data"
// chunk gives the format. Nothing for a file shorter than 44 bytes, without
// the RIFF and WAVE tags, or with no format before its data or empty data.
std::optional<WavSound> ParseWav(std::string_view bytes);

// Milliseconds the samples play for, plus the 150 ms the device takes to
// drain; 0 for a format without a byte rate.
std::int64_t PlayingTimeMs(const WavSound& sound);

}  // namespace velmor::speech
