// Files changed as a set: committed whole, finished or dropped after a
// crash at each point of the change, and a journal that is not ours never
// reaches outside the program folder.

#include "engine/core/file_set.h"

#include <gtest/gtest.h>

#include "engine/mapping/schemes.h"
#include "support/temp_dir.h"

namespace velmor {
namespace {

namespace fs = std::filesystem;

// Stages two writes and a removal in one change, then checks that a successful commit leaves each
// target in its new state, no .new staging file anywhere under the folder, and no journal. One of
// the writes is a path nothing yet exists under.
TEST(FileSet, CommitWritesAndRemovesAsOne) {
  test::TempDir dir;
  dir.Write("map.json", "old map");
  dir.Write("devmap.json", "old devmap");
  FileSetChange change(dir.path());
  change.Write("map.json", "new map");
  change.Remove("devmap.json");
  // Neither profiles nor profiles/x exists beforehand, so the commit itself has to create both
  // folders for this write to land.
  change.Write("profiles/x/y.txt", "deep");
  ASSERT_TRUE(change.Commit());
  EXPECT_EQ(dir.Read("map.json"), "new map");
  EXPECT_FALSE(fs::exists(dir / "devmap.json"));
  EXPECT_EQ(dir.Read("profiles/x/y.txt"), "deep");
  // The scan walks the whole tree, so a staged file left behind in a nested folder fails the test
  // too.
  for (const auto& e : fs::recursive_directory_iterator(dir.path()))
    EXPECT_NE(e.path().extension(), ".new") << e.path();
  EXPECT_FALSE(fs::exists(dir / kFileSetJournal));
}

// A change stopped at each point between its steps: before the journal the
// old files stand; once the journal exists the next start completes it.
TEST(FileSet, RecoveryFinishesACommittedChangeAndDropsAnUncommittedOne) {
  // The journal written in every case below; its paths match the files set up by hand in the loop:
  // two writes with staged .new files and one removal.
  const std::vector<FileSetStep> steps = {{FileSetStep::Kind::Write, "map.json", ""},
                                          {FileSetStep::Kind::Remove, "devmap.json", ""},
                                          {FileSetStep::Kind::Write, "profiles/_active.txt", ""}};
  // journal says whether the journal file exists at the simulated stop; expectNew says whether
  // recovery must end with the new contents or the old ones.
  struct Case {
    const char* name;
    bool journal;
    int renamed;  // staged files already renamed over their targets
    bool expectNew;
  };
  // The cases follow one commit in order: staged only, journal written, the first rename done,
  // then the removal and second rename done, so each case has one more finished step than the one
  // before.
  const Case cases[] = {
      {"staged, no journal", false, 0, false},
      {"journal written", true, 0, true},
      {"first rename done", true, 1, true},
      {"all done but the journal", true, 2, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    dir.Write("map.json", "old map");
    dir.Write("devmap.json", "old devmap");
    dir.Write("profiles/_active.txt", "old");
    dir.Write("map.json.new", "new map");
    dir.Write("profiles/_active.txt.new", "new");
    // Repeats by hand the renames a commit had already finished before it stopped, so recovery
    // meets steps whose staged file is already gone or whose target is already removed.
    if (c.renamed >= 1) fs::rename(dir / "map.json.new", dir / "map.json");
    if (c.renamed >= 2) {
      fs::remove(dir / "devmap.json");
      fs::rename(dir / "profiles/_active.txt.new", dir / "profiles/_active.txt");
    }
    if (c.journal) dir.Write(kFileSetJournal, FormatFileSetJournal(steps));
    // RecoverFileSet reports true only when it found a journal to act on; with none it must return
    // false and touch nothing.
    EXPECT_EQ(RecoverFileSet(dir.path()), c.journal);
    if (c.expectNew) {
      EXPECT_EQ(dir.Read("map.json"), "new map");
      EXPECT_FALSE(fs::exists(dir / "devmap.json"));
      EXPECT_EQ(dir.Read("profiles/_active.txt"), "new");
    } else {
      EXPECT_EQ(dir.Read("map.json"), "old map");
      EXPECT_EQ(dir.Read("devmap.json"), "old devmap");
      EXPECT_EQ(dir.Read("profiles/_active.txt"), "old");
    }
    // Whichever way recovery went, the journal is gone afterwards, which is why a second call
    // finds nothing.
    EXPECT_FALSE(fs::exists(dir / kFileSetJournal));
    // Recovery again finds nothing to do.
    EXPECT_FALSE(RecoverFileSet(dir.path()));
  }
}

TEST(FileSet, AJournalNotWrittenByAChangeIsDroppedUnread) {
  struct Case {
    const char* text;
    bool accepted;
  };
  // A journal is accepted only with a version-1 header, known verbs, and a final end line with
  // nothing after it. Another version, a missing end, a step after end, an unknown verb, empty
  // text, or a path that is absolute, starts with a drive, climbs with .. or holds an empty
  // segment makes the whole journal refused.
  const Case cases[] = {
      {"velmor-change 1\nwrite map.json\nremove devmap.json\nend\n", true},
      {"velmor-change 1\nend\n", true},
      {"velmor-change 1\nwrite map.json\n", false},  // no end: cut short
      {"velmor-change 1\nwrite map.json\nend\nwrite x\n", false},
      {"velmor-change 2\nwrite map.json\nend\n", false},
      {"velmor-change 1\nwrite ../outside\nend\n", false},
      {"velmor-change 1\nremove /etc/passwd\nend\n", false},
      {"velmor-change 1\nremove profiles/../../x\nend\n", false},
      {"velmor-change 1\nremove C:\\x\nend\n", false},
      {"velmor-change 1\nremove a//b\nend\n", false},
      {"velmor-change 1\nrename a\nend\n", false},
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseFileSetJournal(c.text).has_value(), c.accepted);
  }
  // A hostile journal removes nothing, and goes away.
  test::TempDir dir;
  dir.Write("keep.txt", "x");
  // The .. here leads back to keep.txt itself, yet any .. segment is refused, so the journal is
  // deleted without its removal step being run and keep.txt survives.
  dir.Write(kFileSetJournal, "velmor-change 1\nremove keep.txt/../keep.txt\nend\n");
  EXPECT_FALSE(RecoverFileSet(dir.path()));
  EXPECT_EQ(dir.Read("keep.txt"), "x");
  EXPECT_FALSE(fs::exists(dir / kFileSetJournal));
}

TEST(FileSet, AChangeThatCannotBeStagedChangesNothing) {
  test::TempDir dir;
  dir.Write("map.json", "old map");
  // A folder where a staged file has to go.
  fs::create_directories(dir / "devmap.json.new");
  FileSetChange change(dir.path());
  change.Write("map.json", "new map");
  change.Write("devmap.json", "new devmap");
  EXPECT_FALSE(change.Commit());
  EXPECT_EQ(dir.Read("map.json"), "old map");
  EXPECT_FALSE(fs::exists(dir / "map.json.new"));
  EXPECT_FALSE(fs::exists(dir / kFileSetJournal));
}

TEST(FileSet, SchemeSaveAndSwitchMoveTheMarkerWithTheFiles) {
  test::TempDir dir;
  dir.Write("map.json", "live map");
  // The name is trimmed and the colon and trailing dot dropped, giving the folder profiles/mygame;
  // only files present live are copied, so no devmap.json appears there.
  ASSERT_TRUE(mapping::SaveScheme(dir.path(), u" my:game. "));
  EXPECT_EQ(dir.Read("profiles/mygame/map.json"), "live map");
  EXPECT_FALSE(fs::exists(dir / "profiles/mygame/devmap.json"));
  EXPECT_EQ(dir.Read("profiles/_active.txt"), "mygame");

  dir.Write("profiles/other/devmap.json", "other devmap");
  ASSERT_EQ(mapping::CopySchemeToLive(dir.path(), u"other"), mapping::SchemeLoad::Loaded);
  // The other scheme has no map.json, so switching to it removes the live one instead of leaving
  // the old map beside the new devmap.
  EXPECT_FALSE(fs::exists(dir / "map.json"));
  EXPECT_EQ(dir.Read("devmap.json"), "other devmap");
  EXPECT_EQ(dir.Read("profiles/_active.txt"), "other");
  // An unknown scheme reports NoSuchScheme and leaves the marker naming the previous scheme.
  EXPECT_EQ(mapping::CopySchemeToLive(dir.path(), u"none"), mapping::SchemeLoad::NoSuchScheme);
  EXPECT_EQ(dir.Read("profiles/_active.txt"), "other");
}

}  // namespace
}  // namespace velmor
