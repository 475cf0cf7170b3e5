// The wheel editing widgets on their own: the step list editor with every
// kind, the field dialog, the icon picker with missing and undecodable
// pictures, and the wheel preview's segments, colours and clicks.

#include <QAbstractItemView>
#include <QAccessible>
#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <numbers>

#include "gui/shell/program_dir.h"
#include "gui/shell/themes.h"
#include "gui/wheels/field_dialog.h"
#include "gui/wheels/icon_picker.h"
#include "gui/wheels/step_editor.h"
#include "gui/wheels/wheel_preview.h"
#include "modal_answer.h"

using namespace velmor::gui;
using velmor::test::AnswerBox;
using velmor::test::AnswerNextModal;
using velmor::test::SeenBox;

// Registers StepModel with the meta-type system so it can be a QTest data column in addColumn and
// QFETCH, and be carried in the QVariant-based rows.
Q_DECLARE_METATYPE(velmor::gui::StepModel)

namespace {

// Builds the QString from a UTF-16 literal, so Polish diacritics and symbols such as "→" and "…"
// compare exactly, whatever charset the source file is compiled with.
QString U(const char16_t* s) {
  return QString::fromUtf16(s);
}

// Returns true only when the file opened and every byte was written. Truncate lets a test
// overwrite a file left by an earlier step in the same folder.
bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Writes a 48×48 picture filled with one colour. QImage::save picks the PNG format from the ".png"
// suffix and returns false if it cannot write.
bool WritePng(const QString& path, QColor colour) {
  QImage image(48, 48, QImage::Format_ARGB32);
  image.fill(colour);
  return image.save(path);
}

// Returns the visible texts of the list in row order, so a whole list can be checked with one
// QCOMPARE.
QStringList ListTexts(const QListWidget* list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
  return out;
}

// The point at `radiusShare` of the ring's half width, in the middle of
// segment `i` of `count`.
QPoint SegmentPoint(const WheelPreview& p, int i, int count, double radiusShare) {
  // Angles start at twelve o'clock and grow clockwise, because screen y points down. For example,
  // i = 0 and count = 4 give (0.5·90 − 90) = −45°, the middle of the top-right quarter; on a
  // 212-pixel ring with radiusShare 0.9, d = 0.9·106 = 95.4 pixels from the centre.
  const QRectF r = p.wheelRect();
  const double a = ((i + 0.5) * 360.0 / count - 90) * std::numbers::pi / 180.0;
  const double d = radiusShare * r.width() / 2;
  return (r.center() + QPointF(d * std::cos(a), d * std::sin(a))).toPoint();
}

}  // namespace

class WheelWidgetsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();

  void everyKindBuildsAndLoadsBack_data();
  void everyKindBuildsAndLoadsBack();
  void kindListAndPages();
  void allowRemap();
  void stepListOperations();
  void fieldDialogResult();
  void fieldDialogNeedsAName();
  void fieldDialogColourAndIcon();
  void fieldDialogByKeyboard();
  void iconPicker_data();
  void iconPicker();
  void previewSegments();
  void previewClicks_data();
  void previewClicks();
  void previewColours();
  void screenshots();

 private:
  // Each test function gets a new folder in init(). Replacing the pointer destroys the previous
  // QTemporaryDir, which removes its files, so icons written by one test never leak into the next.
  std::unique_ptr<QTemporaryDir> dir_;
};

void WheelWidgetsTest::initTestCase() {
  ApplyTheme(QStringLiteral("fluent"));
}

void WheelWidgetsTest::init() {
  dir_ = std::make_unique<QTemporaryDir>();
  QVERIFY(dir_->isValid());
  // Points the program folder at the fresh temporary folder, so the ProgramFile paths used below
  // resolve inside it.
  SetProgramDirForTesting(dir_->path());
}

void WheelWidgetsTest::everyKindBuildsAndLoadsBack_data() {
  // "page" is the expected index of the controls' stacked page for the step's kind; kinds that use
  // only the key and count controls share page 0.
  QTest::addColumn<StepModel>("step");
  QTest::addColumn<int>("page");
  using K = StepKind;
  QTest::newRow("click") << StepModel{K::Click, "ctrl+c", 3, {}} << 0;
  QTest::newRow("hold") << StepModel{K::Hold, "shift", 750, {}} << 0;
  // A hold with count 0 is the "no release" form, which kindListAndPages shows as a special value
  // of the count spin box.
  QTest::newRow("hold, no release") << StepModel{K::Hold, "shift", 0, {}} << 0;
  QTest::newRow("release") << StepModel{K::Release, "shift", 0, {}} << 0;
  QTest::newRow("open") << StepModel{K::Open, {}, 1, "https://example.org"} << 1;
  QTest::newRow("toggle") << StepModel{K::Toggle, "capslock", 1, {}} << 0;
  QTest::newRow("read selection") << StepModel{K::ReadSelection, {}, 1, {}} << 0;
  QTest::newRow("release all") << StepModel{K::ReleaseAll, {}, 1, {}} << 0;
  QTest::newRow("call") << StepModel{K::Call, {}, 1, "601234567"} << 1;
  QTest::newRow("wheel") << StepModel{K::SwitchWheel, {}, 1, "Mapa"} << 2;
  QTest::newRow("rule") << StepModel{K::MapRule, "vpad:a", 1, "pad:lb"} << 3;
  // An empty source with target "mb5" checks that a rule still loads back and builds when no
  // source key is set.
  QTest::newRow("rule removing") << StepModel{K::MapRule, {}, 1, "mb5"} << 3;
  QTest::newRow("rule, typed source") << StepModel{K::MapRule, "f", 1, "btn7"} << 3;
  QTest::newRow("scheme") << StepModel{K::SwitchScheme, {}, 1, "Wyścigi"} << 4;
  QTest::newRow("wait") << StepModel{K::Wait, {}, 2500, {}} << 5;
  QTest::newRow("remap") << StepModel{K::Remap, "kierownica", 1, {}} << 6;
}

// A step loaded into the controls builds to the same step, on its page.
void WheelWidgetsTest::everyKindBuildsAndLoadsBack() {
  QFETCH(StepModel, step);
  QFETCH(int, page);
  StepListEditor editor;
  // A different click step sits in row 0, so selecting row 1 must replace the controls' contents
  // with the step under test. Loading into untouched, default controls could not show that.
  editor.setSteps({StepModel{StepKind::Click, "x", 1, {}}, step});
  QCOMPARE(ListTexts(editor.list()).last(), StepDisplayText(step));
  editor.list()->setCurrentRow(1);
  StepControls* c = editor.controls();
  // The kind combo's order follows the StepKind enumerators, so the enum value doubles as the
  // combo index.
  QCOMPARE(c->kindList()->currentIndex(), static_cast<int>(step.kind));
  QCOMPARE(c->pages()->currentIndex(), page);
  // build() must give back exactly the loaded step, including count and text. This is the round
  // trip that every data row checks.
  QCOMPARE(c->build(), step);
  // "Dodaj krok" appends the same step again and selects it.
  editor.addButton()->click();
  QCOMPARE(editor.steps().size(), 3);
  QCOMPARE(editor.steps().last(), step);
  QCOMPARE(editor.list()->currentRow(), 2);
}

void WheelWidgetsTest::kindListAndPages() {
  StepControls c(StepControls::Form::Widget);
  QStringList kinds;
  // Reads all combo item texts, 13 kinds in all, in the same order as StepKind; later indices in
  // this file (1 hold, 2 release, 3 open, 6 release all, 7 call, 9 rule, 12 remap) rely on this
  // order.
  for (int i = 0; i < c.kindList()->count(); ++i) kinds << c.kindList()->itemText(i);
  QCOMPARE(kinds,
           (QStringList{U(u"klik"), U(u"przytrzymaj"), U(u"puść"), U(u"otwórz"), U(u"przełącz"),
                        U(u"przeczytaj zaznaczenie"), U(u"puść wszystko"),
                        U(u"zadzwoń pod numer (telefon)"), U(u"zmień koło"),
                        U(u"pojedyncza reguła (przycisk → cel)"), U(u"zmień schemat mapowania"),
                        U(u"czekaj"), U(u"mapowanie (zamień przycisk na…)")}));
  // The key lists: 80 keys; the rule page names sources for the user and
  // keeps their key names; the target list starts with "no target".
  QCOMPARE(WheelKeyNames().size(), 80);
  QCOMPARE(WheelKeyNames().first(), U(u"1"));
  QCOMPARE(WheelKeyNames().last(), U(u"mb5"));
  QCOMPARE(c.keyList()->count(), 80);
  // Five named mouse entries come first, so index 5 holds the first pad source, "pad:a". The
  // visible text is a name for the user, while itemData keeps the key name that a step stores.
  QCOMPARE(c.sourceList()->count(), 5 + 16 + 75);
  QCOMPARE(c.sourceList()->itemText(0), U(u"Lewy przycisk"));
  QCOMPARE(c.sourceList()->itemData(0).toString(), U(u"lmb"));
  QCOMPARE(c.sourceList()->itemData(5).toString(), U(u"pad:a"));
  // One "no target" entry, 80 keys and 16 more entries make 97, so index 96 is the last item.
  QCOMPARE(c.targetList()->count(), 1 + 80 + 16);
  QCOMPARE(c.targetList()->itemText(0), U(u"(usuń mapowanie)"));
  QCOMPARE(c.targetList()->itemText(96), U(u"vpad:rt"));
  QCOMPARE(c.remapList()->count(), 73 + 16 + 3);
  // 73 + 16 + 3 = 92 items, so index 91 is the last entry of the remap list.
  QCOMPARE(c.remapList()->itemText(91), U(u"off"));
  QCOMPARE(c.waitSpin()->value(), 1000);
  QCOMPARE(c.waitSpin()->suffix(), U(u" ms"));
  QCOMPARE(c.countSpin()->value(), 1);

  // Hold turns 1 into 0 ("no release"), click turns 0 back into 1.
  c.kindList()->setCurrentIndex(1);
  // Switching to hold turns a count of 1 into 0. The spin box shows its special-value text for 0
  // instead of the number.
  QCOMPARE(c.countSpin()->value(), 0);
  QCOMPARE(c.countSpin()->text(), U(u"bez puszczania"));
  QCOMPARE(c.countLabel()->text(), U(u"Czas [ms] (0 = bez puszczania):"));
  c.kindList()->setCurrentIndex(0);
  QCOMPARE(c.countSpin()->value(), 1);
  QCOMPARE(c.countLabel()->text(), U(u"Ilość kliknięć:"));
  c.kindList()->setCurrentIndex(2);
  // Release takes no count: the spin box is disabled and its label is cleared.
  QVERIFY(!c.countSpin()->isEnabled());
  QVERIFY(c.countLabel()->text().isEmpty());
  c.kindList()->setCurrentIndex(6);
  // Index 6 (release all) takes no key, so the key list is disabled and its label says there are
  // no parameters.
  QVERIFY(!c.keyList()->isEnabled());
  QCOMPARE(c.keyLabel()->text(), U(u"(bez parametrów)"));
  // The widget's text page changes its label for calls.
  c.kindList()->setCurrentIndex(7);
  // Call (7) and open (3) share one text page; only the label and placeholder change with the
  // kind.
  QCOMPARE(c.textLabel()->text(), U(u"Numer telefonu:"));
  QCOMPARE(c.textEdit()->placeholderText(), U(u"np. 601234567"));
  c.kindList()->setCurrentIndex(3);
  QCOMPARE(c.textLabel()->text(), U(u"Adres WWW lub program (.exe):"));
  QCOMPARE(c.textEdit()->placeholderText(), U(u"https://… albo program.exe"));
}

void WheelWidgetsTest::allowRemap() {
  StepListEditor editor;
  QComboBox* kinds = editor.controls()->kindList();
  // Index 12 is the remap kind, the last entry of the kind list.
  kinds->setCurrentIndex(12);
  editor.setAllowRemap(false);
  // Turning remap off while it is selected moves the selection back to the first kind, so a
  // disabled kind can never stay current.
  QCOMPARE(kinds->currentIndex(), 0);
  auto* model = qobject_cast<QStandardItemModel*>(kinds->model());
  // The kind is greyed out through the item flags of the combo's QStandardItemModel, not removed,
  // so the combo indices stay the same.
  QVERIFY(!model->item(12)->isEnabled());
  editor.setAllowRemap(true);
  QVERIFY(model->item(12)->isEnabled());
}

void WheelWidgetsTest::stepListOperations() {
  StepListEditor editor;
  StepControls* c = editor.controls();
  // The step list keeps a minimum height of at least 140 pixels, even when empty.
  QVERIFY(editor.list()->minimumHeight() >= 140);
  // Invalid steps are not added; no-parameter kinds always are.
  c->kindList()->setCurrentIndex(3);
  // Open with whitespace-only text counts as invalid, so the add button leaves the list empty.
  c->textEdit()->setText(QStringLiteral("  "));
  editor.addButton()->click();
  QVERIFY(editor.steps().isEmpty());
  c->kindList()->setCurrentIndex(6);
  editor.addButton()->click();
  QCOMPARE(ListTexts(editor.list()), QStringList{U(u"puść wszystko")});
  // A target left on "(usuń mapowanie)" removes the rule.
  c->kindList()->setCurrentIndex(9);
  // Source index 1 is the second mouse entry, whose display name appears in the expected text
  // below.
  c->sourceList()->setCurrentIndex(1);
  c->targetList()->setCurrentIndex(0);
  editor.addButton()->click();
  QCOMPARE(ListTexts(editor.list()).last(), U(u"reguła:  Prawy przycisk → (usuń)"));
  c->kindList()->setCurrentIndex(0);
  c->keyList()->setCurrentText(QStringLiteral("f1"));
  editor.addButton()->click();
  // A new step is appended at the end and selected. Here the rows are release all, rule and click
  // f1, so row 2 is current.
  QCOMPARE(editor.list()->currentRow(), 2);

  // "Zamień" with an empty key replaces anyway.
  editor.list()->setCurrentRow(0);
  c->kindList()->setCurrentIndex(0);
  c->keyList()->setCurrentText(QString());
  // Replace overwrites the selected row, row 0, without the validity check that blocked the empty
  // open step, and keeps that row selected.
  editor.replaceButton()->click();
  QCOMPARE(ListTexts(editor.list()).first(), U(u"klik:  "));
  QCOMPARE(editor.list()->currentRow(), 0);
  // Arrows swap with the neighbour and follow the step; none past the ends.
  editor.upButton()->click();
  // Up on the first row does nothing and leaves the selection in place.
  QCOMPARE(editor.list()->currentRow(), 0);
  editor.downButton()->click();
  QCOMPARE(editor.list()->currentRow(), 1);
  // Down swapped row 0 (the empty click) with the rule, and the selection followed the moved step
  // to row 1.
  QCOMPARE(ListTexts(editor.list()),
           (QStringList{U(u"reguła:  Prawy przycisk → (usuń)"), U(u"klik:  "), U(u"klik:  f1")}));
  editor.list()->setCurrentRow(2);
  editor.downButton()->click();
  QCOMPARE(editor.list()->currentRow(), 2);
  // Removing the last selects the new last.
  editor.removeButton()->click();
  QCOMPARE(editor.steps().size(), 2);
  // After the last of three rows is removed, the selection moves to the new last row, index 1.
  QCOMPARE(editor.list()->currentRow(), 1);
  editor.list()->setCurrentRow(0);
  editor.removeButton()->click();
  QCOMPARE(ListTexts(editor.list()), QStringList{U(u"klik:  ")});
  QCOMPARE(editor.list()->currentRow(), 0);
}

void WheelWidgetsTest::fieldDialogResult() {
  FieldModel field;
  field.name = QStringLiteral("Skok");
  field.voice = QStringLiteral("skok");
  field.colour = QColor(QStringLiteral("#102030"));
  field.delay = 80;
  field.steps = {StepModel{StepKind::Click, "space", 1, {}},
                 StepModel{StepKind::Remap, "f", 1, {}}};
  FieldDialog editing(field, true);
  QCOMPARE(editing.windowTitle(), U(u"Pole koła: Skok"));
  // The dialog opens at a fixed 640×620 size; the delay spin allows at most 2000 ms.
  QCOMPARE(editing.size(), QSize(640, 620));
  QCOMPARE(editing.nameEdit()->placeholderText(), U(u"np. Leczenie, Skok, Mapa"));
  QCOMPARE(editing.voiceEdit()->placeholderText(), U(u"np. leczenie"));
  QCOMPARE(editing.delaySpin()->value(), 80);
  QCOMPARE(editing.delaySpin()->suffix(), U(u" ms"));
  QCOMPARE(editing.delaySpin()->maximum(), 2000);
  // The save button is marked by its object name "Primary", which the theme's style sheet can
  // match.
  QCOMPARE(editing.saveButton()->objectName(), U(u"Primary"));
  // The step editor starts with a copy of the field's steps, in the same order.
  QCOMPARE(editing.stepEditor()->steps(), field.steps);
  QCOMPARE(FieldDialog(FieldModel{}, false).windowTitle(), U(u"Nowe pole koła"));

  editing.nameEdit()->setText(QStringLiteral("  Wysoki skok "));
  editing.voiceEdit()->setText(QStringLiteral(" wysoko "));
  editing.delaySpin()->setValue(0);
  editing.stepEditor()->list()->setCurrentRow(0);
  editing.stepEditor()->removeButton()->click();
  // Saving trims the name and the voice and keeps the delay of 0 and the edited step list. The
  // colour and icon, which were not touched, are kept from the original field.
  editing.saveButton()->click();
  QCOMPARE(editing.result(), int(QDialog::Accepted));
  FieldModel expected = field;
  expected.name = QStringLiteral("Wysoki skok");
  expected.voice = QStringLiteral("wysoko");
  expected.delay = 0;
  expected.steps = {StepModel{StepKind::Remap, "f", 1, {}}};
  QCOMPARE(editing.field(), expected);

  // Cancelled: nothing of the edit.
  FieldDialog cancelled(field, true);
  cancelled.nameEdit()->setText(QStringLiteral("inna"));
  cancelled.cancelButton()->click();
  QCOMPARE(cancelled.result(), int(QDialog::Rejected));
  // A rejected dialog gives back the field it was opened with; the changed name is dropped.
  QCOMPARE(cancelled.field(), field);
}

void WheelWidgetsTest::fieldDialogNeedsAName() {
  FieldDialog dialog(FieldModel{}, false);
  dialog.show();
  dialog.nameEdit()->setText(QStringLiteral("   "));
  QList<SeenBox> seen;
  // The message box answer is set up before the click, so the modal warning is answered and
  // recorded in `seen` instead of blocking the test.
  AnswerBox(&seen, QMessageBox::Ok);
  dialog.saveButton()->click();
  QCOMPARE(seen.size(), 1);
  QCOMPARE(seen[0].title, U(u"Pole koła"));
  QCOMPARE(seen[0].text, U(u"Podaj nazwę pola."));
  // A blank name keeps the dialog open with result 0, neither Accepted nor Rejected.
  QVERIFY(dialog.isVisible());
  QCOMPARE(dialog.result(), 0);
}

void WheelWidgetsTest::fieldDialogColourAndIcon() {
  QVERIFY(QDir(dir_->path()).mkpath(QStringLiteral("icons")));
  QVERIFY(WritePng(ProgramFile(QStringLiteral("icons/heal.png")), Qt::green));
  // The file starts with the PNG signature byte but cannot be decoded, so it exists yet gives no
  // picture.
  QVERIFY(WriteFile(ProgramFile(QStringLiteral("icons/broken.png")), "\x89PNG but not"));
  FieldModel field;
  field.name = QStringLiteral("A");
  field.icon = QStringLiteral("icons/gone.png");  // missing: no picture, no complaint
  FieldDialog dialog(field, true);
  QVERIFY(dialog.iconPicture()->pixmap().isNull());
  // Uppercased so it compares with the #RRGGBB spelling used in the button's style sheet.
  const QString accent = PaletteFor(CurrentThemeKey()).accent.name().toUpper();
  QCOMPARE(dialog.colourButton()->text(), U(u"Kolor (domyślny)"));
  // With no colour set, the button is labelled as the default and painted in the theme's accent.
  QVERIFY(dialog.colourButton()->styleSheet().startsWith(QStringLiteral("background:") + accent));

  // Queues a handler for the next modal window, then clicks the icon button. The handler selects
  // the picker item whose text matches exactly and accepts it.
  const auto pickIcon = [&](const QString& name) {
    AnswerNextModal([name](QWidget* w) {
      auto* picker = qobject_cast<IconPickerDialog*>(w);
      QVERIFY(picker);
      picker->list()->setCurrentItem(picker->list()->findItems(name, Qt::MatchExactly).value(0));
      picker->accept();
    });
    dialog.iconButton()->click();
  };
  pickIcon(QStringLiteral("broken"));
  // Choosing a picture that cannot be decoded leaves the preview label without a pixmap and raises
  // no error.
  QVERIFY(dialog.iconPicture()->pixmap().isNull());
  pickIcon(QStringLiteral("heal"));
  QVERIFY(!dialog.iconPicture()->pixmap().isNull());

  QColor start;
  AnswerNextModal([&](QWidget* w) {
    auto* colours = qobject_cast<QColorDialog*>(w);
    QVERIFY(colours);
    QCOMPARE(colours->windowTitle(), U(u"Kolor pola"));
    // Records the colour the dialog opened with, so it can be checked once the dialog closes.
    start = colours->currentColor();
    colours->setCurrentColor(QColor(QStringLiteral("#F0F0A0")));
    colours->accept();
  });
  dialog.colourButton()->click();
  QCOMPARE(start.name().toUpper(), accent);  // no colour yet: the theme's accent
  QCOMPARE(dialog.colourButton()->text(), U(u"Kolor"));
  // A light colour gets black text on the button.
  QCOMPARE(dialog.colourButton()->styleSheet(), U(u"background:#F0F0A0; color:#000000;"));
  // Rejecting the colour dialog clears the chosen colour: the button returns to the default label,
  // and the saved field has an invalid colour.
  AnswerNextModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
  dialog.colourButton()->click();
  QCOMPARE(dialog.colourButton()->text(), U(u"Kolor (domyślny)"));

  dialog.saveButton()->click();
  // The icon is stored relative to the program folder, not as the absolute path of the file.
  QCOMPARE(dialog.field().icon, U(u"icons/heal.png"));
  QVERIFY(!dialog.field().colour.isValid());
}

// Every control of the dialog has a name a screen reader reads, and Tab
// reaches it.
void WheelWidgetsTest::fieldDialogByKeyboard() {
  FieldModel field;
  field.name = QStringLiteral("A");
  field.steps = {StepModel{StepKind::Click, "f5", 1, {}}};
  FieldDialog dialog(field, true);
  dialog.show();
  dialog.activateWindow();
  // Waits for activation so that focus and the Tab key presses go to this dialog.
  QVERIFY(QTest::qWaitForWindowActive(&dialog));
  QSet<QWidget*> controls;
  for (QWidget* w : dialog.findChildren<QWidget*>()) {
    if (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus)) continue;
    // Skips the inner editors of combo boxes and spin boxes: their parent widget stands for them
    // in the list and in the Tab walk.
    if (qobject_cast<QComboBox*>(w->parentWidget()) ||
        qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
      continue;
    controls.insert(w);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    QVERIFY2(a && !a->text(QAccessible::Name).trimmed().isEmpty(), w->metaObject()->className());
  }
  // At least 12 controls are expected to be visible, enabled and reachable by Tab with one step in
  // the list.
  QVERIFY(controls.size() >= 12);
  for (QComboBox* combo : dialog.findChildren<QComboBox*>())
    QCOMPARE(combo->view()->accessibleName(), combo->accessibleName());
  QSet<QWidget*> reached;
  dialog.nameEdit()->setFocus(Qt::TabFocusReason);
  // Each pass records the control that holds focus, climbing from an inner editor to its listed
  // ancestor, then presses Tab. The loop stops once every control was reached, or after 100
  // presses so a focus cycle that skips a control cannot loop forever.
  for (int i = 0; i < 100 && reached.size() < controls.size(); ++i) {
    QWidget* f = QApplication::focusWidget();
    QVERIFY(f);
    while (f && !controls.contains(f)) f = f->parentWidget();
    if (f) reached.insert(f);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  QCOMPARE(reached.size(), controls.size());
}

void WheelWidgetsTest::iconPicker_data() {
  QTest::addColumn<QStringList>("files");  // written into icons/
  QTest::addColumn<QStringList>("shown");
  QTest::addColumn<QStringList>("values");
  // Every row starts with the "no icon" entry, whose value is the empty string.
  QTest::newRow("no pictures") << QStringList{"readme.txt"} << QStringList{U(u"(bez ikony)")}
                               << QStringList{""};
  QTest::newRow("no folder") << QStringList{"<none>"} << QStringList{U(u"(bez ikony)")}
                             << QStringList{""};
  // Sorted by file name, case-sensitive; an undecodable picture is offered
  // by its name; folders and other files are not.
  QTest::newRow("pictures") << QStringList{"b.png",      "a.png",    "Z.png",
                                           "broken.png", "note.txt", "dir.png/"}
                            << QStringList{U(u"(bez ikony)"), "Z", "a", "b", "broken"}
                            << QStringList{"", "icons/Z.png", "icons/a.png", "icons/b.png",
                                           "icons/broken.png"};
}

void WheelWidgetsTest::iconPicker() {
  QFETCH(QStringList, files);
  QFETCH(QStringList, shown);
  QFETCH(QStringList, values);
  const QString folder = dir_->filePath(QStringLiteral("icons"));
  // Creates the folder unless the row asks for no folder, so a missing folder is tested as well as
  // an empty one.
  if (files != QStringList{"<none>"}) QVERIFY(QDir().mkpath(folder));
  for (const QString& f : files) {
    if (f == QLatin1String("<none>")) continue;
    if (f.endsWith(QLatin1Char('/')))
      QVERIFY(QDir(folder).mkpath(f));
    else if (f.startsWith(QLatin1String("broken")) || f.endsWith(QLatin1String(".txt")))
      QVERIFY(WriteFile(folder + QLatin1Char('/') + f, "not a picture"));
    else
      QVERIFY(WritePng(folder + QLatin1Char('/') + f, Qt::blue));
  }
  IconPickerDialog picker(folder);
  QCOMPARE(picker.windowTitle(), U(u"Wybierz ikonę"));
  QCOMPARE(picker.size(), QSize(520, 420));
  QCOMPARE(picker.list()->viewMode(), QListView::IconMode);
  QCOMPARE(picker.list()->iconSize(), QSize(48, 48));
  QCOMPARE(picker.list()->gridSize(), QSize(86, 78));
  QCOMPARE(ListTexts(picker.list()), shown);
  for (int i = 0; i < values.size(); ++i) {
    picker.list()->setCurrentRow(i);
    // Each row's value is the icon path relative to the program folder, "icons/" plus the file
    // name, or empty for the first row.
    QCOMPARE(picker.chosenIcon(), values[i]);
  }
  const int broken = static_cast<int>(shown.indexOf(QStringLiteral("broken")));
  if (broken >= 0) QVERIFY(picker.list()->item(broken)->icon().isNull());
  // When any file is listed, item 1 is the first by sort order; in the "pictures" row that is the
  // decodable "Z" picture, so it must carry an icon.
  if (shown.size() > 1) QVERIFY(!picker.list()->item(1)->icon().isNull());
  // A double-click accepts.
  picker.show();
  QVERIFY(QTest::qWaitForWindowExposed(&picker));
  QListWidgetItem* last = picker.list()->item(picker.list()->count() - 1);
  const QPoint at = picker.list()->visualItemRect(last).center();
  // A single click first selects the last item, so the double click that follows accepts the
  // dialog with that item chosen.
  QTest::mouseClick(picker.list()->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(picker.list()->viewport(), Qt::LeftButton, {}, at);
  QCOMPARE(picker.result(), int(QDialog::Accepted));
  QCOMPARE(picker.chosenIcon(), values.last());
}

void WheelWidgetsTest::previewSegments() {
  WheelPreview p;
  // A new preview shows 8 segments and is at least 160×160.
  QCOMPARE(p.segmentCount(), 8);
  QCOMPARE(p.minimumSize(), QSize(160, 160));
  QList<FieldModel> thirty(30);
  p.setWheel(QStringLiteral("Dużo"), thirty, true);
  // 30 fields plus "Dodaj +" would give 31 segments, but the ring holds at most 24.
  QCOMPARE(p.segmentCount(), 24);  // "Dodaj +" falls off the ring
  QVERIFY(p.interactive());
  QCOMPARE(p.cursor().shape(), Qt::PointingHandCursor);
  p.setWheel(QStringLiteral("Trzy"), QList<FieldModel>(3), true);
  // Three fields plus the add segment give 4 when the wheel is interactive, and 3 when it is not.
  QCOMPARE(p.segmentCount(), 4);
  p.setWheel(QStringLiteral("Trzy"), QList<FieldModel>(3), false);
  QCOMPARE(p.segmentCount(), 3);
  QCOMPARE(p.cursor().shape(), Qt::ArrowCursor);
  p.setWheel(QString(), {}, false);
  // An empty wheel still draws 1 segment, the lower limit.
  QCOMPARE(p.segmentCount(), 1);
  p.setLabels(QStringList(40, QStringLiteral("x")));
  QCOMPARE(p.segmentCount(), 24);
  // Setting labels caps their 40 at 24 segments and leaves the preview not interactive.
  QVERIFY(!p.interactive());
  p.setSegmentCount(0);
  // setSegmentCount clamps to the range 1 to 24: 0 becomes 1 and 99 becomes 24.
  QCOMPARE(p.segmentCount(), 1);
  p.setSegmentCount(99);
  QCOMPARE(p.segmentCount(), 24);
}

void WheelWidgetsTest::previewClicks_data() {
  QTest::addColumn<QPoint>("offset");  // from the centre
  QTest::addColumn<int>("button");
  QTest::addColumn<int>("segment");  // -1: nothing
  // Four segments (three fields and "Dodaj +"), on a 212-pixel ring.
  QTest::newRow("just right of twelve") << QPoint(5, -80) << int(Qt::LeftButton) << 0;
  QTest::newRow("three o'clock, below") << QPoint(80, 5) << int(Qt::LeftButton) << 1;
  QTest::newRow("six o'clock, left") << QPoint(-5, 80) << int(Qt::LeftButton) << 2;
  QTest::newRow("the add segment") << QPoint(-80, -5) << int(Qt::LeftButton) << 3;
  QTest::newRow("centre") << QPoint(0, 0) << int(Qt::LeftButton) << -1;
  QTest::newRow("on the centre disc") << QPoint(20, 0) << int(Qt::LeftButton) << -1;
  // 110 pixels from the centre is beyond the ring's half width of 106.
  QTest::newRow("outside the ring") << QPoint(110, 0) << int(Qt::LeftButton) << -1;
  QTest::newRow("right button") << QPoint(80, 5) << int(Qt::RightButton) << -1;
}

void WheelWidgetsTest::previewClicks() {
  QFETCH(QPoint, offset);
  QFETCH(int, button);
  QFETCH(int, segment);
  WheelPreview p;
  p.resize(224, 224);
  p.setWheel(QStringLiteral("W"), QList<FieldModel>(3), true);
  p.show();
  QVERIFY(QTest::qWaitForWindowExposed(&p));
  // The ring leaves a 6-pixel margin on every side: 224 − 2·6 = 212.
  QCOMPARE(p.wheelRect(), QRectF(6, 6, 212, 212));
  // 0.22 × 224 = 49.28. The offset (20, 0) in the data is expected to fall on this centre disc.
  QCOMPARE(p.centreSize(), 0.22 * 224);
  QSignalSpy clicked(&p, &WheelPreview::segmentClicked);
  QTest::mouseClick(&p, static_cast<Qt::MouseButton>(button), {}, QPoint(112, 112) + offset);
  if (segment < 0) {
    QCOMPARE(clicked.count(), 0);
  } else {
    QCOMPARE(clicked.count(), 1);
    // The signal's first argument is the index of the clicked segment.
    QCOMPARE(clicked.at(0).at(0).toInt(), segment);
  }
  // Not interactive: no clicks at all.
  p.setWheel(QStringLiteral("W"), QList<FieldModel>(3), false);
  QTest::mouseClick(&p, Qt::LeftButton, {}, QPoint(112, 112) + QPoint(5, -80));
  // After the switch to a non-interactive wheel, a click on segment 0 adds no signal, so the count
  // stays where it was.
  QCOMPARE(clicked.count(), segment < 0 ? 0 : 1);
}

void WheelWidgetsTest::previewColours() {
  const Palette& palette = PaletteFor(CurrentThemeKey());
  WheelPreview p;
  p.resize(224, 224);
  // Simple mode without labels: segment 1 is the lit one.
  p.setLabels({});
  p.setSegmentCount(4);
  // grab() renders the widget without showing it.
  QImage image = p.grab().toImage();
  const auto at = [&](int i, int count) {
    // Samples at 0.9 of the half width, in the middle of the segment, away from the centre disc
    // and the segment edges.
    return image.pixelColor(SegmentPoint(p, i, count, 0.9)).name();
  };
  QCOMPARE(at(1, 4), palette.highlight.name());
  QCOMPARE(at(2, 4), palette.segment.name());

  // Rich mode: a field's own colour, translucent unless highlighted; the
  // add segment in the surface colour.
  FieldModel red;
  red.colour = QColor(Qt::red);
  FieldModel plain;
  p.setWheel(QString(), {red, red, plain}, true);
  // Three fields plus the add segment give 4 segments. Only segment 1 is highlighted, so segment 0
  // shows red blended with the background.
  p.setHighlight(1);
  image = p.grab().toImage();
  QCOMPARE(at(1, 4), QColor(Qt::red).name());
  const QColor faded = image.pixelColor(SegmentPoint(p, 0, 4, 0.9));
  // Blended red is no longer pure red, but red still outweighs green.
  QVERIFY2(faded != QColor(Qt::red) && faded.red() > faded.green(), qPrintable(faded.name()));
  // A field with no colour of its own uses the palette's segment colour.
  QCOMPARE(at(2, 4), palette.segment.name());
  QCOMPARE(at(3, 4), palette.surface.name());
  // The centre disc.
  QCOMPARE(image.pixelColor(112, 112).name(), palette.surface.name());
}

void WheelWidgetsTest::screenshots() {
  const QString dir = velmor::test::ScreenshotDir();
  // Screenshots are written only when a screenshot folder is configured; otherwise the test is
  // skipped, not failed.
  if (dir.isEmpty()) QSKIP("no screenshot folder");
  QVERIFY(QDir(dir_->path()).mkpath(QStringLiteral("icons")));
  QVERIFY(WritePng(ProgramFile(QStringLiteral("icons/heal.png")), QColor(0x2e, 0xa0, 0x4e)));
  QVERIFY(WritePng(ProgramFile(QStringLiteral("icons/map.png")), QColor(0x30, 0x60, 0xc0)));
  QVERIFY(WriteFile(ProgramFile(QStringLiteral("icons/broken.png")), "not a picture"));

  FieldModel heal;
  heal.name = QStringLiteral("Leczenie");
  heal.voice = QStringLiteral("leczenie");
  heal.icon = QStringLiteral("icons/heal.png");
  heal.colour = QColor(QStringLiteral("#F0C040"));
  heal.delay = 50;
  heal.steps = {StepModel{StepKind::Click, "f5", 2, {}}, StepModel{StepKind::Wait, {}, 300, {}},
                StepModel{StepKind::MapRule, "vpad:a", 1, "mb4"}};
  FieldDialog dialog(heal, true);
  dialog.show();
  // Selects the map rule step so the dialog shows the rule page in the picture.
  dialog.stepEditor()->list()->setCurrentRow(2);
  // Processes pending events so the dialog is laid out and painted before it is grabbed.
  QCoreApplication::processEvents();
  QVERIFY(dialog.grab().save(QDir(dir).filePath(QStringLiteral("field-dialog.png"))));

  IconPickerDialog picker(ProgramFile(QStringLiteral("icons")));
  picker.show();
  QCoreApplication::processEvents();
  QVERIFY(picker.grab().save(QDir(dir).filePath(QStringLiteral("icon-picker.png"))));

  FieldModel map;
  map.name = QStringLiteral("Mapa");
  map.icon = QStringLiteral("icons/map.png");
  FieldModel jump;
  jump.name = QStringLiteral("Skok bardzo wysoki i długi");
  WheelPreview preview;
  preview.resize(320, 320);
  preview.setWheel(QStringLiteral("Walka"), {heal, map, jump}, true);
  preview.setHighlight(0);
  QVERIFY(preview.grab().save(QDir(dir).filePath(QStringLiteral("wheel-preview.png"))));
  // Setting labels switches the preview to simple mode, so the second picture shows the labelled,
  // non-interactive form.
  preview.setLabels({QStringLiteral("Leczenie"), QStringLiteral("Mapa"), QStringLiteral("3")});
  preview.setHighlight(1);
  QVERIFY(preview.grab().save(QDir(dir).filePath(QStringLiteral("wheel-preview-simple.png"))));
}

// Creates the application object, runs the test slots in order, and takes the QtTest command-line
// options.
QTEST_MAIN(WheelWidgetsTest)
#include "wheel_widgets_test.moc"
