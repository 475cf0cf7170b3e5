// The controller cards and the stick calibration against a fake engine:
// the adaptive controller's states as the card shows them, a takeover that
// keeps the window alive while the engine waits for it, the passthrough and
// driver controls, the calibration's settings file, and the stick drawn
// where it is.

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "gui/mapping/controller_cards.h"
#include "gui/mapping/controller_engine.h"
#include "gui/mapping/stick_calibration.h"
#include "gui/shell/program_dir.h"
#include "gui/shell/themes.h"
#include "modal_answer.h"

using namespace velmor::gui;
using velmor::test::SeenBox;

namespace {

// Builds a QString from a UTF-16 literal, so expected texts with Polish letters and dashes compare
// exactly with what the widgets show, whatever the source file's narrow encoding is.
QString U(const char16_t* text) {
  return QString::fromUtf16(text);
}

// A file that cannot be opened reads as an empty array, so a missing settings file fails a
// comparison instead of stopping the test.
QByteArray ReadBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Succeeds only when the file opens and every byte is written; a short write counts as failure.
// Unlike the downloads test's helper, it creates no parent folders, which is enough here because
// the settings file sits directly in the temporary program folder.
bool WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The engine as the cards see it. The takeover can be made to wait, as the
// real one waits for the elevated driver switch, until the test releases it.
class FakeController : public ControllerEngine {
 public:
  bool vpadInstalled() override { return vpad; }
  void installVpad() override { ++installs; }
  bool xacDetected() override { return detected; }
  bool xacConnected() override { return connected; }
  void xacStart() override { ++starts; }
  // Records the calling thread so the test can prove the card moved the call off the GUI thread.
  // It then flags entry under the lock and wakes waitForTakeover before blocking on holdTakeover.
  bool xacTakeover() override {
    takeoverThread = std::this_thread::get_id();
    std::unique_lock<std::mutex> lock(mutex_);
    takeoverEntered = true;
    changed_.notify_all();
    // Bounded, so that a card that waited for it on the GUI thread fails
    // the test instead of hanging it.
    changed_.wait_for(lock, std::chrono::seconds(10), [this] { return !holdTakeover; });
    // Reached whether the wait ended by release or by the ten-second bound; either way the fake
    // reports a controller in driver mode that is not yet being read, which is the state the later
    // refresh must show.
    detected = true;
    return true;
  }
  // Clears both flags, so the card's next refreshStatus shows the plain-pad text and the takeover
  // button again.
  bool xacRestore() override {
    ++restores;
    detected = false;
    connected = false;
    return true;
  }
  // Keeps every call in order, so a test can tell one toggle from two and see which value each one
  // sent.
  void xacPassthrough(bool enabled) override { passthrough.append(enabled); }
  // The counter is atomic because the test reads it while the dialog's poll timer keeps calling
  // this method.
  void xacStickPos(int* x, int* y) override {
    ++polls;
    *x = stickX;
    *y = stickY;
  }
  // With strong false the call fails and the angle stays as it was. Otherwise it sets 1.25, the
  // value forwardCalibrationIsStored expects to find under xacStickAngle.
  bool xacCalibrateForward() override {
    if (!strong) return false;
    angle = 1.25;
    return true;
  }
  double xacAngle() override { return angle; }
  void xacSetAngle(double radians) override { angle = radians; }

  // Must be called before the takeover button is clicked; otherwise xacTakeover returns at once
  // and there is no window in which to observe the card.
  void holdTakeovers() {
    std::lock_guard<std::mutex> lock(mutex_);
    holdTakeover = true;
  }
  // Clears the hold under the same mutex the waiting takeover uses and then wakes it. A second
  // call does nothing more, so the scope guards may call it again after the test already has.
  void releaseTakeover() {
    std::lock_guard<std::mutex> lock(mutex_);
    holdTakeover = false;
    changed_.notify_all();
  }
  // Blocks the calling thread for up to five seconds until xacTakeover has set takeoverEntered. It
  // returns false when the takeover never started.
  bool waitForTakeover() {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(5), [this] { return takeoverEntered; });
  }

  bool vpad = false;
  int installs = 0;
  // Atomic because xacTakeover sets it on the worker thread while the card reads it on the GUI
  // thread.
  std::atomic<bool> detected{false};
  std::atomic<bool> connected{false};
  int starts = 0;
  int restores = 0;
  QList<bool> passthrough;
  std::atomic<int> polls{0};
  int stickX = 0;
  int stickY = 0;
  bool strong = true;
  double angle = 0.0;
  std::thread::id takeoverThread;
  // Read and written only under mutex_, and never reset within a test, since each test gets a
  // fresh engine from init.
  bool takeoverEntered = false;
  bool holdTakeover = false;

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
};

// Settings this code does not own, including a nested array and a null, which every write of the
// angle must carry over unchanged.
const QByteArray kOtherKeys = R"({"language": "en", "nested": {"a": [1, {"b": null}]}})";

// The exact colour of the stick marker. The drawing test compares single pixels with it, so any
// blending or antialiasing at the sampled point would fail that test.
const QColor kStick(45, 212, 191);

}  // namespace

class ControllerCardsTest : public QObject {
  Q_OBJECT

 private slots:
  // Each test gets a new temporary folder as the program folder, so config.json never leaks
  // between tests, and a new engine whose counters start at zero.
  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    SetProgramDirForTesting(dir_->path());
    engine_ = std::make_unique<FakeController>();
  }
  void cleanup() {
    // Dialogs left open by a failed check go before the engine they use.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<StickCalibrationDialog*>(w)) delete w;
  }

  // The expected starts column shows when the card asks the engine to begin reading. In the row
  // that is detected but not connected, one refresh calls xacStart exactly once; in the other two
  // rows it never does.
  void xacStates_data() {
    QTest::addColumn<bool>("detected");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("starts");
    QTest::newRow("connected") << true << true << U(u"XAC przejęty — Velmor czyta wejścia")
                               << U(u"Przywróć normalny pad") << 0;
    QTest::newRow("detected, not read yet")
        << true << false << U(u"XAC w trybie WinUSB (uruchamianie…)") << U(u"Przywróć normalny pad")
        << 1;
    QTest::newRow("neither") << false << false << U(u"XAC działa jako zwykły pad")
                             << U(u"Przejmij XAC na wyłączność") << 0;
  }
  // Each refresh shows what the engine reports, and starts reading a
  // controller already in the program's driver mode.
  void xacStates() {
    // The flags are set only after the card is built, so its first label always reflects a fresh
    // engine with nothing detected, and only the explicit refreshStatus sees the row's state.
    QFETCH(bool, detected);
    QFETCH(bool, connected);
    QFETCH(QString, label);
    QFETCH(QString, button);
    QFETCH(int, starts);
    XacCard card(*engine_);
    QCOMPARE(card.statusLabel()->text(), U(u"XAC działa jako zwykły pad"));
    // A repeating 1.5-second refresh is already running when the constructor returns.
    QCOMPARE(card.statusTimer()->interval(), 1500);
    QVERIFY(card.statusTimer()->isActive());

    engine_->detected = detected;
    engine_->connected = connected;
    card.refreshStatus();
    QCOMPARE(card.statusLabel()->text(), label);
    QCOMPARE(card.takeoverButton()->text(), button);
    QCOMPARE(engine_->starts, starts);
    // Building it left the engine's passthrough alone.
    QVERIFY(engine_->passthrough.isEmpty());
    // The box starts checked even though no xacPassthrough call was made, so the card's initial
    // state is taken for granted rather than pushed to the engine.
    QVERIFY(card.passthroughBox()->isChecked());
  }

  // The takeover waits in the engine for minutes; meanwhile the window
  // lives on and says what is going on.
  void takeoverRunsOffTheGuiThread() {
    // Holding the takeover first makes the worker block inside xacTakeover, which keeps the card
    // in its running state for as long as the test needs.
    engine_->holdTakeovers();
    XacCard card(*engine_);
    QList<SeenBox> seen;
    // If a check fails and the test returns early, the guard still frees the worker thread, so it
    // does not sit out the full ten-second bound.
    auto release = qScopeGuard([this] { engine_->releaseTakeover(); });

    card.takeoverButton()->click();
    // Blocking the GUI thread here is harmless because the takeover runs on another thread. Had
    // the card called it on this thread, the click would not have returned until the takeover
    // finished.
    QVERIFY(engine_->waitForTakeover());
    QVERIFY(engine_->takeoverThread != std::this_thread::get_id());
    QVERIFY(card.takeoverRunning());
    QVERIFY(!card.takeoverButton()->isEnabled());
    // The in-progress text is kept so the test can show that neither a refresh nor the returning
    // result replaces it before the settle timer runs.
    const QString underWay = card.statusLabel()->text();
    QVERIFY2(underWay.startsWith(U(u"Przejmowanie XAC w toku")), qPrintable(underWay));

    // The event loop runs: a timer fires, and the card's own refresh
    // leaves the takeover's status standing.
    int ticks = 0;
    // The five-millisecond timer fires only if the GUI event loop is free, so three ticks within a
    // second show that the takeover does not block the window.
    QTimer tick;
    connect(&tick, &QTimer::timeout, [&ticks] { ++ticks; });
    tick.start(5);
    QTRY_VERIFY_WITH_TIMEOUT(ticks >= 3, 1000);
    card.refreshStatus();
    QCOMPARE(card.statusLabel()->text(), underWay);
    // The dialog box must not appear while the takeover is still running.
    QVERIFY(seen.isEmpty());

    // Back from the engine: the box, and half a second after it the status.
    velmor::test::AnswerBox(&seen, QMessageBox::Ok);
    engine_->releaseTakeover();
    // Polls the event loop for up to two seconds until the worker's result arrives and the box is
    // answered.
    QTRY_COMPARE_WITH_TIMEOUT(seen.size(), 1, 2000);
    QCOMPARE(seen[0].title, U(u"Przejmowanie XAC"));
    QVERIFY(seen[0].text.startsWith(U(u"Sterownik XAC został przełączony na tryb Velmor")));
    QVERIFY(!card.takeoverRunning());
    QVERIFY(card.takeoverButton()->isEnabled());
    // After the result, the status waits half a second before it is read again; until then the
    // in-progress label stands, as the next check shows.
    QVERIFY(card.settleTimer()->isActive());
    QCOMPARE(card.settleTimer()->interval(), 500);
    QCOMPARE(card.statusLabel()->text(), underWay);
    // Once the settle timer fires, the fake reports detected but not connected, so the card shows
    // that state and calls xacStart once, exactly as in the matching xacStates row.
    QTRY_COMPARE_WITH_TIMEOUT(card.statusLabel()->text(), U(u"XAC w trybie WinUSB (uruchamianie…)"),
                              1000);
    QCOMPARE(engine_->starts, 1);
    QCOMPARE(card.takeoverButton()->text(), U(u"Przywróć normalny pad"));
  }

  // A card destroyed during a takeover waits for it; nothing it left
  // behind reaches the card afterwards.
  void cardGoneDuringTakeover() {
    // Held so that the card is destroyed while its takeover is still blocked in the engine.
    engine_->holdTakeovers();
    auto card = std::make_unique<XacCard>(*engine_);
    card->takeoverButton()->click();
    QVERIFY(engine_->waitForTakeover());
    // The release races the card's end: it comes while the card waits for
    // the takeover, or just before, with the result already posted. Both
    // must end well.
    std::thread releaser([this] { engine_->releaseTakeover(); });
    // Destroying the card on the GUI thread while the releaser runs covers both orders: the
    // destructor waits for a takeover that is still running, or the result is already queued for a
    // card that no longer exists.
    card.reset();
    releaser.join();
    // Delivers any queued result. If that result reached the destroyed card, it could show a box
    // or touch freed memory; the check then finds no modal dialog left open.
    QCoreApplication::processEvents();
    QVERIFY(!QApplication::activeModalWidget());
  }

  void restoreShowsTheBoxThenRefreshes() {
    // With the controller already taken over and read, the same button restores instead of taking
    // over.
    engine_->detected = true;
    engine_->connected = true;
    XacCard card(*engine_);
    QList<SeenBox> seen;
    velmor::test::AnswerBox(&seen, QMessageBox::Ok);
    // The restore runs synchronously: both the restore count and the box are visible as soon as
    // the click returns.
    card.takeoverButton()->click();
    QCOMPARE(engine_->restores, 1);
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].title, U(u"Przywracanie XAC"));
    QVERIFY(seen[0].text.startsWith(U(u"XAC wraca do zwykłego trybu pada.")));
    QVERIFY(card.settleTimer()->isActive());
    // Calling the refresh directly avoids waiting for the settle timer. The fake's restore has
    // already cleared both flags, so the plain-pad texts appear.
    card.refreshStatus();
    QCOMPARE(card.statusLabel()->text(), U(u"XAC działa jako zwykły pad"));
    QCOMPARE(card.takeoverButton()->text(), U(u"Przejmij XAC na wyłączność"));
  }

  // The box starts checked, so the first click sends false and the second sends true; each change
  // is forwarded once.
  void passthroughFollowsEachChange() {
    XacCard card(*engine_);
    card.passthroughBox()->click();
    QCOMPARE(engine_->passthrough, QList<bool>{false});
    card.passthroughBox()->click();
    QCOMPARE(engine_->passthrough, (QList<bool>{false, true}));
  }

  void virtualPadDriver_data() {
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("label");
    QTest::newRow("installed") << true << U(u"Sterownik ViGEmBus: zainstalowany");
    QTest::newRow("missing") << false << U(u"Sterownik ViGEmBus: brak");
  }
  void virtualPadDriver() {
    QFETCH(bool, installed);
    QFETCH(QString, label);
    engine_->vpad = installed;
    VirtualControllerCard card(*engine_);
    // The card must be shown, because isVisible is false for any widget whose window is hidden,
    // which would make the check on the install button meaningless.
    card.show();
    QCOMPARE(card.statusLabel()->text(), label);
    QCOMPARE(card.installButton()->isVisible(), !installed);
    QCOMPARE(card.installButton()->text(), U(u"Zainstaluj sterownik wirtualnego pada"));
  }

  // After an install the status is read again 4 s later, not at once.
  void installedDriverHidesTheButtonAtTheLaterRefresh() {
    // The engine starts without the driver, so the install button is visible.
    VirtualControllerCard card(*engine_);
    card.show();
    card.installButton()->click();
    QCOMPARE(engine_->installs, 1);
    // Setting the flag after the click stands for an installer that finishes later. The button
    // must stay visible until the delayed refresh reads the status again.
    engine_->vpad = true;
    QVERIFY(card.installButton()->isVisible());
    QVERIFY(card.installTimer()->isActive());
    QCOMPARE(card.installTimer()->interval(), 4000);
    QVERIFY(card.installTimer()->isSingleShot());
    // Called directly instead of waiting four seconds for the single-shot timer.
    card.refreshStatus();
    QVERIFY(!card.installButton()->isVisible());
    QCOMPARE(card.statusLabel()->text(), U(u"Sterownik ViGEmBus: zainstalowany"));
  }

  // Each click opens a separate dialog that is not modal, so two clicks leave two windows open.
  // cleanup deletes them afterwards.
  void calibrateButtonOpensAnotherDialogEachTime() {
    XacCard card(*engine_);
    card.calibrateButton()->click();
    card.calibrateButton()->click();
    int open = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<StickCalibrationDialog*>(w);
      if (!dialog) continue;
      ++open;
      QVERIFY(dialog->isVisible());
      QVERIFY(!dialog->isModal());
    }
    QCOMPARE(open, 2);
  }

  void forwardCalibrationIsStored() {
    QVERIFY(WriteBytes(ConfigPath(), kOtherKeys));
    StickCalibrationDialog dialog(*engine_);
    // The dialog lives on the stack; if it deleted itself when closed, it would be freed twice.
    dialog.setAttribute(Qt::WA_DeleteOnClose, false);
    dialog.calibrateButton()->click();
    // The expected object is the other keys plus the new angle. Comparing parsed objects ignores
    // key order and formatting, so only the content has to survive the write.
    QJsonObject expected = QJsonDocument::fromJson(kOtherKeys).object();
    expected.insert(QLatin1String("xacStickAngle"), 1.25);
    QCOMPARE(Saved(), expected);
    QCOMPARE(dialog.statusLabel()->text(), U(u"Skalibrowano — przód = góra."));
  }

  void weakDeflectionLeavesTheFile() {
    QVERIFY(WriteBytes(ConfigPath(), kOtherKeys));
    engine_->strong = false;
    StickCalibrationDialog dialog(*engine_);
    dialog.setAttribute(Qt::WA_DeleteOnClose, false);
    dialog.calibrateButton()->click();
    // Comparing raw bytes shows the file was not even rewritten with the same content.
    QCOMPARE(ReadBytes(ConfigPath()), kOtherKeys);
    QCOMPARE(dialog.statusLabel()->text(),
             U(u"Wychyl joystick mocniej do przodu i spróbuj ponownie."));
  }

  void resetStoresZero_data() {
    QTest::addColumn<QByteArray>("config");  // empty: no file
    QTest::newRow("no file") << QByteArray();
    QTest::newRow("calibrated before") << QByteArray(R"({"language": "en", "xacStickAngle": 2.5})");
  }
  void resetStoresZero() {
    QFETCH(QByteArray, config);
    if (!config.isEmpty()) QVERIFY(WriteBytes(ConfigPath(), config));
    // A non-zero starting angle makes the reset visible both in the engine and in the file.
    engine_->angle = 2.5;
    StickCalibrationDialog dialog(*engine_);
    dialog.setAttribute(Qt::WA_DeleteOnClose, false);
    dialog.resetButton()->click();
    QCOMPARE(engine_->angle, 0.0);
    // For the no-file row, parsing empty bytes gives an empty object, so the only key expected is
    // the zeroed angle. For the other row, the old 2.5 is replaced and language is kept.
    QJsonObject expected = QJsonDocument::fromJson(config).object();
    expected.insert(QLatin1String("xacStickAngle"), 0);
    QCOMPARE(Saved(), expected);
    QCOMPARE(dialog.statusLabel()->text(), U(u"Kalibracja wyzerowana."));
  }

  // A settings file that cannot be read as settings is not written over:
  // the user is told, and the file stays as it was.
  void unreadableSettingsAreNotWrittenOver() {
    // The JSON is cut off after the first member, so it cannot be parsed as settings.
    const QByteArray broken = "{\"language\": \"en\", ";
    QVERIFY(WriteBytes(ConfigPath(), broken));
    StickCalibrationDialog dialog(*engine_);
    dialog.setAttribute(Qt::WA_DeleteOnClose, false);
    QList<SeenBox> seen;
    velmor::test::AnswerBox(&seen, QMessageBox::Ok);
    dialog.calibrateButton()->click();
    QCOMPARE(seen.size(), 1);
    // The message must name the settings file so the user knows which file to repair.
    QVERIFY2(seen[0].text.contains(QLatin1String("config.json")), qPrintable(seen[0].text));
    QCOMPARE(ReadBytes(ConfigPath()), broken);
  }

  void closingStopsThePolling() {
    engine_->stickX = 1000;
    // Created on the heap because closing deletes it; the QPointer becomes null when that happens.
    auto* dialog = new StickCalibrationDialog(*engine_);
    QPointer<StickCalibrationDialog> alive(dialog);
    dialog->show();
    QCOMPARE(dialog->pollTimer()->interval(), 40);
    // The view already holds the engine's reading before any timer tick has run.
    QCOMPARE(dialog->stickView()->stickX(), 1000);
    const int first = engine_->polls;
    // Polling goes on without the test doing anything, every 40 ms.
    QTRY_VERIFY_WITH_TIMEOUT(engine_->polls > first, 1000);

    dialog->closeButton()->click();
    // The deletion is deferred, so the event loop has to run before the pointer clears.
    QTRY_VERIFY(alive.isNull());
    const int after = engine_->polls;
    // 100 ms is two and a half poll intervals; any timer left running after deletion would raise
    // the count.
    QTest::qWait(100);
    QCOMPARE(engine_->polls.load(), after);
  }

  void stickDrawnWhereItIs_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QPoint>("stick");      // the stick's colour here
    QTest::addColumn<QPoint>("elsewhere");  // and not here
    QTest::addColumn<QString>("described");
    // 240 × 240: centre (120, 120), radius 106.
    QTest::newRow("at rest") << 0 << 0 << QPoint(120, 120) << QPoint(120, 40) << "x 0, y 0";
    QTest::newRow("full forward") << 0 << 32767 << QPoint(120, 14) << QPoint(226, 120)
                                  << "x 0, y 100";
    QTest::newRow("full right") << 32767 << 0 << QPoint(226, 120) << QPoint(120, 14)
                                << "x 100, y 0";
    QTest::newRow("half back left")
        << -16384 << -16384 << QPoint(67, 173) << QPoint(120, 14) << "x -50, y -50";
  }
  void stickDrawnWhereItIs() {
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QPoint, stick);
    QFETCH(QPoint, elsewhere);
    QFETCH(QString, described);
    StickView view;
    view.resize(240, 240);
    view.setPosition(x, y);
    QImage image(view.size(), QImage::Format_ARGB32);
    // Undrawn pixels stay black, so only what the view paints can match the stick's colour.
    image.fill(Qt::black);
    // Rendering into an image needs no window on screen, so this test runs without showing the
    // view.
    view.render(&image);
    QCOMPARE(image.pixelColor(stick), kStick);
    QVERIFY(image.pixelColor(elsewhere) != kStick);
    QCOMPARE(view.accessibleDescription(), described);
  }

  // Screen readers hear of the stick when the spoken position changes, not
  // at every reading.
  void stickDescriptionChangesOnlyWithThePosition() {
    StickView view;
    QCOMPARE(view.accessibleName(), U(u"Położenie joysticka"));
    // Static because installUpdateHandler takes a plain function pointer, so the lambda cannot
    // capture; it is zeroed so that every run starts from nothing.
    static int changes = 0;
    changes = 0;
    QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
      if (event->type() == QAccessible::DescriptionChanged) ++changes;
    });
    // Removes the handler however the test ends, so later tests do not count into a stale
    // variable.
    auto restore = qScopeGuard([] { QAccessible::installUpdateHandler(nullptr); });
    QAccessible::setActive(true);
    // Without a platform bridge (offscreen) Qt sends no events at all.
    if (!QAccessible::isActive()) QSKIP("no accessibility bridge on this platform");
    view.setPosition(0, 0);
    // 40 and −30 out of 32767 both round to 0 percent, so the spoken text stays "x 0, y 0" and no
    // event is sent.
    view.setPosition(40, -30);  // within the same percent
    QCOMPARE(changes, 0);
    view.setPosition(0, 32767);
    QVERIFY(changes >= 1);
    QCOMPARE(view.accessibleDescription(), QStringLiteral("x 0, y 100"));
    const int once = changes;
    view.setPosition(0, 32767);
    // 10 rounds to 0 percent and 32760 rounds to 100 percent, so the text is unchanged and no new
    // event follows.
    view.setPosition(10, 32760);
    QCOMPARE(changes, once);
  }

  // Every control is named and on the Tab chain, the stick's view too.
  void reachableByTabAndNamed() {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // Without the driver the install button is visible and therefore on the Tab chain.
    engine_->vpad = false;
    auto* vpad = new VirtualControllerCard(*engine_, &window);
    auto* xac = new XacCard(*engine_, &window);
    layout->addWidget(vpad);
    layout->addWidget(xac);
    QCOMPARE(vpad->objectName(), QStringLiteral("Card"));
    QCOMPARE(xac->objectName(), QStringLiteral("Card"));
    QCOMPARE(vpad->accessibleName(), U(u"Wirtualny kontroler (dla gier)"));
    QCOMPARE(xac->accessibleName(), U(u"Xbox Adaptive Controller (XAC)"));
    // The order Tab must follow: the virtual pad card's button, then the adaptive controller
    // card's takeover button, calibration button and passthrough box.
    const QList<QWidget*> cardControls{vpad->installButton(), xac->takeoverButton(),
                                       xac->calibrateButton(), xac->passthroughBox()};
    // Starting at the first control and pressing Tab as many times as there are controls must
    // visit exactly these controls, in this order.
    QCOMPARE(TabWalk(&window, cardControls.first(), int(cardControls.size())), cardControls);

    StickCalibrationDialog dialog(*engine_);
    dialog.setAttribute(Qt::WA_DeleteOnClose, false);
    QCOMPARE(dialog.windowTitle(), U(u"Kalibracja joysticka"));
    const QList<QWidget*> dialogControls{dialog.stickView(), dialog.calibrateButton(),
                                         dialog.resetButton(), dialog.closeButton()};
    QCOMPARE(TabWalk(&dialog, dialogControls.first(), int(dialogControls.size())), dialogControls);
    // Names are read through the accessibility interface, that is, as a screen reader gets them,
    // not from the widgets' own properties.
    for (QWidget* w : cardControls + dialogControls) {
      QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
      QVERIFY(a);
      QVERIFY2(!a->text(QAccessible::Name).isEmpty(), w->metaObject()->className());
    }
  }

  // Pictures of both cards and the dialog in the default theme and in the
  // one with the largest text on a dark ground; no text is cut.
  void screenshot_data() {
    QTest::addColumn<QString>("theme");
    QTest::newRow("fluent") << "fluent";
    QTest::newRow("largedark") << "largedark";
  }
  void screenshot() {
    QFETCH(QString, theme);
    // The theme's style sheet is copied into the temporary program folder, which is where the test
    // set the program folder to be.
    QDir().mkpath(dir_->filePath("themes"));
    const QString qss = "/themes/" + theme + ".qss";
    QVERIFY(QFile::copy(QStringLiteral(VELMOR_PROGRAM_DIR) + qss, dir_->path() + qss));
    ApplyTheme(theme);
    // Restores the default theme and clears the application's style sheet, so later tests are not
    // drawn with the large dark theme.
    auto restore = qScopeGuard([] {
      ApplyTheme("fluent");
      qApp->setStyleSheet({});
    });

    QWidget page;
    page.setObjectName(QStringLiteral("Page"));
    auto* layout = new QVBoxLayout(&page);
    layout->setContentsMargins(18, 18, 18, 18);
    layout->addWidget(new VirtualControllerCard(*engine_, &page));
    // Set before the adaptive controller card is built, so the picture shows it in driver mode,
    // with the longer label and the restore button.
    engine_->detected = true;
    layout->addWidget(new XacCard(*engine_, &page));
    // heightForWidth returns −1 when the layout has no height-for-width; the size hint then
    // supplies the height.
    page.resize(760,
                page.heightForWidth(760) > 0 ? page.heightForWidth(760) : page.sizeHint().height());
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    engine_->stickX = 9000;
    engine_->stickY = 24000;
    StickCalibrationDialog dialog(*engine_);
    dialog.setAttribute(Qt::WA_DeleteOnClose, false);
    dialog.show();
    // Calibrating first puts the status text in the dialog, so that label is part of the cut-off
    // check and of the picture.
    dialog.calibrateButton()->click();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    for (QWidget* shown : {static_cast<QWidget*>(&page), static_cast<QWidget*>(&dialog)}) {
      for (QAbstractButton* button : shown->findChildren<QAbstractButton*>()) {
        // Buttons hidden within the window, such as an install button that is not needed, have no
        // size that matters.
        if (!button->isVisibleTo(shown)) continue;
        QVERIFY2(button->width() >= button->sizeHint().width() &&
                     button->height() >= button->sizeHint().height(),
                 qPrintable(QString("%1: \"%2\" cut").arg(theme, button->text())));
      }
      for (QLabel* label : shown->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(shown) || label->text().isEmpty()) continue;
        // A wrapped label needs the height its text takes at the label's current width; any other
        // label needs its size hint.
        const int need =
            label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
        QVERIFY2(label->height() >= need,
                 qPrintable(QString("%1: \"%2\" cut").arg(theme, label->text())));
      }
    }

    // The cut-off checks above have already run, so a missing screenshot folder skips only the
    // saving of the pictures.
    const QString dir = velmor::test::ScreenshotDir();
    if (dir.isEmpty()) QSKIP("no screenshot folder");
    QVERIFY(page.grab().save(dir + "/cards-" + theme + ".png"));
    QVERIFY(dialog.grab().save(dir + "/cards-calibration-" + theme + ".png"));
  }

 private:
  QString ConfigPath() const { return dir_->filePath(QStringLiteral("config.json")); }
  // A missing or unreadable file gives an empty object, so comparisons then fail on content
  // instead of aborting the test.
  QJsonObject Saved() const { return QJsonDocument::fromJson(ReadBytes(ConfigPath())).object(); }

  // The widgets Tab reaches from `first` on, `count` of them.
  static QList<QWidget*> TabWalk(QWidget* window, QWidget* first, int count) {
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) return {};
    first->setFocus(Qt::TabFocusReason);
    QList<QWidget*> walk;
    for (int i = 0; i < count; ++i) {
      // Focus is recorded before each Tab press; the press after the last control is never
      // checked, so wrapping round to the start is not tested.
      walk << QApplication::focusWidget();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    return walk;
  }

  std::unique_ptr<QTemporaryDir> dir_;
  std::unique_ptr<FakeController> engine_;
};

int main(int argc, char** argv) {
  // Preferences of the test's own, never the user's.
  QTemporaryDir config;
  // Set before QApplication is created, so every settings lookup Qt makes from the start goes to
  // the temporary folder.
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  QApplication app(argc, argv);
  ControllerCardsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "controller_cards_test.moc"
