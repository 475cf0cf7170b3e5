/*
 * Writes a file and forces it to disk, reads a regular file up to a size cap, and syncs a
 * directory's entries, all through raw POSIX descriptors.
 */
#include "engine/platform/file_sync.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmor::platform {

bool WriteFileFlushed(const std::filesystem::path& path, std::string_view bytes) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = true;
  // Short writes drop the written prefix and loop; EINTR retries.
  while (ok && !bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      break;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  // fsync runs only when every byte was written, while close is always attempted and any failure
  // makes the result false.
  ok = ok && fsync(fd) == 0;
  return close(fd) == 0 && ok;
}

ReadFileResult ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes,
                               std::string& out) {
  out.clear();
  // Non-blocking: opening a FIFO for reading would otherwise wait for a
  // writer. The type is then taken from what was opened, not from the name.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0)
    return errno == ENOENT || errno == ENOTDIR ? ReadFileResult::Missing
                                               : ReadFileResult::Unreadable;
  struct stat st {};
  if (fstat(fd, &st) != 0) {
    close(fd);
    return ReadFileResult::Unreadable;
  }
  if (!S_ISREG(st.st_mode)) {
    close(fd);
    return ReadFileResult::NotAFile;
  }
  char buffer[64 * 1024];
  // Stops at maxBytes without error, so a longer file comes back cut: with maxBytes 100000, reads
  // of 65536 then 34464 end the loop.
  while (out.size() < maxBytes) {
    const std::size_t room = maxBytes - out.size();
    const ssize_t n = read(fd, buffer, room < sizeof buffer ? room : sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      close(fd);
      // A failed read returns nothing partial.
      out.clear();
      return ReadFileResult::Unreadable;
    }
    if (n == 0) break;
    out.append(buffer, static_cast<std::size_t>(n));
  }
  close(fd);
  return ReadFileResult::Ok;
}

void FlushDirectory(const std::filesystem::path& dir) {
  const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  // The fsync result is ignored; the caller gets no failure.
  fsync(fd);
  close(fd);
}

}  // namespace velmor::platform
