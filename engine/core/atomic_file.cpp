#include "engine/core/atomic_file.h"

#include <atomic>
#include <random>
#include <string>
#include <system_error>

#include "engine/platform/file_sync.h"

namespace velmor {

namespace {
// Two writers of the same file (two threads, two engines, or this process
// and a tool) must not share a temporary name: the counter belongs to the
// process, not to an engine, because the folders it names may be shared.
std::atomic<unsigned> g_tmpCounter{0};
const unsigned g_tmpSalt = std::random_device{}();
}  // namespace

bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes) {
  std::error_code ec;
  std::filesystem::path tmp = target;
  tmp += ".tmp" + std::to_string(g_tmpSalt) + "-" + std::to_string(g_tmpCounter.fetch_add(1));
  // The data is on the disk before the rename makes it the file: a crash
  // right after the rename must not leave an empty file in its place.
  if (!platform::WriteFileFlushed(tmp, bytes)) {
    std::filesystem::remove(tmp, ec);
    return false;
  }
  std::filesystem::rename(tmp, target, ec);
  if (ec) {
    std::filesystem::remove(tmp, ec);
    return false;
  }
  platform::FlushDirectory(target.parent_path().empty() ? "." : target.parent_path());
  return true;
}

}  // namespace velmor
