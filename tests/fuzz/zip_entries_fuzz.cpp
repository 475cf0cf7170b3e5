// The zip directory reader on arbitrary bytes: it never reads outside the
// buffer (the sanitizers watch), and what it accepts is consistent: every
// entry it lists has a name within the file, and the refusal check agrees
// with the name check.

#include <cstddef>
#include <cstdint>
#include <span>

#include "gui/voice/zip_entries.h"

namespace {
void Require(bool ok) {
  if (!ok) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velmor::gui;
  const ZipListing listing = ReadZipEntries(std::span<const std::uint8_t>(data, size));
  if (!listing.ok) {
    Require(!listing.error.empty() && listing.entries.empty());
    return 0;
  }
  std::size_t names = 0;
  bool anyRefused = false;
  for (const ZipEntry& e : listing.entries) {
    names += e.name.size();
    anyRefused = anyRefused || !IsSafeEntryName(e.name) || e.kind == ZipEntryKind::Link ||
                 e.kind == ZipEntryKind::Special;
  }
  // Each name was read from a directory record inside the file.
  Require(names + listing.entries.size() * 46 <= size);
  Require((FirstRefusedEntry(listing) != nullptr) == anyRefused);
  return 0;
}
