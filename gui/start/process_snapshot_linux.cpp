// The process snapshot on Linux: every numeric entry of /proc.

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <memory>
#include <string>

#include "gui/start/process_snapshot.h"

namespace velmor::gui {

namespace {

// Enough of a command line for any program name and its first arguments: a
// Windows command line is at most 32767 characters, and a process that
// passes megabytes of arguments must not make the scan read them all.
constexpr qsizetype kMaxCmdlineBytes = 64 * 1024;

struct DirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd_ >= 0) close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

bool IsPid(const char* name) {
  if (!*name) return false;
  for (; *name; ++name)
    if (*name < '0' || *name > '9') return false;
  return true;
}

// The files of a process, relative to /proc (opened once for the scan).
std::optional<QByteArray> ReadExeLink(int proc, const std::string& pid) {
  std::array<char, 4096> target{};
  const ssize_t n = readlinkat(proc, (pid + "/exe").c_str(), target.data(), target.size());
  if (n <= 0) return std::nullopt;
  return QByteArray(target.data(), static_cast<qsizetype>(n));
}

// Reads into `buffer`, one for the whole scan, and returns the part read.
QByteArray ReadCmdline(int proc, const std::string& pid, QByteArray& buffer) {
  const Fd fd(openat(proc, (pid + "/cmdline").c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) return {};
  qsizetype used = 0;
  while (used < buffer.size()) {
    const ssize_t n =
        read(fd.get(), buffer.data() + used, static_cast<size_t>(buffer.size() - used));
    if (n <= 0) break;  // the end, or the process is gone
    used += n;
  }
  return QByteArray::fromRawData(buffer.constData(), used);
}

}  // namespace

std::optional<QSet<QString>> TakeProcessSnapshot() {
  const std::unique_ptr<DIR, DirCloser> proc(opendir("/proc"));
  if (!proc) return std::nullopt;
  const int fd = dirfd(proc.get());
  QByteArray buffer(kMaxCmdlineBytes, Qt::Uninitialized);
  QSet<QString> names;
  // A process that ends during the scan leaves an entry whose files can no
  // longer be read: it adds nothing, as it would have a moment later.
  while (const dirent* entry = readdir(proc.get())) {
    if (!IsPid(entry->d_name)) continue;
    const std::string pid(entry->d_name);
    const QStringList found = LinuxProcessNames(ReadExeLink(fd, pid), ReadCmdline(fd, pid, buffer));
    for (const QString& name : found) names.insert(name);
  }
  return names;
}

}  // namespace velmor::gui
