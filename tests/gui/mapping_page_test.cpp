// The mapping page: the rule lists of each scope read from the files, every
// change written back as the whole list, sequences, schemes, device
// learning and hiding, and the rules the engine would drop marked in their
// rows. Driven by keys where its users use keys.

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFrame>
#include <QInputDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "gui/mapping/mapping_page.h"
#include "gui/shell/program_dir.h"
#include "gui/shell/themes.h"
#include "gui/wheels/step_editor.h"
#include "modal_answer.h"

using namespace velmor::gui;
using velmor::test::SeenBox;

namespace {

// JSON written with single quotes, which read better in C++ strings.
QByteArray J(const char* text) {
  return QByteArray(text).replace('\'', '"');
}

QString U(const char16_t* text) {
  return QString::fromUtf16(text);
}

// "global" first, as the engine lists it; the mouse's identifier is longer
// than its key.
const char kDevices[] =
    "global\tGlobalne (wszystkie urządzenia)\tglobal\n"
    "hid#vid_046d&pid_c077#7&1a2b\tMysz G203\tmouse\n"
    "xac\tXbox Adaptive Controller\tpad\n"
    "kbd-1\tKlawiatura USB\tkbd\n";
const char kMouseId[] = "hid#vid_046d&pid_c077#7&1a2b";

struct FakeMapping : MappingEngine {
  QString devices = QString::fromUtf8(kDevices);
  QStringList calls;  // what the page asked, in order
  QStringList profiles;
  QString current;
  bool saveWorks = true;
  bool hidHide = false;
  QStringList learned;  // answers of devLearned, then empty ones
  int polls = 0;

  QString inputDevices() override { return devices; }
  void reloadMapRules() override { calls << "reloadMap"; }
  void reloadDevRules() override { calls << "reloadDev"; }
  QStringList mapProfiles() override { return profiles; }
  QString currentMapProfile() override { return current; }
  void loadMapProfile(const QString& name) override {
    calls << "load " + name;
    current = name;
  }
  bool saveMapProfile(const QString& name) override {
    calls << "save " + name;
    if (saveWorks && !profiles.contains(name)) profiles << name;
    return saveWorks;
  }
  void deleteMapProfile(const QString& name) override {
    calls << "delete " + name;
    profiles.removeAll(name);
    if (current == name) current.clear();
  }
  void devLearnStart() override { calls << "learn"; }
  QString devLearned() override {
    ++polls;
    return learned.isEmpty() ? QString() : learned.takeFirst();
  }
  bool hidHideInstalled() override { return hidHide; }
  void installHidHide() override { calls << "installHidHide"; }
  void hideDevice(const QString& id, bool hide) override {
    calls << QString("hide %1 %2").arg(id).arg(hide);
  }
  // The engine's own check, through its C interface.
  QString ruleProblem(const QString& key, const QString& src, const QString& mode,
                      const QString& value) override {
    return EngineMapping().ruleProblem(key, src, mode, value);
  }
};

QSettings Ui() {
  return QSettings(QStringLiteral("Velmor"), QStringLiteral("UI"));
}

void Press(QWidget* w, Qt::Key key = Qt::Key_Space) {
  w->setFocus(Qt::TabFocusReason);
  QTest::keyClick(w, key);
}

QStringList Texts(const QListWidget* list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
  return out;
}

QStringList ItemTexts(const QComboBox* combo) {
  QStringList out;
  for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i);
  return out;
}

// Types into an editable combo as a user does.
void Type(QComboBox* combo, const QString& text) {
  combo->lineEdit()->setFocus();
  combo->lineEdit()->selectAll();
  QTest::keyClicks(combo->lineEdit(), text);
}

// Answers the next sequence dialog: `seen` gets its title and starting
// steps' count; the steps are replaced by `steps` unless empty-and-cancel.
void AnswerSequence(QStringList* seen, const QList<StepModel>& steps, bool accept) {
  velmor::test::AnswerNextModal([=](QWidget* w) {
    auto* editor = w->findChild<StepListEditor*>();
    seen->append(w->windowTitle());
    seen->append(QString::number(editor ? editor->steps().size() : -1));
    if (!editor || !accept) {
      qobject_cast<QDialog*>(w)->reject();
      return;
    }
    editor->setSteps(steps);
    Press(w->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
  });
}

StepModel Click(const QString& key) {
  StepModel s;
  s.kind = StepKind::Click;
  s.key = key;
  return s;
}

StepModel Wait(int ms) {
  StepModel s;
  s.kind = StepKind::Wait;
  s.count = ms;
  return s;
}

}  // namespace

class MappingPageTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;
  FakeMapping engine_;

  void put(const char* name, const QByteArray& bytes) {
    QFile f(dir_.filePath(name));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  }
  QJsonArray rules(const char* name) {
    QFile f(dir_.filePath(name));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(f.readAll()).object().value("rules").toArray();
  }
  QByteArray compact(const char* name) {
    return QJsonDocument(rules(name)).toJson(QJsonDocument::Compact);
  }
  void selectDeviceByKeys(MappingPage& page, int row) {
    QListWidget* list = page.deviceList();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < row; ++i) QTest::keyClick(list, Qt::Key_Down);
  }

 private slots:
  void initTestCase() { SetProgramDirForTesting(dir_.path()); }
  void init() {
    QFile::remove(dir_.filePath("map.json"));
    QFile::remove(dir_.filePath("devmap.json"));
    Ui().remove("mapping/hideLmbWarn");
    engine_ = FakeMapping();
  }

  void listsPerScopeAndDevice() {
    put("map.json", J("{'rules': [{'src': 'lmb x2', 'to': 'e'}, {'src': 'F5', 'to': 'vpad:a'},"
                      "        {'src': 'pad:a hold', 'steps': [{'key': 'space', 'action': "
                      "'click'}, {'wait': 120}]},"
                      "        {'src': 'f5', 'to': 'q'}]}"));
    put("devmap.json",
        J("{'rules': [{'device': 'xac', 'src': 'btn1', 'to': 'space'},"
          "        {'device': 'hid#VID_046D&PID_C077#x', 'src': 'rmb', 'to': 'a'},"
          "        {'device': 'hid#vid_046d&pid_c077#7&1a2b', 'src': 'mb4 hold', 'to': 'b'}]}"));
    MappingPage page(&engine_);
    page.show();
    QVERIFY(page.globalCard()->isVisible());
    QVERIFY(!page.deviceCard()->isVisible());
    QCOMPARE(page.selectedDeviceKey(), "global");
    // The file's duplicates stay until a change.
    QCOMPARE(Texts(page.globalList()),
             QStringList({U(u"Wszystkie myszy:Lewy przycisk ×2  →  e"),
                          U(u"Wszystkie klawiatury:F5  →  vpad:a"),
                          U(u"Wszystkie pady:A przytrzymany  →  (sekwencja: 2)"),
                          U(u"Wszystkie klawiatury:F5  →  q")}));
    // Mouse buttons, the pad's sixteen, then the 73 common keys.
    QCOMPARE(page.globalSource()->count(), 5 + 16 + 73);
    QCOMPARE(page.globalSource()->itemText(5), "Wszystkie pady:A");
    QCOMPARE(page.globalSource()->itemData(21).toString(), "1");
    QCOMPARE(Texts(page.deviceList()), QStringList({"Globalne (wszystkie urządzenia)", "Mysz G203",
                                                    "Xbox Adaptive Controller", "Klawiatura USB"}));

    // The arrows select a device: only its card, only its rules (the
    // upper-case identifier is another device's key), only its sources.
    selectDeviceByKeys(page, 1);
    QCOMPARE(page.selectedDevice(), kMouseId);
    QVERIFY(!page.globalCard()->isVisible());
    QVERIFY(page.deviceCard()->isVisible());
    QCOMPARE(page.deviceLabel()->text(), U(u"Urządzenie: Mysz G203"));
    QCOMPARE(Texts(page.deviceRuleList()),
             QStringList({U(u"Mysz G203:Przycisk boczny 4 przytrzymany  →  b")}));
    QCOMPARE(page.deviceSource()->count(), 5);
    QCOMPARE(page.deviceSource()->itemData(4).toString(), "mb5");
    selectDeviceByKeys(page, 2);
    QCOMPARE(Texts(page.deviceRuleList()), QStringList({U(u"XAC:A  →  space")}));
    QCOMPARE(page.deviceSource()->count(), 24);  // btn1..btn16 and the stick
    // Choosing a row fills the editors.
    page.deviceRuleList()->setFocus();
    QTest::keyClick(page.deviceRuleList(), Qt::Key_Home);
    QCOMPARE(ChosenSource(page.deviceSource()), "btn1");
    QCOMPARE(page.deviceTarget()->currentText(), "space");

    // Showing the page again keeps the device; "Rozpoznaj urządzenia"
    // falls back to the first line when the device is gone.
    page.hide();
    page.show();
    QCOMPARE(page.selectedDevice(), "xac");
    engine_.devices = "global\tGlobalne\tglobal\n";
    Press(page.detectButton());
    QCOMPARE(page.selectedDeviceKey(), "global");
    QVERIFY(page.globalCard()->isVisible());

    // The older wheel form is read from its "map" steps.
    put("map.json", J("{'actions': [{'steps': [{'map': 'mb4', 'to': 'f'}, {'key': 'a'}]}]}"));
    page.loadGlobalList();
    QCOMPARE(Texts(page.globalList()),
             QStringList({U(u"Wszystkie myszy:Przycisk boczny 4  →  f")}));
  }

  void changesRewriteTheWholeList() {
    put("map.json", J("{'actions': [{'steps': [{'map': 'mb4', 'to': 'f'}]}], 'other': 1}"));
    MappingPage page(&engine_);
    page.show();
    QList<SeenBox> seen;

    // A typed source and a chosen gesture; the older form becomes "rules".
    Type(page.globalSource(), "F13");
    page.globalGesture()->setCurrentIndex(1);
    Type(page.globalTarget(), " space ");
    Press(page.globalAddButton());
    QCOMPARE(compact("map.json"), J("[{'src':'mb4','to':'f'},{'src':'F13 x2','to':'space'}]"));
    QCOMPARE(engine_.calls, QStringList({"reloadMap"}));
    {
      QFile f(dir_.filePath("map.json"));
      QVERIFY(f.open(QIODevice::ReadOnly));
      const QByteArray bytes = f.readAll();
      QVERIFY(!bytes.contains("other"));
      QVERIFY(bytes.contains("\n            \"src\": \"mb4\""));  // four-space indents
    }

    // The same source key again replaces the row and moves it last.
    Type(page.globalSource(), "mb4");
    page.globalGesture()->setCurrentIndex(0);
    Type(page.globalTarget(), "g");
    QTest::keyClick(page.globalTarget()->lineEdit(), Qt::Key_Return);  // Enter adds too
    QCOMPARE(compact("map.json"), J("[{'src':'F13 x2','to':'space'},{'src':'mb4','to':'g'}]"));

    // "(sekwencja)" as target adds nothing.
    Type(page.globalTarget(), "(sekwencja)");
    Press(page.globalAddButton());
    QCOMPARE(page.globalList()->count(), 2);

    // The left button asks first; "Anuluj" leaves everything as it was.
    page.globalSource()->setCurrentIndex(page.globalSource()->findData("lmb"));
    Type(page.globalTarget(), "f5");
    velmor::test::AnswerBox(&seen, QMessageBox::Cancel);
    Press(page.globalAddButton());
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen.at(0).title, "Mapowanie lewego przycisku myszy");
    QCOMPARE(page.globalList()->count(), 2);

    // Asked no more, the rule is added.
    Ui().setValue("mapping/hideLmbWarn", true);
    Press(page.globalAddButton());
    QCOMPARE(seen.size(), 1);
    QCOMPARE(compact("map.json"), J("[{'src':'F13 x2','to':'space'},{'src':'mb4','to':'g'},"
                                    "{'src':'lmb','to':'f5'}]"));
    page.globalList()->setCurrentRow(2);
    Press(page.globalRemoveButton());

    // Removing the chosen row (Delete on the list) rewrites the rest.
    page.globalList()->setFocus();
    QTest::keyClick(page.globalList(), Qt::Key_Home);
    QTest::keyClick(page.globalList(), Qt::Key_Delete);
    QCOMPARE(compact("map.json"), J("[{'src':'mb4','to':'g'}]"));
    Press(page.globalRemoveButton());
    QCOMPARE(compact("map.json"), "[]");

    // A device's rules: the left button asks nothing there, the other
    // devices' rules stay first and the device is written as listed.
    put("devmap.json",
        J("{'rules': [{'device': 'hid#vid_046d&pid_c077#7&1a2b',"
          "        'src': 'rmb', 'to': 'a'}, {'device': 'xac', 'src': 'btn1', 'to': 'space'}]}"));
    selectDeviceByKeys(page, 1);
    page.deviceSource()->setCurrentIndex(0);
    Type(page.deviceTarget(), "f5");
    engine_.calls.clear();
    Press(page.deviceAddButton());
    QCOMPARE(seen.size(), 1);
    QCOMPARE(compact("devmap.json"),
             J("[{'device':'xac','src':'btn1','to':'space'},"
               "{'device':'hid#vid_046d&pid_c077#7&1a2b','src':'rmb','to':'a'},"
               "{'device':'hid#vid_046d&pid_c077#7&1a2b','src':'lmb','to':'f5'}]"));
    QCOMPARE(engine_.calls, QStringList({"reloadDev"}));

    // A rule file that cannot be read is left alone, and the user told.
    put("devmap.json", "{'rules': [{'device': 'xac', ");
    Type(page.deviceTarget(), "f6");
    velmor::test::AnswerBox(&seen, QMessageBox::Ok);
    Press(page.deviceAddButton());
    QCOMPARE(seen.size(), 2);
    QCOMPARE(seen.at(1).text, U(u"Nie można odczytać pliku „devmap.json” — zostawiono go bez "
                                u"zmian. Popraw go albo usuń, aby zmieniać reguły."));
    QFile f(dir_.filePath("devmap.json"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), "{'rules': [{'device': 'xac', ");
    QCOMPARE(engine_.calls, QStringList({"reloadDev"}));

    // One that cannot be written: said so, and the list shows the file again.
    put("map.json", J("{'rules': [{'src': 'mb4', 'to': 'g'}]}"));
    QFile::setPermissions(dir_.filePath("map.json"), QFile::ReadOwner);
    auto writable = qScopeGuard([&] {
      QFile::setPermissions(dir_.filePath("map.json"), QFile::ReadOwner | QFile::WriteOwner);
    });
    page.hide();
    page.show();  // shown again, the page reads the files anew
    QCOMPARE(page.globalList()->count(), 1);
    page.globalList()->setCurrentRow(0);
    velmor::test::AnswerBox(&seen, QMessageBox::Ok);
    Press(page.globalRemoveButton());
    QCOMPARE(seen.size(), 3);
    QCOMPARE(seen.at(2).text,
             U(u"Nie można zapisać pliku „map.json” — reguła nie została zmieniona."));
    QCOMPARE(compact("map.json"), J("[{'src':'mb4','to':'g'}]"));
    QCOMPARE(page.globalList()->count(), 1);
  }

  void sequences() {
    MappingPage page(&engine_);
    page.show();
    QStringList seen;
    Type(page.globalSource(), "f5");
    page.globalGesture()->setCurrentIndex(2);
    AnswerSequence(&seen, {Click("a"), Wait(100)}, true);
    Press(page.globalSequenceButton());
    QCOMPARE(seen, QStringList({"Sekwencja dla: f5 hold", "0"}));
    QCOMPARE(Texts(page.globalList()),
             QStringList({U(u"Wszystkie klawiatury:F5 przytrzymany  →  (sekwencja: 2)")}));
    const QByteArray written = compact("map.json");
    QVERIFY(written.startsWith(J("[{'src':'f5 hold','steps':[{")));
    QCOMPARE(rules("map.json").at(0).toObject().value("steps").toArray().size(), 2);

    // Opening it again starts from its steps; cancelling or leaving no
    // step changes nothing.
    seen.clear();
    AnswerSequence(&seen, {}, false);
    Press(page.globalSequenceButton());
    AnswerSequence(&seen, {}, true);
    Press(page.globalSequenceButton());
    QCOMPARE(seen, QStringList({"Sekwencja dla: f5 hold", "2", "Sekwencja dla: f5 hold", "2"}));
    QCOMPARE(compact("map.json"), written);
    // Choosing the row shows "(sekwencja)", which "Dodaj" leaves alone.
    page.globalList()->setCurrentRow(0);
    QCOMPARE(page.globalTarget()->currentText(), "(sekwencja)");
    Press(page.globalAddButton());
    QCOMPARE(compact("map.json"), written);

    // A device's sequence needs a device.
    selectDeviceByKeys(page, 2);
    page.deviceSource()->setCurrentIndex(page.deviceSource()->findData("btn3"));
    seen.clear();
    AnswerSequence(&seen, {Click("b")}, true);
    Press(page.deviceSequenceButton());
    QCOMPARE(seen.value(0), "Sekwencja dla: btn3");
    QCOMPARE(rules("devmap.json").at(0).toObject().value("device").toString(), "xac");
  }

  void deviceLearning() {
    MappingPage page(&engine_);
    page.show();
    // Nothing pressed: 61 empty polls give up, and the button is back.
    Press(page.learnButton());
    QCOMPARE(engine_.calls.value(0), "learn");
    QVERIFY(page.learnTimer()->isActive());
    QCOMPARE(page.learnTimer()->interval(), 200);
    QVERIFY(!page.learnButton()->isEnabled());
    QCOMPARE(page.learnButton()->text(), U(u"Naciśnij przycisk na urządzeniu…"));
    for (int i = 0; i < 60; ++i) page.pollLearn();
    QVERIFY(page.learnTimer()->isActive());
    page.pollLearn();
    QCOMPARE(engine_.polls, 61);
    QVERIFY(!page.learnTimer()->isActive());
    QVERIFY(page.learnButton()->isEnabled());
    QCOMPARE(page.learnButton()->text(), "Wskaż urządzenie");

    // A press on a listed mouse selects it and offers the button pressed.
    engine_.learned = {"", QString(kMouseId) + "\tMysz G203\tmb5"};
    page.learnButton()->click();
    page.pollLearn();
    QVERIFY(page.learnTimer()->isActive());
    page.pollLearn();
    QVERIFY(!page.learnTimer()->isActive());
    QCOMPARE(page.selectedDevice(), kMouseId);
    QCOMPARE(page.deviceList()->currentItem()->text(), "Mysz G203");
    QVERIFY(page.deviceCard()->isVisible());
    QCOMPARE(page.deviceSource()->count(), 5);
    QCOMPARE(ChosenSource(page.deviceSource()), "mb5");

    // A pad the list does not show yet is taken as learned; a typed
    // button number is written as such.
    engine_.learned = {"hid#vid_0f0d&pid_00c1#1\tPad HORI\tbtn20"};
    page.learnButton()->click();
    page.pollLearn();
    QCOMPARE(page.selectedDeviceKey(), "vid_0f0d&pid_00c1");
    QCOMPARE(page.deviceList()->count(), 5);
    QCOMPARE(page.deviceList()->currentItem()->text(), "Pad HORI");
    QCOMPARE(page.deviceLabel()->text(), U(u"Urządzenie: Pad HORI"));
    QCOMPARE(page.deviceSource()->count(), 24);
    Type(page.deviceTarget(), "space");
    Press(page.deviceAddButton());
    QCOMPARE(compact("devmap.json"),
             J("[{'device':'hid#vid_0f0d&pid_00c1#1','src':'btn20','to':'space'}]"));
  }

  void hidingTheDevice() {
    MappingPage page(&engine_);
    page.show();
    selectDeviceByKeys(page, 1);
    engine_.calls.clear();
    // HidHide missing: its installation starts, nothing is hidden.
    Press(page.hideCheck());
    QVERIFY(page.hideCheck()->isChecked());
    QCOMPARE(engine_.calls, QStringList({"installHidHide"}));
    engine_.hidHide = true;
    Press(page.hideCheck());
    Press(page.hideCheck());
    QCOMPARE(engine_.calls, QStringList({"installHidHide", QString("hide %1 0").arg(kMouseId),
                                         QString("hide %1 1").arg(kMouseId)}));
  }

  void schemes_data() {
    QTest::addColumn<QStringList>("profiles");
    QTest::addColumn<QString>("replacement");
    QTest::newRow("default") << QStringList({"gra", "x", "default"}) << "default";
    QTest::newRow("first") << QStringList({"gra", "x", "y"}) << "x";
    QTest::newRow("none") << QStringList({"gra"}) << "";
  }
  void schemes() {
    QFETCH(QStringList, profiles);
    QFETCH(QString, replacement);
    engine_.profiles = profiles;
    engine_.current = "gra";
    MappingPage page(&engine_);
    page.show();
    QCOMPARE(ItemTexts(page.schemeCombo()), profiles);
    QCOMPARE(page.schemeCombo()->currentText(), "gra");
    QCOMPARE(page.schemeStatus()->text(), "Aktywny schemat: gra");

    // Deleting the active scheme loads a replacement, and the lists follow
    // a moment later, when the engine has it.
    QList<SeenBox> seen;
    velmor::test::AnswerBox(&seen, QMessageBox::Yes);
    Press(page.schemeDeleteButton());
    QCOMPARE(seen.value(0).title, U(u"Usuń schemat"));
    QCOMPARE(seen.value(0).text, U(u"Usunąć schemat „gra”?"));
    QStringList expected = {"delete gra"};
    if (!replacement.isEmpty()) expected << "load " + replacement;
    QCOMPARE(engine_.calls, expected);
    QCOMPARE(page.schemeTimer()->isActive(), !replacement.isEmpty());
    QCOMPARE(page.schemeTimer()->interval(), 150);
    if (replacement.isEmpty())
      QCOMPARE(page.schemeStatus()->text(),
               U(u"Aktywny schemat: (żaden — bieżące, niezapisane mapowanie)"));

    // "Zapisz jako…" takes the typed name; a refused save changes nothing.
    engine_.calls.clear();
    velmor::test::AnswerNextModal([](QWidget* w) {
      auto* input = qobject_cast<QInputDialog*>(w);
      QCOMPARE(input->windowTitle(), "Zapisz schemat");
      QCOMPARE(input->labelText(), U(u"Nazwa schematu (całe mapowanie):"));
      input->setTextValue("  nowy  ");
      input->accept();
    });
    Press(page.schemeSaveButton());
    QCOMPARE(engine_.calls, QStringList({"save nowy"}));
    QCOMPARE(page.schemeCombo()->currentText(), "nowy");
    QVERIFY(page.schemeCombo()->findText("nowy") >= 0);

    // "Wczytaj" loads the typed name and reloads the list of the scope.
    put("map.json", J("{'rules': [{'src': 'f1', 'to': 'a'}]}"));
    Type(page.schemeCombo(), "gra2");
    Press(page.schemeLoadButton());
    QCOMPARE(engine_.calls.last(), "load gra2");
    QVERIFY(page.schemeTimer()->isActive());
    QCOMPARE(page.globalList()->count(), 0);
    page.reloadAfterScheme();
    QCOMPARE(page.globalList()->count(), 1);
    QCOMPARE(page.schemeStatus()->text(), "Aktywny schemat: gra2");
  }

  // A rule the engine would drop says so, with the reason, in its row.
  void unresolvableNamesAreMarked() {
    put("map.json", J("{'rules': [{'src': 'f5', 'to': 'space'}, {'src': 'f6', 'to': 'nokey'},"
                      "        {'src': 'btn3', 'to': 'a'}, {'src': 'f7', 'steps': [{'key': 'zzz', "
                      "'action': 'click'}]}]}"));
    put("devmap.json", J("{'rules': [{'device': 'xac', 'src': 'pad:a', 'to': 'space'},"
                         "        {'device': 'xac', 'src': 'btn2', 'to': 'vpad:b'}]}"));
    MappingPage page(&engine_);
    page.show();
    const QStringList rows = Texts(page.globalList());
    QCOMPARE(rows.size(), 4);
    QVERIFY(!rows[0].contains(U(u"⚠")));
    QVERIFY2(rows[1].contains(U(u"⚠ nie działa: target \"nokey\" is not a key or target name")),
             qPrintable(rows[1]));
    QVERIFY2(rows[2].contains("\"btn3\" is not a key, mouse or pad button"), qPrintable(rows[2]));
    QVERIFY2(rows[3].contains(U(u"⚠ nie działa:")), qPrintable(rows[3]));
    QCOMPARE(page.globalList()->item(1)->toolTip(), rows[1].mid(rows[1].indexOf(U(u"nie działa"))));
    // A row added with a wrong name is marked at once.
    Type(page.globalSource(), "f8");
    Type(page.globalTarget(), "spcae");
    Press(page.globalAddButton());
    QVERIFY(Texts(page.globalList()).last().contains("\"spcae\""));

    selectDeviceByKeys(page, 2);
    const QStringList device = Texts(page.deviceRuleList());
    QVERIFY2(device[0].contains("\"pad:a\" is not a device source"), qPrintable(device[0]));
    QVERIFY(!device[1].contains(U(u"⚠")));
  }

  // Every control a Tab reaches carries a name, and Tab reaches them all.
  void keyboardAndNames() {
    MappingPage page(&engine_);
    page.resize(900, 1400);
    page.show();
    QApplication::setActiveWindow(&page);
    for (const bool global : {true, false}) {
      selectDeviceByKeys(page, global ? 0 : 1);
      QSet<QWidget*> reached;
      page.deviceList()->setFocus(Qt::TabFocusReason);
      for (int i = 0; i < 60; ++i) {
        QWidget* w = QApplication::focusWidget();
        if (!w || reached.contains(w)) break;
        reached.insert(w);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        QVERIFY2(a && !a->text(QAccessible::Name).isEmpty(), w->metaObject()->className());
        QTest::keyClick(w, Qt::Key_Tab);
      }
      QList<QWidget*> wanted = {page.schemeLoadButton(), page.detectButton()};
      if (global)
        wanted += {page.globalList(), page.globalAddButton(), page.globalRemoveButton()};
      else
        wanted +=
            {page.learnButton(), page.deviceRuleList(), page.deviceAddButton(), page.hideCheck()};
      for (QWidget* w : wanted) QVERIFY2(reached.contains(w), qPrintable(w->accessibleName()));
      QVERIFY(!reached.contains(global ? page.deviceAddButton() : page.globalAddButton()));
    }
  }

  void screenshot_data() {
    QTest::addColumn<QString>("theme");
    QTest::newRow("fluent") << "fluent";
    QTest::newRow("largedark") << "largedark";
  }
  void screenshot() {
    QFETCH(QString, theme);
    const QString dir = velmor::test::ScreenshotDir();
    if (dir.isEmpty()) QSKIP("no screenshot folder");
    QDir().mkpath(dir_.filePath("themes"));
    const QString qss = "/themes/" + theme + ".qss";
    QFile::copy(QStringLiteral(VELMOR_PROGRAM_DIR) + qss, dir_.path() + qss);
    ApplyTheme(theme);
    auto restore = qScopeGuard([] {
      ApplyTheme("fluent");
      qApp->setStyleSheet({});
    });
    engine_.profiles = {"default", "gra"};
    engine_.current = "gra";
    put("map.json", J("{'rules': [{'src': 'lmb x2', 'to': 'e'}, {'src': 'F5', 'to': 'vpad:a'},"
                      "        {'src': 'pad:a hold', 'steps': [{'key': 'space', 'action': "
                      "'click'}, {'wait': 120}]},"
                      "        {'src': 'f6', 'to': 'nokey'}]}"));
    put("devmap.json", J("{'rules': [{'device': 'xac', 'src': 'btn1', 'to': 'space'},"
                         "        {'device': 'xac', 'src': 'lsl', 'to': 'a'}]}"));
    MappingPage page(&engine_);
    page.show();
    // The whole page, as its scroll area in the main window lets it grow.
    auto grab = [&](const QString& name) {
      page.resize(900, qMax(page.minimumSizeHint().height(), page.heightForWidth(900)));
      QVERIFY(page.grab().save(dir + "/mappage-" + theme + name + ".png"));
    };
    grab("");
    selectDeviceByKeys(page, 2);
    grab("-device");
  }
};

int main(int argc, char** argv) {
  // Preferences of the test's own, never the user's.
  QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  QApplication app(argc, argv);
  MappingPageTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "mapping_page_test.moc"
