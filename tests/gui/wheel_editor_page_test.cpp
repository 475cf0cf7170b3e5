// The wheel editor page against a real engine on the fake backend: files
// through the editor and back, every step kind the page builds, the tree's
// moves and removals, the questions and warnings it asks and shows, what
// bad files leave unchanged, "Aktywuj", and the keyboard and screen reader
// view of every control.

#include <QAbstractItemView>
#include <QAccessible>
#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>
#include <filesystem>

#include "engine/host/overlay_api.h"
#include "engine/platform/fake/fake_platform.h"
#include "gui/generator/generate_dialog.h"
#include "gui/mapping/rule_texts.h"
#include "gui/shell/program_dir.h"
#include "gui/wheels/icon_picker.h"
#include "gui/wheels/step_editor.h"
#include "gui/wheels/wheel_editor_page.h"
#include "gui/wheels/wheel_preview.h"
#include "modal_answer.h"

using namespace velmor::gui;
using velmor::test::AnswerBox;
using velmor::test::AnswerNextModal;
using velmor::test::SeenBox;

// Registers StepModel with Qt's meta-type system, so stepKinds_data can declare a StepModel column
// and stepKinds can read it back with QFETCH. Without this line the data-driven step rows do not
// compile.
Q_DECLARE_METATYPE(velmor::gui::StepModel)

namespace {

// Builds a QString from a UTF-16 literal, so the Polish texts with diacritics compare exactly
// against the page's strings. The narrow literal's source encoding plays no part.
QString U(const char16_t* s) {
  return QString::fromUtf16(s);
}

// Two wheels; the first field has a colour, a delay, a voice phrase, an
// icon that is not there and a remap step, which the page's kind list has
// no row for.
const QByteArray kFixture = R"({"wheels": [
  {"name": "Walka", "actions": [
    {"name": "Leczenie", "voice": "leczenie", "color": "#FFEE88", "delay": 50,
     "icon": "icons/missing.png",
     "steps": [{"key": "f5", "action": "click", "value": 2}, {"remap": "vpad:a"}, {"wait": 300}]},
    {"name": "Skok", "steps": [{"key": "space"}]}]},
  {"name": "Mapa", "actions": [{"name": "", "steps": []}, {"name": "Plecak", "key": "i"}]}
]})";

// Returns true only when the file opens and every byte is written. Truncate ensures that rewriting
// a file with shorter bytes, such as config.json, leaves no tail of the earlier content.
bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Yields an empty array when the file cannot be opened. A missing file then fails the comparison
// against any non-empty expectation instead of aborting the test.
QByteArray ReadFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns the engine's current wheels as JSON text. The activate test compares it before and after
// a click to tell whether the engine took a file.
QString Snapshot() {
  return QString::fromUtf16(OverlayWheelsSnapshotJson());
}

// Flattens the tree into one entry per row in display order: wheel rows as they are, field rows
// indented by two spaces. Deeper levels are ignored. For kFixture this gives six entries: "Walka",
// "  Leczenie", "  Skok", "Mapa", "  (bez nazwy)", "  Plecak".
QStringList TreeTexts(const QTreeWidget* tree) {
  QStringList out;
  for (int w = 0; w < tree->topLevelItemCount(); ++w) {
    const QTreeWidgetItem* top = tree->topLevelItem(w);
    out << top->text(0);
    for (int f = 0; f < top->childCount(); ++f)
      out << QStringLiteral("  ") + top->child(f)->text(0);
  }
  return out;
}

// Returns the list's row texts in order, so the step list can be compared with a single
// QStringList.
QStringList ListTexts(const QListWidget* list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
  return out;
}

// Gives the name a screen reader would announce for the widget. When no accessible interface
// exists it returns an empty string, so the naming check fails for that widget.
QString AccessibleName(QWidget* w) {
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
  return a ? a->text(QAccessible::Name) : QString();
}

// A minimal valid PNG and a file of that name that is none.
bool WriteIcons(const QString& folder) {
  // Creates the folder together with any missing parents. The result is not checked; a failure
  // surfaces as the failed image save below.
  QDir().mkpath(folder);
  // A 48×48 red image, saved as PNG because of the file extension. The second file has a .png name
  // but holds plain text, so the picker lists it while decoding it fails.
  QImage image(48, 48, QImage::Format_ARGB32);
  image.fill(Qt::red);
  return image.save(folder + QStringLiteral("/good.png")) &&
         WriteFile(folder + QStringLiteral("/bad.png"), "not a picture");
}

}  // namespace

// Each private slot is one QtTest case. QtTest calls init before every case, and calls
// initTestCase and cleanupTestCase once around the whole run. One engine, started once, is shared
// by all cases, so tests that change its config or folder restore them afterwards.
class WheelEditorPageTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanupTestCase();

  void loadFillsTreeFormAndPreview();
  void roundTripThroughTheEditor();
  void remapStepSurvivesEditing();
  void stepKinds_data();
  void stepKinds();
  void invalidStepsAreNotAdded();
  void kindChangeRules();
  void stepReorderReplaceRemove();
  void wheelsAndFields();
  void moves_data();
  void moves();
  void removals();
  void newFile();
  void saveAsAndEngineReload();
  void activate();
  void badFilesChangeNothing_data();
  void badFilesChangeNothing();
  void colourButton();
  void iconPicker();
  void generatorNeedsASession();
  void lastFileReopens();
  void everyControlNamedAndReachedByTab();
  void screenshots();

 private:
  // The program folder that both the fake platform and the page's ProgramFile resolve to.
  QString engineDir() const { return engineDir_.path(); }
  // Writes the bytes into this test's temporary folder and returns the full path. On a write
  // failure it returns an empty path, which then makes the following QVERIFY(page.Load(...)) fail.
  QString writeFixture(const QString& name = QStringLiteral("w.json"),
                       const QByteArray& bytes = kFixture) {
    const QString path = dir_->filePath(name);
    if (!WriteFile(path, bytes)) return QString();
    return path;
  }
  // A negative field selects the wheel row itself; otherwise the field row under it is selected.
  // The page updates its form and preview from this change of current item.
  static void selectField(WheelEditorPage& page, int wheel, int field) {
    QTreeWidgetItem* item = page.tree()->topLevelItem(wheel);
    page.tree()->setCurrentItem(field < 0 ? item : item->child(field));
  }

  // Lives for the whole run as the engine's program directory. dir_, by contrast, is replaced in
  // init, so each case gets a fresh folder and the previous one is deleted when the unique_ptr
  // lets it go.
  QTemporaryDir engineDir_;
  std::unique_ptr<QTemporaryDir> dir_;
};

// The order matters: config.json must exist before OverlayEngineStart so that the engine reads
// voiceEnabled false at startup. The fake platform's program directory must also be set before the
// start, so the engine looks in the temporary folder.
void WheelEditorPageTest::initTestCase() {
  // Switches QStandardPaths to its test locations for the whole run.
  QStandardPaths::setTestModeEnabled(true);
  QVERIFY(engineDir_.isValid());
  QVERIFY(
      WriteFile(engineDir_.filePath(QStringLiteral("config.json")), R"({"voiceEnabled": false})"));
  velmor::platform::fake::SetProgramDirectory(
      std::filesystem::path(engineDir_.path().toStdU16String()));
  // The run goes on only when the engine start returns exactly 1.
  QCOMPARE(OverlayEngineStart(), 1);
  // Points the GUI's program folder at the same directory. temp_config.json, the icons folder and
  // the profiles folders are therefore the ones the engine sees.
  SetProgramDirForTesting(engineDir_.path());
}

// Clearing the UI settings removes any lastWheelFile left by an earlier case. Otherwise a new
// WheelEditorPage would reopen that file on construction, as lastFileReopens shows.
void WheelEditorPageTest::init() {
  QSettings(QStringLiteral("Velmor"), QStringLiteral("UI")).clear();
  dir_ = std::make_unique<QTemporaryDir>();
  QVERIFY(dir_->isValid());
}

// Stops the single engine started in initTestCase.
void WheelEditorPageTest::cleanupTestCase() {
  OverlayEngineStop();
}

void WheelEditorPageTest::loadFillsTreeFormAndPreview() {
  const QString path = writeFixture();
  WheelEditorPage page;
  // A new page with cleared settings starts with no file: a placeholder title and a disabled form.
  QVERIFY(!page.isLoaded());
  QCOMPARE(page.titleLabel()->text(), U(u"(nie wczytano pliku)"));
  QVERIFY(!page.fieldForm()->isEnabled());
  QSignalSpy changed(&page, &WheelEditorPage::fileChanged);

  // Load emits fileChanged once with the path, shows the path as the title and remembers it as
  // lastWheelFile.
  QVERIFY(page.Load(path));
  QCOMPARE(changed.count(), 1);
  QCOMPARE(changed.at(0).at(0).toString(), path);
  QCOMPARE(page.titleLabel()->text(), path);
  QCOMPARE(QSettings(QStringLiteral("Velmor"), QStringLiteral("UI"))
               .value(QStringLiteral("lastWheelFile"))
               .toString(),
           path);
  QCOMPARE(TreeTexts(page.tree()), (QStringList{U(u"Walka"), U(u"  Leczenie"), U(u"  Skok"),
                                                U(u"Mapa"), U(u"  (bez nazwy)"), U(u"  Plecak")}));
  // The first field of the first wheel is selected and in the form.
  QCOMPARE(page.selectedWheel(), 0);
  QCOMPARE(page.selectedField(), 0);
  QVERIFY(page.fieldForm()->isEnabled());
  QCOMPARE(page.nameEdit()->text(), U(u"Leczenie"));
  QCOMPARE(page.voiceEdit()->text(), U(u"leczenie"));
  QCOMPARE(page.delaySpin()->value(), 50);
  // The button shows the colour as uppercase hex and paints its background with it. The text
  // colour depends on the field colour: #FFEE88 gets #000 here, while #203040 gets #FFF in
  // colourButton.
  QCOMPARE(page.colourButton()->text(), U(u"#FFEE88"));
  QCOMPARE(page.colourButton()->styleSheet(), U(u"background:#FFEE88; color:#000;"));
  // The icon file is missing: no picture, nothing reported, its name shown.
  QVERIFY(page.iconPicture()->pixmap().isNull());
  // Only the file's base name is shown, without folder or extension: "icons/missing.png" becomes
  // "missing".
  QCOMPARE(page.iconButton()->text(), U(u"missing"));
  // Each step row starts with its kind's text and ends with its parameter. The click shows its
  // count as ×2, the remap step uses an arrow, and the wait shows its count in ms.
  QCOMPARE(ListTexts(page.stepList()),
           (QStringList{U(u"klik ×2:  f5"), U(u"mapowanie →  vpad:a"), U(u"czekaj:  300 ms")}));
  QVERIFY(page.voiceWarning()->isHidden());
  QCOMPARE(page.wheelNameLabel()->text(), U(u"Walka"));
  // The preview holds the fields of the selected field's wheel, and highlights the selected
  // field's index, here 0.
  QCOMPARE(page.preview()->labels(), (QStringList{U(u"Leczenie"), U(u"Skok")}));
  QCOMPARE(page.preview()->highlight(), 0);

  // A wheel: the form is emptied and disabled; an unnamed field is
  // previewed by its position.
  selectField(page, 1, -1);
  QCOMPARE(page.selectedField(), -1);
  QVERIFY(!page.fieldForm()->isEnabled());
  QVERIFY(page.nameEdit()->text().isEmpty());
  QCOMPARE(page.stepList()->count(), 0);
  // The unnamed first field of "Mapa" is previewed as "1", its 1-based position, while the tree
  // shows it as "(bez nazwy)".
  QCOMPARE(page.preview()->labels(), (QStringList{U(u"1"), U(u"Plecak")}));
  QCOMPARE(page.preview()->highlight(), -1);
  // Selecting rows alone does not mark the page as modified.
  QVERIFY(!page.isModified());
}

void WheelEditorPageTest::roundTripThroughTheEditor() {
  const QString path = writeFixture();
  // An independent WheelFileModel read of the same file is the reference: the page's model must
  // equal it after loading and, with the three edits applied, after saving.
  WheelFileModel expected;
  QString error;
  QVERIFY(expected.Load(path, &error));

  WheelEditorPage page;
  QVERIFY(page.Load(path));
  QVERIFY(page.model().wheels == expected.wheels);
  // Typing into the form edits the model, the tree and the title.
  page.nameEdit()->selectAll();
  // selectAll followed by keyClicks replaces the name the way typing would, so the form-to-model
  // path runs through real key events.
  QTest::keyClicks(page.nameEdit(), QStringLiteral("Apteczka"));
  page.voiceEdit()->clear();
  page.delaySpin()->setValue(30);
  QVERIFY(page.isModified());
  // Unsaved changes show as " *" appended to the path in the title.
  QCOMPARE(page.titleLabel()->text(), path + QStringLiteral(" *"));
  QCOMPARE(page.tree()->currentItem()->text(0), U(u"Apteczka"));
  QCOMPARE(page.preview()->labels().first(), U(u"Apteczka"));
  // Clearing the name shows the placeholder in the tree at once. The name is then set again, so
  // the saved file holds "Apteczka".
  page.nameEdit()->clear();
  QCOMPARE(page.tree()->currentItem()->text(0), U(u"(bez nazwy)"));
  page.nameEdit()->setText(QStringLiteral("Apteczka"));

  // The spy is created after Load, so it counts only the emission from "Zapisz".
  QSignalSpy changed(&page, &WheelEditorPage::fileChanged);
  page.button(U(u"Zapisz"))->click();
  QCOMPARE(changed.count(), 1);
  QVERIFY(!page.isModified());
  QCOMPARE(page.titleLabel()->text(), path);
  // These three assignments mirror the form edits: new name, voice cleared, delay 30.
  expected.wheels[0].fields[0].name = QStringLiteral("Apteczka");
  expected.wheels[0].fields[0].voice.clear();
  expected.wheels[0].fields[0].delay = 30;
  // The file holds exactly the edited model, and reads back to it.
  QCOMPARE(ReadFile(path), expected.ToJson());
  WheelFileModel reread;
  QVERIFY(reread.Load(path, &error));
  QVERIFY(reread.wheels == expected.wheels);
}

void WheelEditorPageTest::remapStepSurvivesEditing() {
  const QString path = writeFixture();
  WheelEditorPage page;
  QVERIFY(page.Load(path));
  StepControls* controls = page.stepControls();
  // Normally the kind list has 12 rows, indexes 0–11, in the order that stepKinds_data uses.
  QCOMPARE(controls->kindList()->count(), 12);
  page.stepList()->setCurrentRow(1);
  // Shown under a row of its own while selected, with its target.
  QCOMPARE(controls->kindList()->count(), 13);
  QCOMPARE(controls->kindList()->currentIndex(), 12);
  QCOMPARE(controls->kindList()->currentText(), U(u"mapowanie (zamień przycisk na…)"));
  QCOMPARE(controls->keyList()->currentText(), U(u"vpad:a"));
  // "Zamień" with the extra row selected rebuilds the step exactly as it was: kind Remap, target
  // "vpad:a", count 1, no text.
  page.button(U(u"Zamień"))->click();
  QCOMPARE(page.model().wheels[0].fields[0].steps[1],
           (StepModel{StepKind::Remap, "vpad:a", 1, {}}));
  // Another step selected: the row goes again.
  page.stepList()->setCurrentRow(0);
  QCOMPARE(controls->kindList()->count(), 12);
  QCOMPARE(controls->kindList()->currentIndex(), 0);
  page.button(U(u"Zapisz"))->click();
  // The saved file still writes the step in its remap form with its target.
  QVERIFY(ReadFile(path).contains(R"("remap": "vpad:a")"));
}

void WheelEditorPageTest::stepKinds_data() {
  // Every control is set to these values after the kind is chosen; the
  // step takes what its kind uses.
  QTest::addColumn<int>("row");
  QTest::addColumn<QString>("key");
  QTest::addColumn<int>("count");
  QTest::addColumn<QString>("text");
  QTest::addColumn<StepModel>("step");
  QTest::addColumn<QString>("display");
  using K = StepKind;
  // The key " f5 " is trimmed to "f5", and a click keeps its count.
  QTest::newRow("klik") << 0 << " f5 " << 3 << "" << StepModel{K::Click, "f5", 3, {}}
                        << U(u"klik ×3:  f5");
  // A click count of 250 reaches the step as 100, and the display shows ×100.
  QTest::newRow("klik clamped") << 0 << "f5" << 250 << "" << StepModel{K::Click, "f5", 100, {}}
                                << U(u"klik ×100:  f5");
  QTest::newRow("przytrzymaj") << 1 << "alt" << 500 << "" << StepModel{K::Hold, "alt", 500, {}}
                               << U(u"przytrzymaj 500 ms:  alt");
  // A release keeps the count from the spin box (7), but its row text does not show it.
  QTest::newRow("puść") << 2 << "alt" << 7 << "" << StepModel{K::Release, "alt", 7, {}}
                        << U(u"puść:  alt");
  // An open step takes the trimmed text and drops the key typed alongside it.
  QTest::newRow("otwórz") << 3 << "x" << 1 << "  notepad.exe "
                          << StepModel{K::Open, {}, 1, "notepad.exe"} << U(u"otwórz:  notepad.exe");
  QTest::newRow("przełącz") << 4 << "shift" << 1 << "" << StepModel{K::Toggle, "shift", 1, {}}
                            << U(u"przełącz:  shift");
  QTest::newRow("przeczytaj") << 5 << "" << 1 << "" << StepModel{K::ReadSelection, {}, 1, {}}
                              << U(u"przeczytaj zaznaczenie");
  QTest::newRow("puść wszystko") << 6 << "" << 1 << "" << StepModel{K::ReleaseAll, {}, 1, {}}
                                 << U(u"puść wszystko");
  QTest::newRow("zadzwoń") << 7 << "" << 1 << "601234567" << StepModel{K::Call, {}, 1, "601234567"}
                           << U(u"zadzwoń:  601234567");
  QTest::newRow("zmień koło") << 8 << "" << 1 << " Mapa "
                              << StepModel{K::SwitchWheel, {}, 1, "Mapa"}
                              << U(u"zmień koło:  Mapa");
  // A rule step stores the key list as its target and the text as its source. The display shows
  // the source by its rule-text name, followed by the target.
  QTest::newRow("reguła") << 9 << "f5" << 1 << "mb4" << StepModel{K::MapRule, "f5", 1, "mb4"}
                          << U(u"reguła:  Przycisk boczny 4 → f5");
  // With an empty key the target list is set to index 0. The step's key stays empty and the
  // display shows "(usuń)" as the target.
  QTest::newRow("reguła usuwa") << 9 << "" << 1 << "lmb" << StepModel{K::MapRule, {}, 1, "lmb"}
                                << U(u"reguła:  Lewy przycisk → (usuń)");
  QTest::newRow("schemat") << 10 << "" << 1 << "Strzelanki"
                           << StepModel{K::SwitchScheme, {}, 1, "Strzelanki"}
                           << U(u"zmień schemat mapowania:  Strzelanki");
  // A wait step stores the spin box value, 250, as its count and shows it in ms.
  QTest::newRow("czekaj") << 11 << "" << 250 << "" << StepModel{K::Wait, {}, 250, {}}
                          << U(u"czekaj:  250 ms");
}

void WheelEditorPageTest::stepKinds() {
  QFETCH(int, row);
  QFETCH(QString, key);
  QFETCH(int, count);
  QFETCH(QString, text);
  QFETCH(StepModel, step);
  QFETCH(QString, display);
  WheelEditorPage page;
  QVERIFY(page.Load(writeFixture()));
  // Field 0 of wheel 1 has no steps, so the added step is the only one and lands in row 0.
  selectField(page, 1, 0);  // a field without steps
  StepControls* c = page.stepControls();
  c->kindList()->setCurrentIndex(row);
  c->keyList()->setCurrentText(key);
  c->countSpin()->setValue(count);
  c->textEdit()->setText(text);
  c->wheelList()->setCurrentText(text);
  c->schemeList()->setCurrentText(text);
  // The source list holds display names, so the raw source text is converted with
  // SourceDisplayName under "global" before it is selected.
  c->sourceList()->setCurrentText(SourceDisplayName(QStringLiteral("global"), text));
  if (key.isEmpty())
    c->targetList()->setCurrentIndex(0);
  else
    c->targetList()->setCurrentText(key);
  // What the built step keeps of the key list for kinds without a key.
  if (step.kind == StepKind::ReadSelection || step.kind == StepKind::ReleaseAll ||
      step.kind == StepKind::Release)
    step.key = key.trimmed();

  // "Dodaj krok" appends the built step, selects its row and marks the page modified.
  page.button(U(u"Dodaj krok"))->click();
  const QList<StepModel>& steps = page.model().wheels[1].fields[0].steps;
  QCOMPARE(steps.size(), 1);
  QCOMPARE(steps[0], step);
  QCOMPARE(ListTexts(page.stepList()), QStringList{display});
  QCOMPARE(page.stepList()->currentRow(), 0);
  QVERIFY(page.isModified());
}

void WheelEditorPageTest::invalidStepsAreNotAdded() {
  WheelEditorPage page;
  QVERIFY(page.Load(writeFixture()));
  selectField(page, 1, 0);
  StepControls* c = page.stepControls();
  // Sets the kind, key and every text-carrying control, then clicks "Dodaj krok". Each call should
  // be refused because the value its kind needs is blank.
  const auto tryAdd = [&](int row, const QString& key, const QString& text) {
    c->kindList()->setCurrentIndex(row);
    c->keyList()->setCurrentText(key);
    c->textEdit()->setText(text);
    c->wheelList()->setCurrentText(text);
    c->schemeList()->setCurrentText(text);
    c->sourceList()->setCurrentText(text);
    page.button(U(u"Dodaj krok"))->click();
  };
  // Text made only of spaces counts as blank for an open step.
  tryAdd(3, QStringLiteral("f5"), QStringLiteral("   "));  // open, blank address
  tryAdd(7, QStringLiteral("f5"), QString());              // call
  tryAdd(8, QStringLiteral("f5"), QString());              // wheel
  tryAdd(9, QStringLiteral("f5"), QString());              // rule without a source
  tryAdd(10, QStringLiteral("f5"), QString());             // scheme
  // A key made only of spaces counts as missing for a click.
  tryAdd(0, QStringLiteral("  "), QStringLiteral("x"));    // click without a key
  tryAdd(1, QString(), QStringLiteral("x"));               // hold
  // Not one of the seven tries added a step, and the refusals did not mark the page modified.
  QVERIFY(page.model().wheels[1].fields[0].steps.isEmpty());
  QVERIFY(!page.isModified());
}

void WheelEditorPageTest::kindChangeRules() {
  // The scheme list is filled from the folder names under profiles in the engine directory. The
  // two folders created here are the only names expected.
  QVERIFY(QDir(engineDir()).mkpath(QStringLiteral("profiles/Alfa")));
  QVERIFY(QDir(engineDir()).mkpath(QStringLiteral("profiles/Beta")));
  WheelEditorPage page;
  // The leading and trailing spaces in " Walka " test that the wheel list trims names taken from
  // the file.
  QVERIFY(page.Load(writeFixture(QStringLiteral("w.json"),
                                 R"({"wheels": [{"name": " Walka ", "actions": [{"name": "A"}]},
                                                {"name": "Mapa", "actions": []}]})")));
  StepControls* c = page.stepControls();
  QSpinBox* spin = c->countSpin();
  QCOMPARE(c->kindList()->itemText(11), U(u"czekaj [ms]"));

  // Hold reads a count of 1 as "no release": switching to it turns 1 into 0, which the spin box
  // shows as its special text.
  c->countSpin()->setValue(1);
  c->kindList()->setCurrentIndex(1);  // hold: 1 becomes "no release"
  QCOMPARE(spin->value(), 0);
  QCOMPARE(spin->text(), U(u"bez puszczania"));
  QCOMPARE(c->countLabel()->text(), U(u"Czas [ms] (0 = bez puszczania):"));
  QVERIFY(spin->isEnabled() && c->keyList()->isEnabled());
  // Going back to click turns 0 into 1, since a click needs at least one press.
  c->kindList()->setCurrentIndex(0);  // click: 0 becomes 1
  QCOMPARE(spin->value(), 1);
  QCOMPARE(c->countLabel()->text(), U(u"Ilość kliknięć:"));
  // Wait stays on the key page and reuses its spin box: with 1 in it, switching gives 1000, and
  // only the key list is disabled.
  c->kindList()->setCurrentIndex(11);  // wait, on the key page's spin box
  QCOMPARE(c->pages()->currentIndex(), 0);
  QCOMPARE(spin->value(), 1000);
  QVERIFY(spin->isEnabled());
  QVERIFY(!c->keyList()->isEnabled());
  // Row 5 takes no parameters: the key label changes and both controls are disabled.
  c->kindList()->setCurrentIndex(5);
  QCOMPARE(c->keyLabel()->text(), U(u"(bez parametrów)"));
  QVERIFY(!c->keyList()->isEnabled() && !spin->isEnabled());
  // Row 2 (release) uses the key only, so the spin box stays disabled.
  c->kindList()->setCurrentIndex(2);
  QVERIFY(c->keyList()->isEnabled() && !spin->isEnabled());
  // The text page keeps its label for calls and changes the placeholder.
  c->kindList()->setCurrentIndex(7);
  QCOMPARE(c->pages()->currentIndex(), 1);
  QCOMPARE(c->textLabel()->text(), U(u"Adres WWW lub program (.exe):"));
  QCOMPARE(c->textEdit()->placeholderText(), U(u"np. 601234567"));
  c->kindList()->setCurrentIndex(3);
  QCOMPARE(c->textEdit()->placeholderText(), U(u"https://… albo program.exe"));
  // Scheme names from the engine, wheel names from the file (trimmed), each
  // refilled when shown, keeping what was typed.
  c->schemeList()->setCurrentText(QStringLiteral("własny"));
  c->kindList()->setCurrentIndex(10);
  QStringList schemes;
  for (int i = 0; i < c->schemeList()->count(); ++i) schemes << c->schemeList()->itemText(i);
  schemes.sort();
  QCOMPARE(schemes, (QStringList{U(u"Alfa"), U(u"Beta")}));
  QCOMPARE(c->schemeList()->currentText(), U(u"własny"));
  c->kindList()->setCurrentIndex(8);
  QCOMPARE(c->wheelList()->count(), 2);
  QCOMPARE(c->wheelList()->itemText(0), U(u"Walka"));
  QCOMPARE(c->wheelList()->itemText(1), U(u"Mapa"));
  // Removes the profiles folders by wiping and recreating the engine directory, then restores the
  // same config.json that initTestCase wrote, so later cases see the starting state.
  QDir(engineDir()).removeRecursively();
  QDir().mkpath(engineDir());
  QVERIFY(
      WriteFile(engineDir_.filePath(QStringLiteral("config.json")), R"({"voiceEnabled": false})"));
}

void WheelEditorPageTest::stepReorderReplaceRemove() {
  WheelEditorPage page;
  QVERIFY(page.Load(writeFixture()));
  // Reads the step list fresh on each call, so every check sees the list after the last click.
  const auto steps = [&] { return ListTexts(page.stepList()); };
  page.stepList()->setCurrentRow(0);
  // Moving down swaps the step with the next one, and the selection follows it to row 1.
  page.button(U(u"Przesuń krok w dół"))->click();
  QCOMPARE(steps(),
           (QStringList{U(u"mapowanie →  vpad:a"), U(u"klik ×2:  f5"), U(u"czekaj:  300 ms")}));
  QCOMPARE(page.stepList()->currentRow(), 1);
  page.button(U(u"Przesuń krok w górę"))->click();
  // The first press brings the step back to row 0; the second, at the top, changes nothing.
  page.button(U(u"Przesuń krok w górę"))->click();  // at the top: nothing
  QCOMPARE(page.stepList()->currentRow(), 0);
  QCOMPARE(steps().first(), U(u"klik ×2:  f5"));
  page.stepList()->setCurrentRow(2);
  page.button(U(u"Przesuń krok w dół"))->click();  // at the bottom: nothing
  QCOMPARE(page.stepList()->currentRow(), 2);

  // "Zamień" checks nothing: an empty key replaces the step all the same.
  page.stepList()->setCurrentRow(0);
  page.stepControls()->keyList()->setCurrentText(QString());
  page.button(U(u"Zamień"))->click();
  // The rebuilt click keeps its count and its separator, with nothing after the two spaces.
  QCOMPARE(steps().first(), U(u"klik ×2:  "));
  QCOMPARE(page.stepList()->currentRow(), 0);

  // Removing the last step selects the new last one; another keeps its row.
  page.stepList()->setCurrentRow(2);
  // Row 2 was the last of three, so the selection moves to the new last row, 1.
  page.button(U(u"Usuń krok"))->click();
  QCOMPARE(steps().size(), 2);
  QCOMPARE(page.stepList()->currentRow(), 1);
  page.stepList()->setCurrentRow(0);
  page.button(U(u"Usuń krok"))->click();
  QCOMPARE(steps(), QStringList{U(u"mapowanie →  vpad:a")});
  QCOMPARE(page.stepList()->currentRow(), 0);
  QVERIFY(page.isModified());
}

void WheelEditorPageTest::wheelsAndFields() {
  // An actions-form file turns into the wheels form with a second wheel.
  const QString path =
      writeFixture(QStringLiteral("a.json"), R"({"actions": [{"name": "A", "key": "f5"}]})");
  WheelEditorPage page;
  QVERIFY(page.Load(path));
  // A file with only "actions" loads as one wheel without a name, with wheelsForm false.
  QVERIFY(!page.model().wheelsForm);
  QCOMPARE(TreeTexts(page.tree()), (QStringList{U(u"(koło bez nazwy)"), U(u"  A")}));

  QList<SeenBox> seen;
  QString proposed;
  // Answers the next modal dialog, which must be a QInputDialog. It records the title, label and
  // proposed name, then accepts "  Druga ".
  AnswerNextModal([&](QWidget* w) {
    auto* input = qobject_cast<QInputDialog*>(w);
    QVERIFY(input);
    seen.append({input->windowTitle(), input->labelText()});
    proposed = input->textValue();
    input->setTextValue(QStringLiteral("  Druga "));
    input->accept();
  });
  page.button(U(u"+ koło"))->click();
  QCOMPARE(seen.size(), 1);
  QCOMPARE(seen[0].title, U(u"Nowe koło"));
  QCOMPARE(seen[0].text, U(u"Nazwa koła:"));
  // With one wheel present, the proposed name is "Koło 2".
  QCOMPARE(proposed, U(u"Koło 2"));
  // Adding a wheel switches the model to the wheels form, so the file is saved with a wheels list.
  QVERIFY(page.model().wheelsForm);
  QCOMPARE(page.model().wheels.size(), 2);
  // The typed name is stored untrimmed.
  QCOMPARE(page.model().wheels[1].name, U(u"  Druga "));  // as typed
  QCOMPARE(page.selectedWheel(), 1);
  QCOMPARE(page.selectedField(), -1);

  // A cancelled name adds nothing.
  AnswerNextModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
  page.button(U(u"+ koło"))->click();
  QCOMPARE(page.model().wheels.size(), 2);

  // The new field goes into the selected wheel (wheel 1) with the defaults checked below, and it
  // becomes the selection.
  page.button(U(u"+ funkcja"))->click();
  QCOMPARE(page.model().wheels[1].fields.size(), 1);
  const FieldModel& added = page.model().wheels[1].fields[0];
  QCOMPARE(added.name, U(u"Nowa funkcja"));
  QVERIFY(!added.colour.isValid());
  QCOMPARE(added.delay, 30);
  QVERIFY(added.steps.isEmpty());
  QCOMPARE(page.selectedWheel(), 1);
  QCOMPARE(page.selectedField(), 0);
  QVERIFY(page.isModified());

  page.button(U(u"Zapisz"))->click();
  WheelFileModel saved;
  QString error;
  // The saved file reloads in the wheels form with the same wheels, including the one added.
  QVERIFY(saved.Load(path, &error));
  QVERIFY(saved.wheelsForm);
  QCOMPARE(saved.wheels, page.model().wheels);
}

void WheelEditorPageTest::moves_data() {
  QTest::addColumn<int>("wheel");
  QTest::addColumn<int>("field");
  QTest::addColumn<int>("delta");
  QTest::addColumn<QStringList>("tree");
  QTest::addColumn<int>("selectedWheel");
  QTest::addColumn<int>("selectedField");
  // The fixture's tree before any move. The two boundary rows expect it unchanged.
  const QStringList before{"Walka", "  Leczenie", "  Skok", "Mapa", "  (bez nazwy)", "  Plecak"};
  QTest::newRow("first field of the first wheel up") << 0 << 0 << -1 << before << 0 << 0;
  QTest::newRow("last field of the last wheel down") << 1 << 1 << 1 << before << 1 << 1;
  QTest::newRow("inside a wheel") << 0 << 0 << 1
                                  << QStringList{"Walka", "  Skok",        "  Leczenie",
                                                 "Mapa",  "  (bez nazwy)", "  Plecak"}
                                  << 0 << 1;
  // Moving the first field of the second wheel up makes it the last field of the first wheel, so
  // the selection becomes wheel 0, field 2.
  QTest::newRow("first of the second wheel up: last of the first")
      << 1 << 0 << -1
      << QStringList{"Walka", "  Leczenie", "  Skok", "  (bez nazwy)", "Mapa", "  Plecak"} << 0
      << 2;
  // Moving the last field of the first wheel down makes it the first field of the second wheel:
  // wheel 1, field 0.
  QTest::newRow("last of the first wheel down: first of the second")
      << 0 << 1 << 1
      << QStringList{"Walka", "  Leczenie", "Mapa", "  Skok", "  (bez nazwy)", "  Plecak"} << 1
      << 0;
  // Moving a wheel swaps it with its neighbour together with its fields, and the selection follows
  // to wheel 1.
  QTest::newRow("wheel down") << 0 << -1 << 1 << QStringList{"Mapa",  "  (bez nazwy)", "  Plecak",
                                                             "Walka", "  Leczenie",    "  Skok"}
                              << 1 << -1;
  QTest::newRow("first wheel up") << 0 << -1 << -1 << before << 0 << -1;
}

void WheelEditorPageTest::moves() {
  QFETCH(int, wheel);
  QFETCH(int, field);
  QFETCH(int, delta);
  QFETCH(QStringList, tree);
  QFETCH(int, selectedWheel);
  QFETCH(int, selectedField);
  WheelEditorPage page;
  QVERIFY(page.Load(writeFixture()));
  selectField(page, wheel, field);
  // These are the tree's move buttons, not the step buttons "Przesuń krok w górę/dół".
  page.button(delta < 0 ? U(u"Przesuń w górę") : U(u"Przesuń w dół"))->click();
  QCOMPARE(TreeTexts(page.tree()), tree);
  QCOMPARE(page.selectedWheel(), selectedWheel);
  QCOMPARE(page.selectedField(), selectedField);
  const QStringList before{"Walka", "  Leczenie", "  Skok", "Mapa", "  (bez nazwy)", "  Plecak"};
  // Only a move that changed the tree marks the page modified; boundary no-ops leave it clean.
  QCOMPARE(page.isModified(), tree != before);
}

void WheelEditorPageTest::removals() {
  QList<SeenBox> seen;
  {
    // The only wheel stays.
    WheelEditorPage page;
    // After loading an empty wheels list the model holds one wheel, as the count checked after the
    // refusal shows.
    QVERIFY(page.Load(writeFixture(QStringLiteral("one.json"), R"({"wheels": []})")));
    // AnswerBox answers the next message box with the given button and records its title and text
    // in seen.
    AnswerBox(&seen, QMessageBox::Ok);
    page.button(U(u"Usuń"))->click();
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].title, U(u"Edytor kół"));
    QCOMPARE(seen[0].text, U(u"Musi zostać przynajmniej jedno koło."));
    // The lone wheel is neither removed nor marked modified after the warning.
    QCOMPARE(page.model().wheels.size(), 1);
    QVERIFY(!page.isModified());
  }
  seen.clear();
  WheelEditorPage page;
  QVERIFY(page.Load(writeFixture()));
  // A field goes without a question; its wheel is selected.
  selectField(page, 0, 1);
  page.button(U(u"Usuń"))->click();
  QVERIFY(seen.isEmpty());
  QCOMPARE(page.model().wheels[0].fields.size(), 1);
  QCOMPARE(page.selectedWheel(), 0);
  QCOMPARE(page.selectedField(), -1);
  // A wheel only after "Yes".
  selectField(page, 1, -1);
  // The "No" answer is recorded in seen as well, which is why seen holds two entries after the
  // "Yes" below.
  AnswerBox(&seen, QMessageBox::No);
  page.button(U(u"Usuń"))->click();
  QCOMPARE(page.model().wheels.size(), 2);
  AnswerBox(&seen, QMessageBox::Yes);
  page.button(U(u"Usuń"))->click();
  QCOMPARE(seen.size(), 2);
  QCOMPARE(seen[1].title, U(u"Edytor kół"));
  QCOMPARE(seen[1].text, U(u"Usunąć koło \"Mapa\" wraz z funkcjami?"));
  QCOMPARE(page.model().wheels.size(), 1);
  QCOMPARE(page.selectedWheel(), 0);
  QCOMPARE(page.selectedField(), -1);
  QVERIFY(page.isModified());
}

void WheelEditorPageTest::newFile() {
  // "Nowy" writes this program-folder file and then loads it.
  const QString temp = ProgramFile(QStringLiteral("temp_config.json"));
  // The old content is not a wheel file, so loading it afterwards succeeds only if "Nowy" replaced
  // it.
  QVERIFY(WriteFile(temp, "old content"));
  QList<SeenBox> seen;
  WheelEditorPage page;
  QSignalSpy changed(&page, &WheelEditorPage::fileChanged);
  // Not modified: no question, and the old file is overwritten.
  page.button(U(u"Nowy"))->click();
  QVERIFY(seen.isEmpty());
  QVERIFY(page.isLoaded());
  QCOMPARE(page.titleLabel()->text(), temp);
  QCOMPARE(changed.count(), 1);
  QCOMPARE(TreeTexts(page.tree()), QStringList{U(u"Koło 1")});
  QCOMPARE(page.selectedWheel(), 0);
  WheelFileModel written;
  QString error;
  QVERIFY2(written.Load(temp, &error), qPrintable(error));
  QVERIFY(written.wheelsForm);
  // The new file holds one wheel, "Koło 1", with no fields, in the wheels form.
  QCOMPARE(written.wheels, (QList<WheelModel>{{U(u"Koło 1"), {}}}));

  // Modified: asked first; "No" keeps everything.
  QVERIFY(page.Load(writeFixture()));
  page.nameEdit()->setText(QStringLiteral("zmiana"));
  AnswerBox(&seen, QMessageBox::No);
  page.button(U(u"Nowy"))->click();
  QCOMPARE(seen.size(), 1);
  QCOMPARE(seen[0].title, U(u"Edytor kół"));
  QCOMPARE(seen[0].text, U(u"Niezapisane zmiany zostaną utracone. Kontynuować?"));
  QVERIFY(page.isModified());
  QCOMPARE(page.model().wheels.size(), 2);

  // A temp file that cannot be written: the warning, and the page as it was.
  QVERIFY(QFile::setPermissions(temp, QFileDevice::ReadOwner));
  AnswerBox(&seen, QMessageBox::Yes, [&] { AnswerBox(&seen, QMessageBox::Ok); });
  page.button(U(u"Nowy"))->click();
  // Write permission is restored straight after the click, so later writes to this file work.
  QFile::setPermissions(temp, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  // QTRY_COMPARE waits for the warning to be handled. seen then holds the "No", the "Yes" and the
  // warning.
  QTRY_COMPARE(seen.size(), 3);
  QCOMPARE(seen[2].title, U(u"Edytor kół"));
  QCOMPARE(seen[2].text, U(u"Nie można zapisać pliku %1").arg(temp));
  QVERIFY(page.isModified());
  QCOMPARE(page.model().wheels.size(), 2);
}

void WheelEditorPageTest::saveAsAndEngineReload() {
  WheelEditorPage page;
  // Nothing happens before a file is loaded.
  page.button(U(u"Zapisz jako…"))->click();
  page.button(U(u"Zapisz"))->click();
  QVERIFY(!page.isLoaded());

  QVERIFY(page.Load(writeFixture()));
  page.nameEdit()->setText(QStringLiteral("zmiana"));
  // A file named voice.json in any case makes the engine reread its
  // settings: the language changed here shows in the engine's texts.
  const QString gazeBefore = QString::fromUtf16(OverlayGazeStatus());
  QVERIFY(WriteFile(engineDir_.filePath(QStringLiteral("config.json")),
                    R"({"voiceEnabled": false, "language": "en"})"));
  // An uppercase name checks that voice.json is matched in any case.
  const QString target = dir_->filePath(QStringLiteral("VOICE.JSON"));
  QString title;
  // Answers the next modal dialog, which must be a QFileDialog: it records the title, selects the
  // target and accepts.
  AnswerNextModal([&](QWidget* w) {
    auto* dialog = qobject_cast<QFileDialog*>(w);
    QVERIFY(dialog);
    title = dialog->windowTitle();
    dialog->selectFile(target);
    static_cast<QDialog*>(dialog)->accept();
  });
  QSignalSpy changed(&page, &WheelEditorPage::fileChanged);
  page.button(U(u"Zapisz jako…"))->click();
  QCOMPARE(title, U(u"Zapisz jako"));
  QCOMPARE(changed.count(), 1);
  QCOMPARE(changed.at(0).at(0).toString(), target);
  // After "Save as" the model's path, the title and lastWheelFile all point to the new file.
  QCOMPARE(page.model().path, target);
  QCOMPARE(page.titleLabel()->text(), target);
  QVERIFY(!page.isModified());
  QVERIFY(ReadFile(target).contains("zmiana"));
  QCOMPARE(QSettings(QStringLiteral("Velmor"), QStringLiteral("UI"))
               .value(QStringLiteral("lastWheelFile"))
               .toString(),
           target);
  QVERIFY(QString::fromUtf16(OverlayGazeStatus()) != gazeBefore);
  // Restores the starting config and makes the engine reread it, so later cases run with the
  // settings from initTestCase.
  QVERIFY(
      WriteFile(engineDir_.filePath(QStringLiteral("config.json")), R"({"voiceEnabled": false})"));
  OverlayReloadConfig();
}

void WheelEditorPageTest::activate() {
  QList<SeenBox> seen;
  WheelEditorPage page;
  const QString path = writeFixture();
  QVERIFY(page.Load(path));
  page.nameEdit()->setText(QStringLiteral("Zmienione"));
  // Modified and the save fails: the warning, and the engine is not asked.
  const QString before = Snapshot();
  QVERIFY(!before.contains(QStringLiteral("Zmienione")));
  // A read-only file makes the save inside "Aktywuj" fail.
  QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
  AnswerBox(&seen, QMessageBox::Ok);
  page.button(U(u"Aktywuj"))->click();
  QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  QCOMPARE(seen.size(), 1);
  QCOMPARE(seen[0].text, U(u"Nie można zapisać pliku %1").arg(path));
  QVERIFY(page.isModified());
  QCOMPARE(Snapshot(), before);

  // Saved first, then the engine shows the file's wheels.
  page.button(U(u"Aktywuj"))->click();
  QCOMPARE(seen.size(), 1);
  QVERIFY(!page.isModified());
  QVERIFY(Snapshot().contains(QStringLiteral("Zmienione")));
  QVERIFY(Snapshot().contains(QStringLiteral("Plecak")));

  // A file whose wheels have no fields is refused by the engine.
  QVERIFY(page.Load(writeFixture(QStringLiteral("empty.json"), R"({"wheels": [{"name": "x"}]})")));
  const QString active = Snapshot();
  AnswerBox(&seen, QMessageBox::Ok);
  page.button(U(u"Aktywuj"))->click();
  QCOMPARE(seen.size(), 2);
  QCOMPARE(seen[1].title, U(u"Edytor kół"));
  QCOMPARE(seen[1].text,
           U(u"Silnik nie przyjął konfiguracji — sprawdź, czy plik zawiera koła z funkcjami."));
  QCOMPARE(Snapshot(), active);
}

void WheelEditorPageTest::badFilesChangeNothing_data() {
  QTest::addColumn<QString>("kind");
  // The message is either the full text with %1 standing for the bad path, or only a prefix. The
  // JSON parser's text follows the prefix, so only the prefix is checked.
  QTest::addColumn<QString>("message");  // %1: the path
  QTest::newRow("not a wheel file") << "json" << U(u"Plik nie zawiera \"wheels\" ani \"actions\"");
  QTest::newRow("not JSON") << "text" << U(u"Błąd JSON: ");
  QTest::newRow("missing") << "missing" << U(u"Nie można otworzyć pliku %1");
  QTest::newRow("a folder") << "folder" << U(u"Nie można otworzyć pliku %1");
  // A file one byte over kMaxWheelFileBytes gets the same message as one that cannot be opened.
  QTest::newRow("over the engine's cap") << "huge" << U(u"Nie można otworzyć pliku %1");
}

// Builds the bad path according to the kind. For "missing" nothing is written, so the file does
// not exist.
void WheelEditorPageTest::badFilesChangeNothing() {
  QFETCH(QString, kind);
  QFETCH(QString, message);
  const QString good = writeFixture();
  const QString bad = dir_->filePath(QStringLiteral("bad.json"));
  if (kind == QLatin1String("json")) QVERIFY(WriteFile(bad, R"({"fields": []})"));
  if (kind == QLatin1String("text")) QVERIFY(WriteFile(bad, "wheels: none"));
  if (kind == QLatin1String("folder")) QVERIFY(QDir().mkpath(bad));
  if (kind == QLatin1String("huge")) {
    QByteArray big = kFixture;
    // Padding with spaces keeps the JSON valid, so only its size, kMaxWheelFileBytes + 1 bytes,
    // can cause the refusal.
    big.append(QByteArray(kMaxWheelFileBytes + 1 - big.size(), ' '));
    QVERIFY(WriteFile(bad, big));
  }
  WheelEditorPage page;
  QVERIFY(page.Load(good));
  // A selection and an unsaved edit become part of the state that the failed load must leave as it
  // was.
  selectField(page, 1, 1);
  page.nameEdit()->setText(QStringLiteral("niezapisane"));
  const WheelFileModel model = page.model();
  const QStringList tree = TreeTexts(page.tree());
  const QString title = page.titleLabel()->text();
  QSignalSpy changed(&page, &WheelEditorPage::fileChanged);
  QList<SeenBox> seen;
  AnswerBox(&seen, QMessageBox::Ok);
  // Load returns false, shows one warning and leaves path, wheels, tree, title, selection and
  // modified flag as they were. It emits nothing and keeps lastWheelFile on the good file.
  QVERIFY(!page.Load(bad));
  QCOMPARE(seen.size(), 1);
  QCOMPARE(seen[0].title, U(u"Edytor kół"));
  if (message.contains(QLatin1String("%1")))
    QCOMPARE(seen[0].text, message.arg(bad));
  else
    QVERIFY2(seen[0].text.startsWith(message), qPrintable(seen[0].text));
  QCOMPARE(page.model().path, model.path);
  QVERIFY(page.model().wheels == model.wheels);
  QCOMPARE(TreeTexts(page.tree()), tree);
  QCOMPARE(page.titleLabel()->text(), title);
  QVERIFY(page.isModified());
  QCOMPARE(page.selectedWheel(), 1);
  QCOMPARE(page.selectedField(), 1);
  QCOMPARE(changed.count(), 0);
  QCOMPARE(QSettings(QStringLiteral("Velmor"), QStringLiteral("UI"))
               .value(QStringLiteral("lastWheelFile"))
               .toString(),
           good);
}

void WheelEditorPageTest::colourButton() {
  WheelEditorPage page;
  QVERIFY(page.Load(writeFixture()));
  // Field 1 of wheel 0 has no colour: the button shows "domyślny" with no style.
  selectField(page, 0, 1);  // no colour
  QCOMPARE(page.colourButton()->text(), U(u"domyślny"));
  QVERIFY(page.colourButton()->styleSheet().isEmpty());
  QString title;
  // Answers the next modal dialog, which must be a QColorDialog: it records the title, picks
  // #203040 and accepts.
  AnswerNextModal([&](QWidget* w) {
    auto* dialog = qobject_cast<QColorDialog*>(w);
    QVERIFY(dialog);
    title = dialog->windowTitle();
    dialog->setCurrentColor(QColor(0x20, 0x30, 0x40));
    dialog->accept();
  });
  page.colourButton()->click();
  QCOMPARE(title, U(u"Kolor pola"));
  QCOMPARE(page.model().wheels[0].fields[1].colour, QColor(0x20, 0x30, 0x40));
  QCOMPARE(page.colourButton()->text(), U(u"#203040"));
  // On the dark #203040 the text is white, whereas the light #FFEE88 in the fixture got black.
  QCOMPARE(page.colourButton()->styleSheet(), U(u"background:#203040; color:#FFF;"));
  QVERIFY(page.isModified());

  // Cancelling on a field with a colour leaves it with none.
  AnswerNextModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
  page.colourButton()->click();
  QVERIFY(!page.model().wheels[0].fields[1].colour.isValid());
  QCOMPARE(page.colourButton()->text(), U(u"domyślny"));
  QVERIFY(page.colourButton()->styleSheet().isEmpty());
}

void WheelEditorPageTest::iconPicker() {
  // The icons go into the program folder, where the picker looks. The folder is removed at the end
  // so other cases see none.
  QVERIFY(WriteIcons(ProgramFile(QStringLiteral("icons"))));
  WheelEditorPage page;
  QVERIFY(page.Load(writeFixture()));
  // Queues an answer that finds the single list row whose text is exactly the name and accepts it,
  // then opens the picker through the icon button.
  const auto pick = [&](const QString& name) {
    AnswerNextModal([name](QWidget* w) {
      auto* picker = qobject_cast<IconPickerDialog*>(w);
      QVERIFY(picker);
      const auto items = picker->list()->findItems(name, Qt::MatchExactly);
      QCOMPARE(items.size(), 1);
      picker->list()->setCurrentItem(items.first());
      picker->accept();
    });
    page.iconButton()->click();
  };
  // An undecodable picture: chosen all the same, shown as nothing.
  pick(QStringLiteral("bad"));
  // The stored icon is relative to the program folder, e.g. "icons/bad.png". The bad file is
  // stored even though no picture can be shown.
  QCOMPARE(page.model().wheels[0].fields[0].icon, U(u"icons/bad.png"));
  QVERIFY(page.iconPicture()->pixmap().isNull());
  QCOMPARE(page.iconButton()->text(), U(u"bad"));
  QCOMPARE(page.selectedField(), 0);
  QVERIFY(page.isModified());
  pick(QStringLiteral("good"));
  QCOMPARE(page.model().wheels[0].fields[0].icon, U(u"icons/good.png"));
  QVERIFY(!page.iconPicture()->pixmap().isNull());
  QCOMPARE(page.iconButton()->text(), U(u"good"));
  // The "(bez ikony)" row clears the icon, and the button falls back to "Wybierz…".
  pick(U(u"(bez ikony)"));
  QVERIFY(page.model().wheels[0].fields[0].icon.isEmpty());
  QCOMPARE(page.iconButton()->text(), U(u"Wybierz…"));
  QDir(ProgramFile(QStringLiteral("icons"))).removeRecursively();
}

void WheelEditorPageTest::generatorNeedsASession() {
  WheelEditorPage page;
  const QString path = writeFixture();
  QVERIFY(page.Load(path));
  // Without a session the generator still opens; its online button says
  // why it cannot go on, and Cancel leaves the page as it was.
  QString status;
  // Any modal other than the generator is closed and leaves status empty, so the comparison below
  // fails. The generator's button is clicked before Cancel, so the status reflects the missing
  // session.
  AnswerNextModal([&status](QWidget* w) {
    auto* dialog = qobject_cast<GenerateDialog*>(w);
    if (!dialog) {
      w->close();
      return;
    }
    dialog->generateButton()->click();
    status = dialog->statusLabel()->text();
    dialog->reject();
  });
  page.button(U(u"Generuj (AI)…"))->click();
  QCOMPARE(status, U(u"Zaloguj się, aby korzystać z generatora."));
  // After Cancel the path is unchanged and the page is still unmodified.
  QCOMPARE(page.model().path, path);
  QVERIFY(!page.isModified());
  // With unsaved changes the question comes first; "No" ends it there.
  QList<SeenBox> seen;
  page.nameEdit()->setText(QStringLiteral("x"));
  AnswerBox(&seen, QMessageBox::No);
  page.button(U(u"Generuj (AI)…"))->click();
  QCOMPARE(seen.size(), 1);
  QCOMPARE(seen[0].text, U(u"Niezapisane zmiany zostaną utracone. Kontynuować?"));
  QVERIFY(page.isModified());
}

void WheelEditorPageTest::lastFileReopens() {
  const QString path = writeFixture();
  {
    // The page lives only inside this block. Loading stores path as lastWheelFile for the next
    // page.
    WheelEditorPage page;
    QVERIFY(page.Load(path));
  }
  // Constructing a page reopens the remembered file by itself.
  WheelEditorPage again;
  QVERIFY(again.isLoaded());
  QCOMPARE(again.model().path, path);
  // With the remembered file deleted, a new page stays unloaded.
  QFile::remove(path);
  WheelEditorPage gone;
  QVERIFY(!gone.isLoaded());
}

void WheelEditorPageTest::everyControlNamedAndReachedByTab() {
  WheelEditorPage page;
  QVERIFY(page.Load(writeFixture()));
  // The page must be shown and active so that isVisible, focus and Tab handling behave as they
  // would for a user.
  page.resize(1100, 700);
  page.show();
  page.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&page));
  // The controls a keyboard user needs: every enabled, visible widget that
  // takes focus by Tab, counting an editable list's or spin box's inner
  // line edit as the list itself.
  QSet<QWidget*> controls;
  for (QWidget* w : page.findChildren<QWidget*>()) {
    // Skips hidden, disabled and non-Tab widgets. The inner editor of a combo or spin box is
    // skipped too, so each control is counted once.
    if (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus)) continue;
    if (qobject_cast<QComboBox*>(w->parentWidget()) ||
        qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
      continue;
    controls.insert(w);
    QVERIFY2(
        !AccessibleName(w).trimmed().isEmpty(),
        qPrintable(QStringLiteral("%1 has no accessible name").arg(w->metaObject()->className())));
  }
  // A floor of 25 controls guards against the filter matching almost nothing, which would let the
  // Tab check pass trivially.
  QVERIFY(controls.size() >= 25);
  // Screen readers name a list box by its current text: its drop-down list
  // and text field carry the name.
  for (QComboBox* combo : page.findChildren<QComboBox*>()) {
    QVERIFY(!combo->view()->accessibleName().isEmpty());
    QCOMPARE(combo->view()->accessibleName(), combo->accessibleName());
    if (combo->lineEdit()) QCOMPARE(combo->lineEdit()->accessibleName(), combo->accessibleName());
  }
  QSet<QWidget*> reached;
  page.button(U(u"Nowy"))->setFocus(Qt::TabFocusReason);
  // Focus starts on "Nowy". The cap of 200 presses ends the loop even if the Tab chain cycles
  // without reaching every control.
  for (int i = 0; i < 200 && reached.size() < controls.size(); ++i) {
    QWidget* f = QApplication::focusWidget();
    QVERIFY(f);
    while (f && !controls.contains(f)) f = f->parentWidget();
    if (f) reached.insert(f);
    // Tab is sent to the widget that really has focus, not to the control found by the walk.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  for (QWidget* w : controls)
    QVERIFY2(reached.contains(w),
             qPrintable(QStringLiteral("Tab never reaches %1").arg(AccessibleName(w))));
}

// Runs only when a screenshot folder is configured; otherwise the case is skipped.
void WheelEditorPageTest::screenshots() {
  const QString dir = velmor::test::ScreenshotDir();
  if (dir.isEmpty()) QSKIP("no screenshot folder");
  QVERIFY(WriteIcons(ProgramFile(QStringLiteral("icons"))));
  QByteArray fixture = kFixture;
  // Points the first field at the valid icon, so the screenshots show a picture.
  fixture.replace("icons/missing.png", "icons/good.png");
  WheelEditorPage page;
  QVERIFY(page.Load(writeFixture(QStringLiteral("w.json"), fixture)));
  page.resize(1100, 640);
  page.show();
  page.stepList()->setCurrentRow(0);
  // Processing events lets layout and painting catch up before the grab.
  QCoreApplication::processEvents();
  QVERIFY(page.grab().save(QDir(dir).filePath(QStringLiteral("wheel-editor.png"))));
  // Row 1 is the remap step, so the kind list shows its extra row in this picture.
  page.stepList()->setCurrentRow(1);  // the remap step under its own row
  QCoreApplication::processEvents();
  QVERIFY(page.grab().save(QDir(dir).filePath(QStringLiteral("wheel-editor-remap.png"))));

  // The page's own dialogs.
  const auto shoot = [&](const QString& name) {
    return [dir, name](QWidget* w) {
      QCoreApplication::processEvents();
      w->grab().save(QDir(dir).filePath(name));
      if (auto* box = qobject_cast<QMessageBox*>(w))
        box->button(box->buttons().last() == box->button(QMessageBox::No) ? QMessageBox::No
                                                                          : QMessageBox::Ok)
            ->click();
      else
        qobject_cast<QDialog*>(w)->reject();
    };
  };
  AnswerNextModal(shoot(QStringLiteral("wheel-editor-new-wheel.png")));
  page.button(U(u"+ koło"))->click();
  AnswerNextModal(shoot(QStringLiteral("wheel-editor-icon-picker.png")));
  page.iconButton()->click();
  // An unsaved change makes "Nowy" ask its question, which is the third dialog shot.
  selectField(page, 0, 0);
  page.nameEdit()->setText(QStringLiteral("Leczenie!"));
  AnswerNextModal(shoot(QStringLiteral("wheel-editor-unsaved-question.png")));
  page.button(U(u"Nowy"))->click();
  // Removes the icons, so later cases see no icons folder.
  QDir(ProgramFile(QStringLiteral("icons"))).removeRecursively();
}

// QTEST_MAIN creates the application and runs every slot. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(WheelEditorPageTest)
#include "wheel_editor_page_test.moc"
