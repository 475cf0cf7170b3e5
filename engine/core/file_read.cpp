/*
 * Reads a regular file through the platform backend, asking for one byte more than the cap, and
 * maps the backend's result to a FileReadError. The whole-file reader refuses anything over the
 * cap, while the head reader cuts the bytes down to its limit instead.
 */
#include "engine/core/file_read.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/platform/file_sync.h"

namespace velmor {

namespace {

FileBytes Read(const std::filesystem::path& path, std::uintmax_t limit, bool refuseLonger) {
  FileBytes out;
  // One byte past the cap tells a file over it from one exactly at it; the
  // backend opens only regular files and never waits on what it opens.
  std::string bytes;
  switch (platform::ReadRegularFile(path, static_cast<std::size_t>(limit) + 1, bytes)) {
    case platform::ReadFileResult::Ok:
      break;
    case platform::ReadFileResult::Missing:
      out.error = FileReadError::Missing;
      return out;
    case platform::ReadFileResult::NotAFile:
      out.error = FileReadError::NotAFile;
      return out;
    case platform::ReadFileResult::Unreadable:
      out.error = FileReadError::Unreadable;
      return out;
  }
  // Only the extra byte can go past the cap: with a limit of 64, reading 65 bytes means the file
  // is longer.
  if (bytes.size() > limit) {
    if (refuseLonger) {
      out.error = FileReadError::TooLarge;
      return out;
    }
    bytes.resize(static_cast<std::size_t>(limit));
  }
  out.bytes = std::move(bytes);
  return out;
}

}  // namespace

FileBytes ReadFileBytes(const std::filesystem::path& path) {
  return Read(path, kMaxReadFileBytes, true);
}

FileBytes ReadFileHead(const std::filesystem::path& path, std::size_t limit) {
  // The caller's limit is also held under the global cap, so a larger request still reads at most
  // 16 MB.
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
  // Reached only for a value outside the enumerators.
  return "cannot be read";
}

}  // namespace velmor
