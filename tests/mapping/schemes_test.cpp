// Scheme operations in temporary program folders.

#include "engine/mapping/schemes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "support/temp_dir.h"

namespace velmor::mapping {
namespace {

namespace fs = std::filesystem;

// Saving copies each live rule file into profiles/<folder>, where the folder comes from the
// trimmed name with forbidden characters dropped, so " my:game. " lands in "mygame"; a live file
// that does not exist is mirrored as an absent copy.
TEST(Schemes, SaveLoadMirrorBothFilesIncludingAbsentOnes) {
  test::TempDir dir;
  dir.Write("map.json", "M1");
  ASSERT_TRUE(SaveScheme(dir.path(), u" my:game. "));
  EXPECT_EQ(dir.Read("profiles/mygame/map.json"), "M1");
  EXPECT_FALSE(fs::exists(dir / "profiles/mygame/devmap.json"));

  // A stale copy goes when the live file is gone.
  dir.Write("profiles/mygame/devmap.json", "OLD");
  // Saving over an existing scheme removes a copy whose live file is now missing, so the scheme
  // never keeps a devmap.json from an earlier save.
  ASSERT_TRUE(SaveScheme(dir.path(), u"mygame"));
  EXPECT_FALSE(fs::exists(dir / "profiles/mygame/devmap.json"));

  dir.Write("map.json", "M2");
  dir.Write("devmap.json", "D2");
  // Loading mirrors in the other direction: map.json is overwritten with the saved M1 and the live
  // devmap.json is deleted because the scheme has none.
  EXPECT_EQ(CopySchemeToLive(dir.path(), u"mygame"), SchemeLoad::Loaded);
  EXPECT_EQ(dir.Read("map.json"), "M1");
  EXPECT_FALSE(fs::exists(dir / "devmap.json"));
  // An unknown scheme reports NoSuchScheme and leaves both live files exactly as they were.
  EXPECT_EQ(CopySchemeToLive(dir.path(), u"missing"), SchemeLoad::NoSuchScheme);
  EXPECT_EQ(dir.Read("map.json"), "M1");
}

TEST(Schemes, NamesNeverLeaveTheProfilesFolder) {
  test::TempDir dir;
  dir.Write("map.json", "M");
  // Each of these names is refused: empty, only spaces and dots, "..", only forbidden characters,
  // or a reserved device name, with or without an extension.
  for (const char16_t* bad : {u"", u" . . ", u"..", u"\\/:*?\"<>|", u"con", u"LPT1.txt"}) {
    EXPECT_FALSE(SaveScheme(dir.path(), bad));
    EXPECT_FALSE(DeleteScheme(dir.path(), bad));
  }
  // Slashes and backslashes are dropped while dots stay, so "../../escape" becomes the single
  // folder "....escape" inside profiles.
  ASSERT_TRUE(SaveScheme(dir.path(), u"../../escape"));
  EXPECT_TRUE(fs::exists(dir / "profiles/....escape/map.json"));
  // Nothing but the live file and profiles in the program folder.
  int entries = 0;
  for (const auto& e : fs::directory_iterator(dir.path())) {
    (void)e;
    ++entries;
  }
  // The two entries are the live map.json and the profiles folder; any escaped write would add a
  // third.
  EXPECT_EQ(entries, 2);
}

TEST(Schemes, DeleteEmptiesTheMarkerOnlyForTheActiveScheme) {
  test::TempDir dir;
  dir.Write("map.json", "M");
  ASSERT_TRUE(SaveScheme(dir.path(), u"a"));
  ASSERT_TRUE(SaveScheme(dir.path(), u"b"));
  ASSERT_TRUE(WriteActiveScheme(dir.path(), u"a"));
  // Deleting a scheme that is not the active one leaves the marker naming "a".
  EXPECT_TRUE(DeleteScheme(dir.path(), u"b"));
  EXPECT_EQ(ReadActiveScheme(dir.path()), u"a");
  EXPECT_FALSE(fs::exists(dir / "profiles/b"));
  dir.Write("profiles/a/notes.txt", "keep");
  // "a " trims to the active "a", so the marker file is kept but emptied; only the scheme's rule
  // files go, and notes.txt keeps the folder alive.
  EXPECT_TRUE(DeleteScheme(dir.path(), u"a "));
  EXPECT_EQ(ReadActiveScheme(dir.path()), u"");
  EXPECT_EQ(dir.Read("profiles/_active.txt"), "");
  EXPECT_TRUE(fs::exists(dir / "profiles/a/notes.txt"));  // other files keep the folder
  EXPECT_EQ(dir.Read("map.json"), "M");                   // live files untouched
}

TEST(Schemes, ListingsAndTheMarker) {
  test::TempDir dir;
  // With no profiles folder, the listing is empty and the marker reads as empty rather than
  // failing.
  EXPECT_TRUE(ListSchemes(dir.path()).empty());  // no profiles folder
  EXPECT_EQ(ReadActiveScheme(dir.path()), u"");
  for (const char* d : {"b", "_tmp", ".git", "a"}) fs::create_directories(dir / "profiles" / d);
  dir.Write("profiles/plain", "x");
  // Folders starting with '_' or '.' and plain files are skipped, leaving only a and b.
  auto names = ListSchemes(dir.path());
  std::sort(names.begin(), names.end());  // enumeration order is the file system's
  EXPECT_EQ(names, (std::vector<std::u16string>{u"a", u"b"}));

  // Only the first line counts: trailing spaces and CR/LF are cut and the bytes are decoded as
  // UTF-8, so C5 82 becomes U+0142.
  dir.Write("profiles/_active.txt", "Gra \xc5\x82 \r\n  \n");
  EXPECT_EQ(ReadActiveScheme(dir.path()), u"Gra \u0142");
  dir.Write("profiles/_active.txt", std::string(600, 'x'));
  // A 600-byte marker is cut to 511 characters.
  EXPECT_EQ(ReadActiveScheme(dir.path()).size(), 511u);

  dir.Write("schemes/global/default.json", "{}");
  dir.Write("schemes/global/_hidden.json", "{}");
  dir.Write("schemes/global/.json", "{}");
  dir.Write("schemes/global/notes.txt", "");
  dir.Write("schemes/.cache/x.json", "{}");
  // Only .json files with a non-empty stem not starting with '_' are listed, and group folders
  // starting with '.' are skipped; each entry is "group|stem", a tab, then a label, with the
  // global group shown as "[Globalne]".
  EXPECT_EQ(AllSchemesListing(dir.path()), u"global|default\t[Globalne] default");
  dir.Write("schemes/xac/race.json", "{}");
  const std::u16string all = AllSchemesListing(dir.path());
  // Other groups get their folder name upper-cased in the label; find is used because the entry
  // order follows enumeration.
  EXPECT_NE(all.find(u"xac|race\t[XAC] race"), std::u16string::npos);
}

TEST(Schemes, AProfilesFolderThatCannotBeMadeFailsTheSave) {
  test::TempDir dir;
  dir.Write("map.json", "M");
  // A plain file named profiles blocks the folder, so every operation fails or finds nothing while
  // map.json stays intact.
  dir.Write("profiles", "a file where the folder should be");
  EXPECT_FALSE(SaveScheme(dir.path(), u"x"));
  EXPECT_EQ(CopySchemeToLive(dir.path(), u"x"), SchemeLoad::NoSuchScheme);
  EXPECT_TRUE(ListSchemes(dir.path()).empty());
  EXPECT_EQ(dir.Read("map.json"), "M");
}

TEST(Schemes, NamesNoPathCanHoldAreRefusedByEveryOperation) {
  test::TempDir dir;
  dir.Write("map.json", "M");
  ASSERT_TRUE(WriteActiveScheme(dir.path(), u"kept"));
  // A lone high or low surrogate and an embedded NUL cannot be turned into a path, so
  // SchemeFolderName gives "" and every operation refuses.
  const std::u16string lone[] = {std::u16string(u"a") + char16_t(0xD800),
                                 std::u16string(1, char16_t(0xDFFF)) + u"b",
                                 std::u16string(u"x\0y", 3)};
  for (const auto& name : lone) {
    EXPECT_EQ(SchemeFolderName(name), u"");
    EXPECT_FALSE(SaveScheme(dir.path(), name));
    EXPECT_EQ(CopySchemeToLive(dir.path(), name), SchemeLoad::NoSuchScheme);
    EXPECT_FALSE(DeleteScheme(dir.path(), name));
  }
  EXPECT_FALSE(fs::exists(dir / "profiles/a"));
  EXPECT_EQ(ReadActiveScheme(dir.path()), u"kept");
  EXPECT_EQ(dir.Read("map.json"), "M");
  // A pair is a character like any other.
  EXPECT_TRUE(SaveScheme(dir.path(), u"gra \U0001F3CE"));
  EXPECT_EQ(ListSchemes(dir.path()), (std::vector<std::u16string>{u"gra \U0001F3CE"}));
}

TEST(Schemes, FolderNamesThatAreNotUtf8AreListedNotFatal) {
  // Only where paths are byte strings can a folder name be invalid UTF-8; such bytes are listed as
  // U+FFFD.
  if constexpr (sizeof(fs::path::value_type) != 1) {
    GTEST_SKIP() << "file names are UTF-16 here";
  } else {
    test::TempDir dir;
    fs::create_directories(dir.path() / "profiles" / std::string("b\xff"));
    fs::create_directories(dir.path() / "schemes" / std::string("d\xfe") / "a.json");
    EXPECT_EQ(ListSchemes(dir.path()), (std::vector<std::u16string>{u"b\uFFFD"}));
    EXPECT_EQ(AllSchemesListing(dir.path()), u"d\uFFFD|a\t[d\uFFFD] a");
  }
}

TEST(Schemes, RuleFilesAndMarkerThatAreNotFilesAreNeverOpened) {
  test::TempDir dir;
  dir.Write("map.json", "M");
  ASSERT_TRUE(SaveScheme(dir.path(), u"s"));
  ASSERT_TRUE(WriteActiveScheme(dir.path(), u"s"));

  // A live rule file that is a pipe or a folder: the save fails and the
  // scheme keeps its copy; the marker as a pipe reads as no scheme.
  fs::remove(dir / "map.json");
  // Where a FIFO cannot be made, a folder in the same place tests the same refusal.
  const bool fifo = test::MakeFifo(dir / "map.json") && test::MakeFifo(dir / "fifo-marker");
  if (!fifo) fs::create_directory(dir / "map.json");
  EXPECT_FALSE(SaveScheme(dir.path(), u"s"));
  EXPECT_EQ(dir.Read("profiles/s/map.json"), "M");

  // A scheme copy that is too large to be one the engine wrote leaves the
  // live file as it was.
  fs::remove(dir / "map.json");
  dir.Write("map.json", "LIVE");
  // A 100 MiB copy counts as Incomplete, and the live file is not replaced.
  fs::resize_file(dir / "profiles/s/map.json", 100u * 1024 * 1024);
  EXPECT_EQ(CopySchemeToLive(dir.path(), u"s"), SchemeLoad::Incomplete);
  EXPECT_EQ(dir.Read("map.json"), "LIVE");

  fs::remove(dir / "profiles/_active.txt");
  if (fifo)
    fs::rename(dir / "fifo-marker", dir / "profiles/_active.txt");
  else
    fs::create_directory(dir / "profiles/_active.txt");
  EXPECT_EQ(ReadActiveScheme(dir.path()), u"");
}

TEST(Schemes, MarkerTextIsItsFirstLineOfBytesTrimmed) {
  struct Case {
    std::string bytes;
    std::u16string text;
  };
  // Trimming is only at the end, so a leading space survives, and an invalid byte decodes to
  // U+FFFD.
  const Case cases[] = {
      {"gra\r\n", u"gra"},           {"gra  \n\n", u"gra"},     {" gra", u" gra"},
      {"ko\xC5\x82o", u"ko\u0142o"}, {"bad\xff", u"bad\uFFFD"}, {"", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(ActiveSchemeText(c.bytes), c.text) << c.bytes;
}

}  // namespace
}  // namespace velmor::mapping
