// The Start page's game profiles: their files (names, form, reading what
// users write, never replacing a file that could not be read, atomic
// writes), the first start's "default" profile and the automatic switch.

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "gui/start/default_profile.h"
#include "gui/start/game_profiles.h"
#include "gui/start/profile_switcher.h"

using velmor::gui::GameProfile;
using velmor::gui::GameProfiles;
using velmor::gui::ProfileFileState;
using velmor::gui::ProfileSwitcher;
using velmor::gui::ProfileWrite;
using velmor::gui::SwitchCandidate;
using velmor::gui::UnreadableOverwrite;

namespace {

// Yields an empty array when the file cannot be opened, so a missing file and an empty one compare
// alike.
QByteArray ReadBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// True only when the open succeeds and every byte is written; a short write counts as failure.
bool WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Whether a file of that name can be made in `dir`.
bool FileSystemTakes(const QString& dir, const QString& name) {
  // The ".probe" suffix keeps the trial file apart from any ".json" profile the test later writes
  // under the same name.
  const QString file = name + QStringLiteral(".probe");
  const QString path = QDir(dir).filePath(file);
  // Writing alone is not enough: the name must also come back from the folder listing. If the file
  // system stores the characters differently, the listing misses the name and the caller skips.
  const bool made = WriteBytes(path, "x") && QDir(dir).entryList(QDir::Files).contains(file);
  // The probe is removed whether or not it was made, so the folder holds only what the test itself
  // writes.
  QFile::remove(path);
  return made;
}

// Parameters run scheme, wheel, executable name, executable path, but the struct is built as
// exeName, exePath, scheme, wheel. Both executable fields default to empty text.
GameProfile Profile(QString scheme, QString wheel, QString exeName = {}, QString exePath = {}) {
  return GameProfile{std::move(exeName), std::move(exePath), std::move(scheme), std::move(wheel)};
}

// The engine's schemes as the first start sees them.
class FakeSchemes final : public velmor::gui::MapSchemeStore {
 public:
  // What Names reports as the schemes already in the engine.
  QStringList names;
  // The result every Save call reports; true unless a row turns it off.
  bool saveWorks = true;
  // Every name Save was called with, in call order, failed saves included.
  QStringList saved;
  QStringList Names() override { return names; }
  bool Save(const QString& name) override {
    saved.append(name);
    return saveWorks;
  }
};

// Puts a folder's permission bits back when a test ends, pass or fail, so
// that QTemporaryDir can remove it.
class PermissionsGuard {
 public:
  // path_ is declared before old_, so it is already set when old_ reads the permissions. The bits
  // are taken here, before the test changes them.
  explicit PermissionsGuard(QString path)
      : path_(std::move(path)), old_(QFile::permissions(path_)) {}
  // Runs on every exit from the test scope, including a failed QVERIFY, which returns early from
  // the test function.
  ~PermissionsGuard() { QFile::setPermissions(path_, old_); }

 private:
  QString path_;
  QFileDevice::Permissions old_;
};

// Read and execute for everyone but no write bit: a folder stays listable and enterable and a file
// stays readable, while neither can be written.
constexpr QFileDevice::Permissions kReadOnly =
    QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadUser | QFileDevice::ExeUser |
    QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;

// One check of the switch: the new snapshot, the current profile when it
// runs, and the profiles it loads.
struct SwitchStep {
  // The process names the switcher sees in this check.
  QStringList snapshot;
  // The profile loaded at the time of the check.
  QString current;
  // The profiles Check is expected to return, in that order.
  QStringList loads;
};

}  // namespace

// Registered so that QFETCH can carry these types as data-table columns.
Q_DECLARE_METATYPE(GameProfile)
Q_DECLARE_METATYPE(ProfileFileState)
Q_DECLARE_METATYPE(SwitchStep)

class GameProfilesTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void fileNameAndRoundTrip_data();
  void fileNameAndRoundTrip();
  void writtenForm();
  void reading_data();
  void reading();
  void listing();
  void unreadableFileIsNeverReplacedUnasked();
  void rewriteKeepsExeNameAndPath();
  void failedWriteLosesNothing_data();
  void failedWriteLosesNothing();
  void removing();
  void firstStartDefault_data();
  void firstStartDefault();
  void switchCandidatesFromFiles();
  void automaticSwitch_data();
  void automaticSwitch();

 private:
  // The profiles folder inside the scratch folder is not created here. Tests that need it before
  // any write make it with mkpath.
  QString Folder() const { return dir_->filePath(QStringLiteral("gameprofiles")); }
  std::unique_ptr<QTemporaryDir> dir_;
};

// Qt runs init before every test function and every data row. Replacing dir_ removes the previous
// scratch folder, so each row starts empty.
void GameProfilesTest::init() {
  dir_ = std::make_unique<QTemporaryDir>();
  QVERIFY(dir_->isValid());
}

void GameProfilesTest::fileNameAndRoundTrip_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("listed");
  QTest::newRow("plain") << "Wyscigi 2"
                         << "Wyscigi 2";
  QTest::newRow("Polish letters") << "Wyścigi łodzi"
                                  << "Wyścigi łodzi";
  QTest::newRow("colon and slash") << "Gra: czesc 1/2"
                                   << "Gra_ czesc 1_2";
  QTest::newRow("all nine") << "a\\b/c:d*e?f\"g<h>i|j"
                            << "a_b_c_d_e_f_g_h_i_j";
  QTest::newRow("dots kept") << "v1.2 (beta)"
                             << "v1.2 (beta)";
}

void GameProfilesTest::fileNameAndRoundTrip() {
  QFETCH(QString, name);
  QFETCH(QString, listed);
  // Wine keeps file names in the Unix locale's character set, and without
  // a UTF-8 locale it has no way to write this one.
  if (!FileSystemTakes(dir_->path(), listed))
    QSKIP("this file system cannot hold the name (Wine without a UTF-8 locale)");
  GameProfiles profiles(Folder());
  const GameProfile written = Profile(name, QStringLiteral("C:\\Velmor\\wheels\\gra.json"));
  // Example: "Gra: czesc 1/2" is written to "Gra_ czesc 1_2.json" and listed as "Gra_ czesc 1_2".
  QCOMPARE(profiles.Write(name, written), ProfileWrite::Written);
  QVERIFY(QFileInfo::exists(QDir(Folder()).filePath(listed + QStringLiteral(".json"))));
  QCOMPARE(profiles.Names(), QStringList{listed});
  // The listed name reads the same file back, and so does the one typed.
  for (const QString& n : {listed, name}) {
    const auto read = profiles.Read(n);
    QCOMPARE(read.state, ProfileFileState::Read);
    QCOMPARE(read.profile, written);
  }
}

void GameProfilesTest::writtenForm() {
  GameProfiles profiles(Folder());
  QCOMPARE(profiles.Write(QStringLiteral("Kolo"),
                          Profile(QStringLiteral("Schemat ą"), QStringLiteral("/gry/koło.json"))),
           ProfileWrite::Written);
  // The expected bytes pin the layout: four-space indent, keys in alphabetical order, and empty
  // texts for the unset exeName and exePath. Non-ASCII letters are left unescaped and the document
  // ends with a newline.
  QCOMPARE(ReadBytes(profiles.FilePath(QStringLiteral("Kolo"))),
           QString::fromUtf16(u"{\n"
                              u"    \"exeName\": \"\",\n"
                              u"    \"exePath\": \"\",\n"
                              u"    \"scheme\": \"Schemat ą\",\n"
                              u"    \"wheel\": \"/gry/koło.json\"\n"
                              u"}\n")
               .toUtf8());
}

void GameProfilesTest::reading_data() {
  QTest::addColumn<QByteArray>("content");  // null: no file at all
  QTest::addColumn<ProfileFileState>("state");
  QTest::addColumn<GameProfile>("profile");
  const GameProfile empty;
  QTest::newRow("missing file") << QByteArray() << ProfileFileState::Missing << empty;
  QTest::newRow("all four") << QByteArray(R"({"exeName": "Gra.EXE", "exePath": "C:\\Gry\\Gra.EXE",
                                             "scheme": "s", "wheel": "w.json"})")
                            << ProfileFileState::Read
                            << Profile("s", "w.json", "Gra.EXE", "C:\\Gry\\Gra.EXE");
  // Absent members read as empty texts and the file still counts as Read.
  QTest::newRow("missing members")
      << QByteArray(R"({"scheme": "s"})") << ProfileFileState::Read << Profile("s", "");
  // Members of the wrong type also read as empty and unknown members are ignored, yet the state
  // stays Read, not Unreadable.
  QTest::newRow("members not texts")
      << QByteArray(R"({"scheme": 5, "wheel": null, "exeName": ["a"], "extra": 1})")
      << ProfileFileState::Read << empty;
  // A leading UTF-8 byte-order mark is expected to be skipped before parsing.
  QTest::newRow("byte-order mark")
      << QByteArray("\xEF\xBB\xBF{\"wheel\": \"k\xC3\xB3\xC5\x82.json\"}") << ProfileFileState::Read
      << Profile("", "kół.json");
  // QByteArray("") is not null, so this row writes a zero-byte file, which must be Unreadable
  // rather than Missing.
  QTest::newRow("empty file") << QByteArray("") << ProfileFileState::Unreadable << empty;
  QTest::newRow("torn") << QByteArray(R"({"scheme": "s", "whe)") << ProfileFileState::Unreadable
                        << empty;
  // Valid JSON that is not an object counts as unreadable.
  QTest::newRow("array") << QByteArray(R"([{"scheme": "s"}])") << ProfileFileState::Unreadable
                         << empty;
  // Invalid UTF-8 inside a string makes the whole file unreadable instead of yielding damaged
  // text.
  QTest::newRow("not UTF-8") << QByteArray("{\"scheme\": \"\xFF\xFE\"}")
                             << ProfileFileState::Unreadable << empty;
}

void GameProfilesTest::reading() {
  QFETCH(QByteArray, content);
  QFETCH(ProfileFileState, state);
  QFETCH(GameProfile, profile);
  GameProfiles profiles(Folder());
  QVERIFY(QDir().mkpath(Folder()));
  // Every row uses the profile "p". The missing-file row writes nothing, so only the empty folder
  // exists.
  if (!content.isNull()) QVERIFY(WriteBytes(profiles.FilePath(QStringLiteral("p")), content));
  const auto read = profiles.Read(QStringLiteral("p"));
  QCOMPARE(read.state, state);
  QCOMPARE(read.profile, profile);
}

void GameProfilesTest::listing() {
  GameProfiles profiles(Folder());
  // With no folder at all, Names gives an empty list instead of failing.
  QCOMPARE(profiles.Names(), QStringList());  // no folder yet
  QVERIFY(QDir().mkpath(Folder()));
  const QDir folder(Folder());
  // Only files with a name before a ".json" suffix are expected to be listed. "json", "notes.txt"
  // and "x.json.bak" are not.
  for (const char* file : {"b.json", "Alfa.json", "b 2.json", "notes.txt", "json", "x.json.bak"})
    QVERIFY(WriteBytes(folder.filePath(QLatin1String(file)), "{}"));
  // Folders are no profiles, whatever their names.
  QVERIFY(folder.mkdir(QStringLiteral("old.json")));
  // File-name order: "b 2.json" sorts before "b.json".
  QCOMPARE(profiles.Names(), (QStringList{"Alfa", "b 2", "b"}));
  // A suffix in other letters is a profile only where the file system
  // finds it under its name: every listed name reads.
  QVERIFY(WriteBytes(folder.filePath(QStringLiteral("C.JSON")), "{}"));
  // Whether "C" is listed depends on the file system's case handling; either way, every listed
  // name must read back.
  for (const QString& name : profiles.Names())
    QVERIFY2(profiles.Read(name).state == ProfileFileState::Read, qPrintable(name));
  // A folder under a profile's name reads as unreadable and is never
  // written over.
  QCOMPARE(profiles.Read(QStringLiteral("old")).state, ProfileFileState::Unreadable);
  // Even with the user's consent, a folder standing under a profile's name is not replaced, and
  // the write reports Failed.
  QCOMPARE(profiles.Write(QStringLiteral("old"), Profile("s", ""), UnreadableOverwrite::Confirmed),
           ProfileWrite::Failed);
}

void GameProfilesTest::unreadableFileIsNeverReplacedUnasked() {
  GameProfiles profiles(Folder());
  QVERIFY(QDir().mkpath(Folder()));
  const QString path = profiles.FilePath(QStringLiteral("Gra"));
  // A user's edit with a missing comma: what they typed must survive.
  const QByteArray typed = R"({"exeName": "Gra.exe" "scheme": "gra", "wheel": ""})";
  QVERIFY(WriteBytes(path, typed));

  // Loaded as empty...
  const auto read = profiles.Read(QStringLiteral("Gra"));
  QCOMPARE(read.state, ProfileFileState::Unreadable);
  QCOMPARE(read.profile, GameProfile());
  // ... but saving it back is refused, and so is a save that never read it.
  QCOMPARE(profiles.Write(QStringLiteral("Gra"), Profile("gra", "")),
           ProfileWrite::RefusedUnreadable);
  // The refusal does not rest on an earlier Read by the same object: a new object that never read
  // the file refuses too.
  QCOMPARE(GameProfiles(Folder()).Write(QStringLiteral("Gra"), Profile("gra", "")),
           ProfileWrite::RefusedUnreadable);
  QCOMPARE(ReadBytes(path), typed);

  // The user mends the file meanwhile: the profile read before the mend is
  // still the empty one, so the write stays refused until it is read again.
  const QByteArray mended = R"({"exeName": "Gra.exe", "scheme": "gra", "wheel": ""})";
  QVERIFY(WriteBytes(path, mended));
  // The file on disk is valid now, but this object's last Read said Unreadable, and that alone
  // keeps the write refused.
  QCOMPARE(profiles.Write(QStringLiteral("Gra"), Profile("inny", "")),
           ProfileWrite::RefusedUnreadable);
  QCOMPARE(ReadBytes(path), mended);
  // Reading again updates what this object remembers, which lifts the refusal.
  QCOMPARE(profiles.Read(QStringLiteral("Gra")).state, ProfileFileState::Read);
  QCOMPARE(profiles.Write(QStringLiteral("Gra"), Profile("inny", "")), ProfileWrite::Written);
  // exeName "Gra.exe" comes from the mended file, though the profile passed to Write had none.
  QCOMPARE(profiles.Read(QStringLiteral("Gra")).profile, Profile("inny", "", "Gra.exe"));

  // With the user's consent an unreadable file is replaced.
  QVERIFY(WriteBytes(path, typed));
  QCOMPARE(profiles.Read(QStringLiteral("Gra")).state, ProfileFileState::Unreadable);
  // UnreadableOverwrite::Confirmed stands for the user's consent; with it the broken bytes are
  // replaced by a whole new file.
  QCOMPARE(profiles.Write(QStringLiteral("Gra"), Profile("gra", "w.json"),
                          UnreadableOverwrite::Confirmed),
           ProfileWrite::Written);
  const auto replaced = profiles.Read(QStringLiteral("Gra"));
  QCOMPARE(replaced.state, ProfileFileState::Read);
  QCOMPARE(replaced.profile, Profile("gra", "w.json"));
}

void GameProfilesTest::rewriteKeepsExeNameAndPath() {
  GameProfiles profiles(Folder());
  QVERIFY(QDir().mkpath(Folder()));
  QVERIFY(
      WriteBytes(profiles.FilePath(QStringLiteral("Gra")),
                 R"({"exeName": "Gra.EXE", "exePath": "D:\\Gry\\Gra.EXE", "scheme": "stary"})"));
  // The GUI has no control for them: what it passes is not what is kept.
  QCOMPARE(profiles.Write(QStringLiteral("Gra"), Profile("nowy", "k.json", "", "")),
           ProfileWrite::Written);
  // Example: scheme "nowy" and wheel "k.json" come from the call, while exeName "Gra.EXE" and
  // exePath come from the file already there.
  QCOMPARE(profiles.Read(QStringLiteral("Gra")).profile,
           Profile("nowy", "k.json", "Gra.EXE", "D:\\Gry\\Gra.EXE"));
  // A new profile starts without them.
  QCOMPARE(profiles.Write(QStringLiteral("Nowa"), Profile("n", "", "x.exe", "C:\\x.exe")),
           ProfileWrite::Written);
  // For a file that did not exist, the passed "x.exe" and its path are dropped and both stay
  // empty.
  QCOMPARE(profiles.Read(QStringLiteral("Nowa")).profile, Profile("n", ""));
}

void GameProfilesTest::failedWriteLosesNothing_data() {
  QTest::addColumn<QString>("readOnly");  // what is made read-only
  QTest::newRow("profiles folder") << "gameprofiles";
  QTest::newRow("the file") << "gameprofiles/Gra.json";
}

void GameProfilesTest::failedWriteLosesNothing() {
  QFETCH(QString, readOnly);
  // A Windows folder's read-only attribute does not stop files being made
  // in it, and Wine runs as root here: only Unix folder bits say no.
  if (readOnly == QLatin1String("gameprofiles") && QSysInfo::kernelType() == QLatin1String("winnt"))
    QSKIP("a read-only folder attribute does not protect a Windows folder");
  GameProfiles profiles(Folder());
  QCOMPARE(profiles.Write(QStringLiteral("Gra"), Profile("stary", "stary.json")),
           ProfileWrite::Written);
  const QString path = profiles.FilePath(QStringLiteral("Gra"));
  const QByteArray before = ReadBytes(path);

  // The target is either the profiles folder or Gra.json inside it, both under the scratch folder.
  const QString target = dir_->filePath(readOnly);
  // The guard is built before the change, so the old bits come back even when a check below fails.
  PermissionsGuard guard(target);
  QVERIFY(QFile::setPermissions(target, kReadOnly));
  // In both rows the existing profile cannot be rewritten, and Write reports Failed.
  QCOMPARE(profiles.Write(QStringLiteral("Gra"), Profile("nowy", "nowy.json")),
           ProfileWrite::Failed);
  // A new profile fails only when the folder is locked. With only Gra.json locked, another file
  // can still be made beside it.
  QCOMPARE(
      profiles.Write(QStringLiteral("Inna"), Profile("i", "")),
      readOnly == QLatin1String("gameprofiles") ? ProfileWrite::Failed : ProfileWrite::Written);
  // The old bytes survive the failed write unchanged.
  QCOMPARE(ReadBytes(path), before);
  // No temporary file is left behind.
  QDir folder(Folder());
  // Hidden files are listed too, so a hidden leftover would also be found.
  folder.setFilter(QDir::Files | QDir::Hidden);
  for (const QString& file : folder.entryList())
    QVERIFY2(file.endsWith(QLatin1String(".json")), qPrintable(file));
}

void GameProfilesTest::removing() {
  GameProfiles profiles(Folder());
  // "A:1" maps to a different file name, so writing, listing, removing and reading must all go
  // through that mapping.
  QCOMPARE(profiles.Write(QStringLiteral("A:1"), Profile("a", "")), ProfileWrite::Written);
  QCOMPARE(profiles.Write(QStringLiteral("B"), Profile("b", "")), ProfileWrite::Written);
  QVERIFY(profiles.Remove(QStringLiteral("A:1")));
  QCOMPARE(profiles.Names(), QStringList{"B"});
  // Removing a profile that is already gone still returns true.
  QVERIFY(profiles.Remove(QStringLiteral("A:1")));  // gone already
  QCOMPARE(profiles.Read(QStringLiteral("A:1")).state, ProfileFileState::Missing);
}

void GameProfilesTest::firstStartDefault_data() {
  QTest::addColumn<QStringList>("schemes");
  QTest::addColumn<bool>("saveWorks");
  QTest::addColumn<QByteArray>("existing");  // null: no "default" profile yet
  QTest::addColumn<QStringList>("saved");
  // A fresh engine lacks a "default" scheme, so it is saved once, and a "default" profile pointing
  // at default.json in the given folder is made.
  QTest::newRow("fresh engine") << QStringList{"gra"} << true << QByteArray()
                                << QStringList{"default"};
  // A "default" scheme already present is not saved again.
  QTest::newRow("scheme there") << QStringList{"gra", "default"} << true << QByteArray()
                                << QStringList();
  // A failing scheme save does not stop the profile being made, and EnsureDefaultProfile still
  // succeeds.
  QTest::newRow("scheme save fails")
      << QStringList() << false << QByteArray() << QStringList{"default"};
  // An existing profile, readable or not, is left byte for byte and no scheme is saved.
  QTest::newRow("profile there") << QStringList() << true
                                 << QByteArray(R"({"scheme": "moja", "exeName": "a.exe"})")
                                 << QStringList();
  QTest::newRow("profile unreadable")
      << QStringList() << true << QByteArray("{oops") << QStringList();
}

void GameProfilesTest::firstStartDefault() {
  QFETCH(QStringList, schemes);
  QFETCH(bool, saveWorks);
  QFETCH(QByteArray, existing);
  QFETCH(QStringList, saved);
  GameProfiles profiles(Folder());
  const QString path = profiles.FilePath(QStringLiteral("default"));
  if (!existing.isNull()) {
    QVERIFY(QDir().mkpath(Folder()));
    QVERIFY(WriteBytes(path, existing));
  }
  FakeSchemes engine;
  engine.names = schemes;
  engine.saveWorks = saveWorks;

  // The third argument is the folder the default wheel path is expected under, here the scratch
  // folder.
  QVERIFY(velmor::gui::EnsureDefaultProfile(profiles, engine, dir_->path()));
  QCOMPARE(engine.saved, saved);
  if (existing.isNull()) {
    // The wheel path is compared with native separators, so on Windows it holds backslashes.
    const QString wheel = QDir::toNativeSeparators(dir_->filePath(QStringLiteral("default.json")));
    QCOMPARE(profiles.Read(QStringLiteral("default")).profile, Profile("default", wheel));
  } else {
    QCOMPARE(ReadBytes(path), existing);
  }
  // In every row "default" ends up as the only profile.
  QCOMPARE(profiles.Names(), QStringList{"default"});
}

void GameProfilesTest::switchCandidatesFromFiles() {
  GameProfiles profiles(Folder());
  QVERIFY(QDir().mkpath(Folder()));
  QVERIFY(WriteBytes(profiles.FilePath(QStringLiteral("Beta")), R"({"exeName": "Beta.EXE"})"));
  QVERIFY(WriteBytes(profiles.FilePath(QStringLiteral("Alfa")), R"({"exeName": "alfa.exe"})"));
  QVERIFY(WriteBytes(profiles.FilePath(QStringLiteral("Zepsuty")), R"({"exeName": "z.exe",)"));
  QCOMPARE(profiles.Write(QStringLiteral("Bez"), Profile("bez", "")), ProfileWrite::Written);
  // Candidates come back in name order, each with the exeName read from its file. The unreadable
  // "Zepsuty" is still a candidate, with an empty exeName.
  const QList<SwitchCandidate> candidates = velmor::gui::SwitchCandidates(profiles);
  QCOMPARE(candidates.size(), 4);
  // Flattened pairs: entry 2i is the i-th name and entry 2i+1 its exeName.
  const QStringList expected{"Alfa", "alfa.exe", "Beta", "Beta.EXE", "Bez", "", "Zepsuty", ""};
  for (qsizetype i = 0; i < candidates.size(); ++i) {
    QCOMPARE(candidates[i].name, expected[2 * i]);
    QCOMPARE(candidates[i].exeName, expected[2 * i + 1]);
  }
}

void GameProfilesTest::automaticSwitch_data() {
  // The processes already running when the switcher is made.
  QTest::addColumn<QStringList>("first");
  QTest::addColumn<QList<SwitchStep>>("steps");
  using Steps = QList<SwitchStep>;
  // The profiles, in list order: Alfa (alfa.exe), Beta (Beta.EXE), Bez (no
  // executable).
  QTest::newRow("a game starts") << QStringList{"explorer.exe"}
                                 << Steps{{{"explorer.exe"}, "", {}},
                                          {{"explorer.exe", "alfa.exe"}, "", {"Alfa"}},
                                          {{"explorer.exe", "alfa.exe"}, "Alfa", {}}};
  // When two games appear in one check, both profiles load in list order, not snapshot order.
  QTest::newRow("two games in one check, list order")
      << QStringList() << Steps{{{"beta.exe", "alfa.exe"}, "", {"Alfa", "Beta"}}};
  // A game already running when the switcher is made never causes a switch, even while another
  // profile is current.
  QTest::newRow("running at start")
      << QStringList{"alfa.exe"} << Steps{{{"alfa.exe"}, "", {}}, {{"alfa.exe"}, "Bez", {}}};
  // After a switch, a hand change of profile is not undone while the same game keeps running.
  QTest::newRow("hand switch while the game runs")
      << QStringList()
      << Steps{
             {{"alfa.exe"}, "", {"Alfa"}}, {{"alfa.exe"}, "Beta", {}}, {{"alfa.exe"}, "Beta", {}}};
  // Once the game leaves the snapshot and comes back, it counts as newly started and switches
  // again.
  QTest::newRow("restart switches again") << QStringList()
                                          << Steps{{{"alfa.exe"}, "", {"Alfa"}},
                                                   {{"alfa.exe"}, "Bez", {}},
                                                   {{}, "Bez", {}},
                                                   {{"alfa.exe"}, "Bez", {"Alfa"}}};
  // No load when the matching profile is already current.
  QTest::newRow("already current") << QStringList() << Steps{{{"alfa.exe"}, "Alfa", {}}};
  // The process "beta.exe" matches exeName "Beta.EXE", so names are compared without regard to
  // letter case.
  QTest::newRow("letter case of exeName")
      << QStringList() << Steps{{{"beta.exe"}, "", {"Beta"}}, {{}, "Beta", {}}};
  // A profile with an empty exeName matches nothing, not even an empty process name.
  QTest::newRow("no executable, no switch") << QStringList() << Steps{{{"", "bez.exe"}, "", {}}};
}

void GameProfilesTest::automaticSwitch() {
  QFETCH(QStringList, first);
  QFETCH(QList<SwitchStep>, steps);
  // Every row uses the same three candidates, in the order given in the rows' comment.
  const QList<SwitchCandidate> profiles{{"Alfa", "alfa.exe"}, {"Beta", "Beta.EXE"}, {"Bez", ""}};
  // The first snapshot seeds the switcher as the processes already running.
  ProfileSwitcher switcher(QSet<QString>(first.begin(), first.end()));
  for (qsizetype i = 0; i < steps.size(); ++i) {
    const SwitchStep& step = steps[i];
    // Each check passes the whole current snapshot; the switcher keeps what it saw in earlier
    // checks between calls.
    const QStringList loads = switcher.Check(
        QSet<QString>(step.snapshot.begin(), step.snapshot.end()), profiles, step.current);
    // On failure the message gives the check number, counted from one, and what was loaded.
    QVERIFY2(
        loads == step.loads,
        qPrintable(QStringLiteral("check %1: %2").arg(i + 1).arg(loads.join(QLatin1Char(',')))));
  }
}

QTEST_GUILESS_MAIN(GameProfilesTest)
#include "game_profiles_test.moc"
