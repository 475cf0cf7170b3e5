#include <fstream>

#include "engine/platform/file_sync.h"

namespace velmor::platform {

// Tests see the same files; whether they reached the disk is the real
// backends' business.
bool WriteFileFlushed(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.flush();
  return static_cast<bool>(out);
}

// The fake reads real files too; it checks the type first, which is
// enough for tests that make no race.
ReadFileResult ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes,
                               std::string& out) {
  out.clear();
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (status.type() == std::filesystem::file_type::not_found) return ReadFileResult::Missing;
  if (ec) return ReadFileResult::Unreadable;
  if (!std::filesystem::is_regular_file(status)) return ReadFileResult::NotAFile;
  std::ifstream in(path, std::ios::binary);
  if (!in) return ReadFileResult::Unreadable;
  char buffer[64 * 1024];
  while (out.size() < maxBytes) {
    const std::size_t room = maxBytes - out.size();
    in.read(buffer, static_cast<std::streamsize>(room < sizeof buffer ? room : sizeof buffer));
    const auto got = in.gcount();
    if (got > 0) out.append(buffer, static_cast<std::size_t>(got));
    if (!in) break;
  }
  if (in.bad()) {
    out.clear();
    return ReadFileResult::Unreadable;
  }
  return ReadFileResult::Ok;
}

void FlushDirectory(const std::filesystem::path&) {}

}  // namespace velmor::platform
