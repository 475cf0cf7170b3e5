#include "engine/core/file_read.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace velmor {

namespace {

FileBytes Read(const std::filesystem::path& path, std::uintmax_t limit, bool refuseLonger) {
  FileBytes out;
  // The type is checked before the file is opened: opening a FIFO for
  // reading waits for a writer, and standard C++ has no non-blocking open.
  // A file swapped for a FIFO between the check and the open can still
  // block; that needs someone racing the program in its own folder.
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (status.type() == std::filesystem::file_type::not_found) {
    out.error = FileReadError::Missing;
    return out;
  }
  if (ec) {
    out.error = FileReadError::Unreadable;
    return out;
  }
  if (!std::filesystem::is_regular_file(status)) {
    out.error = FileReadError::NotAFile;
    return out;
  }
  if (refuseLonger) {
    const auto size = std::filesystem::file_size(path, ec);
    if (!ec && size > limit) {
      out.error = FileReadError::TooLarge;
      return out;
    }
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    out.error = FileReadError::Unreadable;
    return out;
  }
  // Read in pieces up to one byte past the cap: the size above may have
  // changed since, and a file that grows while read must not grow memory.
  char buffer[64 * 1024];
  while (out.bytes.size() <= limit) {
    const std::uintmax_t room = limit + 1 - out.bytes.size();
    in.read(buffer, static_cast<std::streamsize>(std::min<std::uintmax_t>(sizeof buffer, room)));
    const auto got = in.gcount();
    if (got > 0) out.bytes.append(buffer, static_cast<std::size_t>(got));
    if (!in) break;
  }
  if (in.bad()) {
    out.bytes.clear();
    out.error = FileReadError::Unreadable;
    return out;
  }
  if (out.bytes.size() > limit) {
    if (refuseLonger) {
      out.bytes.clear();
      out.error = FileReadError::TooLarge;
      return out;
    }
    out.bytes.resize(static_cast<std::size_t>(limit));
  }
  return out;
}

}  // namespace

FileBytes ReadFileBytes(const std::filesystem::path& path) {
  return Read(path, kMaxReadFileBytes, true);
}

FileBytes ReadFileHead(const std::filesystem::path& path, std::size_t limit) {
  return Read(path, std::min<std::uintmax_t>(limit, kMaxReadFileBytes), false);
}

std::string FileReadErrorText(FileReadError error) {
  switch (error) {
    case FileReadError::None:
      return "read";
    case FileReadError::Missing:
      return "does not exist";
    case FileReadError::NotAFile:
      return "is a folder, pipe or device, not a file";
    case FileReadError::TooLarge:
      return "is larger than " + std::to_string(kMaxReadFileBytes / (1024 * 1024)) + " MB";
    case FileReadError::Unreadable:
      return "cannot be opened or read";
  }
  return "cannot be read";
}

}  // namespace velmor
