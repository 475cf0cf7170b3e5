// The rule dialog, driven from the keyboard as its users drive it: the
// scope it offers, the rule it writes, the saves it refuses and the
// left-button warning.

#include <QAbstractItemView>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "gui/mapping/rule_dialog.h"
#include "gui/shell/program_dir.h"
#include "gui/shell/themes.h"
#include "gui/wheels/step_editor.h"
#include "modal_answer.h"
#include "recording_rules.h"

using namespace velmor::gui;
using velmor::test::SeenBox;

namespace {

// Converts a char16_t literal to QString, so expected texts with Polish letters such as "ł" or "×"
// compare exactly, whatever the source file's narrow encoding is.
QString U(const char16_t* text) {
  return QString::fromUtf16(text);
}

// One device line in tab-separated form: identifier, name, kind, ended by a newline. Its HID path
// reduces to the key "vid_046d&pid_c077", which leftButtonContinue expects in devmap.json.
const char kMouse[] = "\\\\?\\hid#vid_046d&pid_c077#7&1a2b\tG203\tmouse\n";
// Two pad lines, and their order matters: row 0 (key vid_045e&pid_02ff) is the pad onlyForOnePad
// expects preselected, and row 1 (F310, vid_046d&pid_c216) is the one padButtonScope reaches with
// a single Down key.
const char kPads[] =
    "\\\\?\\hid#vid_045e&pid_02ff&ig_00#8&2c\tXbox Pad\tpad\n"
    "\\\\?\\hid#vid_046d&pid_c216#9&3d\tF310\tpad\n";
// A keyboard whose identifier holds no vid/pid part, so its key stays "kbd-1". The device lists
// for the mouse and pad kinds are expected to leave it out.
const char kKeyboard[] = "kbd-1\tKlawiatura USB\tkbd\n";

// Preferences the dialog reads. init() removes mapping/hideLmbWarn so that every test starts with
// the left-button warning enabled, and main() points the settings location at a temporary folder.
QSettings Ui() {
  return QSettings(QStringLiteral("Velmor"), QStringLiteral("UI"));
}

// Focuses the widget with a Tab reason before the key, as a keyboard user would reach it. The
// default Space activates buttons and check boxes.
void Press(QWidget* w, Qt::Key key = Qt::Key_Space) {
  w->setFocus(Qt::TabFocusReason);
  QTest::keyClick(w, key);
}

// Adds a remap step the way a keyboard user does: the kind list's last
// row, the target typed, "Dodaj".
void AddRemap(RuleDialog& dialog, const QString& target) {
  // The remap kind is reached as the last row of the kind list. The test expects it at index 12,
  // so a change in that list's order fails here first.
  StepControls* c = dialog.stepEditor()->controls();
  c->kindList()->setFocus();
  QTest::keyClick(c->kindList(), Qt::Key_End);
  QCOMPARE(c->kindList()->currentIndex(), 12);
  // selectAll makes the typed target replace whatever the editable combo already shows, instead of
  // being appended to it.
  QLineEdit* edit = c->remapList()->lineEdit();
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, target);
  Press(dialog.stepEditor()->addButton());
}

// Answers the left-button warning by keys: the check box first when
// asked, then the button named.
void AnswerLeftButton(QList<SeenBox>* seen, bool never, const QString& button) {
  // Runs on the next modal window. Title and text are recorded before anything is pressed, so a
  // test can count how many warnings appeared. A window that is not a QMessageBox is closed so it
  // cannot block the run.
  velmor::test::AnswerNextModal([=](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    seen->append({w->windowTitle(), box ? box->text() : QString()});
    if (!box) {
      w->close();
      return;
    }
    // The check box has to be pressed before the button, because pressing the button closes the
    // box.
    if (never) Press(box->checkBox());
    for (QAbstractButton* b : box->buttons())
      if (b->text() == button) {
        Press(b);
        return;
      }
    // No button carries the given label, so the box is rejected and the test goes on. The entry in
    // seen shows that it appeared.
    box->reject();
  });
}

// Returns an empty array both when the file is missing and when it does not parse, because a null
// document yields an empty object. Tests that have to tell those cases apart use contents() or
// QFile::exists.
QJsonArray Rules(const QString& dir, const char* name) {
  QFile f(dir + "/" + name);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QJsonDocument::fromJson(f.readAll()).object().value("rules").toArray();
}

// Compact output lists an object's keys in sorted order, so expected strings give each rule as
// "device", "src", "to".
QByteArray Compact(const QJsonArray& a) {
  return QJsonDocument(a).toJson(QJsonDocument::Compact);
}

}  // namespace

// dir_ serves as the program folder for the whole run, so every rule file the dialogs write lands
// there. engine_ is handed to every dialog: its devices text is what the dialogs list, and the
// test inspects its reloads list.
class RuleDialogTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;
  RecordingRules engine_;

  // Truncates, so a fixture always replaces whatever an earlier test left under the same name.
  void put(const char* name, const QByteArray& bytes) {
    QFile f(dir_.filePath(name));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  }
  // Returns the raw bytes, so the tests can check the exact indentation and line ends of the
  // written files.
  QByteArray contents(const char* name) {
    QFile f(dir_.filePath(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

 private slots:
  // Must run before any dialog is built, so that map.json and devmap.json are read from and
  // written to dir_.
  void initTestCase() { SetProgramDirForTesting(dir_.path()); }
  // Resets everything that tests change: both rule files, the warning preference, the device text
  // (some tests narrow it) and the reloads recorded so far.
  void init() {
    QFile::remove(dir_.filePath("map.json"));
    QFile::remove(dir_.filePath("devmap.json"));
    Ui().remove("mapping/hideLmbWarn");
    engine_.devices = QString(kMouse) + kPads + kKeyboard;
    engine_.reloads.clear();
  }

  void leftButtonWarning() {
    // The first argument follows the numbers GuiSourceKind gives these sources: 1 for lmb, 2 for
    // pad:a, 3 for f5. Empty third and fourth arguments mean no existing rule, so the scope starts
    // at all devices of the kind.
    RuleDialog dialog(1, "lmb", "", "", 0, nullptr, &engine_);
    dialog.show();
    QVERIFY(dialog.allButton()->isChecked());
    QCOMPARE(dialog.allButton()->text(), "Wszystkich myszy");
    AddRemap(dialog, "rmb");
    QList<SeenBox> seen;
    // "Anuluj" keeps the dialog open and writes nothing.
    AnswerLeftButton(&seen, false, "Anuluj");
    Press(dialog.saveButton());
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen.at(0).title, "Mapowanie lewego przycisku myszy");
    QVERIFY(seen.at(0).text.startsWith(U(u"Zmapowanie lewego (głównego) przycisku myszy")));
    QVERIFY(dialog.isVisible());
    QVERIFY(!QFile::exists(dir_.filePath("map.json")));
    QVERIFY(!Ui().value("mapping/hideLmbWarn").toBool());
    // "Nie pokazuj więcej" with "Anuluj": still nothing written, but no
    // more questions.
    AnswerLeftButton(&seen, true, "Anuluj");
    Press(dialog.saveButton());
    QCOMPARE(seen.size(), 2);
    QVERIFY(!QFile::exists(dir_.filePath("map.json")));
    QVERIFY(Ui().value("mapping/hideLmbWarn").toBool());
    // No answer is queued and no box is expected: with hideLmbWarn set the save goes straight
    // through, so seen stays at 2 and the dialog is accepted.
    Press(dialog.saveButton());
    QCOMPARE(seen.size(), 2);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(Compact(Rules(dir_.path(), "map.json")), R"([{"src":"lmb","to":"rmb"}])");
    // Saving to map.json is expected to request the "map" reload. devmap.json requests "dev", as
    // padButtonScope shows.
    QCOMPARE(engine_.reloads, QStringList{"map"});
  }

  void leftButtonContinue() {
    QList<SeenBox> seen;
    AnswerLeftButton(&seen, false, "Kontynuuj");
    // ConfirmLeftButtonRule is called on its own here; answering "Kontynuuj" makes it return true.
    QVERIFY(ConfirmLeftButtonRule(nullptr));
    QCOMPARE(seen.size(), 1);
    // A specific mouse is no danger: no question.
    RuleDialog dialog(1, "lmb", "", "", 0, nullptr, &engine_);
    dialog.show();
    // With the device scope chosen, row 0 of the mouse list is the only mouse. Its key comes from
    // the HID path in kMouse, and saving goes to devmap.json.
    Press(dialog.deviceButton());
    QVERIFY(dialog.deviceButton()->isChecked());
    AddRemap(dialog, "mb4");
    Press(dialog.saveButton());
    // seen is still 1, so a rule for one mouse raised no warning.
    QCOMPARE(seen.size(), 1);
    QCOMPARE(Compact(Rules(dir_.path(), "devmap.json")),
             R"([{"device":"vid_046d&pid_c077","src":"lmb","to":"mb4"}])");
  }

  // pad:a is btn1 on one pad and stays pad:a for all pads.
  void padButtonScope() {
    {
      // For kind 2 only the two pad lines are listed, so the count is 2. The mouse and keyboard
      // lines are left out.
      RuleDialog dialog(2, "pad:a", "", "", 0, nullptr, &engine_);
      dialog.show();
      QCOMPARE(dialog.allButton()->text(), U(u"Wszystkich padów"));
      QVERIFY(dialog.allButton()->isChecked());
      QCOMPARE(dialog.deviceList()->count(), 2);
      QCOMPARE(dialog.deviceList()->currentRow(), 0);
      // Down moves the gesture from single (0) to double (1). The title is expected to change to
      // "Mapowanie: " followed by the rule label with the " ×2" display suffix.
      Press(dialog.gestureList(), Qt::Key_Down);
      QCOMPARE(dialog.gestureList()->currentText(), U(u"podwójne (×2)"));
      QCOMPARE(dialog.windowTitle(), U(u"Mapowanie: Wszystkie pady:A ×2"));
      AddRemap(dialog, "space");
      Press(dialog.saveButton());
      QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    // Exact bytes with four-space indentation and a final newline. The all-pads rule has no
    // "device" member, and its "src" is the source key plus the file suffix " x2".
    QCOMPARE(contents("map.json"),
             "{\n    \"rules\": [\n        {\n            \"src\": \"pad:a x2\",\n"
             "            \"to\": \"space\"\n        }\n    ]\n}\n");
    {
      // Fifth argument 1 opens the dialog on the double gesture with no existing rule given. The
      // status text is expected to show the global rule saved just before.
      RuleDialog dialog(2, "pad:a", "", "", 1, nullptr, &engine_);
      dialog.show();
      // The global rule is found and shown.
      QCOMPARE(dialog.statusLabel()->text(), U(u"Obecnie: mapowanie → space"));
      // Moving in the list picks that pad.
      Press(dialog.deviceList(), Qt::Key_Down);
      QVERIFY(dialog.deviceButton()->isChecked());
      QCOMPARE(dialog.effectiveDeviceKey(), "vid_046d&pid_c216");
      QCOMPARE(dialog.effectiveSourceKey(), "btn1 x2");
      QCOMPARE(dialog.titleLabel()->text(), U(u"Mapowanie: F310:Przycisk 1 ×2"));
      QCOMPARE(dialog.statusLabel()->text(),
               U(u"Brak reguły dla tego zakresu i gestu — dodaj akcje i Zapisz."));
      // The global rule's steps are not carried into the device scope: that scope has no rule yet,
      // so the editor starts empty.
      QVERIFY(dialog.stepEditor()->steps().isEmpty());
      AddRemap(dialog, "space");
      Press(dialog.saveButton());
    }
    QCOMPARE(contents("devmap.json"),
             "{\n    \"rules\": [\n        {\n            \"device\": \"vid_046d&pid_c216\",\n"
             "            \"src\": \"btn1 x2\",\n            \"to\": \"space\"\n        }\n"
             "    ]\n}\n");
    // One reload per save, in save order: "map" for the all-pads rule, then "dev" for the device
    // rule.
    QCOMPARE(engine_.reloads, (QStringList{"map", "dev"}));
  }

  // Both sources are ones IsStickOrNumbered accepts, so the all-pads scope cannot be offered for
  // them.
  void onlyForOnePad_data() {
    QTest::addColumn<QString>("source");
    QTest::newRow("stick") << "lsu";
    QTest::newRow("numbered") << "btn5";
  }
  // The dialog is never shown: the scope is expected to be decided at construction, with row 0
  // (the first pad in kPads) picked and the source key kept unchanged.
  void onlyForOnePad() {
    QFETCH(QString, source);
    RuleDialog dialog(2, source, "", "", 0, nullptr, &engine_);
    QVERIFY(!dialog.allButton()->isEnabled());
    QCOMPARE(dialog.allButton()->toolTip(),
             U(u"Kierunki gałek i numerowane przyciski pada HID działają tylko dla konkretnego "
               u"pada"));
    QVERIFY(dialog.deviceButton()->isChecked());
    QCOMPARE(dialog.effectiveDeviceKey(), "vid_045e&pid_02ff");
    QCOMPARE(dialog.effectiveSourceKey(), source);
  }

  // An existing rule keeps its scope; another gesture is another rule.
  void editXacRule() {
    // Only the mouse is connected, so "xac" is not among the devices. The list is still expected
    // to show it by its scope label, and the scope controls are disabled because an existing rule
    // keeps its scope.
    engine_.devices = kMouse;
    put("devmap.json", R"({"rules": [{"device": "xac", "src": "btn3 x2", "to": "space"}]})");
    RuleDialog dialog(2, "pad:x", "xac", "btn3", 1, nullptr, &engine_);
    dialog.show();
    // "X" comes from the xac naming: btn3 is the third of its sixteen pad-style names.
    QCOMPARE(dialog.windowTitle(), U(u"Mapowanie: XAC:X ×2"));
    QCOMPARE(dialog.titleLabel()->text(), dialog.windowTitle());
    QVERIFY(!dialog.allButton()->isEnabled());
    QVERIFY(!dialog.deviceButton()->isEnabled());
    QVERIFY(dialog.deviceButton()->isChecked());
    QVERIFY(!dialog.deviceList()->isEnabled());
    QCOMPARE(dialog.deviceList()->count(), 1);
    QCOMPARE(dialog.deviceList()->item(0)->text(), "XAC");
    QCOMPARE(dialog.gestureList()->currentText(), U(u"podwójne (×2)"));
    // A rule written with "to" is loaded as one Remap step with the count 1.
    QCOMPARE(dialog.stepEditor()->steps(), (QList<StepModel>{{StepKind::Remap, "space", 1, {}}}));
    // Down moves to hold (2). That gesture has no rule, so the editor empties, and saving appends
    // a second rule beside the x2 one.
    Press(dialog.gestureList(), Qt::Key_Down);
    QCOMPARE(dialog.gestureList()->currentText(), "przytrzymanie");
    QCOMPARE(dialog.windowTitle(), "Mapowanie: XAC:X przytrzymany");
    QVERIFY(dialog.stepEditor()->steps().isEmpty());
    AddRemap(dialog, "enter");
    Press(dialog.saveButton());
    QCOMPARE(Compact(Rules(dir_.path(), "devmap.json")),
             R"([{"device":"xac","src":"btn3 x2","to":"space"},)"
             R"({"device":"xac","src":"btn3 hold","to":"enter"}])");
  }

  void sequenceShown() {
    // The stored "src" is "F5" while the dialog asks for "f5": sources are expected to match
    // ignoring case.
    put("map.json", R"({"rules": [{"src": "F5", "steps": [{"key": "a", "action": "click"},
                                                         {"wait": 80}]}]})");
    RuleDialog dialog(3, "f5", "global", "f5", 0, nullptr, &engine_);
    // The status and steps are checked without show(), so they are expected to be filled in at
    // construction. The {"wait": 80} entry becomes a Wait step with 80 in its number field.
    QCOMPARE(dialog.statusLabel()->text(), "Obecnie: lista 2 akcji.");
    QCOMPARE(dialog.stepEditor()->steps().size(), 2);
    QCOMPARE(dialog.stepEditor()->steps().at(1), (StepModel{StepKind::Wait, {}, 80, {}}));
  }

  // Each row is a step list that saving must refuse, together with the message expected in the
  // box. A target of blanks only counts as empty, and a remap is accepted only as the sole step.
  void refusedSaves_data() {
    QTest::addColumn<QList<StepModel>>("steps");
    QTest::addColumn<QString>("message");
    const QString only =
        U(u"Akcja „mapowanie” musi być jedyną akcją na liście: zamienia przycisk na inny na czas "
          u"wciśnięcia. Do sekwencji użyj „klik”, „przytrzymaj”, „puść” i „czekaj”.");
    QTest::newRow("empty") << QList<StepModel>{}
                           << U(u"Lista akcji jest pusta — dodaj akcję albo użyj „Usuń regułę”.");
    QTest::newRow("blank target") << QList<StepModel>{{StepKind::Remap, "  ", 1, {}}}
                                  << "Podaj cel mapowania.";
    QTest::newRow("two remaps") << QList<StepModel>{{StepKind::Remap, "a", 1, {}},
                                                    {StepKind::Remap, "b", 1, {}}}
                                << only;
    QTest::newRow("remap and wait")
        << QList<StepModel>{{StepKind::Wait, {}, 100, {}}, {StepKind::Remap, "a", 1, {}}} << only;
  }
  void refusedSaves() {
    QFETCH(QList<StepModel>, steps);
    RuleDialog dialog(3, "f5", "", "", 0, nullptr, &engine_);
    dialog.show();
    // setSteps puts the invalid lists in directly, since some of them are not meant to be
    // reachable by keys.
    dialog.stepEditor()->setSteps(steps);
    QList<SeenBox> seen;
    // One Ok answer for the one message box. Nothing may be written and no reload requested, and
    // the dialog stays open.
    velmor::test::AnswerBox(&seen, QMessageBox::Ok);
    Press(dialog.saveButton());
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen.at(0).title, U(u"Reguła"));
    QTEST(seen.at(0).text, "message");
    QVERIFY(dialog.isVisible());
    QVERIFY(!QFile::exists(dir_.filePath("map.json")));
    QVERIFY(engine_.reloads.isEmpty());
  }

  void noPadConnected() {
    // No pad lines at all, so the pad list holds only a placeholder item.
    engine_.devices = QString(kMouse) + kKeyboard;
    RuleDialog dialog(2, "pad:a", "", "", 0, nullptr, &engine_);
    QCOMPARE(dialog.deviceList()->count(), 1);
    QCOMPARE(dialog.deviceList()->item(0)->text(), U(u"(nie wykryto urządzeń tego typu)"));
    // NoItemFlags keeps the placeholder from being selected. The device scope is disabled and the
    // effective key falls back to "global".
    QCOMPARE(dialog.deviceList()->item(0)->flags(), Qt::NoItemFlags);
    QVERIFY(!dialog.deviceButton()->isEnabled());
    QVERIFY(dialog.allButton()->isChecked());
    QCOMPARE(dialog.effectiveDeviceKey(), "global");
  }

  void preselectDevice() {
    // Only a keyboard is connected, so the mouse list is empty and the device scope starts
    // disabled.
    engine_.devices = kKeyboard;
    RuleDialog dialog(1, "mb4", "", "", 0, nullptr, &engine_);
    QVERIFY(!dialog.deviceButton()->isEnabled());
    // Preselecting "global" leaves the all-devices scope in place.
    dialog.preselectDevice("global", "Wszystkie");
    QCOMPARE(dialog.effectiveDeviceKey(), "global");
    // An unlisted key is added as a new row named by the key in upper case, even with an empty
    // name. The device scope is then enabled and checked, and the title uses the "Mysz" form that
    // ScopeLabel gives unlisted mice.
    dialog.preselectDevice("vid_1234&pid_5678", "");
    QCOMPARE(dialog.deviceList()->count(), 1);
    QCOMPARE(dialog.deviceList()->item(0)->text(), "VID_1234&PID_5678");
    QVERIFY(dialog.deviceButton()->isEnabled());
    QVERIFY(dialog.deviceButton()->isChecked());
    QCOMPARE(dialog.effectiveDeviceKey(), "vid_1234&pid_5678");
    QCOMPARE(dialog.windowTitle(), "Mapowanie: Mysz VID_1234&PID_5678:Przycisk boczny 4");
    // A listed device is selected, not added again.
    dialog.preselectDevice("vid_9999&pid_0000", "Druga");
    // The key is already at row 0, so it is selected and the new name is ignored: the count stays
    // 2.
    dialog.preselectDevice("vid_1234&pid_5678", "Inna nazwa");
    QCOMPARE(dialog.deviceList()->count(), 2);
    QCOMPARE(dialog.deviceList()->currentRow(), 0);
    // An existing rule keeps its device.
    RuleDialog existing(1, "mb4", "global", "mb4", 0, nullptr, &engine_);
    existing.preselectDevice("vid_1234&pid_5678", "Mysz");
    QCOMPARE(existing.effectiveDeviceKey(), "global");
  }

  void deleteRule() {
    // "F5" in the file matches "f5": deleting removes that rule only and keeps "f6".
    put("map.json", R"({"rules": [{"src": "F5", "to": "a"}, {"src": "f6", "to": "b"}]})");
    RuleDialog dialog(3, "f5", "global", "f5", 0, nullptr, &engine_);
    dialog.show();
    Press(dialog.deleteButton());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(Compact(Rules(dir_.path(), "map.json")), R"([{"src":"f6","to":"b"}])");
    QCOMPARE(engine_.reloads, QStringList{"map"});
  }

  // A rule file that cannot be read is not overwritten: the user is told
  // and the dialog stays open.
  void unreadableFileKept() {
    // Truncated JSON that cannot be parsed. Both save and delete are expected to show the same
    // message and leave the bytes as they were.
    const QByteArray broken = R"({"rules": [{"src": "f5", "to": "a"},)";
    put("map.json", broken);
    RuleDialog dialog(3, "f5", "", "", 0, nullptr, &engine_);
    dialog.show();
    AddRemap(dialog, "f6");
    QList<SeenBox> seen;
    // Each press opens its own box, so each needs its own queued Ok answer.
    velmor::test::AnswerBox(&seen, QMessageBox::Ok);
    Press(dialog.saveButton());
    velmor::test::AnswerBox(&seen, QMessageBox::Ok);
    Press(dialog.deleteButton());
    QCOMPARE(seen.size(), 2);
    const QString text =
        U(u"Nie można odczytać pliku „map.json” — zostawiono go bez zmian. Popraw go albo usuń, "
          u"aby zmienić regułę.");
    QCOMPARE(seen.at(0).title, U(u"Reguła"));
    QCOMPARE(seen.at(0).text, text);
    QCOMPARE(seen.at(1).text, text);
    QVERIFY(dialog.isVisible());
    QCOMPARE(contents("map.json"), broken);
    QVERIFY(engine_.reloads.isEmpty());
  }

  void cancelWritesNothing() {
    RuleDialog dialog(3, "f5", "", "", 0, nullptr, &engine_);
    dialog.show();
    AddRemap(dialog, "f6");
    // Cancel rejects the dialog even after a step was added, and no map.json is written.
    Press(dialog.cancelButton());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!QFile::exists(dir_.filePath("map.json")));
  }

  // Every control has a name a screen reader reads, and Tab reaches it.
  void byKeyboard() {
    RuleDialog dialog(2, "pad:a", "", "", 0, nullptr, &engine_);
    dialog.show();
    dialog.activateWindow();
    // Tab and arrow keys only move focus inside an active window, so the test waits for activation
    // before walking.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QSet<QWidget*> controls;
    for (QWidget* w : dialog.findChildren<QWidget*>()) {
      // Only controls a Tab stop could land on are collected: visible, enabled and accepting Tab
      // focus.
      if (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus)) continue;
      // Widgets inside a combo box or spin box, such as their line edits, are reached through the
      // parent control, so they are not counted on their own.
      if (qobject_cast<QComboBox*>(w->parentWidget()) ||
          qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
        continue;
      QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
      // The class name is the failure message, so it shows which kind of control lacks an
      // accessible name.
      QVERIFY2(a && !a->text(QAccessible::Name).trimmed().isEmpty(), w->metaObject()->className());
      // Of two radio buttons Tab stops at the checked one; the arrow keys
      // move between them.
      if (auto* radio = qobject_cast<QRadioButton*>(w); radio && !radio->isChecked()) continue;
      controls.insert(w);
    }
    QVERIFY(controls.contains(dialog.allButton()));
    QVERIFY(controls.contains(dialog.deviceList()));
    QVERIFY(controls.contains(dialog.gestureList()));
    QVERIFY(controls.contains(dialog.saveButton()));
    QVERIFY(controls.contains(dialog.deleteButton()));
    QVERIFY(controls.contains(dialog.cancelButton()));
    // The open list of the gesture combo has to carry the same accessible name as the closed
    // combo.
    QCOMPARE(dialog.gestureList()->view()->accessibleName(),
             dialog.gestureList()->accessibleName());
    QSet<QWidget*> reached;
    dialog.allButton()->setFocus(Qt::TabFocusReason);
    // At most 100 Tab presses, so a focus cycle that never reaches some control ends the loop and
    // the count below fails.
    for (int i = 0; i < 100 && reached.size() < controls.size(); ++i) {
      QWidget* f = QApplication::focusWidget();
      QVERIFY(f);
      while (f && !controls.contains(f)) f = f->parentWidget();
      if (f) reached.insert(f);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(reached.size(), controls.size());
    // The arrow key reaches the other scope.
    dialog.allButton()->setFocus(Qt::TabFocusReason);
    // Right arrow moves within the radio group, from the all-devices scope to the device scope.
    // This needs pads in the list, which init provides.
    QTest::keyClick(dialog.allButton(), Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), dialog.deviceButton());
  }

  // Pictures of the dialog with a rule in it, in the default theme and in
  // the one with the largest text, for a person to look at.
  void screenshot_data() {
    QTest::addColumn<QString>("theme");
    QTest::newRow("fluent") << "fluent";
    QTest::newRow("largedark") << "largedark";
  }
  void screenshot() {
    QFETCH(QString, theme);
    const QString dir = velmor::test::ScreenshotDir();
    // The test is skipped unless a screenshot folder is configured, so normal runs write no
    // images.
    if (dir.isEmpty()) QSKIP("no screenshot folder");
    // The theme's style sheet is copied from the build's program folder into dir_/themes, because
    // dir_ is the program folder during the run.
    QDir().mkpath(dir_.filePath("themes"));
    const QString qss = "/themes/" + theme + ".qss";
    QFile::copy(QStringLiteral(VELMOR_PROGRAM_DIR) + qss, dir_.path() + qss);
    ApplyTheme(theme);
    // Clears the application style sheet on exit, so the theme does not carry into later tests.
    auto restore = qScopeGuard([] { qApp->setStyleSheet({}); });
    // A three-step rule for one pad, so the picture shows a filled step list.
    put("devmap.json",
        R"({"rules": [{"device": "vid_046d&pid_c216", "src": "btn1 x2", "steps": [
            {"key": "space", "action": "click", "value": 1}, {"wait": 120},
            {"key": "e", "action": "hold", "value": 300}]}]})");
    RuleDialog dialog(2, "pad:a", "vid_046d&pid_c216", "btn1", 1, nullptr, &engine_);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.grab().save(dir + "/rule_dialog_" + theme + ".png"));
  }
};

int main(int argc, char** argv) {
  // Preferences of the test's own, never the user's.
  QTemporaryDir config;
  // Set before QApplication and before any QSettings use, so the preferences go to the temporary
  // folder. config lives until main returns, after all tests.
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  QApplication app(argc, argv);
  RuleDialogTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "rule_dialog_test.moc"
