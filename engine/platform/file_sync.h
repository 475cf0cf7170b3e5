#pragma once

// Writing files so that they survive a crash or a power cut: the data is on
// the disk before the call returns, and a rename in a folder can be made to
// stick. The engine's atomic writes and its file sets build on these.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace velmor::platform {

// Creates or truncates `path`, writes `bytes` and flushes them to the disk.
// False when any step failed (the file may then hold part of the data).
bool WriteFileFlushed(const std::filesystem::path& path, std::string_view bytes);

enum class ReadFileResult { Ok, Missing, NotAFile, Unreadable };

// Reads at most `maxBytes` from the start of `path` into `out`, but only
// when it is a regular file, and without ever waiting on what it opens: a
// FIFO, device or folder under the name is refused as it is opened (POSIX:
// a non-blocking open, then the type of what was opened), so a file
// swapped for a pipe between a check and the open cannot stall the caller.
ReadFileResult ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes,
                               std::string& out);

// Makes the renames and removals done in `dir` durable. Windows keeps a
// folder's entries with the files themselves, so there this does nothing.
void FlushDirectory(const std::filesystem::path& dir);

}  // namespace velmor::platform
