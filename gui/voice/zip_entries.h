#pragma once

// The table of contents of a zip file, read from its central directory
// before anything is unpacked. Standard C++ only, so it can be fuzzed and
// compiled into every build: the Windows program checks a downloaded
// archive with it before PowerShell touches the disk.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmor::gui {

enum class ZipEntryKind { File, Directory, Link, Special };

struct ZipEntry {
  std::string name;  // as stored: bytes, '/'-separated by convention
  ZipEntryKind kind = ZipEntryKind::File;
};

struct ZipListing {
  bool ok = false;
  std::string error;  // why the directory was refused, when !ok
  std::vector<ZipEntry> entries;
};

// Lists the entries of the zip file held in `bytes`. Refuses (ok == false)
// a file without a well-formed end record, a directory that lies outside the
// file or overlaps its end, a count that does not match the records, a
// record or local header out of bounds, split archives and zip64 (archives
// this program downloads are far below its limits).
ZipListing ReadZipEntries(std::span<const std::uint8_t> bytes);

// Whether unpacking an entry of this name stays inside the destination
// folder on every system the program runs on: relative, '/'-separated, no
// ".." (nor a component of only dots and spaces, which Windows trims to
// one), no backslash, no colon (drive letters, alternate streams), no
// control characters.
bool IsSafeEntryName(std::string_view name);

// The first entry that must not be unpacked (unsafe name, link or special
// file), or nullptr when every entry is fine.
const ZipEntry* FirstRefusedEntry(const ZipListing& listing);

}  // namespace velmor::gui
