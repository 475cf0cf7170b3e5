// The journal of an interrupted file-set change is read at every start. A
// damaged one must neither crash the reader nor name a file outside the
// program folder, and what it accepts must read back the same.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/file_set.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto steps = velmor::ParseFileSetJournal(text);
  if (!steps) return 0;
  for (const auto& s : *steps)
    if (!velmor::IsSafeRelativePath(s.target)) std::abort();
  if (velmor::FormatFileSetJournal(*steps) != text) std::abort();
  return 0;
}
