// Reading a file a user can replace, on the real backend: only a regular
// file is read, and what is opened is never waited on. The type is taken
// from the opened descriptor, so a FIFO under the name is refused even when
// it appeared after any check of the name.

#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "engine/core/file_read.h"
#include "engine/platform/file_sync.h"
#include "support/temp_dir.h"

namespace velmor {
namespace {

using platform::ReadFileResult;

TEST(PosixRead, RegularFilesOnlyAndNothingWaitedOn) {
  test::TempDir dir;
  ASSERT_TRUE(test::MakeFifo(dir / "fifo"));
  dir.Write("small", "12345");
  std::filesystem::create_directories(dir / "folder");
  struct Case {
    const char* name;
    std::size_t max;
    ReadFileResult result;
    const char* bytes;
  };
  const Case cases[] = {
      {"fifo", 100, ReadFileResult::NotAFile, ""},
      {"folder", 100, ReadFileResult::NotAFile, ""},
      {"missing", 100, ReadFileResult::Missing, ""},
      {"missing/below", 100, ReadFileResult::Missing, ""},
      {"small", 100, ReadFileResult::Ok, "12345"},
      {"small", 3, ReadFileResult::Ok, "123"},
      {"/dev/zero", 100, ReadFileResult::NotAFile, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto path = c.name[0] == '/' ? std::filesystem::path(c.name) : dir / c.name;
    // A read that waited would hang the test: it runs on a thread of its
    // own, and the answer must come back at once.
    auto read = std::async(std::launch::async, [&] {
      std::string out;
      const ReadFileResult r = platform::ReadRegularFile(path, c.max, out);
      return std::make_pair(r, out);
    });
    ASSERT_EQ(read.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    const auto [result, bytes] = read.get();
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(bytes, c.bytes);
  }
  // The engine's reader on top: the FIFO is a file that could not be used.
  EXPECT_EQ(ReadFileBytes(dir / "fifo").error, FileReadError::NotAFile);
}

}  // namespace
}  // namespace velmor
