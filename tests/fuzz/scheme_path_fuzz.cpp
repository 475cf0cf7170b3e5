// Names that become file names: any UTF-16 units (a step's scheme name, a
// name from the GUI) through the scheme name cleaning and the path
// conversion. A name that is kept must be one folder directly under
// profiles and convert back to itself; nothing may throw.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/core/path_text.h"
#include "engine/mapping/schemes.h"

namespace {
void Require(bool ok) {
  if (!ok) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::u16string units(size / 2, u'\0');
  if (!units.empty()) std::memcpy(units.data(), data, units.size() * 2);

  if (const auto raw = velmor::WideToPath(units)) Require(velmor::PathToWide(*raw) == units);
  (void)velmor::PathToUtf8(
      std::filesystem::path(std::string(reinterpret_cast<const char*>(data), size)));

  const std::u16string clean = velmor::mapping::SchemeFolderName(units);
  if (clean.empty()) return 0;
  const auto p = velmor::WideToPath(clean);
  Require(p.has_value());
  Require(velmor::PathToWide(*p) == clean);
  Require(clean != u"." && clean != u"..");
  Require(clean.find_first_of(u"\\/:") == std::u16string::npos);
  const std::filesystem::path under = std::filesystem::path("profiles") / *p;
  Require(under.parent_path() == std::filesystem::path("profiles"));
  return 0;
}
