// The one file reader and the one path conversion: what they refuse and
// why, on files a user (or a mistake) can put where a settings file belongs.

#include "engine/core/file_read.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/json_reader.h"
#include "engine/core/path_text.h"
#include "engine/core/text.h"
#include "support/temp_dir.h"

namespace velmor {
namespace {

namespace fs = std::filesystem;

// A missing path reports Missing, while a folder or a pipe reports NotAFile, and all three readers
// agree. ReadTextFile reports failure by its result and gives the reason through the out
// parameter.
TEST(FileRead, OpensOnlyRegularFiles) {
  test::TempDir dir;
  fs::create_directory(dir / "folder.json");
  // The FIFO case is added only if one could be made here.
  const bool fifo = test::MakeFifo(dir / "pipe.json");
  struct Case {
    const char* name;
    FileReadError error;
  };
  std::vector<Case> cases = {{"missing.json", FileReadError::Missing},
                             {"folder.json", FileReadError::NotAFile}};
  if (fifo) cases.push_back({"pipe.json", FileReadError::NotAFile});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadFileBytes(dir / c.name).error, c.error);
    EXPECT_EQ(ReadFileHead(dir / c.name, 511).error, c.error);
    // The reason starts as None, so the check proves that the reader wrote it.
    FileReadError why = FileReadError::None;
    EXPECT_FALSE(ReadTextFile(dir / c.name, &why));
    EXPECT_EQ(why, c.error);
  }
  EXPECT_NE(FileReadErrorText(FileReadError::NotAFile).find("not a file"), std::string::npos);
}

TEST(FileRead, WholeFilesAreCappedAndHeadsAreCut) {
  test::TempDir dir;
  // Sparse: the size is what matters, not the disk it takes.
  const auto sized = [&](const char* name, std::uintmax_t size) {
    const auto p = dir.Write(name, "");
    fs::resize_file(p, size);
    return p;
  };
  // A file of exactly kMaxReadFileBytes is read in full; one byte more is refused with TooLarge
  // and returns no bytes.
  const auto atCap = sized("cap.json", kMaxReadFileBytes);
  const auto over = sized("over.json", kMaxReadFileBytes + 1);
  const auto huge = sized("huge.json", 100u * 1024 * 1024);

  const FileBytes cap = ReadFileBytes(atCap);
  EXPECT_TRUE(cap.ok());
  EXPECT_EQ(cap.bytes.size(), kMaxReadFileBytes);
  for (const auto& p : {over, huge}) {
    const FileBytes r = ReadFileBytes(p);
    EXPECT_EQ(r.error, FileReadError::TooLarge);
    EXPECT_TRUE(r.bytes.empty());
  }
  FileReadError why = FileReadError::None;
  EXPECT_FALSE(ReadTextFile(huge, &why));
  EXPECT_EQ(why, FileReadError::TooLarge);
  // The error text names the cap as 16 MB, so a user reading it can see the limit.
  EXPECT_NE(FileReadErrorText(why).find("16 MB"), std::string::npos);

  // A marker read by its head takes only the head, however large the file.
  const FileBytes head = ReadFileHead(huge, 511);
  EXPECT_TRUE(head.ok());
  // Asking for 511 bytes of a 100 MB file yields exactly 511, and a 3-byte file yields all 3
  // bytes.
  EXPECT_EQ(head.bytes.size(), 511u);
  dir.Write("short.txt", "abc");
  EXPECT_EQ(ReadFileHead(dir / "short.txt", 511).bytes, "abc");
}

// A text that cannot name a file gives no path at all instead of one with replacement characters,
// so a broken name never opens a different file.
TEST(PathText, TextThatCannotNameAFileIsRefusedNotReplaced) {
  struct Case {
    const char* what;
    std::u16string text;
    bool usable;
  };
  const Case cases[] = {
      {"plain", u"wheels/a.json", true},
      {"Polish letters", u"ko\u0142o.json", true},
      {"surrogate pair", u"a\U0001F600.json", true},
      {"empty", u"", false},
      {"lone high surrogate", std::u16string(u"a") + char16_t(0xD800) + u".json", false},
      {"lone low surrogate", std::u16string(u"a") + char16_t(0xDC00), false},
      {"high surrogate at the end", std::u16string(u"a") + char16_t(0xDBFF), false},
      {"two high surrogates", std::u16string(1, char16_t(0xD800)) + char16_t(0xD800), false},
      {"NUL inside", std::u16string(u"a\0b", 3), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto p = WideToPath(c.text);
    EXPECT_EQ(p.has_value(), c.usable);
    if (p) {
      // Every accepted text converts back to exactly the same UTF-16 units, surrogate pairs
      // included.
      EXPECT_EQ(PathToWide(*p), c.text);
    }
  }
}

TEST(PathText, PathsThatAreNotUtf8BecomeReplacementCharacters) {
  // This check only makes sense where paths are byte strings; where the path's character is wider
  // than one byte, the test is skipped.
  if constexpr (sizeof(fs::path::value_type) != 1) {
    GTEST_SKIP() << "paths are UTF-16 here";
  } else {
    const fs::path p(std::string("a\xff") + "b");
    // The invalid byte 0xFF has no UTF-8 meaning, so it becomes U+FFFD in both the UTF-16 and the
    // UTF-8 output, and the letters around it are kept.
    EXPECT_EQ(PathToWide(p), u"a\uFFFDb");
    EXPECT_EQ(PathToUtf8(p),
              "a\xEF\xBF\xBD"
              "b");
  }
}

// The byte count can be set independently of the units, so odd and cut-short lengths can be tried
// on the same text.
TEST(PathText, CopyDataPayloads) {
  struct Case {
    const char* what;
    std::u16string units;
    std::size_t byteCount;  // of units, unless cut short
    std::optional<std::u16string> path;
  };
  const std::u16string ok = u"C:/w/a.json";
  const Case cases[] = {
      {"whole path", ok, ok.size() * 2, ok},
      {"trailing NULs dropped", ok + std::u16string(2, u'\0'), (ok.size() + 2) * 2, ok},
      {"odd byte count", ok, ok.size() * 2 - 1, std::nullopt},
      {"one byte", ok, 1, std::nullopt},
      {"only NULs", std::u16string(3, u'\0'), 6, std::nullopt},
      {"NUL inside", std::u16string(u"a\0b", 3), 6, std::nullopt},
      {"lone surrogate", std::u16string(u"a") + char16_t(0xD800), 4, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto p = PathFromUtf16Bytes(c.units.data(), c.byteCount);
    ASSERT_EQ(p.has_value(), c.path.has_value());
    if (p) {
      EXPECT_EQ(PathToWide(*p), *c.path);
    }
  }
  // A null pointer is refused even with a non-zero byte count.
  EXPECT_FALSE(PathFromUtf16Bytes(nullptr, 4));
}

}  // namespace
}  // namespace velmor
