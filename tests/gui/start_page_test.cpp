// The Start page against an engine of the test's own: the game profiles and
// their automatic switch, the lock, the schemes, the learn button and the
// profile's wheels, driven by keys where a user would use them.

#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

#include "gui/shell/program_dir.h"
#include "gui/start/start_page.h"
#include "gui/wheels/wheel_preview.h"
#include "modal_answer.h"

using namespace velmor::gui;
using velmor::test::AnswerBox;
using velmor::test::AnswerNextModal;
using velmor::test::SeenBox;

namespace {

// Builds the expected texts from UTF-16 literals, so Polish letters are compared exactly as
// written rather than through a narrow-string conversion.
QString U(const char16_t* text) {
  return QString::fromUtf16(text);
}

// The engine as the page sees it: schemes are names with a saved rule
// count, and every call is recorded.
struct FakeStartEngine : StartEngine {
  // Starts with "default" so the page always finds a starting scheme; firstStartMakesDefault
  // clears it to test the empty case, and schemeDeletion relies on it being present.
  QStringList schemes{QStringLiteral("default")};
  // Empty means the active mapping is not a saved scheme; statusTexts and
  // saveProfileStoresActiveMapping clear it to reach that case.
  QString current = QStringLiteral("default");
  bool mapping = true;
  QStringList calls;
  QStringList learned;  // handed out one per poll; "" = nothing yet
  QString snapshot = QStringLiteral("{\"wheels\": []}");
  // When true, saveMapProfile still records the call but returns false and leaves the schemes and
  // the current scheme unchanged.
  bool failSaves = false;

  QString inputDevices() override { return {}; }
  void reloadMapRules() override { calls << "reloadMap"; }
  void reloadDevRules() override { calls << "reloadDev"; }
  QStringList mapProfiles() override { return schemes; }
  QString currentMapProfile() override { return current; }
  // The call is recorded even for an unknown name, but the current scheme only changes when the
  // name is among the schemes; this is why automaticSwitch adds the profiles' schemes first.
  void loadMapProfile(const QString& name) override {
    calls << "load:" + name;
    if (schemes.contains(name)) current = name;
  }
  // A new name is added once, and the saved scheme becomes the current one.
  bool saveMapProfile(const QString& name) override {
    calls << "save:" + name;
    if (failSaves) return false;
    if (!schemes.contains(name)) schemes << name;
    current = name;
    return true;
  }
  // The current scheme is cleared only when it is the one deleted; deleteProfileKeepsScheme checks
  // that deleting a profile leaves it as "game".
  void deleteMapProfile(const QString& name) override {
    calls << "delete:" + name;
    schemes.removeAll(name);
    if (current == name) current.clear();
  }
  // Only the file name is recorded, so the checks can look for "activate:w.json" without knowing
  // the temporary directory.
  bool activateWheelFile(const QString& path) override {
    calls << "activate:" + QFileInfo(path).fileName();
    return true;
  }
  bool mappingEnabled() override { return mapping; }
  void setMappingEnabled(bool on) override { mapping = on; }
  void devLearnStart() override { calls << "learn"; }
  // Each poll takes the next queued answer; an empty queue and an empty entry both read as nothing
  // learned yet.
  QString devLearned() override { return learned.isEmpty() ? QString() : learned.takeFirst(); }
  QString gazeStatus() override { return QStringLiteral("Wyłączone"); }
  QString voiceStatus() override { return QStringLiteral("Słucha"); }
  // These fixed counts are what statusTexts expects: 12 phrases, 2 wheels and 3 rules.
  int voicePhraseCount() override { return 12; }
  qint64 wheelCount() override { return 2; }
  int mappingCount() override { return 3; }
  QString wheelsSnapshotJson() override { return snapshot; }

  // Returns the calls so far and empties the list, so the next check sees only the calls made
  // after this point.
  QStringList take() { return std::exchange(calls, {}); }
};

// Same organisation and application as the page's preferences, so the tests can set and read the
// stored lock directly.
QSettings Ui() {
  return QSettings(QStringLiteral("Velmor"), QStringLiteral("UI"));
}

// Focus is given with the Tab reason first, so the key reaches the widget the way it would for a
// keyboard user; Space activates buttons.
void Press(QWidget* w, Qt::Key key = Qt::Key_Space) {
  w->setFocus(Qt::TabFocusReason);
  QTest::keyClick(w, key);
}

// The next modal is a text question: `text` typed in, then OK.
void AnswerText(const QString& text, std::function<void()> then = {}) {
  // Any modal that is not a text question is closed, so a wrong dialog fails the checks instead of
  // blocking the test; `then` queues the answer to the modal that follows, such as the overwrite
  // question.
  AnswerNextModal([text, then](QWidget* w) {
    auto* dialog = qobject_cast<QInputDialog*>(w);
    if (!dialog) {
      w->close();
      return;
    }
    dialog->setTextValue(text);
    dialog->accept();
    if (then) then();
  });
}

}  // namespace

// Each test builds a fresh StartPage on the shared engine and on files in dir_, which init empties
// before every test.
class StartPageTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;
  // Reset by assignment in init, which clears the recorded calls and restores the single "default"
  // scheme.
  FakeStartEngine engine_;

  QString path(const QString& name) const { return dir_.filePath(name); }
  void put(const QString& name, const QByteArray& bytes) {
    // The parent folder is created first, so names such as "gameprofiles/Game.json" can be written
    // into an emptied directory.
    QDir().mkpath(QFileInfo(path(name)).absolutePath());
    QFile f(path(name));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  }
  // A missing file reads as empty bytes, so a file that was never written fails a content check
  // rather than a file-open check.
  QByteArray contents(const QString& name) const {
    QFile f(path(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QJsonObject profileFile(const QString& name) const {
    return QJsonDocument::fromJson(contents("gameprofiles/" + name + ".json")).object();
  }
  // Writes a profile with all four keys; exePath is always empty, and an empty exe name gives a
  // profile with no program to switch on.
  void putProfile(const QString& name, const QString& exe, const QString& scheme,
                  const QString& wheel = QString()) {
    QJsonObject o{{"exeName", exe}, {"exePath", ""}, {"scheme", scheme}, {"wheel", wheel}};
    put("gameprofiles/" + name + ".json", QJsonDocument(o).toJson());
  }

 private slots:
  // Set once for the whole run, so every relative file the page uses resolves inside dir_.
  void initTestCase() { SetProgramDirForTesting(dir_.path()); }
  // Profiles, wheel files and the mapping files from earlier tests are removed, so no test sees
  // another test's profiles or rules.
  void init() {
    QDir(path("gameprofiles")).removeRecursively();
    QDir(path("wheels")).removeRecursively();
    for (const char* f : {"map.json", "devmap.json", "default.json", "w.json"})
      QFile::remove(path(f));
    Ui().remove("startLocked");
    engine_ = FakeStartEngine();
  }

  // Which profile a check loads, from the running programs before and
  // after it.
  void automaticSwitch_data() {
    QTest::addColumn<QStringList>("first");   // running when the window was built
    QTest::addColumn<QStringList>("second");  // running at the check
    QTest::addColumn<QString>("current");     // the profile current before it
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QStringList>("loaded");  // the profiles loaded, in order
    QTest::addColumn<QString>("after");

    const QStringList none;
    // Not running when the window was built and running at the check: the game counts as started,
    // so its profile is loaded.
    QTest::newRow("game started") << none << QStringList{"game.exe"} << "" << false
                                  << QStringList{"Game"} << "Game";
    // Already running at build time, so it did not start during the check and nothing is loaded.
    QTest::newRow("running at start")
        << QStringList{"game.exe"} << QStringList{"game.exe"} << "" << false << none << "";
    // Both are loaded in the order of the profile list, Game then Other, not in the order of the
    // running list, so Other, loaded last, stays current.
    QTest::newRow("two games at once, list order")
        << none << QStringList{"other.exe", "game.exe"} << "" << false
        << QStringList{"Game", "Other"} << "Other";
    // The profile is current already, so it is not loaded again.
    QTest::newRow("already current")
        << none << QStringList{"game.exe"} << "Game" << false << none << "Game";
    // The lock does not stop the automatic switch.
    QTest::newRow("while locked") << none << QStringList{"game.exe"} << "" << true
                                  << QStringList{"Game"} << "Game";
    // The profile stores "GAME.EXE", and the running "game.exe" still matches it.
    QTest::newRow("letter case") << none << QStringList{"game.exe"} << "" << false
                                 << QStringList{"Game"} << "Game";
  }
  void automaticSwitch() {
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    QFETCH(QString, current);
    QFETCH(bool, locked);
    QFETCH(QStringList, loaded);
    QFETCH(QString, after);
    // Only the "letter case" row stores the program name in capitals.
    putProfile("Game",
               QTest::currentDataTag() == QByteArray("letter case") ? "GAME.EXE" : "game.exe",
               "game");
    putProfile("Other", "other.exe", "other");
    putProfile("Plain", "", "plain");
    engine_.schemes << "game"
                    << "other"
                    << "plain";
    StartPage page(engine_, nullptr);
    page.setLocked(locked);
    if (!current.isEmpty()) page.loadProfile(current);
    // Discards the calls from building the page and from the manual load, so only the loads caused
    // by the two checks are counted.
    engine_.take();
    // The first check sets what was running before; only programs that appear in the second check
    // count as started.
    page.checkProcesses(QSet<QString>(first.begin(), first.end()));
    page.checkProcesses(QSet<QString>(second.begin(), second.end()));
    QStringList schemeLoads;
    for (const QString& c : engine_.take())
      if (c.startsWith("load:")) schemeLoads << c.mid(5);
    QStringList expected;
    // Each profile's scheme is its name in lower case, so "Game" is expected as "load:game".
    for (const QString& p : loaded) expected << p.toLower();
    QCOMPARE(schemeLoads, expected);
    QCOMPARE(page.currentProfile(), after);
  }

  // A game that keeps running switches once; chosen away by hand it does
  // not switch back; closed and started again, it switches again.
  void switchTimeline() {
    putProfile("Game", "game.exe", "game");
    putProfile("default", "", "default");
    engine_.schemes << "game";
    StartPage page(engine_, nullptr);
    // An empty first check: nothing was running before, so the game appearing next is a start.
    page.checkProcesses({});
    page.checkProcesses({"game.exe"});
    QCOMPARE(page.currentProfile(), "Game");
    page.loadProfile("default");
    // Chosen away by hand while the game keeps running: the same set of programs does not switch
    // back.
    page.checkProcesses({"game.exe"});
    QCOMPARE(page.currentProfile(), "default");
    // The game closes; its next appearance counts as a new start.
    page.checkProcesses({});
    page.checkProcesses({"game.exe"});
    QCOMPARE(page.currentProfile(), "Game");
  }

  void firstStartMakesDefault() {
    engine_.schemes.clear();
    engine_.current.clear();
    StartPage page(engine_, nullptr);
    page.loadFirstProfile();
    QCOMPARE(page.currentProfile(), "default");
    QVERIFY(engine_.schemes.contains("default"));
    const QJsonObject o = profileFile("default");
    QCOMPARE(o.value("scheme").toString(), "default");
    // Compared as QFileInfo so different spellings of the same path match.
    QCOMPARE(QFileInfo(o.value("wheel").toString()), QFileInfo(path("default.json")));
    QCOMPARE(page.loadedLabel()->text(), "Wczytany: default");
    QCOMPARE(page.profileList()->currentItem()->text(), "default");
  }

  void newProfileSanitisedAndEmpty() {
    put("map.json", R"({"rules": [{"src": "f5", "to": "a"}]})");
    StartPage page(engine_, nullptr);
    // The answer is queued before the press, because the text question is modal and would block
    // the test.
    AnswerText("Gra: A/B");
    Press(page.button("profileNew"));
    QCOMPARE(page.currentProfile(), "Gra: A/B");
    // The file name has ":" and "/" replaced by "_", so "Gra: A/B" becomes "Gra_ A_B.json", while
    // the profile keeps the typed name.
    QVERIFY(QFile::exists(path("gameprofiles/Gra_ A_B.json")));
    QCOMPARE(page.profileList()->item(0)->text(), "Gra_ A_B");
    // A new profile starts with no rules; the exact bytes, four-space indent included, are
    // checked.
    QCOMPARE(contents("map.json"), QByteArray("{\n    \"rules\": [\n    ]\n}\n"));
    QCOMPARE(contents("devmap.json"), QByteArray("{\n    \"rules\": [\n    ]\n}\n"));
    QVERIFY(engine_.calls.contains("save:Gra: A/B"));
    // The empty wheel file is the page's, and is not handed to the engine.
    QCOMPARE(QFileInfo(page.wheelFile()), QFileInfo(path("wheels/Gra_ A_B.json")));
    // The new wheel file holds one wheel, named "Koło 1".
    QCOMPARE(page.wheelModel().wheels.size(), 1);
    QCOMPARE(page.wheelModel().wheels[0].name, U(u"Koło 1"));
    for (const QString& c : engine_.calls) QVERIFY2(!c.startsWith("activate:"), qPrintable(c));
  }

  // A name already in use asks first: "No" leaves the profile, its scheme
  // and its wheels as they were.
  void newProfileOverExistingAsks() {
    putProfile("Game", "game.exe", "Game");
    put("map.json", R"({"rules": [{"src": "f5", "to": "a"}]})");
    engine_.schemes << "Game";
    StartPage page(engine_, nullptr);
    QList<SeenBox> seen;
    // Two answers in a row: the name in use, then "No" to the question about replacing it.
    AnswerText("Game", [&] { AnswerBox(&seen, QMessageBox::No); });
    Press(page.button("profileNew"));
    QTRY_COMPARE(seen.size(), 1);
    QCOMPARE(profileFile("Game").value("exeName").toString(), "game.exe");
    QVERIFY(contents("map.json").contains("f5"));
    // Declining means no scheme is saved under that name.
    QVERIFY(!engine_.calls.contains("save:Game"));
  }

  void saveProfileStoresActiveMapping() {
    putProfile("Game", "game.exe", "");
    put("w.json", R"({"wheels": [{"name": "K", "actions": [{"name": "A", "key": "a"}]}]})");
    StartPage page(engine_, nullptr);
    page.loadProfile("Game");
    // With no current scheme, saving has to store the active mapping as a scheme under the
    // profile's name.
    engine_.current.clear();  // the active mapping is no saved scheme
    page.loadWheelFile(path("w.json"));
    QList<SeenBox> seen;
    AnswerBox(&seen, QMessageBox::Ok);
    Press(page.button("profileSave"));
    QTRY_COMPARE(seen.size(), 1);
    QCOMPARE(seen[0].title, "Profil gry");
    QCOMPARE(seen[0].text, U(u"Zapisano mapowanie i koła w profilu „Game”."));
    QVERIFY(engine_.calls.contains("save:Game"));
    const QJsonObject o = profileFile("Game");
    QCOMPARE(o.value("scheme").toString(), "Game");
    QCOMPARE(QFileInfo(o.value("wheel").toString()), QFileInfo(path("w.json")));
    QCOMPARE(o.value("exeName").toString(), "game.exe");
  }

  // A profile file that cannot be read loads as empty, and no later write
  // replaces it unless the user says so.
  void unreadableProfileIsNotOverwritten() {
    // Unreadable JSON, so loading gives an empty profile with no wheel file.
    put("gameprofiles/Broken.json", "{ not json");
    StartPage page(engine_, nullptr);
    page.loadProfile("Broken");
    QCOMPARE(page.currentProfile(), "Broken");
    QCOMPARE(page.wheelFile(), QString());
    QList<SeenBox> seen;
    AnswerBox(&seen, QMessageBox::No);
    // Choosing a scheme would write the profile, so the page asks first; "No" keeps the broken
    // bytes as they were.
    page.chooseScheme("default");
    QTRY_COMPARE(seen.size(), 1);
    QVERIFY(seen[0].text.contains("Broken"));
    QCOMPARE(contents("gameprofiles/Broken.json"), QByteArray("{ not json"));
    // "Yes" to replacing the file, then "Ok" on the message that follows, which brings the count
    // of boxes seen to 3.
    AnswerBox(&seen, QMessageBox::Yes, [&] { AnswerBox(&seen, QMessageBox::Ok); });
    page.saveProfile();
    QTRY_COMPARE(seen.size(), 3);
    QCOMPARE(profileFile("Broken").value("scheme").toString(), "default");
  }

  // A profile that cannot be written is said so, not reported as saved.
  void unwritableProfileIsReported() {
    putProfile("Game", "", "game");
    StartPage page(engine_, nullptr);
    page.loadProfile("Game");
    // Marked read-only by the user: the atomic write refuses to replace it.
    const QString file = path("gameprofiles/Game.json");
    // The permissions are restored by the scope guard when the test ends, even after a failed
    // check.
    QFile::setPermissions(file, QFile::ReadOwner);
    auto restore =
        qScopeGuard([&] { QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner); });
    QList<SeenBox> seen;
    AnswerBox(&seen, QMessageBox::Ok);
    page.saveProfile();
    QTRY_COMPARE(seen.size(), 1);
    QVERIFY2(seen[0].text.startsWith(U(u"Nie można zapisać profilu „Game”")),
             qPrintable(seen[0].text));
    // The refused save leaves the profile's old scheme in the file.
    QCOMPARE(profileFile("Game").value("scheme").toString(), "game");
  }

  void deleteProfileKeepsScheme() {
    // The profile points at w.json, which must still exist after the profile is deleted.
    putProfile("Game", "", "game", path("w.json"));
    put("w.json", R"({"wheels": [{"name": "K", "actions": []}]})");
    engine_.schemes << "game";
    StartPage page(engine_, nullptr);
    page.loadProfile("Game");
    QList<SeenBox> seen;
    AnswerBox(&seen, QMessageBox::Yes);
    Press(page.button("profileDelete"));
    QTRY_COMPARE(seen.size(), 1);
    QCOMPARE(seen[0].text, U(u"Usunąć profil „Game”?"));
    QVERIFY(!QFile::exists(path("gameprofiles/Game.json")));
    QCOMPARE(page.currentProfile(), QString());
    // Deleting the profile neither deletes nor unloads its scheme.
    QCOMPARE(engine_.current, "game");
    QVERIFY(QFile::exists(path("w.json")));
    QCOMPARE(page.loadedLabel()->text(), U(u"Wczytany: (żaden) — kliknij profil na liście"));
  }

  void lockDisablesEditing() {
    // The stored lock takes effect only through applyStoredLock.
    Ui().setValue("startLocked", true);
    StartPage page(engine_, nullptr);
    page.applyStoredLock();
    QVERIFY(page.isLocked());
    // The padlock is a drawn icon, its state told by its picture: a glyph
    // would need an emoji font, and without one Qt's font fallback for it
    // crashes the Windows program.
    QVERIFY(page.lockButton()->text().isEmpty());
    // The closed image is kept so it can be compared with the open one after unlocking.
    const QImage closed = page.lockButton()->icon().pixmap(20, 20).toImage();
    QVERIFY(!closed.isNull());
    // Every lockable control is disabled, while the mapping switch stays usable.
    for (QWidget* w : page.lockables()) QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
    QVERIFY(page.mappingButton()->isEnabled());
    QList<SeenBox> seen;
    AnswerBox(&seen, QMessageBox::Ok);
    // Opening a rule while locked shows the "Profil zablokowany" box instead of an editor.
    page.openNewRule(3, "f5");
    QTRY_COMPARE(seen.size(), 1);
    QCOMPARE(seen[0].title, "Profil zablokowany");
    // Unlocked by keys; the choice is stored.
    Press(page.lockButton());
    QVERIFY(!page.isLocked());
    QVERIFY(page.lockButton()->text().isEmpty());
    const QImage open = page.lockButton()->icon().pixmap(20, 20).toImage();
    QVERIFY(!open.isNull());
    QVERIFY(open != closed);
    // Drawn in the theme's colour, which its style sheet sets after the
    // first drawing.
    page.setStyleSheet("QToolButton#profileLock { color: rgb(255, 0, 0); }");
    page.lockButton()->ensurePolished();
    const QImage themed = page.lockButton()->icon().pixmap(20, 20).toImage();
    bool red = false;
    // The search stops at the first pure red pixel; the icon only has one after the style sheet's
    // colour has been applied.
    for (int y = 0; y < themed.height() && !red; ++y)
      for (int x = 0; x < themed.width() && !red; ++x)
        red = themed.pixelColor(x, y) == QColor(255, 0, 0);
    QVERIFY(red);
    // Unlocking by key also stores the unlocked state.
    QCOMPARE(Ui().value("startLocked").toBool(), false);
    QVERIFY(page.button("profileNew")->isEnabled());
  }

  void statusTexts() {
    StartPage page(engine_, nullptr);
    page.refreshStatus();
    QCOMPARE(page.gazeStatus()->text(), U(u"Wyłączone"));
    // The voice status joins the engine's status text with its phrase count of 12.
    QCOMPARE(page.voiceStatus()->text(), U(u"Słucha · fraz: 12"));
    QCOMPARE(page.wheelStatus()->text(), U(u"2 koło(a) · zapisana · nowa konfiguracja"));
    QCOMPARE(page.schemeStatus()->text(), U(u"default · reguł: 3"));
    engine_.current.clear();
    page.refreshStatus();
    QCOMPARE(page.schemeStatus()->text(), U(u"(własny — niezapisany) · reguł: 3"));
    // No saved scheme is active, so nothing is selected in the scheme list.
    QCOMPARE(page.schemeList()->currentIndex(), -1);
    // The mapping switch is no lockable control and says what it will do.
    QCOMPARE(page.mappingButton()->text(), U(u"Wyłącz mapowanie"));
    Press(page.mappingButton());
    QVERIFY(!engine_.mapping);
    QCOMPARE(page.mappingButton()->text(), U(u"Włącz mapowanie"));
    // With mapping off, the button's "role" property is "warn".
    QCOMPARE(page.mappingButton()->property("role").toString(), "warn");
  }

  void slideshow() {
    StartPage page(engine_, nullptr);
    // With the engine's empty snapshot the preview still shows six segments.
    page.slideshowStep();
    QCOMPARE(page.preview()->segmentCount(), 6);
    // Two wheels: A with one coloured action and B with none.
    engine_.snapshot = R"({"wheels": [{"name": "A", "actions": [{"name": "x", "color": "#ff0000"}]},
                                      {"name": "B", "actions": []}]})";
    page.slideshowStep();
    QCOMPARE(page.preview()->segmentCount(), 1);
    // The preview only shows the wheels; it does not take input.
    QVERIFY(!page.preview()->interactive());
    page.slideshowStep();
    page.slideshowStep();
    QCOMPARE(page.preview()->segmentCount(), 1);
  }

  void schemeDeletion() {
    putProfile("A", "", "fight");
    putProfile("B", "", "other");
    engine_.schemes << "fight"
                    << "other";
    engine_.current = "fight";
    StartPage page(engine_, nullptr);
    page.refreshStatus();
    // "default" is refused.
    page.schemeList()->setCurrentIndex(page.schemeList()->findText("default"));
    QList<SeenBox> seen;
    AnswerBox(&seen, QMessageBox::Ok);
    page.deleteScheme();
    QTRY_COMPARE(seen.size(), 1);
    QCOMPARE(seen[0].text, U(u"Schematu „default” nie można usunąć — to schemat startowy."));
    QVERIFY(engine_.schemes.contains("default"));
    // The active one: deleted, its profiles moved to "default", "default" loaded.
    page.schemeList()->setCurrentIndex(page.schemeList()->findText("fight"));
    AnswerBox(&seen, QMessageBox::Yes);
    page.deleteScheme();
    QTRY_COMPARE(seen.size(), 2);
    QVERIFY(!engine_.schemes.contains("fight"));
    QCOMPARE(engine_.current, "default");
    QCOMPARE(profileFile("A").value("scheme").toString(), "default");
    QCOMPARE(profileFile("B").value("scheme").toString(), "other");
  }

  void learnButtonGivesUp() {
    StartPage page(engine_, nullptr);
    Press(page.learnButtonWidget());
    QVERIFY(engine_.calls.contains("learn"));
    QVERIFY(!page.learnButtonWidget()->isEnabled());
    QCOMPARE(page.learnButtonWidget()->text(), U(u"Naciśnij przycisk do zmapowania…"));
    // Sixty polls with nothing learned keep waiting; the next poll gives up, shows "Wskaż
    // przycisk" and enables the button again.
    for (int i = 0; i < 60; ++i) page.pollLearned();
    QVERIFY(!page.learnButtonWidget()->isEnabled());
    QList<SeenBox> seen;
    AnswerBox(&seen, QMessageBox::Ok);
    page.pollLearned();
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].title, U(u"Wskaż przycisk"));
    QVERIFY(page.learnButtonWidget()->isEnabled());
    QCOMPARE(page.learnButtonWidget()->text(), U(u"Wskaż przycisk…"));
    // A device without a button.
    Press(page.learnButtonWidget());
    // The first poll gets "" and keeps waiting; the second gets tab-separated fields with an empty
    // last one, meaning a device without a button, and the message quotes the second field.
    engine_.learned = {"", "\\\\?\\hid#vid_046d&pid_c077\tMysz  VID_046D&PID_C077\t"};
    page.pollLearned();
    // Queued before the poll that shows the box, since the box is modal.
    AnswerBox(&seen, QMessageBox::Ok);
    page.pollLearned();
    QCOMPARE(seen.size(), 2);
    QCOMPARE(seen[1].text,
             U(u"Rozpoznano urządzenie „Mysz  VID_046D&PID_C077”, ale nie przycisk. Kliknij "
               u"właściwy przycisk na obrazku."));
  }

  void wheelsEditedInPlace() {
    // A file in the single-wheel form: a top-level "actions" list and no "wheels".
    put("w.json", R"({"actions": [{"name": "A", "key": "a"}]})");
    putProfile("Game", "", "default", path("w.json"));
    StartPage page(engine_, nullptr);
    page.loadProfile("Game");
    QCOMPARE(page.selectedWheel(), 0);
    engine_.take();
    // "+ koło" on the single-wheel form writes both wheels in the wheels form.
    AnswerText(U(u"Drugie"));
    Press(page.button("wheelAdd"));
    QTRY_COMPARE(page.wheelModel().wheels.size(), 2);
    const QJsonObject file = QJsonDocument::fromJson(contents("w.json")).object();
    QCOMPARE(file.value("wheels").toArray().size(), 2);
    QCOMPARE(page.selectedWheel(), 1);
    // The rewritten file is handed to the engine again.
    QVERIFY(engine_.take().contains("activate:w.json"));
    // Renaming to the same name or to blanks writes nothing.
    const QByteArray before = contents("w.json");
    // Blanks and the wheel's current name both leave the file byte for byte unchanged.
    page.wheelNameEdit()->setText("  ");
    page.renameWheel();
    page.wheelNameEdit()->setText(U(u"Drugie"));
    page.renameWheel();
    QCOMPARE(contents("w.json"), before);
    // The only field of the first wheel cannot move up.
    page.wheelTree()->setCurrentItem(page.wheelTree()->topLevelItem(0)->child(0));
    Press(page.button("moveUp"), Qt::Key_Space);
    QCOMPARE(contents("w.json"), before);
    // Down: to the start of the next wheel.
    Press(page.button("moveDown"), Qt::Key_Space);
    QCOMPARE(page.wheelModel().wheels[0].fields.size(), 0);
    QCOMPARE(page.wheelModel().wheels[1].fields.size(), 1);
    QCOMPARE(page.selectedWheel(), 1);
    QCOMPARE(page.selectedField(), 0);
  }

  void emptyWheelFileNotActivated() {
    StartPage page(engine_, nullptr);
    // "none" has no profile file, so the page has no wheel file before the new one is made.
    page.loadProfile("none");
    AnswerText("Puste");
    page.newWheelFile();
    QTRY_VERIFY(QFile::exists(path("wheels/Puste.json")));
    QCOMPARE(QFileInfo(page.wheelFile()), QFileInfo(path("wheels/Puste.json")));
    // The new file is empty, so it is never handed to the engine.
    for (const QString& c : engine_.calls) QVERIFY2(!c.startsWith("activate:"), qPrintable(c));
  }

  // A wheel file opened from elsewhere is used but not selected in the list.
  void wheelFileListSelection() {
    put("w.json", R"({"wheels": [{"name": "K", "actions": [{"name": "A", "key": "a"}]}]})");
    put("map.json", R"({"rules": []})");
    put("wheels/x.json", R"({"wheels": [{"name": "X", "actions": []}]})");
    // A folder outside the program directory, for a file that the list does not contain.
    QTemporaryDir other;
    QFile f(other.filePath("far.json"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(R"({"wheels": [{"name": "F", "actions": []}]})");
    f.close();
    StartPage page(engine_, nullptr);
    page.loadWheelFile(path("w.json"));
    QStringList items;
    for (int i = 0; i < page.wheelFileList()->count(); ++i)
      items << page.wheelFileList()->itemText(i);
    // The list shows paths relative to the program directory with native separators; far.json is
    // not among them.
    QCOMPARE(items, (QStringList{"w.json", QDir::toNativeSeparators("wheels/x.json")}));
    QCOMPARE(page.wheelFileList()->currentIndex(), 0);
    page.loadWheelFile(f.fileName());
    // A file from elsewhere is used, but no list entry is selected.
    QCOMPARE(page.wheelFileList()->currentIndex(), -1);
    // Chosen in the list by keys: used, and written into the profile.
    putProfile("Game", "", "default");
    page.loadProfile("Game");
    page.wheelFileList()->setFocus();
    // Down from the unselected state picks the first entry, w.json, which is then used and written
    // into the profile.
    QTest::keyClick(page.wheelFileList(), Qt::Key_Down);
    QCOMPARE(QFileInfo(page.wheelFile()), QFileInfo(path("w.json")));
    QCOMPARE(QFileInfo(profileFile("Game").value("wheel").toString()), QFileInfo(path("w.json")));
  }

  // Every control is reached by Tab and has a name a screen reader says.
  void keyboardAndNames() {
    put("w.json", R"({"wheels": [{"name": "K", "actions": [{"name": "A", "key": "a"}]}]})");
    StartPage page(engine_, nullptr);
    page.loadWheelFile(path("w.json"));
    page.resize(1100, 800);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QStringList names;
    QWidget* first = page.lockButton();
    first->setFocus(Qt::TabFocusReason);
    QWidget* w = first;
    // At most 60 Tab steps; the walk ends once the focus comes back to the padlock.
    for (int i = 0; i < 60; ++i) {
      QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
      const QString name = a ? a->text(QAccessible::Name) : QString();
      // A control without a name fails the test with its class and object name.
      QVERIFY2(!name.isEmpty(), qPrintable(w->metaObject()->className() + (" " + w->objectName())));
      names << name;
      QTest::keyClick(w, Qt::Key_Tab);
      w = QApplication::focusWidget();
      if (w == first) break;
    }
    // (The list boxes are left out: the Linux bridge names one by its
    // current text and gives its name to its list, Windows by its name.)
    for (const char* expected :
         {"Profile gier", "Nowy", "Zapisz", "Wskaż przycisk…", "Mapa mapowania", "Podgląd koła",
          "Koła i pola", "Nazwa koła", "+ koło", "Usuń koło/pole"})
      QVERIFY2(names.contains(QString::fromUtf8(expected)), qPrintable(names.join(" | ")));
  }
};

QTEST_MAIN(StartPageTest)
#include "start_page_test.moc"
