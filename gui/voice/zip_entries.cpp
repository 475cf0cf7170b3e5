/*
 * Lists the entries of a ZIP archive held in memory, without extracting anything, and decides
 * whether any entry must be refused. ReadZipEntries finds the end record and refuses zip64 and
 * split archives. It then walks the central directory, checking that each record fits and that
 * each entry's local header and data lie before the directory. Each entry gets a kind from its
 * Unix mode bits or a trailing slash. FirstRefusedEntry then rejects links, special files and
 * unsafe names.
 */
#include "gui/voice/zip_entries.h"

#include <algorithm>
#include <optional>

namespace velmor::gui {

namespace {

constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kZip64LocatorSignature = 0x07064b50;
constexpr std::uint32_t kCentralSignature = 0x02014b50;
constexpr std::uint32_t kLocalSignature = 0x04034b50;
constexpr std::size_t kEndSize = 22;
constexpr std::size_t kCentralSize = 46;
constexpr std::size_t kLocalSize = 30;
constexpr std::size_t kZip64LocatorSize = 20;

// Little-endian reads with no bounds check; callers must keep at + 1 (U16) or at + 3 (U32) inside
// b.
std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
         (static_cast<std::uint32_t>(b[at + 2]) << 16) |
         (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// A listing with no entries and only the reason set.
ZipListing Refuse(std::string why) {
  ZipListing listing;
  listing.error = std::move(why);
  return listing;
}

// The end record: the last signature whose comment length reaches exactly
// to the end of the file (a comment may itself contain the signature).
std::optional<std::size_t> FindEnd(std::span<const std::uint8_t> b) {
  if (b.size() < kEndSize) return std::nullopt;
  const std::size_t last = b.size() - kEndSize;
  // The comment length is 16 bits, so the record starts at most 0xFFFF bytes before the last
  // possible position. For example, a 100-byte file is searched from 78 down to 0.
  const std::size_t first = last > 0xFFFF ? last - 0xFFFF : 0;
  // at starts one past last and is decremented inside the condition, so the unsigned index visits
  // last down to first without wrapping below zero.
  for (std::size_t at = last + 1; at-- > first;) {
    if (U32(b, at) == kEndSignature && at + kEndSize + U16(b, at + 20) == b.size()) return at;
  }
  return std::nullopt;
}

ZipEntryKind KindOf(std::string_view name, std::uint16_t madeBy, std::uint32_t external) {
  constexpr std::uint8_t kUnix = 3;
  constexpr std::uint8_t kMac = 19;  // macOS: Unix modes as well
  // The high 16 bits of the external attributes hold a Unix st_mode; 0170000 masks its file-type
  // bits.
  const std::uint32_t mode = external >> 16;
  // Some Windows tools also keep a Unix mode there; a link is a link
  // whoever made the archive.
  if ((mode & 0170000) == 0120000) return ZipEntryKind::Link;
  // The high byte of the "version made by" field names the host system that wrote the entry.
  if ((madeBy >> 8) == kUnix || (madeBy >> 8) == kMac) {
    switch (mode & 0170000) {
      case 0040000:
        return ZipEntryKind::Directory;
      case 0100000:
      case 0:  // no type recorded: a plain file, as other tools read it
        break;
      default:
        return ZipEntryKind::Special;
    }
  }
  if (!name.empty() && name.back() == '/') return ZipEntryKind::Directory;
  return ZipEntryKind::File;
}

}  // namespace

ZipListing ReadZipEntries(std::span<const std::uint8_t> b) {
  const std::optional<std::size_t> endAt = FindEnd(b);
  if (!endAt) return Refuse("no end of central directory record");
  const std::size_t end = *endAt;
  // When present, the zip64 locator sits immediately before the end record.
  if (end >= kZip64LocatorSize && U32(b, end - kZip64LocatorSize) == kZip64LocatorSignature)
    return Refuse("zip64 archives are not supported");
  const std::uint16_t disk = U16(b, end + 4);
  const std::uint16_t centralDisk = U16(b, end + 6);
  const std::uint16_t countHere = U16(b, end + 8);
  const std::uint16_t count = U16(b, end + 10);
  const std::uint32_t size = U32(b, end + 12);
  const std::uint32_t offset = U32(b, end + 16);
  // All-ones in these fields means the real values are kept in zip64 fields.
  if (count == 0xFFFF || size == 0xFFFFFFFF || offset == 0xFFFFFFFF)
    return Refuse("zip64 archives are not supported");
  if (disk != 0 || centralDisk != 0 || countHere != count)
    return Refuse("split archives are not supported");
  // The sum is done in 64 bits so offset + size cannot wrap; the directory must end at or before
  // the end record.
  if (std::uint64_t{offset} + size > end) return Refuse("central directory out of bounds");

  ZipListing listing;
  // Capped by how many minimal records fit in size, so a count larger than the directory could
  // hold does not reserve a large vector.
  listing.entries.reserve(std::min<std::size_t>(count, size / kCentralSize));
  std::size_t at = offset;
  const std::size_t stop = std::size_t{offset} + size;
  for (std::uint32_t i = 0; i < count; ++i) {
    // stop - at cannot underflow, because at advances only by records already checked to fit
    // before stop.
    if (stop - at < kCentralSize || U32(b, at) != kCentralSignature)
      return Refuse("central directory record " + std::to_string(i) + " is damaged");
    const std::uint16_t madeBy = U16(b, at + 4);
    const std::uint32_t packed = U32(b, at + 20);
    const std::uint32_t unpacked = U32(b, at + 24);
    const std::size_t nameLength = U16(b, at + 28);
    const std::size_t extraLength = U16(b, at + 30);
    const std::size_t commentLength = U16(b, at + 32);
    const std::uint16_t entryDisk = U16(b, at + 34);
    const std::uint32_t external = U32(b, at + 38);
    const std::uint32_t local = U32(b, at + 42);
    if (packed == 0xFFFFFFFF || unpacked == 0xFFFFFFFF || local == 0xFFFFFFFF ||
        entryDisk == 0xFFFF)
      return Refuse("zip64 archives are not supported");
    if (entryDisk != 0) return Refuse("split archives are not supported");
    // For example, a name of 10 bytes with no extra field or comment gives a 56-byte record.
    const std::size_t recordSize = kCentralSize + nameLength + extraLength + commentLength;
    if (stop - at < recordSize)
      return Refuse("central directory record " + std::to_string(i) + " is out of bounds");
    std::string name(reinterpret_cast<const char*>(b.data() + at + kCentralSize), nameLength);
    // The entry's data must lie before the directory, behind a local header.
    if (std::uint64_t{local} + kLocalSize > offset || U32(b, local) != kLocalSignature)
      return Refuse("local header of \"" + name + "\" is damaged");
    // The data ends after the 30-byte header, the local name and extra lengths, and the packed
    // size; the local lengths may differ from the central ones.
    const std::uint64_t dataEnd =
        std::uint64_t{local} + kLocalSize + U16(b, local + 26) + U16(b, local + 28) + packed;
    if (dataEnd > offset) return Refuse("data of \"" + name + "\" is out of bounds");
    listing.entries.push_back({name, KindOf(name, madeBy, external)});
    at += recordSize;
  }
  // Every byte of the declared directory must belong to a record; a directory with bytes left over
  // is refused.
  if (at != stop) return Refuse("central directory size does not match its records");
  listing.ok = true;
  return listing;
}

bool IsSafeEntryName(std::string_view name) {
  if (name.empty() || name.front() == '/') return false;
  for (const char c : name) {
    const auto u = static_cast<unsigned char>(c);
    // Backslashes and colons are refused outright, so no accepted name carries a Windows separator
    // or a drive or stream prefix.
    if (u < 0x20 || u == 0x7F || c == '\\' || c == ':') return false;
  }
  std::size_t start = 0;
  // Using <= includes the part after a trailing slash, which is empty and passes. For example,
  // "a/./b" passes, while "a/../b" and "x/.. /y" are refused.
  while (start <= name.size()) {
    std::size_t slash = name.find('/', start);
    if (slash == std::string_view::npos) slash = name.size();
    const std::string_view part = name.substr(start, slash - start);
    // "." is harmless; "..", "...", ". ." and the like may all mean the
    // parent once Windows has trimmed trailing dots and spaces.
    const bool onlyDotsAndSpaces =
        !part.empty() && part.find_first_not_of(". ") == std::string_view::npos;
    if (onlyDotsAndSpaces && part != ".") return false;
    start = slash + 1;
  }
  return true;
}

// Returns the first refused entry in listing order, or null when all pass; a listing that Refuse
// produced has no entries and so returns null.
const ZipEntry* FirstRefusedEntry(const ZipListing& listing) {
  for (const ZipEntry& e : listing.entries) {
    if (e.kind == ZipEntryKind::Link || e.kind == ZipEntryKind::Special) return &e;
    if (!IsSafeEntryName(e.name)) return &e;
  }
  return nullptr;
}

}  // namespace velmor::gui
