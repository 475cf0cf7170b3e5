#pragma once

// The one way the engine reads a file a user can edit or replace. It opens
// only regular files, so a pipe, a device or a folder given the name of a
// settings or wheel file never blocks the GUI thread, and it reads no more
// than a fixed cap, so a huge file costs neither the memory nor the time.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace velmor {

// Larger than any file the program writes by a wide margin (a wheel file
// with a thousand fields is well under 1 MB), small enough that reading one
// whole is harmless.
inline constexpr std::uintmax_t kMaxReadFileBytes = 16u * 1024u * 1024u;

enum class FileReadError {
  None,
  Missing,     // no such file
  NotAFile,    // a folder, pipe, device or socket
  TooLarge,    // over kMaxReadFileBytes
  Unreadable,  // exists but could not be opened or read (rights, I/O)
};

struct FileBytes {
  std::string bytes;
  FileReadError error = FileReadError::None;
  bool ok() const { return error == FileReadError::None; }
};

// The whole file; a file over kMaxReadFileBytes is refused, not cut.
FileBytes ReadFileBytes(const std::filesystem::path& path);

// At most `limit` bytes from the start, for small markers where only the
// head matters; a longer file is not an error.
FileBytes ReadFileHead(const std::filesystem::path& path, std::size_t limit);

// The reason in a few words for a load report ("is a folder, pipe or
// device, not a file").
std::string FileReadErrorText(FileReadError error);

}  // namespace velmor
