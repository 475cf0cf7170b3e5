// The recogniser's result text (JSON from the speech library, treated as
// untrusted bytes): the phrase text is a piece of the input and the
// confidence stays a fraction the percent conversion can take.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/voice/voice.h"

namespace {
void Require(bool ok) {
  if (!ok) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view json(reinterpret_cast<const char*>(data), size);
  const std::string text = velmor::voice::ResultText(json);
  Require(text.size() <= size);
  Require(text.empty() || json.find(text) != std::string_view::npos);
  const double c = velmor::voice::ResultConfidence(json);
  Require(c >= 0.0 && c <= 1.0);
  Require(static_cast<int>(c * 100.0 + 0.5) <= 100);
  return 0;
}
