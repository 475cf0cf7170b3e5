/*
 * Gives each test a uniquely named scratch folder under the system temp path, writes and reads
 * files in it by relative name, and removes the whole tree when the object goes; MakeFifo makes a
 * named pipe on POSIX and returns false on Windows.
 */
#include "support/temp_dir.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <random>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace velmor::test {

TempDir::TempDir() {
  static std::atomic<unsigned> counter{0};
  std::random_device rd;
  const auto base = std::filesystem::temp_directory_path();
  for (;;) {
    auto name = "velmor-test-" + std::to_string(rd()) + "-" + std::to_string(counter++);
    path_ = base / name;
    // create_directory returns false when the name already exists, so the loop tries again; the
    // counter keeps names distinct within the process even when the random values repeat.
    if (std::filesystem::create_directory(path_)) break;
  }
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempDir::Write(std::string_view name, std::string_view bytes) const {
  auto p = path_ / name;
  std::error_code ec;
  std::filesystem::create_directories(p.parent_path(), ec);
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return p;
}

std::string TempDir::Read(std::string_view name) const {
  std::ifstream in(path_ / name, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

#ifdef _WIN32
bool MakeFifo(const std::filesystem::path&) {
  return false;
}
#else
bool MakeFifo(const std::filesystem::path& p) {
  return mkfifo(p.c_str(), 0600) == 0;
}
#endif

}  // namespace velmor::test
