// The mapping map: how rule sources land on the picture, the panel and its
// rows, what a click or a key press on the picture asks for, and what
// screen readers are told.

#include <QAccessible>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include "gui/mapping/mapping_map.h"
#include "gui/shell/program_dir.h"
#include "gui/shell/themes.h"
#include "modal_answer.h"
#include "recording_rules.h"

using namespace velmor::gui;

namespace {

// At this size the picture is drawn at scale 1: design point (x, y) is
// widget point (x - 5, y - 37).
constexpr QSize kScaleOne(1200, 591);

// Counts the paints a widget gets.
struct PaintCounter : QObject {
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// Maps a design point through the widget's own designTransform and rounds it to a pixel; at
// kScaleOne the point (345, 140) lands on (340, 103), so a test can click where an input is drawn
// at any size.
QPoint At(const MappingMapWidget& map, QPointF design) {
  return map.designTransform().map(design).toPoint();
}

// The colour the test expects for rules on the index-th input, counting inputs in the order their
// first rule appears; only indexes 0 to 9 exist in the table below.
QColor LightRuleColour(int index) {
  static const int kHues[] = {210, 2, 130, 32, 275, 185, 320, 55, 160, 240};
  return QColor::fromHsv(kHues[index], 210, 165);
}

}  // namespace

// Each slot builds fresh widgets over rule files written into a temporary program directory, so
// what a widget shows is decided by the files present when it is built or reloaded.
class MappingMapTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;
  // Shared by every widget the tests build; init resets its devices list to a single tab-separated
  // entry for "xac" before each slot.
  RecordingRules engine_;

  // Truncates, so rewriting a file with fewer rules really shrinks it; a failing QVERIFY only
  // returns from put, leaving the calling slot running with the failure recorded.
  void put(const char* name, const QByteArray& bytes) {
    QFile f(dir_.filePath(name));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  }
  // `count` global rules "f1" ... with the targets "a" ...
  void putGlobalRules(int count) {
    // Built as raw JSON text, so a count of 0 gives {"rules": []}, which still parses as a file
    // with no rules.
    QByteArray rules;
    for (int i = 0; i < count; ++i) {
      // A comma goes before every entry but the first, keeping the array valid JSON.
      if (i) rules += ",";
      // For i = 1 this gives {"src": "F2", "to": "b"}: sources count from 1, targets from 'a'.
      rules +=
          QStringLiteral(R"({"src": "F%1", "to": "%2"})").arg(i + 1).arg(QChar('a' + i)).toUtf8();
    }
    put("map.json", "{\"rules\": [" + rules + "]}");
  }
  // Resizes before showing so the first layout already uses the target size, then waits for the
  // window to be exposed before any grab or click.
  void show(MappingMapWidget& map, QSize size) {
    map.resize(size);
    map.show();
    QVERIFY(QTest::qWaitForWindowExposed(&map));
  }

 private slots:
  // Points the program directory at the temporary folder, which is where put writes map.json and
  // devmap.json; the fluent theme set here is the one the pixel colour checks expect.
  void initTestCase() {
    SetProgramDirForTesting(dir_.path());
    ApplyTheme("fluent");
  }
  // Removing both rule files keeps one slot's rules out of the next; a slot that wants a map with
  // no rules simply writes nothing.
  void init() {
    QFile::remove(dir_.filePath("map.json"));
    QFile::remove(dir_.filePath("devmap.json"));
    engine_.devices = "xac\tXbox Adaptive Controller\tpad\n";
  }

  // The rows bracket the numbered buttons: btn1, btn9 and BTN16 become pad names, while btn0,
  // btn17 and the non-numeric btnx come back unchanged.
  void mapSourceName_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("name");
    QTest::newRow("btn1") << "btn1"
                          << "pad:a";
    QTest::newRow("BTN16") << "BTN16"
                           << "pad:rt";
    QTest::newRow("btn9") << "btn9"
                          << "pad:l3";
    QTest::newRow("btn0 stays") << "btn0"
                                << "btn0";
    QTest::newRow("btn17 stays") << "btn17"
                                 << "btn17";
    QTest::newRow("btnx stays") << "btnx"
                                << "btnx";
    // A stick name with a direction is only lowercased, while any other name starting with ls or
    // rs becomes the stick's click, pad:l3 or pad:r3.
    QTest::newRow("stick direction") << "LSU"
                                     << "lsu";
    QTest::newRow("right stick direction") << "rsd"
                                           << "rsd";
    QTest::newRow("other ls") << "lsx"
                              << "pad:l3";
    QTest::newRow("other rs") << "RStick"
                              << "pad:r3";
    QTest::newRow("key") << "F5"
                         << "f5";
    QTest::newRow("pad name") << "pad:A"
                              << "pad:a";
    QTest::newRow("mouse") << "LMB"
                           << "lmb";
    QTest::newRow("right shift") << "Shift2"
                                 << "shift2";
    // Right-hand modifiers written by plain name end up in the same "2" form as Shift2, so every
    // way of writing them reaches one input.
    QTest::newRow("right shift, plain name") << "RShift"
                                             << "shift2";
    QTest::newRow("right ctrl, plain name") << "rctrl"
                                            << "ctrl2";
    QTest::newRow("right alt, plain name") << "RALT"
                                           << "alt2";
  }
  void mapSourceName() {
    QFETCH(QString, source);
    QFETCH(QString, name);
    QCOMPARE(MapSourceName(source), name);
  }

  // Each row pairs a widget width with the panel width PanelWidth must return for it.
  void panelWidth_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("panel");
    QTest::newRow("500") << 500 << 260;
    QTest::newRow("1000") << 1000 << 400;
    QTest::newRow("1200") << 1200 << 440;
  }
  void panelWidth() {
    QFETCH(int, width);
    QFETCH(int, panel);
    QCOMPARE(MappingMapWidget::PanelWidth(width), qreal(panel));
    putGlobalRules(1);
    MappingMapWidget map(nullptr, &engine_);
    // 400 high is enough room for the single row.
    show(map, QSize(width, 400));
    // The rows start where the panel does and are 16 narrower.
    QCOMPARE(map.rowHits().size(), 1);
    // For width 1000 the panel is 400 wide, so the row is (600, 34, 384, 40): it starts at the
    // panel's left edge, 34 from the top and 40 high.
    QCOMPARE(map.rowHits().at(0).rect, QRectF(width - panel, 34, panel - 16, 40));
  }

  // 300 high: five rows, the other three counted under them.
  void rowsAtHeight300() {
    // Built before any rule file exists, so it shows the background alone and serves as the
    // reference image; building it after putGlobalRules would draw rules into it.
    MappingMapWidget empty(nullptr, &engine_);
    putGlobalRules(8);
    MappingMapWidget map(nullptr, &engine_);
    // Both are shown at the same size so their pixels can be compared one for one.
    for (MappingMapWidget* w : {&empty, &map}) show(*w, QSize(800, 300));
    QCOMPARE(map.rowHits().size(), 5);
    // Rows step by 48, so the fifth row's top is 34 + 4 * 48 = 226.
    QCOMPARE(map.rowHits().at(4).rect.top(), 34.0 + 4 * 48);
    // Rows follow file order: the fifth row holds the fifth rule, F5.
    QCOMPARE(map.rowHits().at(4).sourceKey, "F5");
    QCOMPARE(map.hiddenRuleCount(), 3);
    // "+ jeszcze 3" goes under the last row, where the empty map has
    // nothing but its background.
    const QImage drawn = map.grab().toImage();
    const QImage bare = empty.grab().toImage();
    // The panel at width 800 is 320 wide, so the area starts 8 into it at x 488 and just below the
    // fifth row at y 34 + 5 * 48 = 274, a 100 by 18 strip that fits inside 300.
    const QRect more(800 - 320 + 8, 34 + 5 * 48, 100, 18);
    QVERIFY(drawn.copy(more) != bare.copy(more));
    // Five rules all fit, so the hidden count drops to 0 and the strip must match the bare
    // background again.
    putGlobalRules(5);
    map.ReloadRuleEntries();
    QCOMPARE(map.hiddenRuleCount(), 0);
    QCOMPARE(map.grab().toImage().copy(more), bare.copy(more));
  }

  // A rule's curve ends in a dot of its colour on the input it maps; a
  // source the picture lacks gets a row and no curve.
  void curveToInput_data() {
    // Picks whether the rule goes into the global file or the per-device file.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("rules");
    QTest::addColumn<QString>("anchor");
    QTest::newRow("xac btn1 to A")
        << QByteArray("devmap.json")
        << QByteArray(R"([{"device": "xac", "src": "btn1", "to": "a"}])") << "pad:a";
    // btn20 has no place on the picture, so its anchor is empty and the check falls to comparing
    // the whole picture with an empty map.
    QTest::newRow("xac btn20 nowhere")
        << QByteArray("devmap.json")
        << QByteArray(R"([{"device": "xac", "src": "btn20", "to": "a"}])") << "";
    QTest::newRow("F5 as clicked")
        << QByteArray("map.json") << QByteArray(R"([{"src": "F5", "to": "a"}])") << "F5";
    // The hold gesture and lowercase spelling still anchor on the same "F5" input as the plain
    // click.
    QTest::newRow("f5 held") << QByteArray("map.json")
                             << QByteArray(R"([{"src": "f5 hold", "to": "a"}])") << "F5";
    QTest::newRow("other left stick")
        << QByteArray("devmap.json")
        << QByteArray(R"([{"device": "xac", "src": "lsx", "to": "a"}])") << "pad:l3";
    QTest::newRow("rshift to the right shift key")
        << QByteArray("map.json") << QByteArray(R"([{"src": "rshift", "to": "f5"}])") << "shift2";
  }
  void curveToInput() {
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, rules);
    QFETCH(QString, anchor);
    // Built before the rule file is written, so it shows no rule and gives the picture area to
    // compare against.
    MappingMapWidget empty(nullptr, &engine_);
    put(file.constData(), "{\"rules\": " + rules + "}");
    MappingMapWidget map(nullptr, &engine_);
    for (MappingMapWidget* w : {&empty, &map}) show(*w, kScaleOne);
    // Even a source with nowhere to draw still gets its row.
    QCOMPARE(map.rowHits().size(), 1);
    const QImage drawn = map.grab().toImage();
    if (anchor.isEmpty()) {
      // Everything left of the 440 panel and an 8 pixel gap, 752 pixels wide at kScaleOne; without
      // a curve this area must match the empty map exactly.
      const QRect picture(0, 0, kScaleOne.width() - 440 - 8, kScaleOne.height());
      QCOMPARE(drawn.copy(picture), empty.grab().toImage().copy(picture));
    } else {
      // The pixel at the anchor's centre must carry the first input's colour, which is where the
      // dot ending the curve is drawn.
      QCOMPARE(drawn.pixel(At(map, map.anchors().value(anchor))), LightRuleColour(0).rgb());
    }
  }

  // Rules for one input share its colour; the next input gets the next.
  void coloursFollowInputs() {
    // Rows 0 and 2 are both on pad:a, row 1 on pad:b, so the first and third rows should share a
    // colour.
    put("map.json", R"({"rules": [{"src": "pad:a", "to": "a"}, {"src": "pad:b", "to": "b"},
                                  {"src": "pad:a hold", "to": "c"}]})");
    MappingMapWidget map(nullptr, &engine_);
    show(map, kScaleOne);
    const QImage drawn = map.grab().toImage();
    const int x = int(map.rowHits().at(0).rect.left() + 20);
    auto border = [&](int row) {
      // Samples the row's bottom edge 20 pixels in from its left, where its border is drawn in the
      // rule's colour.
      return drawn.pixelColor(x, int(map.rowHits().at(row).rect.bottom()));
    };
    QCOMPARE(border(0), border(2));
    QVERIFY(border(0) != border(1));
    // pad:b is the second input to appear, so it takes colour index 1.
    QCOMPARE(drawn.pixel(At(map, map.anchors().value("pad:b"))), LightRuleColour(1).rgb());
  }

  // Kind is buttonClicked's first argument: 1 for mb5 and lmb, 2 for pad and stick inputs, 3 for
  // keys; 0 means no input is hit and the click asks for enlargeRequested instead.
  void clicks_data() {
    QTest::addColumn<QPointF>("design");
    QTest::addColumn<int>("kind");  // 0: enlargeRequested
    QTest::addColumn<QString>("anchor");
    QTest::addColumn<QSize>("size");
    // From the rows, lsl sits at design x 335 and pad:l3 at 365, so x 345 is 10 from lsl and 20
    // from pad:l3.
    QTest::newRow("nearer lsl") << QPointF(345, 140) << 2 << "lsl" << kScaleOne;
    // Midway between lsl and pad:l3 is 15 units from both: within reach
    // only at a scale where the 12 pixels floor counts (here 0.5).
    QTest::newRow("tie goes to lsl") << QPointF(350, 140) << 2 << "lsl" << QSize(621, 400);
    QTest::newRow("nearer l3") << QPointF(355, 140) << 2 << "pad:l3" << kScaleOne;
    // x 322 is 13 from lsl and still in reach at scale 1, while x 315 in the next row is 20 away
    // and reaches nothing, so the reach lies between those distances.
    QTest::newRow("13 away") << QPointF(322, 140) << 2 << "lsl" << kScaleOne;
    QTest::newRow("20 away") << QPointF(315, 140) << 0 << "" << kScaleOne;
    QTest::newRow("far from all") << QPointF(250, 60) << 0 << "" << kScaleOne;
    QTest::newRow("side button") << QPointF(80, 170) << 1 << "mb5" << kScaleOne;
    QTest::newRow("F5 key") << QPointF(230, 302) << 3 << "F5" << kScaleOne;
    QTest::newRow("right shift") << QPointF(570, 460) << 3 << "shift2" << kScaleOne;
    QTest::newRow("right ctrl") << QPointF(490, 500) << 3 << "ctrl2" << kScaleOne;
    QTest::newRow("space bar") << QPointF(300, 500) << 3 << "space" << kScaleOne;
    QTest::newRow("arrow left") << QPointF(626, 482) << 3 << "left" << kScaleOne;
  }
  void clicks() {
    QFETCH(QPointF, design);
    QFETCH(int, kind);
    QFETCH(QString, anchor);
    QFETCH(QSize, size);
    MappingMapWidget map(nullptr, &engine_);
    show(map, size);
    // Checks that the chosen size really gives the scale each row's distances assume.
    QCOMPARE(map.designScale(), size == kScaleOne ? 1.0 : 0.5);
    QSignalSpy buttons(&map, &MappingMapWidget::buttonClicked);
    QSignalSpy enlarge(&map, &MappingMapWidget::enlargeRequested);
    QSignalSpy rules(&map, &MappingMapWidget::ruleClicked);
    QTest::mouseClick(&map, Qt::LeftButton, {}, At(map, design));
    // init left no rule files, so no row exists to be clicked.
    QCOMPARE(rules.size(), 0);
    if (kind == 0) {
      QCOMPARE(buttons.size(), 0);
      QCOMPARE(enlarge.size(), 1);
    } else {
      QCOMPARE(enlarge.size(), 0);
      QCOMPARE(buttons.size(), 1);
      QCOMPARE(buttons.at(0).at(0).toInt(), kind);
      QCOMPARE(buttons.at(0).at(1).toString(), anchor);
    }
    // Only the left button asks for anything.
    QTest::mouseClick(&map, Qt::RightButton, {}, At(map, design));
    // The right click adds no signal, so the total stays at the one from the left click.
    QCOMPARE(buttons.size() + enlarge.size(), 1);
  }

  // A row asks for its rule, gesture included, even where it lies over an
  // input's reach.
  void rowClick() {
    // The gesture is written in capitals; the signal below carries it lowercased.
    put("map.json", R"({"rules": [{"src": "pad:a HOLD", "to": "a"}]})");
    // The device and source are padded and mixed in case, and the third rule has steps in place of
    // a target, so the checks below show how each is normalised.
    put("devmap.json", R"({"rules": [{"device": "XAC", "src": " btn1 x2 ", "to": "b"},
                                     {"device": "HID/VID_046D&PID_C216/9&3D", "src": "btn2",
                                      "steps": [{"key": "e", "action": "click", "value": 1},
                                                {"wait": 120}]}]})");
    MappingMapWidget map(nullptr, &engine_);
    show(map, kScaleOne);
    // The global rule comes first, then the two device rules in file order; a rule with steps
    // shows them joined as its target text.
    QCOMPARE(map.entries().size(), 3);
    QCOMPARE(map.entries().at(2).target, "klik:  e  ·  czekaj:  120 ms");
    QSignalSpy rules(&map, &MappingMapWidget::ruleClicked);
    QSignalSpy buttons(&map, &MappingMapWidget::buttonClicked);
    // Every row's centre lies in the panel, so each click should reach the row and never an input
    // beneath it.
    for (const MappingMapWidget::RowHit& row : map.rowHits())
      QTest::mouseClick(&map, Qt::LeftButton, {}, row.rect.center().toPoint());
    QCOMPARE(buttons.size(), 0);
    QCOMPARE(rules.size(), 3);
    // Each signal carries the device key, "global" for map.json, and the trimmed, lowercased
    // source with its gesture kept.
    QCOMPARE(rules.at(0), (QVariantList{"global", "pad:a hold"}));
    QCOMPARE(rules.at(1), (QVariantList{"xac", "btn1 x2"}));
    // The device path is cut to its middle segment and lowercased.
    QCOMPARE(rules.at(2), (QVariantList{"vid_046d&pid_c216", "btn2"}));
  }

  // Reading the same files again leaves the picture alone; a changed rule
  // repaints it.
  void reloadRepaintsOnlyChanges() {
    putGlobalRules(2);
    MappingMapWidget map(nullptr, &engine_);
    show(map, QSize(800, 400));
    // Installed after the widget is shown, so only later paints are counted.
    PaintCounter counter;
    map.installEventFilter(&counter);
    // Lets the paints from showing arrive first, so zeroing the counter afterwards leaves only
    // paints caused by the reload.
    QCoreApplication::processEvents();
    counter.paints = 0;
    // The files are unchanged, so this reload must schedule no paint.
    map.ReloadRuleEntries();
    QCoreApplication::processEvents();
    QCOMPARE(counter.paints, 0);
    // A third rule changes the entries, so the reload must repaint.
    putGlobalRules(3);
    map.ReloadRuleEntries();
    QCoreApplication::processEvents();
    QVERIFY(counter.paints > 0);
    QCOMPARE(map.entries().size(), 3);
    // A removed file takes its rules with it.
    QFile::remove(dir_.filePath("map.json"));
    map.ReloadRuleEntries();
    // devmap.json was never written and map.json is gone, so nothing remains.
    QVERIFY(map.entries().isEmpty());
  }

  // A user without a mouse: Tab into the map, then keys reach every input
  // and rule, and Enter asks for exactly what a click asks for.
  void keyboard() {
    put("map.json", R"({"rules": [{"src": "f5 x2", "to": "a"}]})");
    // A button placed before the map lets Tab move focus from it into the map, as a keyboard user
    // would.
    QWidget window;
    auto* before = new QPushButton("przed", &window);
    auto* map = new MappingMapWidget(&window, &engine_);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(before);
    layout->addWidget(map);
    window.resize(900, 500);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Key clicks only reach the focused widget once the window is active.
    QApplication::setActiveWindow(&window);
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), map);
    QSignalSpy buttons(map, &MappingMapWidget::buttonClicked);
    QSignalSpy rules(map, &MappingMapWidget::ruleClicked);
    QSignalSpy enlarge(map, &MappingMapWidget::enlargeRequested);

    // The first item is lmb, so entering the map and pressing Return asks for it.
    QTest::keyClick(map, Qt::Key_Return);
    QCOMPARE(buttons.takeFirst(), (QVariantList{1, "lmb"}));
    // Page Down: the pad, then the keyboard; Esc, F1 ... F5.
    QTest::keyClick(map, Qt::Key_PageDown);
    QTest::keyClick(map, Qt::Key_Space);
    QCOMPARE(buttons.takeFirst(), (QVariantList{2, "pad:lt"}));
    // The keyboard group starts at Esc, so five Rights reach F5; Enter and Return both ask for the
    // item.
    QTest::keyClick(map, Qt::Key_PageDown);
    for (int i = 0; i < 5; ++i) QTest::keyClick(map, Qt::Key_Right);
    QTest::keyClick(map, Qt::Key_Enter);
    QCOMPARE(buttons.takeFirst(), (QVariantList{3, "F5"}));
    // The highlight is the key's design rectangle mapped to the widget and grown by 3 pixels on
    // each side; the F5 click at (230, 302) in clicks falls inside that key.
    QCOMPARE(map->itemRect(map->currentItem()),
             map->designTransform().mapRect(QRectF(228, 300, 32, 32)).adjusted(-3, -3, 3, 3));
    // Up and down go between the keyboard's rows, to the nearest key.
    QTest::keyClick(map, Qt::Key_Down);
    QTest::keyClick(map, Qt::Key_Return);
    QCOMPARE(buttons.takeFirst(), (QVariantList{3, "5"}));
    // Three more Downs reach "c"; Up from there goes to "d", the nearest key above, rather than
    // back along the same path.
    for (int i = 0; i < 3; ++i) QTest::keyClick(map, Qt::Key_Down);
    QTest::keyClick(map, Qt::Key_Return);
    QCOMPARE(buttons.takeFirst(), (QVariantList{3, "c"}));
    QTest::keyClick(map, Qt::Key_Up);
    QTest::keyClick(map, Qt::Key_Return);
    QCOMPARE(buttons.takeFirst(), (QVariantList{3, "d"}));
    // Below the bottom row come the rules.
    for (int i = 0; i < 3; ++i) QTest::keyClick(map, Qt::Key_Down);
    QTest::keyClick(map, Qt::Key_Return);
    QCOMPARE(rules.takeFirst(), (QVariantList{"global", "f5 x2"}));
    QTest::keyClick(map, Qt::Key_Up);
    QTest::keyClick(map, Qt::Key_Return);
    QCOMPARE(buttons.takeFirst(), (QVariantList{3, "right"}));
    // On to the rule rows, and back.
    QTest::keyClick(map, Qt::Key_PageDown);
    QTest::keyClick(map, Qt::Key_Return);
    QCOMPARE(rules.takeFirst(), (QVariantList{"global", "f5 x2"}));
    QTest::keyClick(map, Qt::Key_PageUp);
    QTest::keyClick(map, Qt::Key_Return);
    QCOMPARE(buttons.takeFirst(), (QVariantList{3, "esc"}));
    // Left from Esc leaves the keyboard and lands on pad:rt among the pad's items.
    QTest::keyClick(map, Qt::Key_Left);
    QTest::keyClick(map, Qt::Key_Return);
    QCOMPARE(buttons.takeFirst(), (QVariantList{2, "pad:rt"}));
    // The last item enlarges.
    QTest::keyClick(map, Qt::Key_End);
    QTest::keyClick(map, Qt::Key_Return);
    QCOMPARE(enlarge.size(), 1);
    QVERIFY(buttons.isEmpty() && rules.isEmpty());
    // Tab still leaves the map.
    QTest::keyClick(map, Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != map);
  }

  // Screen readers see every input and drawn rule as a button named with
  // its rules, and press it the way a click does.
  void accessibleItems() {
    // Two global rules on F5 and one device rule on btn1, which lands on pad:a.
    put("map.json", R"({"rules": [{"src": "F5", "to": "a"}, {"src": "f5 x2", "to": "b"}]})");
    put("devmap.json", R"({"rules": [{"device": "xac", "src": "btn1", "to": "space"}]})");
    MappingMapWidget map(nullptr, &engine_);
    show(map, QSize(900, 500));
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&map);
    QVERIFY(root);
    QCOMPARE(root->childCount(), map.itemCount());
    // One item per anchor, one per drawn rule row (three here) and one to enlarge, and the
    // accessible tree has exactly that many children.
    QCOMPARE(map.itemCount(), int(map.anchors().size()) + 3 + 1);
    QHash<QString, QAccessibleInterface*> byName;
    // Every child must be a button with a non-empty rectangle, and indexOfChild must give back its
    // own index.
    for (int i = 0; i < root->childCount(); ++i) {
      QAccessibleInterface* child = root->child(i);
      QVERIFY(child);
      QCOMPARE(child->role(), QAccessible::Button);
      QCOMPARE(root->indexOfChild(child), i);
      QVERIFY(!child->rect().isEmpty());
      byName.insert(child->text(QAccessible::Name), child);
    }
    // An input with several rules lists them all in its name, joined by "; ".
    QVERIFY(
        byName.contains(QString::fromUtf8("F5 — mapowanie: Wszystkie klawiatury:F5 → a; "
                                          "Wszystkie klawiatury:F5 ×2 → b")));
    QVERIFY(byName.contains(QString::fromUtf8("Pad A — mapowanie: XAC:A → space")));
    QVERIFY(byName.contains(QString::fromUtf8("Lewy przycisk — brak reguły")));
    QVERIFY(byName.contains(QString::fromUtf8("Prawy Shift — brak reguły")));
    QVERIFY(byName.contains(QString::fromUtf8("Reguła XAC:A → space")));
    QVERIFY(byName.contains(QString::fromUtf8("Powiększ mapę")));
    // Every input of the picture has an item of its own.
    QSet<QString> names(byName.keyBegin(), byName.keyEnd());
    QCOMPARE(names.size(), map.itemCount());

    QSignalSpy buttons(&map, &MappingMapWidget::buttonClicked);
    QAccessibleInterface* f5 = byName.value(QString::fromUtf8(
        "F5 — mapowanie: Wszystkie klawiatury:F5 → a; Wszystkie klawiatury:F5 ×2 → b"));
    // Press is the only action offered.
    QCOMPARE(f5->actionInterface()->actionNames(),
             QStringList{QAccessibleActionInterface::pressAction()});
    // Pressing emits the same buttonClicked a mouse click on F5 gives, kind 3.
    f5->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(buttons.takeFirst(), (QVariantList{3, "F5"}));
    // The item pressed is the current one, and the focused one once the
    // map has the focus.
    QApplication::setActiveWindow(&map);
    map.setFocus();
    QVERIFY(f5->state().focused);
    QCOMPARE(root->focusChild(), f5);
  }

  void enlargedView() {
    QWidget host;
    // The map it returns sits in a QDialog, reached through window().
    MappingMapWidget* map = OpenEnlargedMap(&host, &engine_);
    auto* dialog = qobject_cast<QDialog*>(map->window());
    QVERIFY(dialog);
    // QPointer goes null once the dialog is destroyed, so the wait below can tell that closing it
    // also deletes it.
    QPointer<QDialog> guard(dialog);
    QCOMPARE(dialog->windowTitle(), QString::fromUtf8("Mapa mapowania — powiększenie"));
    QCOMPARE(dialog->size(), QSize(1200, 760));
    QVERIFY(!dialog->isModal());
    // The map fills the dialog with a 12 pixel margin on each side.
    QCOMPARE(map->geometry(), QRect(12, 12, 1200 - 24, 760 - 24));
    dialog->close();
    // QTRY_VERIFY runs the event loop until the deletion has happened.
    QTRY_VERIFY(guard.isNull());
  }

  // Pictures of the map with a few rules in the default theme and the one
  // with the largest text on a dark ground, for a person to look at.
  void screenshot_data() {
    QTest::addColumn<QString>("theme");
    QTest::newRow("fluent") << "fluent";
    QTest::newRow("largedark") << "largedark";
  }
  void screenshot() {
    QFETCH(QString, theme);
    // Without a screenshot folder there is nowhere to save, so the slot is skipped.
    const QString dir = velmor::test::ScreenshotDir();
    if (dir.isEmpty()) QSKIP("no screenshot folder");
    // The theme's stylesheet is copied from the program folder into the temporary program
    // directory's themes folder before it is applied.
    QDir().mkpath(dir_.filePath("themes"));
    const QString qss = "/themes/" + theme + ".qss";
    QFile::copy(QStringLiteral(VELMOR_PROGRAM_DIR) + qss, dir_.path() + qss);
    ApplyTheme(theme);
    // Restores fluent and clears the stylesheet even if a check below fails, so later slots still
    // see the colours they expect.
    auto restore = qScopeGuard([] {
      ApplyTheme("fluent");
      qApp->setStyleSheet({});
    });
    // Mixes a gesture, a steps rule and a target on a virtual pad with device rules, one of which
    // (btn20) has no place on the picture.
    put("map.json", R"({"rules": [{"src": "lmb x2", "to": "e"}, {"src": "F5", "to": "vpad:a"},
                                  {"src": "pad:a hold", "steps": [
                                      {"key": "space", "action": "click", "value": 1},
                                      {"wait": 120}]}, {"src": "space", "to": "wheel"}]})");
    put("devmap.json", R"({"rules": [{"device": "xac", "src": "btn1", "to": "space"},
                                     {"device": "xac", "src": "lsl", "to": "a"},
                                     {"device": "xac", "src": "btn20", "to": "q"}]})");
    MappingMapWidget map(nullptr, &engine_);
    show(map, QSize(1000, 420));
    QApplication::setActiveWindow(&map);
    map.setFocus();
    // Two Page Downs and five Rights reach F5, as in the keyboard slot, so the first picture shows
    // the highlight on a key.
    QTest::keyClick(&map, Qt::Key_PageDown);
    QTest::keyClick(&map, Qt::Key_PageDown);
    for (int i = 0; i < 5; ++i) QTest::keyClick(&map, Qt::Key_Right);
    QVERIFY(map.grab().save(dir + "/map-" + theme + ".png"));
    // The next Page Down moves the highlight to the rule rows, and End moves it to the enlarge
    // item.
    QTest::keyClick(&map, Qt::Key_PageDown);
    QVERIFY(map.grab().save(dir + "/map-" + theme + "-row.png"));
    QTest::keyClick(&map, Qt::Key_End);
    QVERIFY(map.grab().save(dir + "/map-" + theme + "-enlarge.png"));
  }
};

int main(int argc, char** argv) {
  // Preferences of the test's own, never the user's.
  QTemporaryDir config;
  // Set before QApplication is built, so anything reading the config location finds the temporary
  // folder, which is deleted when main returns.
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  QApplication app(argc, argv);
  MappingMapTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "mapping_map_test.moc"
