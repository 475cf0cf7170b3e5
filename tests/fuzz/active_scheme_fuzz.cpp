// profiles/_active.txt: at most its first 511 bytes, as the engine reads
// them, then the name the Start page passes back to the scheme operations.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/path_text.h"
#include "engine/mapping/schemes.h"

namespace {
void Require(bool ok) {
  if (!ok) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (bytes.size() > 511) bytes = bytes.substr(0, 511);
  const std::u16string text = velmor::mapping::ActiveSchemeText(bytes);
  Require(text.size() <= bytes.size());
  Require(text.empty() || (text.back() != u'\r' && text.back() != u'\n' && text.back() != u' '));
  const std::u16string folder = velmor::mapping::SchemeFolderName(text);
  if (!folder.empty()) Require(velmor::WideToPath(folder).has_value());
  return 0;
}
