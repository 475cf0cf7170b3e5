// The Settings page: what it shows for a settings file (clamped as the
// engine reads it, without writing), the key each control writes (every
// other key kept), a refused write told and taken back, the toggle-key
// capture by keys, mouse and pads, device hiding, the account card, and a
// keyboard walk where every control has a name.

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include "gui/shell/program_dir.h"
#include "gui/shell/settings_engine.h"
#include "gui/shell/settings_page.h"
#include "gui/shell/toggle_key_capture.h"
#include "message_boxes.h"
#include "modal_answer.h"
#include "refused_settings.h"

using velmor::gui::PadCapture;
using velmor::gui::SettingsPage;
using velmor::gui::ToggleKeyCaptureDialog;

namespace {

// Keys the page does not own, with a nested array and a null. Checks after a write then show every
// other key kept as the same JSON value. Saved compares parsed objects, so only the raw-byte
// checks require the file to be left untouched.
const QByteArray kOtherKeys = R"({"language": "en", "nested": {"a": [1, {"b": null}]}})";

// Gives an empty array when the file is absent or cannot be opened, which is what the no-file row
// compares against.
QByteArray ReadBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// True only if the file opens and every byte is written. Callers wrap it in QVERIFY, so a failed
// setup stops the test.
bool WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Engine the page is built on. Its public fields let a test steer the answers and inspect the
// calls after the page has acted.
class FakeEngine final : public velmor::gui::SettingsEngine {
 public:
  // The blank line and the trailing newline show that empty entries are dropped: the microphone
  // combo ends up with three items, the system device and these two names.
  QString audioInputDevices() override { return QStringLiteral("Mikrofon USB\n\nWebcam mic\n"); }
  QString audioOutputDevices() override { return QStringLiteral("Głośniki\nSłuchawki"); }
  // Each line is a key, a tab and a display name, and may carry extra fields. Of these four lines
  // the device list shows only two, keyed by their first field.
  QString inputDevices() override {
    return QStringLiteral(
        "global\tWszystkie klawiatury\nvid_046d&pid_c077\tMysz Logitech\txyz\n"
        "xac\tXbox Adaptive Controller\nvid_045e&pid_028e\tPad\n");
  }
  bool hidHideInstalled() override { return hidHide; }
  void installHidHide() override { ++installs; }
  // Logs each call as key=1 or key=0, the form hidHideCard compares. It answers with hideWorks, so
  // a refusal by the driver can be staged.
  bool hideDevice(const QString& key, bool hide) override {
    hidden << QStringLiteral("%1=%2").arg(key).arg(hide);
    return hideWorks;
  }
  // Counts every call, even failing ones, so a test can tell whether polling went on. Returns -1
  // when padLibrary is off and 0 for an index outside 0..3 or an absent pad; otherwise it writes
  // that pad's button bits and returns 1.
  int padState(int index, std::uint32_t* buttons) override {
    ++padReads;
    if (!padLibrary) return -1;
    if (index < 0 || index > 3 || !present[index]) return 0;
    *buttons = pads[index];
    return 1;
  }

  // Answer to hidHideInstalled, flipped mid-test to stage the driver appearing.
  bool hidHide = false;
  bool hideWorks = true;
  // Number of install calls the page made.
  int installs = 0;
  QStringList hidden;
  // When off, padState returns -1. The key and mouse capture rows turn it off so no pad reading
  // can interfere.
  bool padLibrary = true;
  // Which of the four pads answer, and their button bits, indexed by the pad number the page
  // passes.
  bool present[4] = {false, false, false, false};
  std::uint32_t pads[4] = {0, 0, 0, 0};
  int padReads = 0;
};

// Finds a control by its accessible name, the name a screen reader announces, returning the first
// child of type T that matches or nullptr. accountCard relies on the nullptr to show a button is
// absent.
template <typename T>
T* Named(QWidget& page, const QString& name) {
  for (T* w : page.findChildren<T*>())
    if (w->accessibleName() == name) return w;
  return nullptr;
}

// Returns the first label whose text starts with the prefix, or nullptr. It fetches the toggle-key
// label, and inside QVERIFY it checks that a value label such as "1100 ms" exists.
QLabel* LabelWith(QWidget& page, const QString& prefix) {
  for (QLabel* l : page.findChildren<QLabel*>())
    if (l->text().startsWith(prefix)) return l;
  return nullptr;
}

}  // namespace

class SettingsPageTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void showsTheFileWithoutWriting_data();
  void showsTheFileWithoutWriting();
  void eachControlWritesItsKey();
  void slidersWriteOnReleaseAndOnKeys();
  void refusedChangeIsToldAndTakenBack_data();
  void refusedChangeIsToldAndTakenBack();
  void keyNames_data();
  void keyNames();
  void captureByKeysAndMouse_data();
  void captureByKeysAndMouse();
  void padCaptureTimeline();
  void captureDialogPollsPads();
  void hidHideCard();
  void accountCard();
  void reachableAndNamedForKeyboardAndScreenReaders();

 private:
  // config.json sits in the per-test temporary directory, where the page reads and writes once
  // init points the program directory there.
  QString ConfigPath() const { return dir_->filePath(QStringLiteral("config.json")); }
  // A missing file reads as empty bytes and so parses to an empty object.
  QJsonObject Saved() const { return QJsonDocument::fromJson(ReadBytes(ConfigPath())).object(); }
  // Runs "Zmień…" and hands the capture dialog to `act`.
  void Capture(SettingsPage& page, std::function<void(QDialog*)> act) {
    // The handler is registered before captureToggleKey because that call opens the dialog modally
    // and returns only after it closes. The handler therefore runs inside that modal loop.
    velmor::test::AnswerNextModal([act](QWidget* w) {
      auto* dialog = qobject_cast<QDialog*>(w);
      QVERIFY(dialog);
      act(dialog);
      // Nothing taken: close it the way a keyboard user would.
      if (dialog->isVisible()) QTest::keyClick(dialog, Qt::Key_Escape);
    });
    // Returns once the dialog is closed, either by a captured input or by the Escape above.
    page.captureToggleKey();
  }

  // Replaced in each init, which deletes the previous directory with its files, so no test sees
  // another test's config.json.
  std::unique_ptr<QTemporaryDir> dir_;
};

// Runs before every test function, so each one starts with no config.json.
void SettingsPageTest::init() {
  dir_ = std::make_unique<QTemporaryDir>();
  QVERIFY(dir_->isValid());
  velmor::gui::SetProgramDirForTesting(dir_->path());
}

void SettingsPageTest::showsTheFileWithoutWriting_data() {
  // Each row gives the file content and the values the controls must show. The text columns are
  // the visible combo items for the bar position, the microphone and the phone keyboard.
  QTest::addColumn<QByteArray>("config");  // empty: no file
  QTest::addColumn<QString>("toggle");
  QTest::addColumn<int>("launcherSize");
  QTest::addColumn<int>("dwell");
  QTest::addColumn<int>("volume");
  QTest::addColumn<bool>("takeFocus");
  QTest::addColumn<QString>("heldPos");
  QTest::addColumn<QString>("mic");
  QTest::addColumn<QString>("phone");

  const QString systemDevice = QStringLiteral("Domyślne urządzenie systemowe");
  // Defaults with no file: toggle key x, size 64, dwell 2000 ms, volume 100, takeFocus on, bar at
  // the top, the system microphone and text typing.
  QTest::newRow("no file") << QByteArray() << "x" << 64 << 2000 << 100 << true
                           << "góra ekranu, na środku" << systemDevice
                           << "Wpisywanie tekstu (zalecane — poprawne polskie znaki)";
  QTest::newRow("values") << QByteArray(R"({"toggleKey": "ctrl+f5", "launcherSize": 128,
      "readAloudDwell": 700, "readVolume": 35, "takeFocus": false, "heldKeysPos": "bottom",
      "audioInDevice": "Webcam mic", "phoneKeyboard": "raw"})")
                          << "ctrl+f5" << 128 << 700 << 35 << false << "dół ekranu, na środku"
                          << "Webcam mic"
                          << "Surowe klawisze (do gier na telefonie)";
  // Out of range: shown as the engine clamps it; a number with a fraction
  // cut as the engine cuts it; the wrong type is the default.
  QTest::newRow("clamped") << QByteArray(R"({"launcherSize": 500, "readAloudDwell": 250.9,
      "readVolume": -3, "takeFocus": "no", "toggleKey": 5})")
                           << "x" << 256 << 300 << 0 << true << "góra ekranu, na środku"
                           << systemDevice
                           << "Wpisywanie tekstu (zalecane — poprawne polskie znaki)";
  // With the clamped row, the limits traced are 256 for size, 300 and 5000 for dwell, and 0 for
  // volume. A wrongly typed takeFocus or toggleKey falls back to true and x. A fraction is cut,
  // not rounded: 64.9 shows 64, and 250.9 still clamps to 300. 5001 is one over the dwell maximum
  // and shows 5000.
  QTest::newRow("fractions") << QByteArray(R"({"launcherSize": 64.9, "readAloudDwell": 5001})")
                             << "x" << 64 << 5000 << 100 << true << "góra ekranu, na środku"
                             << systemDevice
                             << "Wpisywanie tekstu (zalecane — poprawne polskie znaki)";
  // A microphone that is gone and an unknown keyboard mode show the first
  // item; the file keeps them.
  QTest::newRow("unknown values") << QByteArray(R"({"audioInDevice": "Stary mikrofon",
      "phoneKeyboard": "morse", "heldKeysPos": "left"})")
                                  << "x" << 64 << 2000 << 100 << true << "góra ekranu, na środku"
                                  << systemDevice
                                  << "Wpisywanie tekstu (zalecane — poprawne polskie znaki)";
}

void SettingsPageTest::showsTheFileWithoutWriting() {
  QFETCH(QByteArray, config);
  QFETCH(QString, toggle);
  QFETCH(int, launcherSize);
  QFETCH(int, dwell);
  QFETCH(int, volume);
  QFETCH(bool, takeFocus);
  QFETCH(QString, heldPos);
  QFETCH(QString, mic);
  QFETCH(QString, phone);
  // Only rows with content write a file, so the first row builds the page with no config.json at
  // all.
  if (!config.isEmpty()) QVERIFY(WriteBytes(ConfigPath(), config));
  FakeEngine engine;
  SettingsPage page(engine);
  // The label reads "Obecnie: " followed by the stored toggle key, or x by default.
  QCOMPARE(LabelWith(page, QStringLiteral("Obecnie: "))->text(), "Obecnie: " + toggle);
  // The launcher size spin box is the page's only QSpinBox, so findChild is enough to reach it.
  QCOMPARE(page.findChild<QSpinBox*>()->value(), launcherSize);
  auto* dwellSlider = Named<QSlider>(page, QStringLiteral("Czas zatrzymania przed odczytem"));
  QCOMPARE(dwellSlider->value(), dwell);
  // Each slider has a value label formatted from its value: "N ms" for dwell and "N%" for volume.
  QVERIFY(LabelWith(page, QStringLiteral("%1 ms").arg(dwell)));
  QCOMPARE(Named<QSlider>(page, QStringLiteral("Głośność odczytu"))->value(), volume);
  QVERIFY(LabelWith(page, QStringLiteral("%1%").arg(volume)));
  QCOMPARE(Named<QCheckBox>(page, QStringLiteral("Zatrzymaj sterowanie grą, gdy koło jest otwarte "
                                                 "(chroni przed przypadkowym strzałem przy wyborze "
                                                 "pola)"))
               ->isChecked(),
           takeFocus);
  QCOMPARE(Named<QComboBox>(page, QStringLiteral("Położenie paska"))->currentText(), heldPos);
  QCOMPARE(Named<QComboBox>(page, QStringLiteral("Mikrofon (komendy głosowe)"))->currentText(),
           mic);
  QCOMPARE(Named<QComboBox>(page, QStringLiteral("Klawiatura przy pisaniu w oknie telefonu"))
               ->currentText(),
           phone);
  // Showing a value is no change.
  QCOMPARE(ReadBytes(ConfigPath()), config);
  // Building the page must not create the file when there was none.
  QCOMPARE(QFile::exists(ConfigPath()), !config.isEmpty());
}

void SettingsPageTest::eachControlWritesItsKey() {
  // Starting from unrelated keys lets the final comparison prove that each write adds or replaces
  // only its own key.
  QVERIFY(WriteBytes(ConfigPath(), kOtherKeys));
  FakeEngine engine;
  SettingsPage page(engine);
  // A click toggles the box. The expected values below show these three boxes start off, on and
  // off.
  Named<QCheckBox>(page,
                   QStringLiteral("Pływający przycisk koła — najechanie kursorem na 2 s otwiera "
                                  "koło, przycisk można przeciągać myszą"))
      ->click();
  Named<QCheckBox>(page,
                   QStringLiteral("Pokazuj na ekranie klawisze trzymane przez „przytrzymaj” i "
                                  "„przełącz”"))
      ->click();
  Named<QCheckBox>(page,
                   QStringLiteral("Czytaj na głos element pod kursorem po zatrzymaniu na nim"))
      ->click();
  // setValue on the spin box writes at once, unlike a slider held down.
  page.findChild<QSpinBox*>()->setValue(96);
  // Bar position index 1 is stored as bottom.
  Named<QComboBox>(page, QStringLiteral("Położenie paska"))->setCurrentIndex(1);
  auto* mic = Named<QComboBox>(page, QStringLiteral("Mikrofon (komendy głosowe)"));
  QCOMPARE(mic->count(), 3);  // the system's, then the two named ones
  // Index 2 is the second named microphone. Index 0 is the system device.
  mic->setCurrentIndex(2);
  // Output index 1 is the first named output, because index 0 is again the system device.
  Named<QComboBox>(page, QStringLiteral("Wyjście dźwięku (czytanie na głos)"))->setCurrentIndex(1);
  // Phone keyboard index 1 is stored as uhid.
  Named<QComboBox>(page, QStringLiteral("Klawiatura przy pisaniu w oknie telefonu"))
      ->setCurrentIndex(1);

  // Exactly these eight keys are added. No other setting, such as readVolume or takeFocus, may
  // appear after these changes.
  QJsonObject expected = QJsonDocument::fromJson(kOtherKeys).object();
  expected.insert(QLatin1String("launcherEnabled"), true);
  expected.insert(QLatin1String("heldKeysShow"), false);
  expected.insert(QLatin1String("readAloud"), true);
  expected.insert(QLatin1String("launcherSize"), 96);
  expected.insert(QLatin1String("heldKeysPos"), QLatin1String("bottom"));
  expected.insert(QLatin1String("audioInDevice"), QLatin1String("Webcam mic"));
  expected.insert(QLatin1String("audioOutDevice"), QStringLiteral("Głośniki"));
  expected.insert(QLatin1String("phoneKeyboard"), QLatin1String("uhid"));
  QCOMPARE(Saved(), expected);

  // Back to the system's device: the empty name.
  mic->setCurrentIndex(0);
  QCOMPARE(Saved().value(QLatin1String("audioInDevice")).toString(), QString());
  // An empty value is still written under the key rather than the key being removed.
  QVERIFY(Saved().contains(QLatin1String("audioInDevice")));
}

void SettingsPageTest::slidersWriteOnReleaseAndOnKeys() {
  FakeEngine engine;
  SettingsPage page(engine);
  auto* dwell = Named<QSlider>(page, QStringLiteral("Czas zatrzymania przed odczytem"));
  // While the slider is held down, value changes update the label but write nothing. The file does
  // not even exist yet, since this test starts with none.
  dwell->setSliderDown(true);
  dwell->setValue(900);
  dwell->setValue(1100);
  QVERIFY(LabelWith(page, QStringLiteral("1100 ms")));
  QVERIFY(!QFile::exists(ConfigPath()));
  // Release writes the last value, 1100, and creates config.json.
  dwell->setSliderDown(false);  // released
  QCOMPARE(Saved().value(QLatin1String("readAloudDwell")).toInt(), 1100);

  // A key step has no release: it is written at once.
  dwell->setFocus();
  // Right is one single step: 1100 becomes 1200 and is written at once.
  QTest::keyClick(dwell, Qt::Key_Right);
  QCOMPARE(Saved().value(QLatin1String("readAloudDwell")).toInt(), 1200);
  auto* volume = Named<QSlider>(page, QStringLiteral("Głośność odczytu"));
  // PageDown is one page step: 100 becomes 90, written at once and shown in the label.
  QTest::keyClick(volume, Qt::Key_PageDown);
  QCOMPARE(Saved().value(QLatin1String("readVolume")).toInt(), 90);
  QVERIFY(LabelWith(page, QStringLiteral("90%")));
}

void SettingsPageTest::refusedChangeIsToldAndTakenBack_data() {
  // Each added row names one way of making config.json refuse writes. This content sets the
  // launcher off, dwell to 800 and the bar to the top, so every change below has a known value to
  // fall back to.
  AddRefusalRows(R"({"launcherEnabled": false, "readAloudDwell": 800, "heldKeysPos": "top"})");
}

void SettingsPageTest::refusedChangeIsToldAndTakenBack() {
  QFETCH(QString, kind);
  QFETCH(QByteArray, content);
  // PrepareRefusal reports false when the system writes anyway. The guard is created before the
  // skip, so EndRefusal undoes the preparation on skip, failure or success alike.
  const bool prepared = PrepareRefusal(kind, dir_->path(), content);
  auto restore = qScopeGuard([&] { EndRefusal(dir_->path()); });
  if (!prepared) QSKIP("this system writes there all the same");
  // Raw bytes are kept to prove that no refused change reached the file.
  const QByteArray before = ReadBytes(ConfigPath());
  FakeEngine engine;
  SettingsPage page(engine);
  MessageBoxes boxes;
  auto* launcher = Named<QCheckBox>(
      page, QStringLiteral("Pływający przycisk koła — najechanie kursorem na 2 s otwiera koło, "
                           "przycisk można przeciągać myszą"));
  // The click would check the box; the refusal puts it back to the file's false.
  launcher->click();
  QVERIFY(!launcher->isChecked());
  auto* pos = Named<QComboBox>(page, QStringLiteral("Położenie paska"));
  // The bar position goes back to index 0, the file's top.
  pos->setCurrentIndex(1);
  QCOMPARE(pos->currentIndex(), 0);
  auto* dwell = Named<QSlider>(page, QStringLiteral("Czas zatrzymania przed odczytem"));
  const int shown = dwell->value();
  // Right would step 800 to 900. Because the write is refused, both the slider and its label stay
  // at 800.
  QTest::keyClick(dwell, Qt::Key_Right);
  QCOMPARE(dwell->value(), shown);
  QVERIFY(LabelWith(page, QStringLiteral("%1 ms").arg(shown)));
  // A refused toggle key leaves the label as it was.
  Capture(page, [](QDialog* d) { QTest::keyClick(d, Qt::Key_F8); });
  QCOMPARE(LabelWith(page, QStringLiteral("Obecnie: "))->text(), QStringLiteral("Obecnie: x"));
  // Four refusals give four messages: launcher, bar position, dwell and toggle key. Each text must
  // name config.json.
  QCOMPARE(boxes.texts.size(), 4);
  for (const QString& text : boxes.texts) QVERIFY2(text.contains("config.json"), qPrintable(text));
  QCOMPARE(ReadBytes(ConfigPath()), before);
}

void SettingsPageTest::keyNames_data() {
  // Maps a Qt key code to the name stored for the toggle key. An empty name means the key cannot
  // be chosen.
  QTest::addColumn<int>("key");
  QTest::addColumn<QString>("name");
  QTest::newRow("letter") << int(Qt::Key_Q) << "q";
  QTest::newRow("digit") << int(Qt::Key_7) << "7";
  QTest::newRow("f1") << int(Qt::Key_F1) << "f1";
  QTest::newRow("f24") << int(Qt::Key_F24) << "f24";
  // Return and the keypad Enter share one name.
  QTest::newRow("return") << int(Qt::Key_Return) << "enter";
  QTest::newRow("keypad enter") << int(Qt::Key_Enter) << "enter";
  QTest::newRow("page down") << int(Qt::Key_PageDown) << "pagedown";
  QTest::newRow("caps lock") << int(Qt::Key_CapsLock) << "capslock";
  QTest::newRow("tab") << int(Qt::Key_Tab) << "tab";
  // Punctuation, Escape and F25, the first function key past F24, all give an empty name.
  QTest::newRow("no name: exclamation") << int(Qt::Key_Exclam) << "";
  QTest::newRow("no name: escape") << int(Qt::Key_Escape) << "";
  QTest::newRow("no name: F25") << int(Qt::Key_F25) << "";
}

void SettingsPageTest::keyNames() {
  QFETCH(int, key);
  QFETCH(QString, name);
  QCOMPARE(velmor::gui::ToggleKeyName(key), name);
}

void SettingsPageTest::captureByKeysAndMouse_data() {
  // Input is a small script. The first word is key, repeat or mouse. For keys, the second word is
  // the Qt::Key name without its Key_ prefix, and the rest are the held modifiers.
  QTest::addColumn<QString>("input");
  QTest::addColumn<QString>("stored");  // empty: nothing stored
  QTest::newRow("ctrl+shift+f5") << "key F5 ctrl shift"
                                 << "ctrl+shift+f5";
  // Modifiers are stored in the fixed order ctrl, shift, alt, win, whatever order they are listed
  // in, and meta becomes win.
  QTest::newRow("all modifiers in order") << "key A meta alt shift ctrl"
                                          << "ctrl+shift+alt+win+a";
  // A modifier pressed alone stores nothing.
  QTest::newRow("shift alone") << "key Shift shift"
                               << "";
  QTest::newRow("ctrl alone") << "key Control ctrl"
                              << "";
  QTest::newRow("escape") << "key Escape"
                          << "";
  QTest::newRow("key without a name") << "key Exclam shift"
                                      << "";
  // An auto-repeated press is ignored, so a key already held down does not count.
  QTest::newRow("repeat of a held key") << "repeat Space"
                                        << "";
  // Shift+Tab arrives as Backtab and is stored as shift+tab.
  QTest::newRow("shift+tab") << "key Backtab shift"
                             << "shift+tab";
  // Mouse names: middle is mmb, back is mb4, forward is mb5. The left button stores nothing.
  QTest::newRow("middle button") << "mouse middle"
                                 << "mmb";
  QTest::newRow("back button") << "mouse back"
                               << "mb4";
  QTest::newRow("forward button") << "mouse forward"
                                  << "mb5";
  QTest::newRow("left button") << "mouse left"
                               << "";
}

void SettingsPageTest::captureByKeysAndMouse() {
  QFETCH(QString, input);
  QFETCH(QString, stored);
  QVERIFY(WriteBytes(ConfigPath(), kOtherKeys));
  FakeEngine engine;
  // With pads off, the dialog's polling can never capture something else during a row.
  engine.padLibrary = false;
  SettingsPage page(engine);
  Capture(page, [input](QDialog* d) {
    const QStringList words = input.split(' ');
    // Mouse presses go to the dialog itself at a fixed point.
    if (words[0] == "mouse") {
      const Qt::MouseButton button = words[1] == "middle"    ? Qt::MiddleButton
                                     : words[1] == "back"    ? Qt::BackButton
                                     : words[1] == "forward" ? Qt::ForwardButton
                                                             : Qt::LeftButton;
      QTest::mousePress(d, button, {}, QPoint(20, 20));
      return;
    }
    const QMetaEnum keys = QMetaEnum::fromType<Qt::Key>();
    // keyToValue turns the word into the enum value, e.g. F5 into Qt::Key_F5.
    const int key = keys.keyToValue(("Key_" + words[1]).toLatin1());
    Qt::KeyboardModifiers mods;
    for (const QString& m : words.mid(2)) {
      if (m == "ctrl") mods |= Qt::ControlModifier;
      if (m == "shift") mods |= Qt::ShiftModifier;
      if (m == "alt") mods |= Qt::AltModifier;
      if (m == "meta") mods |= Qt::MetaModifier;
    }
    // The last argument marks repeat rows as auto-repeat; the text is left empty.
    QKeyEvent press(QEvent::KeyPress, key, mods, QString(), words[0] == "repeat");
    // Sent to the focused widget inside the dialog when there is one, as a real key press would
    // be.
    QApplication::sendEvent(d->focusWidget() ? d->focusWidget() : d, &press);
  });
  // Nothing stored: the bytes must be exactly those written, and the label still shows x.
  if (stored.isEmpty()) {
    QCOMPARE(ReadBytes(ConfigPath()), kOtherKeys);
    QCOMPARE(LabelWith(page, QStringLiteral("Obecnie: "))->text(), QStringLiteral("Obecnie: x"));
    return;
  }
  // Something stored: only toggleKey is added beside the other keys, and the label shows the same
  // name.
  QJsonObject expected = QJsonDocument::fromJson(kOtherKeys).object();
  expected.insert(QLatin1String("toggleKey"), stored);
  QCOMPARE(Saved(), expected);
  QCOMPARE(LabelWith(page, QStringLiteral("Obecnie: "))->text(), "Obecnie: " + stored);
}

void SettingsPageTest::padCaptureTimeline() {
  // Pad 1's right trigger (bit 17) held when the capture opens, with A on
  // pad 0 held too: neither counts until released and pressed again.
  PadCapture pads;
  // update takes a pad index, whether the pad answered, and its button bits. It returns a name
  // only for a bit not set in that pad's previous reading, so a pad's first reading only records.
  QCOMPARE(pads.update(0, true, 0x1000), QString());
  QCOMPARE(pads.update(1, true, 0x20000), QString());
  // Pad 2 does not answer and gives nothing.
  QCOMPARE(pads.update(2, false, 0), QString());
  QCOMPARE(pads.update(0, true, 0x1000), QString());
  QCOMPARE(pads.update(1, true, 0x20000), QString());
  // Pad 1 releases the trigger, so its next press counts as new.
  QCOMPARE(pads.update(1, true, 0), QString());
  // 0x20000 is now new for pad 1, giving pad:rt.
  QCOMPARE(pads.update(1, true, 0x20000), QStringLiteral("pad:rt"));
  // Two buttons new in one reading: the first of the fixed order wins.
  QCOMPARE(pads.update(1, true, 0x20000 | 0x10 | 0x4), QStringLiteral("pad:start"));
  // The trigger and the two bits from the last reading are still held, so only 0x10000 and 0x2000
  // are new. The one earlier in the fixed order gives pad:b.
  QCOMPARE(pads.update(1, true, 0x20000 | 0x10 | 0x4 | 0x10000 | 0x2000), QStringLiteral("pad:b"));
  // A pad that stops answering starts over: its next reading only records.
  QCOMPARE(pads.update(0, false, 0), QString());
  // After pad 0 stopped answering, this reading only records 0x8000.
  QCOMPARE(pads.update(0, true, 0x8000), QString());
  // Only 0x100 is new, giving pad:lb.
  QCOMPARE(pads.update(0, true, 0x8000 | 0x100), QStringLiteral("pad:lb"));
  // Pad 4's reading gives nothing.
  QCOMPARE(pads.update(4, true, 0x1000), QString());
}

void SettingsPageTest::captureDialogPollsPads() {
  FakeEngine engine;
  engine.present[1] = true;
  engine.pads[1] = 0x20000;  // held as the dialog opens
  SettingsPage page(engine);
  Capture(page, [&engine](QDialog* d) {
    // The wait lets the dialog's polling read the held trigger; the dialog must stay open.
    QTest::qWait(120);
    QVERIFY(d->isVisible());
    // Released: still no capture, but the pad is now ready for a new press.
    engine.pads[1] = 0;
    QTest::qWait(120);
    QVERIFY(d->isVisible());
    engine.pads[1] = 0x20000;
    // The new press captures pad:rt and closes the dialog; QTRY keeps checking until then.
    QTRY_VERIFY(!d->isVisible());
  });
  QCOMPARE(Saved().value(QLatin1String("toggleKey")).toString(), QStringLiteral("pad:rt"));

  // No pad library: the dialog stops asking.
  engine.padLibrary = false;
  // Once padState answers -1, polling stops: the read count taken inside the dialog does not grow
  // over 150 ms. Escape from Capture then closes it.
  Capture(page, [&engine](QDialog*) {
    const int reads = engine.padReads;
    QTest::qWait(150);
    QCOMPARE(engine.padReads, reads);
  });
}

void SettingsPageTest::hidHideCard() {
  FakeEngine engine;
  SettingsPage page(engine);
  // The page's only list widget. Only two of the engine's four devices appear in it.
  auto* list = page.findChild<QListWidget*>();
  QCOMPARE(list->count(), 2);
  QCOMPARE(list->item(0)->text(), QStringLiteral("Mysz Logitech"));
  QCOMPARE(list->item(1)->text(), QStringLiteral("Pad"));
  // Every device starts unchecked.
  for (int i = 0; i < list->count(); ++i) QCOMPARE(list->item(i)->checkState(), Qt::Unchecked);
  QVERIFY(LabelWith(page, QStringLiteral("Sterownik HidHide: brak")));
  auto* install = Named<QPushButton>(page, QStringLiteral("Zainstaluj HidHide"));
  QVERIFY(!install->isHidden());

  // Without the driver a check installs it and is taken back.
  list->item(0)->setCheckState(Qt::Checked);
  // Without the driver, a check calls install once, the item is unchecked again, and hideDevice is
  // never called.
  QCOMPARE(engine.installs, 1);
  QCOMPARE(list->item(0)->checkState(), Qt::Unchecked);
  QVERIFY(engine.hidden.isEmpty());

  // The driver now reports installed. Refreshing updates the status label and hides the install
  // button.
  engine.hidHide = true;
  Named<QPushButton>(page, QStringLiteral("Odśwież listę"))->click();
  QVERIFY(LabelWith(page, QStringLiteral("Sterownik HidHide: zainstalowany")));
  QVERIFY(install->isHidden());
  // Checking and then unchecking call hideDevice with the item's key, the first field of its line,
  // as true and then false.
  list->item(1)->setCheckState(Qt::Checked);
  list->item(1)->setCheckState(Qt::Unchecked);
  QCOMPARE(engine.hidden, QStringList({"vid_045e&pid_028e=1", "vid_045e&pid_028e=0"}));
  // A device the driver would not hide stays unchecked.
  engine.hideWorks = false;
  // hideDevice returns false, so the check is undone.
  list->item(0)->setCheckState(Qt::Checked);
  QCOMPARE(list->item(0)->checkState(), Qt::Unchecked);
}

void SettingsPageTest::accountCard() {
  FakeEngine engine;
  SettingsPage page(engine);
  // Before showAccount there is no logout button.
  QVERIFY(!Named<QPushButton>(page, QStringLiteral("Wyloguj się")));
  int signedOut = 0;
  // The callback counts sign-outs, and the address is shown in a label.
  page.showAccount(QStringLiteral("ola@example.org"), [&signedOut] { ++signedOut; });
  auto* logout = Named<QPushButton>(page, QStringLiteral("Wyloguj się"));
  QVERIFY(logout);
  QVERIFY(LabelWith(page, QStringLiteral("ola@example.org")));
  QList<velmor::test::SeenBox> seen;
  // AnswerBox records the next message box and answers No.
  velmor::test::AnswerBox(&seen, QMessageBox::No);
  // Clicking asks for confirmation, and answering No must leave the callback uncalled.
  logout->click();
  QCOMPARE(seen.size(), 1);
  QCOMPARE(seen[0].text, QStringLiteral("Wylogować i zamknąć program? Przy następnym uruchomieniu "
                                        "pojawi się okno logowania."));
  QCOMPARE(signedOut, 0);
}

void SettingsPageTest::reachableAndNamedForKeyboardAndScreenReaders() {
  FakeEngine engine;
  SettingsPage page(engine);
  // The page must be shown and active for focus and Tab to work.
  page.show();
  page.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&page));
  // The walk starts on the first push button found.
  page.findChild<QPushButton*>()->setFocus();
  QSet<QWidget*> seen;
  QStringList names;
  // Tab until focus returns to a widget already seen, with 60 steps as an upper bound. Every
  // widget reached must have a non-empty accessible name, and a failure names its class.
  for (int i = 0; i < 60; ++i) {
    QWidget* w = QApplication::focusWidget();
    QVERIFY(w);
    if (seen.contains(w)) break;
    seen.insert(w);
    QVERIFY2(!w->accessibleName().isEmpty(), w->metaObject()->className());
    names << w->accessibleName();
    QTest::keyClick(w, Qt::Key_Tab);
  }
  // Controls that must appear somewhere in the walk; their order is not checked.
  for (const char* name : {"Zmień klawisz wywołania koła", "Rozmiar przycisku", "Położenie paska",
                           "Czas zatrzymania przed odczytem", "Mikrofon (komendy głosowe)",
                           "Wyjście dźwięku (czytanie na głos)", "Głośność odczytu",
                           "Klawiatura przy pisaniu w oknie telefonu", "Sprawdź aktualizacje…",
                           "Urządzenia do ukrycia przed grami", "Odśwież listę"})
    QVERIFY2(names.contains(QString::fromUtf8(name)),
             qPrintable(QString::fromUtf8(name) + " not reached: " + names.join(" | ")));
}

// Creates the application and runs each private slot, with init before each test and each _data
// slot supplying rows to its test.
QTEST_MAIN(SettingsPageTest)
#include "settings_page_test.moc"
