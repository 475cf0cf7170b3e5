// The process snapshot on Windows: the Toolhelp list of processes.

#include <windows.h>
// windows.h first: the Toolhelp header needs its types.
#include <tlhelp32.h>

#include <cwchar>

#include "gui/start/process_snapshot.h"

namespace velmor::gui {

namespace {

class SnapshotHandle {
 public:
  explicit SnapshotHandle(HANDLE handle) : handle_(handle) {}
  SnapshotHandle(const SnapshotHandle&) = delete;
  SnapshotHandle& operator=(const SnapshotHandle&) = delete;
  ~SnapshotHandle() {
    if (valid()) CloseHandle(handle_);
  }
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

}  // namespace

std::optional<QSet<QString>> TakeProcessSnapshot() {
  const SnapshotHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot.valid()) return std::nullopt;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof(entry);
  if (!Process32FirstW(snapshot.get(), &entry)) return std::nullopt;
  QSet<QString> names;
  do {
    const auto length = static_cast<qsizetype>(wcsnlen(entry.szExeFile, MAX_PATH));
    const QString exe = QString::fromWCharArray(entry.szExeFile, length);
    // szExeFile is the bare file name; the cut only guards against a path.
    const QString name = ExecutableFileName(exe);
    if (!name.isEmpty()) names.insert(name);
  } while (Process32NextW(snapshot.get(), &entry));
  return names;
}

}  // namespace velmor::gui
