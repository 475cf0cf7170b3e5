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

void FlushDirectory(const std::filesystem::path&) {}

}  // namespace velmor::platform
