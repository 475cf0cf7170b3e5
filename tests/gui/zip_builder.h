/*
 * Assembles a whole zip archive as a byte string: each entry's local header and data are appended
 * in order, while a matching central record pointing back at that header's offset is collected
 * apart, then the central directory and the end record follow. Data is stored uncompressed, so
 * both sizes are equal, and multi-byte fields go out little-endian through Put16 and Put32.
 */
#pragma once

// Builds small zip files in memory for the tests: stored (uncompressed)
// entries with Unix modes, and the offsets a test needs to damage them.

#include <cstdint>
#include <string>
#include <vector>

namespace velmor::test {

struct ZipFixtureEntry {
  std::string name;
  std::string data;
  // Lands in the high 16 bits of the central record's external attributes: 0100644 becomes
  // 0x81A40000.
  std::uint32_t unixMode = 0100644;  // S_IFLNK 0120000 for a link
  std::uint32_t system = 3;          // "made by": 3 Unix, 0 MS-DOS/Windows
};

inline std::uint32_t Crc32(const std::string& bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const unsigned char c : bytes) {
    crc ^= c;
    // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the reflected
    // CRC-32 polynomial is XORed in only then, with no branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Low byte first: 0x1234 goes out as 0x34 then 0x12; bits above 16 are dropped.
inline void Put16(std::string& out, std::uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}

inline void Put32(std::string& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// The whole archive; `endOffset` receives where the end record starts.
inline std::string MakeZip(const std::vector<ZipFixtureEntry>& entries,
                           std::size_t* endOffset = nullptr) {
  std::string out;
  std::string central;
  for (const ZipFixtureEntry& e : entries) {
    const auto local = static_cast<std::uint32_t>(out.size());
    const std::uint32_t crc = Crc32(e.data);
    const auto size = static_cast<std::uint32_t>(e.data.size());
    const auto nameSize = static_cast<std::uint32_t>(e.name.size());
    Put32(out, 0x04034b50);
    Put16(out, 20);
    Put16(out, 0);
    Put16(out, 0);  // stored
    Put16(out, 0);
    Put16(out, 0x21);
    Put32(out, crc);
    Put32(out, size);
    Put32(out, size);
    Put16(out, nameSize);
    Put16(out, 0);
    out += e.name;
    out += e.data;

    Put32(central, 0x02014b50);
    // System 3 gives 0x0314: the host system in the high byte, version 20 in the low.
    Put16(central, (e.system << 8) | 20);
    Put16(central, 20);
    Put16(central, 0);
    Put16(central, 0);
    Put16(central, 0);
    Put16(central, 0x21);
    Put32(central, crc);
    Put32(central, size);
    Put32(central, size);
    Put16(central, nameSize);
    Put16(central, 0);
    Put16(central, 0);
    Put16(central, 0);
    Put16(central, 0);
    Put32(central, e.unixMode << 16);
    Put32(central, local);
    central += e.name;
  }
  const auto centralAt = static_cast<std::uint32_t>(out.size());
  out += central;
  // Taken before the end record is written, so a test can damage that record at a known offset.
  if (endOffset) *endOffset = out.size();
  Put32(out, 0x06054b50);
  Put16(out, 0);
  Put16(out, 0);
  Put16(out, static_cast<std::uint32_t>(entries.size()));
  Put16(out, static_cast<std::uint32_t>(entries.size()));
  Put32(out, static_cast<std::uint32_t>(central.size()));
  Put32(out, centralAt);
  Put16(out, 0);
  return out;
}

}  // namespace velmor::test
