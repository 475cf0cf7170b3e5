/*
 * Writes a whole file and flushes it to disk, and reads a regular file up to a byte limit. The
 * read sorts its failures into Missing, NotAFile and Unreadable. Directory flushing does nothing
 * on this platform.
 */
#include <windows.h>

#include "engine/platform/file_sync.h"

namespace velmor::platform {

bool WriteFileFlushed(const std::filesystem::path& path, std::string_view bytes) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  bool ok = true;
  while (ok && !bytes.empty()) {
    // Each WriteFile length must fit a DWORD, so data is written in 0x10000000-byte pieces; for
    // example, 0x25000000 bytes go as 0x10000000, 0x10000000, 0x05000000.
    const DWORD chunk = bytes.size() > 0x10000000 ? 0x10000000 : static_cast<DWORD>(bytes.size());
    DWORD written = 0;
    // A call that succeeds but writes 0 bytes counts as failure, so the loop cannot spin forever.
    ok = WriteFile(h, bytes.data(), chunk, &written, nullptr) && written > 0;
    if (ok) bytes.remove_prefix(written);
  }
  ok = ok && FlushFileBuffers(h);
  // The handle is closed even after a failed write or flush; a failed close also fails the call.
  return CloseHandle(h) && ok;
}

ReadFileResult ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes,
                               std::string& out) {
  out.clear();
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD e = GetLastError();
    // Only not-found errors mean Missing; anything else, access denied for example, is Unreadable.
    return e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND ? ReadFileResult::Missing
                                                                  : ReadFileResult::Unreadable;
  }
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return ReadFileResult::NotAFile;
  HANDLE h = CreateFileW(path.c_str(), GENERIC_READ,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD e = GetLastError();
    return e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND ? ReadFileResult::Missing
                                                                  : ReadFileResult::Unreadable;
  }
  // A device or pipe reached through the name is not a file to read.
  if (GetFileType(h) != FILE_TYPE_DISK) {
    CloseHandle(h);
    return ReadFileResult::NotAFile;
  }
  char buffer[64 * 1024];
  bool ok = true;
  // Reading stops at maxBytes, so a longer file is cut short yet still returns Ok: maxBytes 100 on
  // a 150-byte file yields 100 bytes.
  while (out.size() < maxBytes) {
    const std::size_t room = maxBytes - out.size();
    DWORD got = 0;
    if (!ReadFile(h, buffer, static_cast<DWORD>(room < sizeof buffer ? room : sizeof buffer), &got,
                  nullptr)) {
      ok = false;
      break;
    }
    if (got == 0) break;
    out.append(buffer, got);
  }
  CloseHandle(h);
  if (!ok) {
    // A read that fails partway discards what was read so far.
    out.clear();
    return ReadFileResult::Unreadable;
  }
  return ReadFileResult::Ok;
}

void FlushDirectory(const std::filesystem::path&) {}

}  // namespace velmor::platform
