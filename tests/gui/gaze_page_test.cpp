// The gaze page: what it shows for a settings file, when it writes the two
// gaze keys (and that it keeps every other key), and that it can be driven
// by keyboard.

#include <QCheckBox>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>

#include "engine/host/overlay_api.h"
#include "gui/shell/program_dir.h"
#include "gui/voice/gaze_page.h"
#include "gui/voice/settings_file.h"
#include "message_boxes.h"
#include "refused_settings.h"

using velmor::gui::GazePage;

namespace {

const QByteArray kOtherKeys = R"({"language": "en", "nested": {"a": [1, {"b": null}]}})";

// Keys other than the two gaze keys, including a nested object with an array and a null; the tests
// compare the saved file with these plus the gaze keys, which shows the page carries every other
// key over unchanged.
QByteArray ReadBytes(const QString& path) {
  // An empty array comes back when the file cannot be opened, so a missing file reads the same as
  // an empty one.
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  // True only if the file opened and every byte went out; a short write counts as a failure.
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

}  // namespace

class GazePageTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void showsTheFile_data();
  void showsTheFile();
  void dragSavesOnRelease();
  void keyboardStepsSave_data();
  void keyboardStepsSave();
  void checkBoxSaves();
  void refusedChangeIsToldAndTakenBack_data();
  void refusedChangeIsToldAndTakenBack();
  void reachableAndNamedForKeyboardAndScreenReaders();

 private:
  // The settings file inside the temporary folder that init makes the program directory, so it is
  // where GazePage reads and writes.
  QString ConfigPath() const { return dir_->filePath(QStringLiteral("config.json")); }
  // Parses what is on disk at the moment of the call; a missing or unparsable file gives an empty
  // object, which then fails the comparison.
  QJsonObject Saved() const { return QJsonDocument::fromJson(ReadBytes(ConfigPath())).object(); }
  // The other keys with the two gaze keys set.
  static QJsonObject OtherKeysWith(bool enabled, int dwell) {
    // The gaze keys are inserted after parsing; QJsonObject compares by key, so the order they
    // land in does not matter.
    QJsonObject o = QJsonDocument::fromJson(kOtherKeys).object();
    o.insert(QLatin1String("gazeEnabled"), enabled);
    o.insert(QLatin1String("gazeDwell"), dwell);
    return o;
  }

  // Replaced in init before each test function, which removes the previous folder and leaves the
  // next test with an empty one.
  std::unique_ptr<QTemporaryDir> dir_;
};

void GazePageTest::init() {
  dir_ = std::make_unique<QTemporaryDir>();
  QVERIFY(dir_->isValid());
  // From here on program files resolve into the fresh folder, so no test sees another test's
  // config.json.
  velmor::gui::SetProgramDirForTesting(dir_->path());
}

void GazePageTest::showsTheFile_data() {
  QTest::addColumn<QByteArray>("config");  // empty: no file
  QTest::addColumn<bool>("checked");
  QTest::addColumn<int>("dwell");
  QTest::addColumn<QString>("label");

  // With no gaze keys, no file, or a file that does not parse, the page falls back to enabled and
  // 900 ms.
  QTest::newRow("no gaze keys") << kOtherKeys << true << 900 << QStringLiteral("900 ms");
  QTest::newRow("no file") << QByteArray() << true << 900 << QStringLiteral("900 ms");
  QTest::newRow("malformed file") << QByteArray("{\"gazeDwell\": 5") << true << 900
                                  << QStringLiteral("900 ms");
  QTest::newRow("both keys") << QByteArray(R"({"gazeEnabled": false, "gazeDwell": 1250})") << false
                             << 1250 << QStringLiteral("1250 ms");
  // A dwell of 0 is labelled with a text instead of "0 ms".
  QTest::newRow("dwell off") << QByteArray(R"({"gazeDwell": 0})") << true << 0
                             << QString::fromUtf16(u"tylko kliknięcie");
  // 5000 is shown as 3000, the top of the slider's range, both in the slider and in the label.
  QTest::newRow("dwell above the range")
      << QByteArray(R"({"gazeDwell": 5000})") << true << 3000 << QStringLiteral("3000 ms");
}

void GazePageTest::showsTheFile() {
  QFETCH(QByteArray, config);
  QFETCH(bool, checked);
  QFETCH(int, dwell);
  QFETCH(QString, label);
  // An empty config column writes no file, which is how the "no file" row is made.
  if (!config.isEmpty()) QVERIFY(WriteBytes(ConfigPath(), config));

  GazePage page;
  // The controls are found by object name, so these names tie the test to GazePage's widgets.
  QCOMPARE(page.findChild<QCheckBox*>(QStringLiteral("gazeEnabled"))->isChecked(), checked);
  QCOMPARE(page.findChild<QSlider*>(QStringLiteral("gazeDwell"))->value(), dwell);
  QCOMPARE(page.findChild<QLabel*>(QStringLiteral("gazeDwellValue"))->text(), label);
  // The engine is not running here: no gaze thread, the "disabled" text.
  QCOMPARE(page.findChild<QLabel*>(QStringLiteral("gazeStatus"))->text(),
           QString::fromUtf16(u"wyłączony (gazeEnabled = false)"));
  // Showing writes nothing.
  QCOMPARE(QFile::exists(ConfigPath()), !config.isEmpty());
  // Compared byte for byte, not parsed, so even the malformed file must be left exactly as
  // written.
  if (!config.isEmpty()) QCOMPARE(ReadBytes(ConfigPath()), config);
}

void GazePageTest::dragSavesOnRelease() {
  QVERIFY(WriteBytes(ConfigPath(), kOtherKeys));
  GazePage page;
  auto* slider = page.findChild<QSlider*>(QStringLiteral("gazeDwell"));
  auto* label = page.findChild<QLabel*>(QStringLiteral("gazeDwellValue"));

  // With the slider held down, value changes only move the label; saving waits for the release.
  slider->setSliderDown(true);
  slider->setValue(400);
  // Two values during one drag: only the last one, 0, may reach the file.
  slider->setValue(0);
  QCOMPARE(label->text(), QString::fromUtf16(u"tylko kliknięcie"));
  QCOMPARE(ReadBytes(ConfigPath()), kOtherKeys);  // nothing while dragging

  // The release is the single save point: the file then holds the other keys, dwell 0 and enabled
  // still at its default true.
  slider->setSliderDown(false);
  QCOMPARE(Saved(), OtherKeysWith(true, 0));
}

void GazePageTest::keyboardStepsSave_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("dwell");
  // From the default 900: an arrow moves by 50, Page Up by 100, and Home jumps to the minimum 0.
  QTest::newRow("arrow right") << int(Qt::Key_Right) << 950;
  QTest::newRow("arrow left") << int(Qt::Key_Left) << 850;
  QTest::newRow("page up") << int(Qt::Key_PageUp) << 1000;
  QTest::newRow("home") << int(Qt::Key_Home) << 0;
}

void GazePageTest::keyboardStepsSave() {
  QFETCH(int, key);
  QFETCH(int, dwell);
  QVERIFY(WriteBytes(ConfigPath(), kOtherKeys));
  GazePage page;
  auto* slider = page.findChild<QSlider*>(QStringLiteral("gazeDwell"));
  // A key press is not a drag, so each keyboard step is saved at once.
  QTest::keyClick(slider, static_cast<Qt::Key>(key));
  QCOMPARE(slider->value(), dwell);
  QCOMPARE(Saved(), OtherKeysWith(true, dwell));
}

void GazePageTest::checkBoxSaves() {
  QVERIFY(WriteBytes(ConfigPath(), kOtherKeys));
  GazePage page;
  auto* box = page.findChild<QCheckBox*>(QStringLiteral("gazeEnabled"));
  // Space toggles the checkbox; the save that follows keeps dwell at its default 900.
  QTest::keyClick(box, Qt::Key_Space);
  QVERIFY(!box->isChecked());
  QCOMPARE(Saved(), OtherKeysWith(false, 900));
  // Toggling back saves again, and this second write must also keep every other key.
  box->click();
  QCOMPARE(Saved(), OtherKeysWith(true, 900));
}

void GazePageTest::refusedChangeIsToldAndTakenBack_data() {
  // The kind and content columns fetched below come from AddRefusalRows, given this settings
  // content as the file's starting text.
  AddRefusalRows(R"({"gazeEnabled": false, "gazeDwell": 1200, "language": "en"})");
}

// A change config.json refuses (a file that is not a settings object, a
// read-only file or folder) is told with the program's message, and the
// control goes back to what the file holds: by key, and at a drag's end.
void GazePageTest::refusedChangeIsToldAndTakenBack() {
  QFETCH(QString, kind);
  QFETCH(QByteArray, content);
  const bool prepared = PrepareRefusal(kind, dir_->path(), content);
  // The guard exists before the skip check, so EndRefusal runs on every way out of the function,
  // QSKIP included.
  auto restore = qScopeGuard([&] { EndRefusal(dir_->path()); });
  if (!prepared) QSKIP("this user writes read-only files and folders (superuser)");
  const QString config = velmor::gui::ProgramFile(QStringLiteral("config.json"));
  // Snapshot of the file before any change, checked at the end to show nothing was written.
  const QByteArray before = ReadBytes(config);
  GazePage page;
  auto* box = page.findChild<QCheckBox*>(QStringLiteral("gazeEnabled"));
  auto* slider = page.findChild<QSlider*>(QStringLiteral("gazeDwell"));
  auto* label = page.findChild<QLabel*>(QStringLiteral("gazeDwellValue"));
  // The values the page loaded, which every refused change must return the controls to.
  const bool enabled = box->isChecked();
  const int dwell = slider->value();
  page.show();
  QVERIFY(QTest::qWaitForWindowExposed(&page));

  // boxes.texts gathers the message texts that appear while this object lives.
  MessageBoxes boxes;
  // Three refused changes, a key step, a checkbox toggle and a drag release, so three identical
  // messages are expected.
  QTest::keyClick(slider, Qt::Key_Right);
  QTest::keyClick(box, Qt::Key_Space);
  slider->setSliderDown(true);
  slider->setValue(0);
  slider->setSliderDown(false);
  // The message shows the path with the platform's native separators.
  const QString message =
      QString::fromUtf8("Nie można zapisać pliku ") + QDir::toNativeSeparators(config);
  QCOMPARE(boxes.texts, (QStringList{message, message, message}));
  QCOMPARE(box->isChecked(), enabled);
  QCOMPARE(slider->value(), dwell);
  // The label is restored as "N ms", which assumes the loaded dwell is not 0.
  QCOMPARE(label->text(), QStringLiteral("%1 ms").arg(dwell));
  QCOMPARE(ReadBytes(config), before);
}

void GazePageTest::reachableAndNamedForKeyboardAndScreenReaders() {
  GazePage page;
  auto* box = page.findChild<QCheckBox*>(QStringLiteral("gazeEnabled"));
  auto* slider = page.findChild<QSlider*>(QStringLiteral("gazeDwell"));
  QCOMPARE(box->accessibleName(),
           QString::fromUtf16(u"Steruj wirtualnym kursorem wzrokiem, gdy koło jest otwarte"));
  QCOMPARE(slider->accessibleName(), QStringLiteral("Czas wyboru spojrzeniem (dwell)"));

  page.show();
  // Focus and Tab handling work only in the active window, so the test waits for activation first.
  page.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&page));
  // Focus is given as a keyboard user would get it; QTRY_VERIFY retries because the focus change
  // may arrive a little later.
  box->setFocus(Qt::TabFocusReason);
  QTRY_VERIFY(box->hasFocus());
  // Keys go to whichever widget holds focus, so Tab and Backtab travel the real focus chain: the
  // slider follows the checkbox and Backtab returns to it.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QVERIFY(slider->hasFocus());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  QVERIFY(box->hasFocus());
}

QTEST_MAIN(GazePageTest)
#include "gaze_page_test.moc"
