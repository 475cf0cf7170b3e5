// Program updates: the busy rule as a table, the schedule on a fake clock,
// version order, the appcast reader, the start-up order of the updater's
// calls, and the own layer against a local HTTPS server (a certificate made
// for the run): feed outcomes, refused plain http, and the installer that
// starts only when size and checksum match and the program has ended.

#include <QAbstractButton>
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "gui/shell/main_window.h"
#include "gui/shell/program_dir.h"
#include "gui/update/appcast.h"
#include "gui/update/busy_check.h"
#include "gui/update/own_updater.h"
#include "gui/update/update_dialog.h"
#include "gui/update/update_schedule.h"
#include "gui/update/updater.h"
#include "gui/update/version_compare.h"
#include "message_boxes.h"
#ifdef VELMOR_X11_DESKTOP
#include "x11_active_window.h"
#endif
#ifdef _WIN32
#include <windows.h>
#endif
#include "velmor_version.h"

using namespace velmor::gui;
using namespace std::chrono_literals;

// Registers ScreenRect with Qt's type system, which QTest::addColumn<ScreenRect> and QFETCH in
// busyRule need before a column can carry the type.
Q_DECLARE_METATYPE(velmor::gui::ScreenRect)

namespace {

// Timers on a virtual clock: advanceTo fires every due timeout in order.
class FakeTimers {
 public:
  // One timer's state, shared by FakeTimers and the Timer it hands out. Because entries_ also
  // holds it, the state outlives a destroyed Timer, and advanceTo can still scan it and see it
  // stopped.
  struct Entry {
    std::chrono::milliseconds interval{};
    bool singleShot = false;
    std::function<void()> fire;
    // Absolute time on the virtual clock, in milliseconds, of the next timeout.
    qint64 due = -1;  // -1: stopped
  };

  // Each timer the schedule asks for gets a new Entry, which is recorded in entries_ and wrapped
  // in a Timer. The lambda captures this, so the FakeTimers must outlive every schedule built from
  // the factory. In this file each test declares it before the schedule or updater that uses it.
  ScheduleTimerFactory factory() {
    return [this] {
      auto entry = std::make_shared<Entry>();
      entries_.push_back(entry);
      return std::make_unique<Timer>(entry, this);
    };
  }

  // Virtual milliseconds since the FakeTimers was made; it starts at 0 and moves only through
  // advanceTo.
  qint64 now() const { return now_; }

  // Fires due timeouts one at a time, earliest first, until none is due at or before `to`. A
  // repeating 4 h timer started at 0, advanced to 3*4h+1, fires at 4h, 8h and 12h, and now() reads
  // each of those times inside its callback.
  void advanceTo(qint64 to) {
    for (;;) {
      std::shared_ptr<Entry> next;
      for (const auto& e : entries_)
        if (e->due >= 0 && e->due <= to && (!next || e->due < next->due)) next = e;
      if (!next) break;
      // The clock moves to the timeout's own time before the callback runs, so a callback reading
      // now() sees exactly when it fired.
      now_ = next->due;
      // The entry is rescheduled, or stopped if single-shot, before it fires. A callback that
      // restarts the timer, or destroys it so the destructor sets due to -1, therefore has the
      // last word.
      next->due = next->singleShot ? -1 : next->due + next->interval.count();
      next->fire();
    }
    // Even when nothing fired, the clock ends at `to`, so a timer started afterwards counts its
    // interval from there.
    now_ = to;
  }

 private:
  // The ScheduleTimer handed to the code under test. It only writes to its Entry;
  // FakeTimers::advanceTo does the firing.
  class Timer : public ScheduleTimer {
   public:
    Timer(std::shared_ptr<Entry> e, FakeTimers* owner) : e_(std::move(e)), owner_(owner) {}
    // Destroying the timer stops its entry. After a schedule is gone its timers never fire again,
    // and scheduleSkipsBusyMomentsOnly checks exactly that.
    ~Timer() override { e_->due = -1; }
    void start(std::chrono::milliseconds interval, bool singleShot,
               std::function<void()> fire) override {
      e_->interval = interval;
      e_->singleShot = singleShot;
      e_->fire = std::move(fire);
      // The interval counts from the current virtual time, and calling start again replaces the
      // earlier due time.
      e_->due = owner_->now() + interval.count();
    }

   private:
    std::shared_ptr<Entry> e_;
    FakeTimers* owner_;
  };

  // Only grows: stopped entries stay in the list and are skipped by their due of -1.
  std::vector<std::shared_ptr<Entry>> entries_;
  qint64 now_ = 0;
};

// Writes each call down, as the fake WinSparkle.dll does on Windows.
class RecordingBackend : public UpdateBackend {
 public:
  // The list is borrowed, not owned, so it must outlive the backend, and with it the Updater that
  // owns the backend.
  explicit RecordingBackend(QStringList* calls) : calls_(calls) {}
  void setAppcastUrl(const QString& url) override { *calls_ << "set_appcast_url " + url; }
  void setAppDetails(const QString& c, const QString& a, const QString& v) override {
    *calls_ << QStringLiteral("set_app_details %1 %2 %3").arg(c, a, v);
  }
  // Records only whether a callback was given, not which one, so the expected lists compare the
  // same whatever function the Updater passes.
  void setShutdownRequestCallback(ShutdownRequestCallback cb) override {
    *calls_ << (cb ? QStringLiteral("set_shutdown_request_callback")
                   : QStringLiteral("set_shutdown_request_callback null"));
  }
  // Written as 1 or 0, matching what the fake WinSparkle.dll logs in winSparkleBesideTheProgram.
  void setAutomaticCheckForUpdates(bool on) override {
    *calls_ << QStringLiteral("set_automatic_check_for_updates %1").arg(on ? 1 : 0);
  }
  void init() override { *calls_ << QStringLiteral("init"); }
  void checkUpdateWithoutUi() override { *calls_ << QStringLiteral("check_update_without_ui"); }
  void checkUpdateWithUi() override { *calls_ << QStringLiteral("check_update_with_ui"); }
  void cleanup() override { *calls_ << QStringLiteral("cleanup"); }

 private:
  QStringList* calls_;
};

// Answers the update dialog with the button labelled `press`, keeping what
// the dialog said.
class UpdateDialogAnswer : public QObject {
 public:
  // Polls every 10 ms because the dialog runs modally inside the code under test. This timer still
  // fires in the dialog's nested event loop and can reach it through activeModalWidget.
  explicit UpdateDialogAnswer(QString press) : press_(std::move(press)) {
    timer_.setInterval(10);
    connect(&timer_, &QTimer::timeout, this, [this] {
      auto* dialog = qobject_cast<UpdateDialog*>(QApplication::activeModalWidget());
      // Skips modal widgets that are not an UpdateDialog, hidden ones, and the dialog already
      // answered. seen_ is a QPointer, so once that dialog is deleted a later dialog counts as
      // new.
      if (!dialog || !dialog->isVisible() || dialog == seen_) return;
      seen_ = dialog;
      ++shown;
      // Kept for feedOutcomes, which checks that the text names both the offered and the running
      // version.
      description = dialog->accessibleDescription();
      for (auto* b : dialog->findChildren<QPushButton*>())
        if (b->isDefault()) defaultButton = b->text();
      // "Escape" is not a button label: it closes the dialog with the Escape key instead of
      // clicking.
      if (press_ == QLatin1String("Escape")) {
        QTest::keyClick(dialog, Qt::Key_Escape);
        return;
      }
      // If no button carries the label, the dialog stays open and is not tried again, because
      // seen_ is already set. The test then waits on a modal dialog until its timeout.
      for (auto* b : dialog->findChildren<QPushButton*>())
        if (b->text() == press_) {
          b->click();
          return;
        }
    });
    timer_.start();
  }

  // Number of distinct update dialogs answered; feedOutcomes compares it with the dialogs the row
  // expects.
  int shown = 0;
  QString description;
  QString defaultButton;

 private:
  QString press_;
  QPointer<QWidget> seen_;
  QTimer timer_;
};

// Counts calls of the shutdown callback. It is atomic so the callback may run on any thread, and
// init() resets it before each test.
std::atomic<int> g_shutdownRequests{0};
void CountShutdownRequest() {
  ++g_shutdownRequests;
}

// Lowercase hex SHA-256 of the bytes, the text form Item writes into the velmor:sha256 attribute.
QString Hex(const QByteArray& bytes) {
  return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// Wraps item elements in an RSS 2.0 channel that declares the sparkle and velmor namespaces. The
// reader matches names by namespace URI, as the appcastReader row with another namespace shows, so
// these declarations are what make the items' prefixes count.
QString Feed(const QString& items) {
  return QStringLiteral(
             "<?xml version=\"1.0\"?>\n<rss version=\"2.0\" "
             "xmlns:sparkle=\"http://www.andymatuschak.org/xml-namespaces/sparkle\" "
             "xmlns:velmor=\"https://velmor.app/xml-namespaces/update\"><channel>"
             "<title>Velmor</title>%1</channel></rss>")
      .arg(items);
}

// Placeholders: %1 is the version (title and sparkle:version), %2 the URL, %3 the length, %4 the
// checksum and %5 the notes. QString::arg fills the lowest remaining numbers, so the three calls
// fill %1–%2, then %3, then %4–%5. Empty notes leave an empty description.
QString Item(const QString& version, const QString& url, qint64 length, const QString& sha,
             const QString& notes = QString()) {
  return QStringLiteral(
             "<item><title>Velmor %1</title><sparkle:version>%1</sparkle:version>"
             "<description>%5</description>"
             "<enclosure url=\"%2\" length=\"%3\" type=\"application/octet-stream\" "
             "velmor:sha256=\"%4\"/></item>")
      .arg(version, url)
      .arg(length)
      .arg(sha, notes);
}

}  // namespace

// Qt runs initTestCase once before all slots and cleanupTestCase once after them. It runs init
// before each test function, and each *_data function before its test. All server tests share the
// one HTTPS server, its certificate and the temporary folder set up in initTestCase.
class UpdateTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  // Runs before every test function, so settings and the shutdown counter never carry over from
  // one test to the next.
  void init();

  void busyRule_data();
  void busyRule();
  void desktopReadOnX11();
  void desktopReadOnWindows();
  void scheduleSkipsBusyMomentsOnly();
  void versionOrder_data();
  void versionOrder();
  void appcastReader_data();
  void appcastReader();
  void startUpOrderAndManualCheckWhileBusy();

  void feedOutcomes_data();
  void feedOutcomes();
  void plainHttpRefused();
  void unknownCertificateFails();
  void skippedVersionStaysQuiet();
  void installerRefused_data();
  void installerRefused();
  void installerWaitsForTheProgramToEnd();
  void installerStartsAfterQuit();
  void shutdownRequestFromAnotherThreadEndsTheLoop();
  void winSparkleBesideTheProgram();
  void settingsButtonReachesTheUpdater();

 private:
  // Starts an OwnUpdater against the test server in the same call order the Updater uses at
  // start-up. cb defaults to none.
  void prepare(OwnUpdater& u, const QString& feedPath, ShutdownRequestCallback cb = nullptr);
  // Tells the test server which answers to give for which paths. Returns true only when the POST
  // completed without a network error.
  bool setRoutes(const QJsonObject& routes);
  // Text of an installer script that only writes "started" into `marker`, so a test can tell
  // whether it ever ran.
  QString installerScript(const QString& marker) const;

  // Everything this run writes lives here: certificate and key, downloads via the redirected temp
  // path, settings, marker files and the fake program folder.
  QTemporaryDir dir_;
  QProcess server_;
  // Scheme, host and port with no trailing slash, so paths are appended with a leading '/'.
  QString base_;
  // The only authority the tests trust for the server, whether it was made here or read from the
  // external server's file.
  QSslCertificate certificate_;
};

void UpdateTest::initTestCase() {
  QVERIFY(dir_.isValid());
  // As in the program: a dialog closing must not end the event loop.
  QApplication::setQuitOnLastWindowClosed(false);
  // Downloads land in a temporary folder of this run only.
  QVERIFY(QDir().mkpath(dir_.filePath("tmp")));
  // Sets all three variable names so QDir::tempPath resolves to this folder whichever one the
  // platform reads. The next check confirms it; the canonical path is compared because tempPath
  // returns one and dir_ may sit under a symbolic link.
  for (const char* name : {"TMPDIR", "TMP", "TEMP"})
    qputenv(name, dir_.filePath("tmp").toLocal8Bit());
  QCOMPARE(QDir::tempPath(), QDir(dir_.filePath("tmp")).canonicalPath());
  // Settings made with the default format become INI files under dir_/settings, away from the
  // user's own.
  QCoreApplication::setOrganizationName(QStringLiteral("VelmorUpdateTest"));
  QSettings::setDefaultFormat(QSettings::IniFormat);
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir_.filePath("settings"));
  // A server started from outside (the Windows suite under Wine) made its
  // certificate itself (file_server.py --tls-self-signed) and names it.
  base_ = qEnvironmentVariable("VELMOR_TEST_FILE_SERVER");
  // External server: its URL must be https, its certificate comes from the second variable, and no
  // local server is started.
  if (!base_.isEmpty()) {
    QVERIFY2(base_.startsWith(QLatin1String("https://")), "the updater speaks HTTPS only");
    QString cert = qEnvironmentVariable("VELMOR_TEST_FILE_SERVER_CERT");
#ifdef Q_OS_WIN
    // Under Wine the Unix root is seen as drive Z:, so an absolute Unix path needs that prefix.
    if (cert.startsWith(QLatin1Char('/'))) cert.prepend("Z:");  // Wine's view of the file
#endif
    const auto certs = QSslCertificate::fromPath(cert);
    // Exactly one certificate must be in the file, or the trust set up below would be ambiguous.
    QCOMPARE(certs.size(), 1);
    certificate_ = certs.first();
    return;
  }
  const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
  const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
  // A skip in initTestCase skips the whole suite, so without these tools no server test runs.
  if (openssl.isEmpty() || python.isEmpty()) QSKIP("openssl and python3 are needed");
  const QString cert = dir_.filePath("cert.pem");
  const QString key = dir_.filePath("key.pem");
  QProcess req;
  req.start(openssl, {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                      "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key,
                      "-out", cert});
  QVERIFY(req.waitForFinished(60000));
  QCOMPARE(req.exitCode(), 0);
  const auto certs = QSslCertificate::fromPath(cert);
  QCOMPARE(certs.size(), 1);
  certificate_ = certs.first();
  // The server reads its certificate and key from the files made above.
  server_.start(python, {QStringLiteral(VELMOR_SOURCE_DIR "/tests/support/file_server.py"),
                         "--idle", "120", "--limit", "600", "--tls-cert", cert, "--tls-key", key});
  QVERIFY(server_.waitForStarted(10000));
  // Waits only when no full line has arrived yet; the server's first line is the port it listens
  // on.
  if (!server_.canReadLine()) QVERIFY(server_.waitForReadyRead(10000));
  // toInt yields 0 for a line that is not a number, which the next check rejects.
  const int port = server_.readLine().trimmed().toInt();
  QVERIFY(port > 0);
  base_ = QStringLiteral("https://127.0.0.1:%1").arg(port);
}

void UpdateTest::cleanupTestCase() {
  // An external server was never started by this process, so it stays NotRunning here and is left
  // alone.
  if (server_.state() != QProcess::NotRunning) {
    server_.kill();
    server_.waitForFinished(5000);
  }
}

void UpdateTest::init() {
  // Clears what an earlier test stored, such as the version skipped in skippedVersionStaysQuiet,
  // which would otherwise silence later silent checks.
  QSettings(QStringLiteral("Velmor"), QStringLiteral("Update")).clear();
  g_shutdownRequests = 0;
}

// Each route maps a path to an object: "text" gives the body, while "status" with "location" gives
// a redirect, as the tests below use them.
bool UpdateTest::setRoutes(const QJsonObject& routes) {
  QNetworkAccessManager manager;
  QNetworkRequest request(QUrl(base_ + "/__routes"));
  request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
  {
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    // Trusts only the test certificate, for this request alone.
    tls.setCaCertificates({certificate_});
    request.setSslConfiguration(tls);
  }
  std::unique_ptr<QNetworkReply> reply(manager.post(request, QJsonDocument(routes).toJson()));
  QEventLoop loop;
  QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
  // Waits in a local event loop for the reply. It skips the wait if the reply has already
  // finished, because then finished would never be emitted again.
  if (!reply->isFinished()) loop.exec();
  return reply->error() == QNetworkReply::NoError;
}

// Same order as the start-up recorded in startUpOrderAndManualCheckWhileBusy. 1.2.0 is the running
// version every feed is compared with, and automatic checks are off so only the test's own calls
// check. The certificate is set before init.
void UpdateTest::prepare(OwnUpdater& u, const QString& feedPath, ShutdownRequestCallback cb) {
  u.setAppcastUrl(base_ + feedPath);
  u.setAppDetails(QStringLiteral("Velmor"), QStringLiteral("Velmor"), QStringLiteral("1.2.0"));
  u.setShutdownRequestCallback(cb);
  u.setAutomaticCheckForUpdates(false);
  u.setTrustedCertificateForTests(certificate_);
  u.init();
}

// A harmless installer: it leaves a marker file behind.
QString UpdateTest::installerScript(const QString& marker) const {
#ifdef Q_OS_WIN
  // A batch file for Windows, which writes the marker through cmd's echo redirection, with a
  // native path.
  return QStringLiteral("@echo started> \"%1\"\r\n").arg(QDir::toNativeSeparators(marker));
#else
  // A shell script elsewhere; the path is quoted in single quotes.
  return QStringLiteral("#!/bin/sh\necho started > '%1'\n").arg(marker);
#endif
}

void UpdateTest::busyRule_data() {
  QTest::addColumn<bool>("known");
  QTest::addColumn<int>("state");
  QTest::addColumn<bool>("foreground");
  QTest::addColumn<QString>("cls");
  QTest::addColumn<bool>("rects");
  QTest::addColumn<ScreenRect>("window");
  QTest::addColumn<bool>("fullScreenFlag");
  QTest::addColumn<bool>("busy");
  // Rectangles on a 1920x1080 monitor: the whole screen, one reaching past every edge (as borders
  // do), one a row short of full, and an ordinary window.
  const ScreenRect full{0, 0, 1920, 1080};
  const ScreenRect bigger{-8, -8, 1928, 1088};
  const ScreenRect part{100, 100, 900, 700};
  const ScreenRect oneShort{0, 0, 1920, 1079};
  // rows: notification state, then the foreground window on a 1920x1080 monitor
  QTest::newRow("quiet time, nothing in front")
      << true << 1 << false << "" << false << part << false << true;
  QTest::newRow("presentation mode, small window")
      << true << 4 << true << "Notepad" << true << part << false << true;
  QTest::newRow("accepts, no foreground")
      << true << 5 << false << "" << false << part << false << false;
  QTest::newRow("query failed, full-screen game")
      << false << 0 << true << "Game" << true << full << false << true;
  QTest::newRow("accepts, full-screen game")
      << true << 5 << true << "Game" << true << full << false << true;
  QTest::newRow("accepts, borders past the screen")
      << true << 5 << true << "Game" << true << bigger << false << true;
  QTest::newRow("accepts, one row short")
      << true << 5 << true << "Game" << true << oneShort << false << false;
  QTest::newRow("accepts, ordinary window")
      << true << 5 << true << "Notepad" << true << part << false << false;
  QTest::newRow("desktop Progman")
      << true << 5 << true << "Progman" << true << full << false << false;
  QTest::newRow("desktop WorkerW")
      << true << 5 << true << "WorkerW" << true << full << false << false;
  QTest::newRow("taskbar") << true << 5 << true << "Shell_TrayWnd" << true << full << false
                           << false;
  QTest::newRow("class is exact") << true << 5 << true << "progman" << true << full << false
                                  << true;
  QTest::newRow("rects unreadable")
      << true << 5 << true << "Game" << false << full << false << false;
  QTest::newRow("window manager says full screen")
      << false << 0 << true << "" << true << part << true << true;
  QTest::newRow("desktop wins over that flag")
      << true << 5 << true << "WorkerW" << true << part << true << false;
}

void UpdateTest::busyRule() {
  QFETCH(bool, known);
  QFETCH(int, state);
  QFETCH(bool, foreground);
  QFETCH(QString, cls);
  QFETCH(bool, rects);
  QFETCH(ScreenRect, window);
  QFETCH(bool, fullScreenFlag);
  QFETCH(bool, busy);
  DesktopState s;
  s.notificationStateKnown = known;
  s.notificationState = state;
  s.hasForeground = foreground;
  s.foregroundClass = cls;
  s.rectsKnown = rects;
  s.window = window;
  // The monitor is fixed to match the rows' rectangles, so only the window's rectangle decides
  // coverage.
  s.monitor = {0, 0, 1920, 1080};
  s.fullScreenState = fullScreenFlag;
  QCOMPARE(IsUserBusy(s), busy);
}

// What busy_check_linux.cpp reads: the active window's place, the
// screen's size and the full-screen state (an X display needed).
void UpdateTest::desktopReadOnX11() {
#ifndef VELMOR_X11_DESKTOP
  QSKIP("X11 only");
#else
  {
    // No display at all: nobody to disturb.
    const QByteArray display = qgetenv("DISPLAY");
    // With DISPLAY removed there is no X server to ask. The old value is put back only if there
    // was one, so later X11 reads still work.
    qunsetenv("DISPLAY");
    const DesktopState none = ReadDesktopState();
    if (!display.isEmpty()) qputenv("DISPLAY", display);
    QVERIFY(!none.hasForeground);
    QVERIFY(!IsUserBusy(none));
  }
  velmor::test::X11ActiveWindow x11;
  // The helper must reach an X server to show its own window; without one the rest is skipped.
  if (!x11.open()) QSKIP("no X display");
  const int w = x11.screenWidth();
  const int h = x11.screenHeight();
  struct Case {
    const char* name;
    int x, y, width, height;
    bool flag;
    bool busy;
  };
  // "one column short" starts at x=1 and is w-1 wide, so it reaches the right edge but leaves
  // column 0 free and must not count as full screen. A small window with the flag counts as busy.
  const Case cases[] = {
      {"small window", 50, 60, 300, 200, false, false},
      {"whole screen", 0, 0, w, h, false, true},
      {"one column short", 1, 0, w - 1, h, false, false},
      {"flagged full screen", 10, 10, 200, 100, true, true},
  };
  for (const Case& c : cases) {
    x11.show(c.x, c.y, c.width, c.height, c.flag);
    const DesktopState s = ReadDesktopState();
    QVERIFY2(s.hasForeground, c.name);
    QVERIFY2(s.rectsKnown, c.name);
    QCOMPARE(s.window.left, c.x);
    // left and bottom are edges, not sizes: bottom equals y plus height.
    QCOMPARE(s.window.bottom, c.y + c.height);
    QCOMPARE(s.fullScreenState, c.flag);
    QVERIFY2(IsUserBusy(s) == c.busy, c.name);
  }
#endif
}

// What busy_check_win32.cpp reads, from real windows of this process: the
// foreground window's class and rectangle and its monitor's.
void UpdateTest::desktopReadOnWindows() {
#ifndef _WIN32
  QSKIP("Windows only");
#else
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"VelmorBusyProbe";
  // A class of its own, so foregroundClass can be compared by name.
  RegisterClassW(&windowClass);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  QVERIFY(GetMonitorInfoW(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor));
  const RECT m = monitor.rcMonitor;
  // A topmost popup covering the whole primary monitor, like a full-screen program in front.
  HWND probe = CreateWindowExW(WS_EX_TOPMOST, L"VelmorBusyProbe", L"probe", WS_POPUP | WS_VISIBLE,
                               m.left, m.top, m.right - m.left, m.bottom - m.top, nullptr, nullptr,
                               windowClass.hInstance, nullptr);
  QVERIFY(probe);
  // Pumps Win32 messages and Qt events for about 200 ms (20 rounds of 10 ms), so foreground and
  // position changes have landed before the desktop is read.
  const auto settle = [] {
    for (int i = 0; i < 20; ++i) {
      MSG msg;
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
      QTest::qWait(10);
    }
  };
  SetForegroundWindow(probe);
  settle();
  // Windows may refuse to hand the foreground to this process, and then the probe cannot be
  // measured.
  if (GetForegroundWindow() != probe) {
    DestroyWindow(probe);
    QSKIP("this desktop gives the probe no foreground");
  }
  // Quiet asked for by the system makes every moment busy; the window
  // decides only when notifications are accepted (or the state unknown).
  const auto quiet = [](const DesktopState& s) {
    return s.notificationStateKnown && s.notificationState != kAcceptsNotifications;
  };
  DesktopState s = ReadDesktopState();
  QVERIFY(s.hasForeground);
  QCOMPARE(s.foregroundClass, QString("VelmorBusyProbe"));
  QVERIFY(s.rectsKnown);
  // Both the monitor and the probe must span the monitor's full width, which is what makes the
  // probe full screen.
  QCOMPARE(s.monitor.right - s.monitor.left, int(m.right - m.left));
  QCOMPARE(s.window.right - s.window.left, int(m.right - m.left));
  QVERIFY(IsUserBusy(s));  // a full-screen program in front
  SetWindowPos(probe, nullptr, m.left + 40, m.top + 30, 300, 200, SWP_NOZORDER);
  settle();
  s = ReadDesktopState();
  QCOMPARE(s.window.left, int(m.left + 40));
  // The window moved to top+30 with height 200, so its bottom edge is at top+230.
  QCOMPARE(s.window.bottom, int(m.top + 230));
  // Once the window is small, only a quiet notification state can still make the moment busy.
  QCOMPARE(IsUserBusy(s), quiet(s));
  DestroyWindow(probe);
  UnregisterClassW(L"VelmorBusyProbe", windowClass.hInstance);
#endif
}

// The schedule's first check falls at 60000 ms and later ones every 4 h (14400000 ms) from the
// start, not from the first check. A busy moment skips that check without moving the later ones:
// busy at 2*h4 leaves checks at 60000, h4 and 3*h4.
void UpdateTest::scheduleSkipsBusyMomentsOnly() {
  struct Case {
    const char* name;
    std::vector<qint64> busyAt;
    std::vector<qint64> checks;
  };
  constexpr qint64 h4 = 14400000;
  const Case cases[] = {
      {"never busy", {}, {60000, h4, 2 * h4, 3 * h4}},
      {"game at the first minute", {60000}, {h4, 2 * h4, 3 * h4}},
      {"busy at the second repeat", {2 * h4}, {60000, h4, 3 * h4}},
      {"always busy", {60000, h4, 2 * h4, 3 * h4}, {}},
  };
  for (const Case& c : cases) {
    FakeTimers timers;
    std::vector<qint64> checks;
    {
      UpdateSchedule schedule(
          timers.factory(),
          [&] {
            // Busy exactly at the listed virtual times, because the predicate reads the fake
            // clock.
            return std::find(c.busyAt.begin(), c.busyAt.end(), timers.now()) != c.busyAt.end();
          },
          [&] { checks.push_back(timers.now()); });
      // Nothing is checked before the first minute.
      timers.advanceTo(59999);
      QVERIFY2(checks.empty(), c.name);
      // One millisecond past 3*h4, so the check due at 3*h4 is included.
      timers.advanceTo(3 * h4 + 1);
    }
    // The schedule was destroyed at the end of the block above; its timers are stopped through the
    // Timer destructor.
    QVERIFY2(checks == c.checks, c.name);
    // Gone with the schedule: no check after it ended.
    timers.advanceTo(5 * h4);
    QVERIFY2(checks == c.checks, c.name);
  }
}

void UpdateTest::versionOrder_data() {
  QTest::addColumn<QString>("a");
  QTest::addColumn<QString>("b");
  QTest::addColumn<int>("order");
  // order is the expected sign of CompareVersions(a, b). versionOrder also checks the reverse call
  // gives the opposite sign. Parts compare as numbers; trailing zero parts and leading zeros do
  // not count; a letter or dash suffix comes before the release it is attached to.
  QTest::newRow("equal") << "0.9.71"
                         << "0.9.71" << 0;
  QTest::newRow("numbers as numbers") << "1.10"
                                      << "1.9" << 1;
  QTest::newRow("leading zeros") << "1.010"
                                 << "1.10" << 0;
  QTest::newRow("trailing zero") << "1.0"
                                 << "1.0.0" << 0;
  QTest::newRow("trailing zeros the other way") << "1.0.0.0"
                                                << "1" << 0;
  QTest::newRow("more parts newer") << "1.0.1"
                                    << "1.0" << 1;
  QTest::newRow("beta before release") << "1.0b1"
                                       << "1.0" << -1;
  QTest::newRow("dash pre-release before release") << "1.0-beta"
                                                   << "1.0" << -1;
  QTest::newRow("beta order") << "1.0b2"
                              << "1.0b10" << -1;
  QTest::newRow("alpha before beta") << "1.0a3"
                                     << "1.0b1" << -1;
  QTest::newRow("beta before next patch") << "1.0b1"
                                          << "1.0.1" << -1;
  QTest::newRow("release candidate before release") << "2.0rc1"
                                                    << "2.0" << -1;
  QTest::newRow("major wins") << "2.0"
                              << "1.99.99" << 1;
  // These numbers exceed the signed 64-bit range, so the comparison cannot rely on converting
  // parts to qint64.
  QTest::newRow("long numbers") << "1.12345678901234567890"
                                << "1.12345678901234567889" << 1;
  QTest::newRow("empty older") << ""
                               << "0.1" << -1;
}

void UpdateTest::versionOrder() {
  QFETCH(QString, a);
  QFETCH(QString, b);
  QFETCH(int, order);
  QCOMPARE(CompareVersions(a, b), order);
  QCOMPARE(CompareVersions(b, a), -order);
}

void UpdateTest::appcastReader_data() {
  QTest::addColumn<QString>("xml");
  QTest::addColumn<QString>("version");  // empty: no release
  QTest::addColumn<QString>("shown");
  QTest::addColumn<qint64>("length");
  QTest::addColumn<bool>("hasSha");
  // The one checksum text used in these rows; appcastReader expects the decoded 32-byte SHA-256 of
  // "x".
  const QString sha = Hex("x");
  // The newest item is chosen by version order, not by its place in the feed: 1.10 wins over 1.9
  // and 1.2.
  QTest::newRow("newest of several, numbers as numbers")
      << Feed(Item("1.9", "https://h/a.exe", 10, sha) + Item("1.10", "https://h/b.exe", 20, sha) +
              Item("1.2", "https://h/c.exe", 30, sha))
      << "1.10"
      << "1.10" << qint64(20) << true;
  QTest::newRow("versions on the enclosure")
      << Feed(
             "<item><enclosure url=\"https://h/s.exe\" length=\"5\" sparkle:version=\"3.1.4\" "
             "sparkle:shortVersionString=\"3.1\"/></item>")
      << "3.1.4"
      << "3.1" << qint64(5) << false;
  // The sparkle:version element outranks the enclosure attribute. A length that is not a number
  // gives -1.
  QTest::newRow("element before enclosure attribute")
      << Feed(
             "<item><sparkle:version>2</sparkle:version><enclosure url=\"https://h/s.exe\" "
             "length=\"x\" sparkle:version=\"9\"/></item>")
      << "2"
      << "2" << qint64(-1) << false;
  QTest::newRow("item without installer passed over")
      << Feed(Item("1.0", "https://h/a.exe", 1, sha) +
              "<item><sparkle:version>9.0</sparkle:version></item>")
      << "1.0"
      << "1.0" << qint64(1) << true;
  // A checksum that is not hex drops the checksum only; the item itself is still accepted.
  QTest::newRow("bad checksum text")
      << Feed(Item("1.0", "https://h/a.exe", 1, "zz" + sha.mid(2))) << "1.0"
      << "1.0" << qint64(1) << false;
  QTest::newRow("sparkle names in another namespace do not count")
      << Feed(
             "<item xmlns:s=\"urn:other\"><s:version>5</s:version>"
             "<enclosure url=\"https://h/a.exe\"/></item>")
      << ""
      << "" << qint64(0) << false;
  // Only the first 300 characters, cutting the XML short, must give an error rather than a partial
  // item.
  QTest::newRow("cut off") << Feed(Item("1.0", "https://h/a.exe", 1, sha)).left(300) << ""
                           << "" << qint64(0) << false;
  QTest::newRow("not rss") << "<html><body>hello</body></html>"
                           << ""
                           << "" << qint64(0) << false;
  QTest::newRow("empty channel") << Feed("") << ""
                                 << "" << qint64(0) << false;
  QTest::newRow("not xml") << "{\"version\": 2}"
                           << ""
                           << "" << qint64(0) << false;
}

void UpdateTest::appcastReader() {
  QFETCH(QString, xml);
  QFETCH(QString, version);
  QFETCH(QString, shown);
  QFETCH(qint64, length);
  QFETCH(bool, hasSha);
  QString error;
  // An empty expected version means no item and a non-empty error text.
  const std::optional<AppcastItem> item = NewestAppcastItem(xml.toUtf8(), &error);
  if (version.isEmpty()) {
    QVERIFY(!item);
    QVERIFY(!error.isEmpty());
    return;
  }
  QVERIFY2(item, qPrintable(error));
  QCOMPARE(item->version, version);
  QCOMPARE(item->displayVersion(), shown);
  QCOMPARE(item->length, length);
  // sha256 holds the decoded digest, 32 bytes, or nothing when the feed gave none or an unreadable
  // one.
  QCOMPARE(item->sha256.size(), hasSha ? 32 : 0);
  if (hasSha) QCOMPARE(item->sha256, QCryptographicHash::hash("x", QCryptographicHash::Sha256));
}

void UpdateTest::startUpOrderAndManualCheckWhileBusy() {
  QStringList calls;
  FakeTimers timers;
  bool busy = true;
  {
    // Busy from the start, so the scheduled silent check at the first minute must pass.
    Updater updater(std::make_unique<RecordingBackend>(&calls),
                    QUrl(QStringLiteral("https://updates.example/velmor/appcast.xml")),
                    timers.factory(), [&] { return busy; });
    // The constructor makes these five calls, in this order, with the program's own version and a
    // shutdown callback.
    QCOMPARE(calls, QStringList({"set_appcast_url https://updates.example/velmor/appcast.xml",
                                 "set_app_details Velmor Velmor " VELMOR_VERSION,
                                 "set_shutdown_request_callback",
                                 "set_automatic_check_for_updates 0", "init"}));
    calls.clear();
    timers.advanceTo(60000);  // a full-screen game: the silent check passes
    QVERIFY(calls.isEmpty());
    // A check asked for through the button goes through even while the user is busy.
    updater.checkWithUi();  // the button checks all the same
    busy = false;
    // No longer busy, so the repeat at 4 h makes the silent check.
    timers.advanceTo(14400000);
    updater.cleanUp();
    // After cleanUp, neither the schedule nor the button reaches the backend: the list ends at
    // "cleanup".
    timers.advanceTo(2 * 14400000);
    updater.checkWithUi();
  }
  QCOMPARE(calls, QStringList({"check_update_with_ui", "check_update_without_ui", "cleanup"}));
}

void UpdateTest::feedOutcomes_data() {
  QTest::addColumn<QString>("body");
  QTest::addColumn<bool>("withUi");
  QTest::addColumn<int>("outcome");
  QTest::addColumn<QString>("message");  // the box shown; empty: none
  QTest::addColumn<int>("dialogs");
  QTest::addColumn<QString>("press");  // the dialog's answer
  // A feed with a newer release 1.3.0 and notes, and one with "1.2", which equals the running
  // 1.2.0 by the trailing-zero rule. broken drops the last 20 characters so the XML cannot be
  // read.
  const QString newer = Feed(Item("1.3.0", "https://127.0.0.1/x.exe", 10, Hex("x"), "Nowości"));
  const QString same = Feed(Item("1.2", "https://127.0.0.1/x.exe", 10, Hex("x")));
  const QString broken = same.left(same.size() - 20);
  const int newerOutcome = int(OwnUpdater::Outcome::Newer);
  const int upToDate = int(OwnUpdater::Outcome::UpToDate);
  const int failed = int(OwnUpdater::Outcome::Failed);
  // The box text a button check must show when the running version is the newest.
  const QString latest = QStringLiteral("Masz najnowszą wersję Velmor (1.2.0).");
  // Columns: body, button check, outcome, expected box text (empty: none), dialogs shown, answer.
  // Silent checks never show a box; a newer release shows the dialog in both modes, and is
  // dismissed with Escape or the button labelled "Później".
  QTest::newRow("newer, silent, Escape") << newer << false << newerOutcome << "" << 1 << "Escape";
  QTest::newRow("newer, button") << newer << true << newerOutcome << "" << 1 << "Później";
  QTest::newRow("same, silent") << same << false << upToDate << "" << 0 << "Później";
  QTest::newRow("same, button") << same << true << upToDate << latest << 0 << "Później";
  QTest::newRow("broken, silent") << broken << false << failed << "" << 0 << "Później";
  QTest::newRow("broken, button") << broken << true << failed << "Nie udało się sprawdzić" << 0
                                  << "Później";
}

void UpdateTest::feedOutcomes() {
  QFETCH(QString, body);
  QFETCH(bool, withUi);
  QFETCH(int, outcome);
  QFETCH(QString, message);
  QFETCH(int, dialogs);
  QFETCH(QString, press);
  // The server answers the feed path with this row's body.
  QVERIFY(setRoutes({{"/feed/appcast.xml", QJsonObject{{"text", body}}}}));
  OwnUpdater u;
  prepare(u, "/feed/appcast.xml");
  QSignalSpy finished(&u, &OwnUpdater::checkFinished);
  MessageBoxes boxes;
  UpdateDialogAnswer answer(press);
  if (withUi)
    u.checkUpdateWithUi();
  else
    u.checkUpdateWithoutUi();
  // Up to 20 s, since the check goes over HTTPS to the local server.
  QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
  QCOMPARE(int(finished.first().first().value<OwnUpdater::Outcome>()), outcome);
  // Waits until the expected dialogs were answered and no modal window remains, before looking at
  // what they said.
  QTRY_COMPARE(answer.shown, dialogs);
  QTRY_VERIFY(!QApplication::activeModalWidget());
  if (dialogs) {
    QVERIFY(answer.description.contains("1.3.0"));
    QVERIFY(answer.description.contains("1.2.0"));
    QCOMPARE(answer.defaultButton, QStringLiteral("Zainstaluj"));
  }
  if (message.isEmpty()) {
    QCOMPARE(boxes.texts, QStringList());
  } else {
    QTRY_COMPARE(boxes.texts.size(), 1);
    QVERIFY2(boxes.texts.first().startsWith(message), qPrintable(boxes.texts.first()));
  }
  // The dialog was dismissed, not answered with install, so no installer was downloaded or kept.
  QVERIFY(u.pendingInstaller().isEmpty());
}

void UpdateTest::plainHttpRefused() {
  // The feed itself, and a redirect from https to http.
  const QString port = QUrl(base_).port() > 0 ? QString::number(QUrl(base_).port()) : "1";
  struct Case {
    const char* name;
    QString feed;
  };
  // An https path that redirects to plain http, to check that a redirect cannot lower the scheme.
  QVERIFY(setRoutes({{"/moved/appcast.xml",
                      QJsonObject{{"status", 302},
                                  {"location", "http://127.0.0.1:" + port + "/x/appcast.xml"}}}}));
  const Case cases[] = {
      {"http feed", "http://127.0.0.1:" + port + "/x/appcast.xml"},
      {"http on another host", "http://updates.example/appcast.xml"},
      {"redirect to http", base_ + "/moved/appcast.xml"},
  };
  for (const Case& c : cases) {
    OwnUpdater u;
    u.setAppcastUrl(c.feed);
    u.setAppDetails("Velmor", "Velmor", "1.2.0");
    u.setTrustedCertificateForTests(certificate_);
    u.init();
    QSignalSpy finished(&u, &OwnUpdater::checkFinished);
    MessageBoxes boxes;
    u.checkUpdateWithUi();
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
    QCOMPARE(finished.first().first().value<OwnUpdater::Outcome>(), OwnUpdater::Outcome::Failed);
    QTRY_COMPARE(boxes.texts.size(), 1);
    // The box must name the HTTPS requirement and show the refused http address.
    QVERIFY2(boxes.texts.first().contains("tylko przez HTTPS"), c.name);
    QVERIFY2(boxes.texts.first().contains("http://"), c.name);
  }
}

// The server's certificate is trusted only through the test setter: without
// it the same feed fails, so the suite's TLS is really checked.
void UpdateTest::unknownCertificateFails() {
  // The feed is served fine; only the missing trust makes the check fail.
  QVERIFY(setRoutes({{"/tls/appcast.xml",
                      QJsonObject{{"text", Feed(Item("9.0", base_ + "/x.exe", 1, Hex("x")))}}}}));
  OwnUpdater u;
  u.setAppcastUrl(base_ + "/tls/appcast.xml");
  u.setAppDetails("Velmor", "Velmor", "1.2.0");
  // No setTrustedCertificateForTests here, unlike prepare(), so the self-signed server certificate
  // is not accepted.
  u.init();
  QSignalSpy finished(&u, &OwnUpdater::checkFinished);
  u.checkUpdateWithoutUi();
  QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
  QCOMPARE(finished.first().first().value<OwnUpdater::Outcome>(), OwnUpdater::Outcome::Failed);
}

void UpdateTest::skippedVersionStaysQuiet() {
  const QString feed = Feed(Item("1.3.0", "https://127.0.0.1/x.exe", 10, Hex("x")));
  QVERIFY(setRoutes({{"/skip/appcast.xml", QJsonObject{{"text", feed}}}}));
  OwnUpdater u;
  prepare(u, "/skip/appcast.xml");
  QSignalSpy finished(&u, &OwnUpdater::checkFinished);
  // Answers the silent check's dialog with the button labelled "Pomiń tę wersję", which stores the
  // skipped version. init() clears it again before the next test.
  UpdateDialogAnswer skip(QStringLiteral("Pomiń tę wersję"));
  u.checkUpdateWithoutUi();
  QTRY_COMPARE(skip.shown, 1);
  QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
  // The silent check says nothing of it again; the button still offers it.
  u.checkUpdateWithoutUi();
  QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 2, 20000);
  // The same feed now counts as up to date for a silent check.
  QCOMPARE(finished.at(1).first().value<OwnUpdater::Outcome>(), OwnUpdater::Outcome::UpToDate);
  u.checkUpdateWithUi();
  QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 3, 20000);
  // A button check still reports the skipped 1.3.0 as newer.
  QCOMPARE(finished.at(2).first().value<OwnUpdater::Outcome>(), OwnUpdater::Outcome::Newer);
}

void UpdateTest::installerRefused_data() {
  // lengthDelta is added to the announced length: +5 makes the download shorter than announced and
  // -5 longer. wrongSum announces the hash of the script plus "x"; noSum announces no checksum at
  // all. why is a fragment the refusal box must contain.
  QTest::addColumn<int>("lengthDelta");
  QTest::addColumn<bool>("wrongSum");
  QTest::addColumn<bool>("noSum");
  QTest::addColumn<QString>("why");
  QTest::newRow("shorter than announced") << 5 << false << false << "zamiast zapowiedzianych";
  QTest::newRow("longer than announced") << -5 << false << false << "zamiast zapowiedzianych";
  QTest::newRow("checksum differs") << 0 << true << false << "Suma kontrolna";
  QTest::newRow("feed gives no checksum") << 0 << false << true << "nie podaje";
}

void UpdateTest::installerRefused() {
  QFETCH(int, lengthDelta);
  QFETCH(bool, wrongSum);
  QFETCH(bool, noSum);
  QFETCH(QString, why);
  const QString marker = dir_.filePath("refused-marker");
  const QByteArray script = installerScript(marker).toUtf8();
  // An empty checksum leaves the velmor:sha256 attribute empty, so the item carries no checksum.
  const QString sha = noSum ? QString() : Hex(wrongSum ? script + "x" : script);
  const QString feed =
      Feed(Item("1.3.0", base_ + "/r/VelmorSetup.bat", script.size() + lengthDelta, sha));
  QVERIFY(setRoutes({{"/r/appcast.xml", QJsonObject{{"text", feed}}},
                     {"/r/VelmorSetup.bat", QJsonObject{{"text", QString::fromUtf8(script)}}}}));
  OwnUpdater u;
  // The callback only counts, so a shutdown request would be seen without ending anything.
  prepare(u, "/r/appcast.xml", &CountShutdownRequest);
  QSignalSpy downloaded(&u, &OwnUpdater::downloadFinished);
  MessageBoxes boxes;
  UpdateDialogAnswer install(QStringLiteral("Zainstaluj"));
  u.checkUpdateWithUi();
  QTRY_COMPARE_WITH_TIMEOUT(downloaded.size(), 1, 20000);
  // downloadFinished(false): the file was refused.
  QCOMPARE(downloaded.first().first().toBool(), false);
  QTRY_COMPARE(boxes.texts.size(), 1);
  QVERIFY2(boxes.texts.first().contains(why), qPrintable(boxes.texts.first()));
  // A refused download must never ask the program to end.
  QCOMPARE(g_shutdownRequests.load(), 0);
  QVERIFY(u.pendingInstaller().isEmpty());
  // Nothing of it is left in the temporary folder.
  QCOMPARE(QDir::temp().entryList({"velmor-update-*"}, QDir::Dirs), QStringList());
  // cleanup must not start anything when no installer is pending.
  u.cleanup();
  QVERIFY(!QFile::exists(marker));
}

void UpdateTest::installerWaitsForTheProgramToEnd() {
  // The download passes, the program is asked to end but goes on (the
  // request only counted here): cleanup must not start the installer.
  const QString marker = dir_.filePath("not-quit-marker");
  const QByteArray script = installerScript(marker).toUtf8();
  const QString feed =
      Feed(Item("1.3.0", base_ + "/w/VelmorSetup.bat", script.size(), Hex(script)));
  QVERIFY(setRoutes({{"/w/appcast.xml", QJsonObject{{"text", feed}}},
                     {"/w/VelmorSetup.bat", QJsonObject{{"text", QString::fromUtf8(script)}}}}));
  OwnUpdater u;
  prepare(u, "/w/appcast.xml", &CountShutdownRequest);
  QSignalSpy downloaded(&u, &OwnUpdater::downloadFinished);
  UpdateDialogAnswer install(QStringLiteral("Zainstaluj"));
  // Even a silent check downloads once the dialog is answered with install.
  u.checkUpdateWithoutUi();
  QTRY_COMPARE_WITH_TIMEOUT(downloaded.size(), 1, 20000);
  QCOMPARE(downloaded.first().first().toBool(), true);
  // A passing download asks for shutdown exactly once; the counter stands in for the program
  // ending.
  QCOMPARE(g_shutdownRequests.load(), 1);
  const QString installer = u.pendingInstaller();
  QVERIFY(QFile::exists(installer));
  // The kept installer is the full script, byte for byte in length.
  QCOMPARE(QFile(installer).size(), qint64(script.size()));
  u.cleanup();
  // Half a second is enough for the script to have written its marker, had cleanup started it.
  QTest::qWait(500);  // a started script would have written by now
  QVERIFY(!QFile::exists(marker));
  // The test removes the download folder itself, since the kept installer was never run.
  QDir(QFileInfo(installer).path()).removeRecursively();
}

void UpdateTest::installerStartsAfterQuit() {
  const QString marker = dir_.filePath("started-marker");
  const QByteArray script = installerScript(marker).toUtf8();
  const QString feed =
      Feed(Item("1.3.0", base_ + "/ok/VelmorSetup.bat", script.size(), Hex(script)));
  QVERIFY(setRoutes({{"/ok/appcast.xml", QJsonObject{{"text", feed}}},
                     {"/ok/VelmorSetup.bat", QJsonObject{{"text", QString::fromUtf8(script)}}}}));
  OwnUpdater u;
  // Here the real shutdown request ends the event loop, the way the program ends.
  prepare(u, "/ok/appcast.xml", &RequestProgramShutdown);
  UpdateDialogAnswer install(QStringLiteral("Zainstaluj"));
  bool startedBeforeQuit = true;
  connect(&u, &OwnUpdater::downloadFinished, this,
          [&](bool ok) { startedBeforeQuit = !ok || QFile::exists(marker); });
  // Queued so the check starts only once QCoreApplication::exec below is running.
  QTimer::singleShot(0, &u, [&u] { u.checkUpdateWithUi(); });
  // Watchdog: if the shutdown request never comes, the loop ends with 99 after 60 s and the
  // comparison fails instead of hanging.
  QTimer::singleShot(60000, [] { QCoreApplication::exit(99); });
  // The download's end asks for shutdown; the queued quit ends this loop.
  const int code = QCoreApplication::exec();
  // 0 means the shutdown request, not the watchdog, ended the loop.
  QCOMPARE(code, 0);
  QVERIFY(!startedBeforeQuit);
  QVERIFY(!u.pendingInstaller().isEmpty());
  QVERIFY(!QFile::exists(marker));
  const QString installer = u.pendingInstaller();
  u.cleanup();
  // Only cleanup, after the loop has ended, starts the installer; its marker appears within 20 s.
  QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), 20000);
  QDir(QFileInfo(installer).path()).removeRecursively();
}

void UpdateTest::shutdownRequestFromAnotherThreadEndsTheLoop() {
  QSignalSpy aboutToQuit(QCoreApplication::instance(), &QCoreApplication::aboutToQuit);
  QTimer::singleShot(60000, [] { QCoreApplication::exit(99); });
  std::thread other;
  // The thread starts from inside the running loop, so the request arrives while exec is running
  // and from a thread other than the loop's.
  QTimer::singleShot(0, [&other] { other = std::thread(&RequestProgramShutdown); });
  const int code = QCoreApplication::exec();
  // Joined only after exec returns, so the loop never blocks waiting for the thread.
  other.join();
  QCOMPARE(code, 0);
  // The loop ended exactly once, through a normal quit that emits aboutToQuit.
  QCOMPARE(aboutToQuit.size(), 1);
}

// WinSparkle.dll, when one loads with all eight functions, gets the calls
// in start-up's order, both checks, and cleanup; its shutdown request from
// its own thread ends the event loop. One lacking a function is not used.
void UpdateTest::winSparkleBesideTheProgram() {
#ifndef VELMOR_FAKE_WINSPARKLE_DIR
  // Without the fake DLLs, a load from a path where no library exists must still return no
  // backend.
  QVERIFY(!LoadWinSparkle(dir_.filePath("WinSparkle.dll")));
  QSKIP("WinSparkle exists on Windows only");
#else
  QString fakes = QStringLiteral(VELMOR_FAKE_WINSPARKLE_DIR);
  // Under Wine the Unix root is drive Z:, so the build path needs that prefix.
  if (fakes.startsWith(QLatin1Char('/'))) fakes.prepend("Z:");  // Wine's view of the build
  QVERIFY(QFile::exists(fakes + "/full/WinSparkle.dll"));
  // A DLL lacking one of the functions gives no backend, and so does a file that does not exist.
  QVERIFY(!LoadWinSparkle(fakes + "/partial/WinSparkle.dll"));
  QVERIFY(!LoadWinSparkle(dir_.filePath("none/WinSparkle.dll")));
  const QString log = dir_.filePath("winsparkle.log");
  // Tells the fake DLL where to write its call log, read back below.
  qputenv("VELMOR_FAKE_WINSPARKLE_LOG", QDir::toNativeSeparators(log).toLocal8Bit());
  std::unique_ptr<UpdateBackend> backend = LoadWinSparkle(fakes + "/full/WinSparkle.dll");
  QVERIFY(backend);
  FakeTimers timers;
  {
    // Never busy, so advancing to the first minute makes the silent check. The button check is
    // queued into the loop, and the fake's shutdown request from its thread ends that loop with 0.
    Updater updater(std::move(backend), QUrl("https://updates.example/appcast.xml"),
                    timers.factory(), [] { return false; });
    timers.advanceTo(60000);
    QTimer::singleShot(0, [&updater] { updater.checkWithUi(); });
    QTimer::singleShot(60000, [] { QCoreApplication::exit(99); });
    QCOMPARE(QCoreApplication::exec(), 0);
    updater.cleanUp();
  }
  QFile file(log);
  QVERIFY(file.open(QIODevice::ReadOnly));
  // The log must hold start-up's five calls, then the silent check, the button check and cleanup,
  // in that order.
  QCOMPARE(QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts),
           QStringList({"set_appcast_url https://updates.example/appcast.xml",
                        "set_app_details Velmor Velmor " VELMOR_VERSION,
                        "set_shutdown_request_callback", "set_automatic_check_for_updates 0",
                        "init", "check_update_without_ui", "check_update_with_ui", "cleanup"}));
#endif
}

// Start-up's set-up: no "updateServer" in services.json, no updater and the
// button keeps its own answer; with one, the button runs the check with
// dialogs (here it fails: the program trusts no test certificate).
void UpdateTest::settingsButtonReachesTheUpdater() {
  const QString program = dir_.filePath("program");
  QVERIFY(QDir().mkpath(program));
  // An empty program folder: no services.json, so start-up finds no update server.
  SetProgramDirForTesting(program);
  MainWindow window;
  QPushButton* button = nullptr;
  for (auto* b : window.findChildren<QPushButton*>())
    if (b->text() == QStringLiteral("Sprawdź aktualizacje…")) button = b;
  QVERIFY(button);
  {
    // Without an update server no updater is made, and the button shows its own box.
    QVERIFY(!SetUpUpdater(qApp, &window));
    MessageBoxes boxes;
    button->click();
    QCOMPARE(boxes.texts, QStringList({"Nie skonfigurowano serwera aktualizacji."}));
  }
  QFile services(program + "/services.json");
  QVERIFY(services.open(QIODevice::WriteOnly));
  // updateServer ends with '/', and the feed URL is that base with appcast.xml appended, as the
  // next check shows.
  services.write(QJsonDocument(QJsonObject{{"updateServer", base_ + "/wired/"}}).toJson());
  services.close();
  QCOMPARE(UpdateFeedUrl(), QUrl(base_ + "/wired/appcast.xml"));
  std::unique_ptr<Updater> updater = SetUpUpdater(qApp, &window);
  QVERIFY(updater);
  MessageBoxes boxes;
  button->click();
  QTRY_COMPARE_WITH_TIMEOUT(boxes.texts.size(), 1, 20000);
  // The check goes out but fails, because the program's own updater is given no test certificate.
  QVERIFY2(boxes.texts.first().startsWith("Nie udało się sprawdzić aktualizacji."),
           qPrintable(boxes.texts.first()));
  // Stops the updater before the window and the updater go out of scope.
  updater->cleanUp();
}

QTEST_MAIN(UpdateTest)
#include "update_test.moc"
