// The texts every mapping screen shares: gestures, device keys, source
// kinds, the lists, and the names of sources, scopes and rules.

#include <QtTest>

#include "gui/mapping/rule_texts.h"

using namespace velmor::gui;

namespace {
// Converts a char16_t literal to QString, so expected texts with Polish letters compare exactly.
QString U(const char16_t* text) {
  return QString::fromUtf16(text);
}

// A mouse with a long HID identifier, a second line for the same device
// without a name, and a pad.
const char16_t* const kDevices =
    u"\\\\?\\hid#vid_046d&pid_c077#7&1a2b\t\tmouse\n"
    u"\\\\?\\hid#vid_046d&pid_c077#7&1a2b&0000\tG203 Mysz\tmouse\n"
    u"\n"
    u"\\\\?\\hid#vid_045e&pid_02ff&ig_00#8&2c\tXbox Pad\tpad\n";
}  // namespace

class RuleTextsTest : public QObject {
  Q_OBJECT

 private slots:
  // Gesture numbers: 0 single, 1 double (" x2"), 2 hold (" hold"). A suffix counts only after a
  // blank, in any case, and only the last one is removed. For example "lmb hold x2" splits into
  // "lmb hold" and 1, while "fx2" stays a single press.
  void splitGesture_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("gesture");
    QTest::newRow("single") << "lmb"
                            << "lmb" << 0;
    QTest::newRow("double, trimmed") << "  f5 x2 "
                                     << "f5" << 1;
    QTest::newRow("double, upper case") << "F5 X2"
                                        << "F5" << 1;
    QTest::newRow("hold, any case") << "btn3 HoLd"
                                    << "btn3" << 2;
    QTest::newRow("trimmed again") << "pad:a   hold"
                                   << "pad:a" << 2;
    QTest::newRow("only the last suffix") << "lmb hold x2"
                                          << "lmb hold" << 1;
    QTest::newRow("no blank before x2") << "fx2"
                                        << "fx2" << 0;
    QTest::newRow("the key x") << "x"
                               << "x" << 0;
  }
  void splitGesture() {
    QFETCH(QString, key);
    const SplitSource split = SplitGesture(key);
    QTEST(split.source, "source");
    QTEST(split.gesture, "gesture");
  }

  // Each gesture has three texts: the suffix stored in the files, the one shown in labels with
  // "×", and the gesture combo's wording. Single has no suffix.
  void gestureTexts_data() {
    QTest::addColumn<int>("gesture");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("combo");
    QTest::newRow("single") << 0 << ""
                            << "" << U(u"pojedyncze naciśnięcie");
    QTest::newRow("double") << 1 << " x2" << U(u" ×2") << U(u"podwójne (×2)");
    QTest::newRow("hold") << 2 << " hold"
                          << " przytrzymany"
                          << "przytrzymanie";
  }
  void gestureTexts() {
    QFETCH(int, gesture);
    QTEST(GestureFileSuffix(gesture), "file");
    QTEST(GestureDisplaySuffix(gesture), "display");
    QTEST(GestureComboLabel(gesture), "combo");
    // A source key built with the suffix splits back into its gesture.
    QCOMPARE(SplitGesture("btn2" + GestureFileSuffix(gesture)).gesture, gesture);
  }

  // The key is the first "vid_" and "pid_" pair in lower case, four characters each, joined as
  // vid&pid in that order. "x_pid_c077_vid_046d_" becomes "vid_046d&pid_c077", while upper case, a
  // short pid or a missing pid leaves the identifier whole.
  void guiDeviceKey_data() {
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QString>("key");
    QTest::newRow("xac") << "xac"
                         << "xac";
    QTest::newRow("global") << "global"
                            << "global";
    QTest::newRow("XAC is not xac") << "XAC"
                                    << "XAC";
    QTest::newRow("HID path") << "\\\\?\\hid#vid_046d&pid_c077#7&1a2b"
                              << "vid_046d&pid_c077";
    QTest::newRow("pid before vid") << "x_pid_c077_vid_046d_"
                                    << "vid_046d&pid_c077";
    QTest::newRow("first occurrence") << "vid_0001&pid_0002&vid_0003"
                                      << "vid_0001&pid_0002";
    QTest::newRow("upper case stays whole") << "HID\\VID_046D&PID_C077"
                                            << "HID\\VID_046D&PID_C077";
    QTest::newRow("pid cut short") << "vid_046d&pid_c07"
                                   << "vid_046d&pid_c07";
    QTest::newRow("no pid") << "vid_046d&mi_00"
                            << "vid_046d&mi_00";
    QTest::newRow("other text") << "kbd-1"
                                << "kbd-1";
  }
  void guiDeviceKey() {
    QFETCH(QString, identifier);
    QTEST(GuiDeviceKey(identifier), "key");
  }

  // Kinds: 1 mouse buttons, in lower case only; 2 pad sources (pad: names, btnN, stick
  // directions); 3 keys. Stick names such as RSD match in any case, but BTN5 counts as a key even
  // though IsStickOrNumbered accepts it.
  void sourceKinds_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("stick");
    QTest::addColumn<bool>("stickOrNumbered");
    QTest::newRow("lmb") << "lmb" << 1 << false << false;
    QTest::newRow("mb5") << "mb5" << 1 << false << false;
    QTest::newRow("LMB is a key name") << "LMB" << 3 << false << false;
    QTest::newRow("pad:a") << "pad:a" << 2 << false << false;
    QTest::newRow("btn5") << "btn5" << 2 << false << true;
    QTest::newRow("BTN5") << "BTN5" << 3 << false << true;
    QTest::newRow("lsu") << "lsu" << 2 << true << true;
    QTest::newRow("RSD") << "RSD" << 2 << true << true;
    QTest::newRow("lsx") << "lsx" << 3 << false << false;
    QTest::newRow("lsup") << "lsup" << 3 << false << false;
    QTest::newRow("right shift") << "shift2" << 3 << false << false;
    QTest::newRow("right alt") << "ralt" << 3 << false << false;
    QTest::newRow("f5") << "f5" << 3 << false << false;
    QTest::newRow("space") << "space" << 3 << false << false;
  }
  void sourceKinds() {
    QFETCH(QString, source);
    QTEST(GuiSourceKind(source), "kind");
    QTEST(IsStickDirection(source), "stick");
    QTEST(IsStickOrNumbered(source), "stickOrNumbered");
  }

  // CommonKeyNames holds 73 names: digits and letters, F1 to F12, then named keys, ending with the
  // five mouse buttons.
  void lists() {
    const QStringList& keys = CommonKeyNames();
    QCOMPARE(keys.size(), 73);
    QCOMPARE(keys.mid(8, 3), (QStringList{"9", "0", "q"}));
    QCOMPARE(keys.mid(35, 2), (QStringList{"m", "F1"}));
    QCOMPARE(keys.mid(47, 2), (QStringList{"F12", "space"}));
    QCOMPARE(keys.mid(67), (QStringList{"pagedown", "lmb", "rmb", "mmb", "mb4", "mb5"}));
    // removeDuplicates returns the number of entries removed, so 0 proves the list has no repeats.
    QCOMPARE(QStringList(keys).removeDuplicates(), 0);

    const QStringList& pad = PadButtonOrder();
    QCOMPARE(pad, (QStringList{"a", "b", "x", "y", "lb", "rb", "back", "start", "l3", "r3", "up",
                               "down", "left", "right", "lt", "rt"}));

    const QStringList& targets = RuleTargetNames();
    // Targets are the 73 keys, then one "vpad:" name for each of the 16 pad buttons, then three
    // special names: 73 + 16 = 89 is where "wheel" starts.
    QCOMPARE(targets.size(), 73 + 16 + 3);
    QCOMPARE(targets.mid(0, 73), keys);
    for (int i = 0; i < 16; ++i) QCOMPARE(targets.at(73 + i), "vpad:" + pad.at(i));
    QCOMPARE(targets.mid(89), (QStringList{"wheel", "kierownica", "off"}));
  }

  // Names are looked up after trimming and ignoring case. Unknown pad names and "btn" without a
  // number come back in upper case. btnN is "Przycisk N" on any device, except xac's btn1 to
  // btn16.
  void sourceDisplayName_data() {
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("name");
    QTest::newRow("lmb") << "global"
                         << "lmb"
                         << "Lewy przycisk";
    QTest::newRow("rmb") << "global"
                         << "rmb"
                         << "Prawy przycisk";
    QTest::newRow("mmb") << "global"
                         << "mmb" << U(u"Środkowy przycisk");
    QTest::newRow("mb4") << "global"
                         << "mb4"
                         << "Przycisk boczny 4";
    QTest::newRow("mb5, trimmed, any case") << "global"
                                            << " MB5 "
                                            << "Przycisk boczny 5";
    QTest::newRow("pad:back") << "global"
                              << "pad:back"
                              << "View";
    QTest::newRow("pad:start") << "global"
                               << "pad:start"
                               << "Menu";
    QTest::newRow("pad:down") << "global"
                              << "pad:down" << U(u"Dół");
    QTest::newRow("unknown pad name") << "global"
                                      << "pad:paddle1"
                                      << "PADDLE1";
    QTest::newRow("btn3 on a device") << "vid_046d&pid_c216"
                                      << "btn3"
                                      << "Przycisk 3";
    QTest::newRow("btn3 global") << "global"
                                 << "btn3"
                                 << "Przycisk 3";
    QTest::newRow("btn17 on xac") << "xac"
                                  << "btn17"
                                  << "Przycisk 17";
    QTest::newRow("btn0 on xac") << "xac"
                                 << "btn0"
                                 << "Przycisk 0";
    QTest::newRow("btn with letters") << "xac"
                                      << "btnx"
                                      << "BTNX";
    QTest::newRow("btn alone") << "xac"
                               << "btn"
                               << "BTN";
    QTest::newRow("lsu") << "global"
                         << "lsu" << U(u"Lewa gałka góra");
    QTest::newRow("rsd") << "global"
                         << "rsd" << U(u"Prawa gałka dół");
    QTest::newRow("capslock") << "global"
                              << "capslock"
                              << "Caps Lock";
    // The up arrow key and pad:up get different names, so the pad: prefix selects its own table.
    QTest::newRow("up key") << "global"
                            << "up" << U(u"Strzałka w górę");
    QTest::newRow("pad:up") << "global"
                            << "pad:up" << U(u"Góra");
    QTest::newRow("pagedown") << "global"
                              << "pagedown"
                              << "Page Down";
    QTest::newRow("f5") << "global"
                        << "f5"
                        << "F5";
    QTest::newRow("letter") << "global"
                            << "q"
                            << "Q";
    // The right-hand modifiers by the map's names and the plain ones.
    QTest::newRow("shift2") << "global"
                            << "shift2"
                            << "Prawy Shift";
    QTest::newRow("RShift") << "global"
                            << " RShift "
                            << "Prawy Shift";
    QTest::newRow("ctrl2") << "vid_046d&pid_c31c"
                           << "CTRL2"
                           << "Prawy Ctrl";
    QTest::newRow("rctrl") << "global"
                           << "rctrl"
                           << "Prawy Ctrl";
    QTest::newRow("alt2") << "global"
                          << "alt2"
                          << "Prawy Alt";
    QTest::newRow("ralt") << "global"
                          << "ralt"
                          << "Prawy Alt";
    QTest::newRow("shift stays generic") << "global"
                                         << "shift"
                                         << "Shift";
    // The adaptive controller names its sixteen buttons as a pad does.
    for (int n = 1; n <= 16; ++n) {
      // Narrow literals in UTF-8, so they are read with fromUtf8 to keep "Góra" and "Dół" whole.
      static const char* const names[] = {"A",    "B",     "X",  "Y",  "LB",   "RB",
                                          "View", "Menu",  "L3", "R3", "Góra", "Dół",
                                          "Lewo", "Prawo", "LT", "RT"};
      QTest::addRow("xac btn%d", n)
          << "xac" << QStringLiteral("btn%1").arg(n) << QString::fromUtf8(names[n - 1]);
    }
  }
  void sourceDisplayName() {
    QFETCH(QString, device);
    QFETCH(QString, source);
    QTEST(SourceDisplayName(device, source), "name");
  }

  // A global scope is named by the source kind. A device is named by its first listed line with a
  // name, or else by a kind word and the upper-cased key. The rule label is the scope, ":", the
  // source name and the gesture's display suffix.
  void scopeAndRuleLabels_data() {
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("sourceKey");
    QTest::addColumn<QString>("scope");
    QTest::addColumn<QString>("rule");
    QTest::newRow("all mice") << "global"
                              << "lmb x2"
                              << "Wszystkie myszy" << U(u"Wszystkie myszy:Lewy przycisk ×2");
    QTest::newRow("all pads") << "global"
                              << "pad:a hold"
                              << "Wszystkie pady"
                              << "Wszystkie pady:A przytrzymany";
    QTest::newRow("all pads, stick") << "global"
                                     << "LSU"
                                     << "Wszystkie pady" << U(u"Wszystkie pady:Lewa gałka góra");
    QTest::newRow("all keyboards") << "global"
                                   << "f5"
                                   << "Wszystkie klawiatury"
                                   << "Wszystkie klawiatury:F5";
    QTest::newRow("xac") << "xac"
                         << "btn3 x2"
                         << "XAC" << U(u"XAC:X ×2");
    // The unnamed line is skipped, and the "&0000" line has the same key, so its name "G203 Mysz"
    // is used.
    QTest::newRow("named device, unnamed line skipped") << "vid_046d&pid_c077"
                                                        << "mb4"
                                                        << "G203 Mysz"
                                                        << "G203 Mysz:Przycisk boczny 4";
    QTest::newRow("pad by name") << "vid_045e&pid_02ff"
                                 << "btn1"
                                 << "Xbox Pad"
                                 << "Xbox Pad:Przycisk 1";
    QTest::newRow("unlisted mouse") << "vid_1111&pid_2222"
                                    << "rmb"
                                    << "Mysz VID_1111&PID_2222"
                                    << "Mysz VID_1111&PID_2222:Prawy przycisk";
    // Neither "kbd-9" row is listed, so the kind word comes from the source alone: rsr gives "Pad"
    // and space gives "Klawiatura".
    QTest::newRow("unlisted pad") << "kbd-9"
                                  << "rsr hold"
                                  << "Pad KBD-9"
                                  << "Pad KBD-9:Prawa gałka prawo przytrzymany";
    QTest::newRow("unlisted keyboard") << "kbd-9"
                                       << "space"
                                       << "Klawiatura KBD-9"
                                       << "Klawiatura KBD-9:Spacja";
  }
  void scopeAndRuleLabels() {
    QFETCH(QString, device);
    QFETCH(QString, sourceKey);
    const QString devices = QString::fromUtf16(kDevices);
    // ScopeLabel receives the source without its gesture, while RuleLabel receives the whole
    // source key.
    QTEST(ScopeLabel(device, SplitGesture(sourceKey).source, devices), "scope");
    QTEST(RuleLabel(device, sourceKey, devices), "rule");
  }

  void deviceLines() {
    // Four lines, one of them blank: the blank line is dropped and the short line is kept with
    // only an identifier, so 3 remain.
    const QList<DeviceLine> lines =
        ParseDeviceList(QStringLiteral("global\tWszystkie\tglobal\n\nid\tName\tpad\nshort"));
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.at(1).identifier, "id");
    QCOMPARE(lines.at(1).name, "Name");
    QCOMPARE(lines.at(1).kind, "pad");
    QCOMPARE(lines.at(2).identifier, "short");
    QCOMPARE(lines.at(2).kind, "");
  }
};

// The text functions need no widgets, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(RuleTextsTest)
#include "rule_texts_test.moc"
