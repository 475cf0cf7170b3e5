// The process snapshot of the automatic profile switch: the names a Linux
// process gives (its executable, not the kernel's shortened name; the
// Windows programs Wine runs), and real processes appearing in and
// vanishing from the snapshot of this build's OS (Toolhelp under Wine).

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QtTest>

#include <chrono>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <thread>

#include "gui/start/process_snapshot.h"

using velmor::gui::LinuxProcessNames;
using velmor::gui::TakeProcessSnapshot;

namespace {

// The child this test starts runs this same executable under a distinctive
// name: it needs nothing but what the test itself needs (on Windows the Qt
// DLLs beside it).
constexpr char kSleepArgument[] = "--velmor-sleep";

bool Windows() {
  return QSysInfo::kernelType() == QLatin1String("winnt");
}

// Arguments as /proc/<pid>/cmdline holds them: each ended by a NUL.
QByteArray Args(std::initializer_list<QByteArray> args) {
  QByteArray bytes;
  for (const QByteArray& a : args) bytes += a + '\0';
  return bytes;
}

bool InSnapshot(const QString& name) {
  const std::optional<QSet<QString>> snapshot = TakeProcessSnapshot();
  return snapshot && snapshot->contains(name);
}

// A running program, killed when the test ends whatever happens.
class Child {
 public:
  ~Child() {
    if (process.state() != QProcess::NotRunning) {
      process.kill();
      process.waitForFinished(5000);
    }
  }
  QProcess process;
};

}  // namespace

Q_DECLARE_METATYPE(std::optional<QByteArray>)

class ProcessSnapshotTest : public QObject {
  Q_OBJECT

 private slots:
  void linuxNames_data();
  void linuxNames();
  void startedProgramAppearsAndVanishes();
  void windowsProgramUnderWineByItsArguments();
};

void ProcessSnapshotTest::linuxNames_data() {
  QTest::addColumn<std::optional<QByteArray>>("exe");
  QTest::addColumn<QByteArray>("cmdline");
  QTest::addColumn<QStringList>("names");
  using Link = std::optional<QByteArray>;
  QTest::newRow("executable") << Link("/usr/bin/sleep") << Args({"sleep", "60"})
                              << QStringList{"sleep"};
  QTest::newRow("longer than comm, mixed case")
      << Link("/opt/gry/VelmorGame-Test.bin") << Args({"./VelmorGame-Test.bin"})
      << QStringList{"velmorgame-test.bin"};
  QTest::newRow("replaced while running")
      << Link("/opt/gry/Gra.bin (deleted)") << QByteArray() << QStringList{"gra.bin"};
  QTest::newRow("link unreadable: first argument")
      << Link() << Args({"/usr/lib/firefox/firefox", "-new-window"}) << QStringList{"firefox"};
  QTest::newRow("kernel thread") << Link() << QByteArray() << QStringList();
  QTest::newRow("Wine names the Windows program")
      << Link("/usr/lib/wine/wine64-preloader")
      << Args({"C:\\Gry\\Velmor Quest\\VelmorQuest.EXE", "-okno"})
      << QStringList{"wine64-preloader", "velmorquest.exe"};
  QTest::newRow("wine started with a Unix path")
      << Link("/usr/lib/wine/wine64") << Args({"wine", "/home/u/Gry/Inna.Exe"})
      << QStringList{"wine64", "inna.exe"};
  QTest::newRow("Wine service, link unreadable, named once")
      << Link() << Args({"C:\\windows\\system32\\services.exe"}) << QStringList{"services.exe"};
  QTest::newRow("only a real .exe suffix counts")
      << Link("/usr/bin/python3")
      << Args({"python3", "notes.exe.txt", "C:\\dir.exe\\x", "gra.exe.bak", "a.exe"})
      << QStringList{"python3", "a.exe"};
  // The scan reads only the start of a huge command line; a cut argument is
  // just another argument.
  QTest::newRow("cut command line")
      << Link("/usr/bin/wine") << Args({"wine", "C:\\a.exe", QByteArray(70000, 'x')}).left(65536)
      << QStringList{"wine", "a.exe"};
}

void ProcessSnapshotTest::linuxNames() {
  QFETCH(std::optional<QByteArray>, exe);
  QFETCH(QByteArray, cmdline);
  QFETCH(QStringList, names);
  QCOMPARE(LinuxProcessNames(exe, cmdline), names);
}

void ProcessSnapshotTest::startedProgramAppearsAndVanishes() {
  const QString file =
      Windows() ? QStringLiteral("VelmorGame-Test.exe") : QStringLiteral("VelmorGame-Test.bin");
  const QString name = file.toLower();
  QVERIFY2(!InSnapshot(name), "a program of the test's name is running already");
  const QString copy = QDir(QCoreApplication::applicationDirPath()).filePath(file);
  QFile::remove(copy);
  QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), copy));
  const auto removeCopy = qScopeGuard([&copy] { QFile::remove(copy); });

  {
    Child child;
    child.process.start(copy, {QString::fromLatin1(kSleepArgument)});
    QVERIFY2(child.process.waitForStarted(10000), qPrintable(child.process.errorString()));
    QTRY_VERIFY_WITH_TIMEOUT(InSnapshot(name), 10000);
    child.process.kill();
    QVERIFY(child.process.waitForFinished(10000));
  }
  QTRY_VERIFY_WITH_TIMEOUT(!InSnapshot(name), 10000);
}

void ProcessSnapshotTest::windowsProgramUnderWineByItsArguments() {
  if (Windows()) QSKIP("Windows names its programs itself");
  // A loader with a Windows path among its arguments, as Wine runs them.
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const QString loader = dir.filePath(QStringLiteral("velmor-loader"));
  QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), loader));
  const QString name = QStringLiteral("velmorquest-test.exe");
  QVERIFY(!InSnapshot(name));
  {
    Child child;
    child.process.start(loader, {QString::fromLatin1(kSleepArgument),
                                 QStringLiteral("C:\\Gry\\Velmor\\VelmorQuest-Test.EXE")});
    QVERIFY(child.process.waitForStarted(10000));
    QTRY_VERIFY_WITH_TIMEOUT(InSnapshot(name), 10000);
    QVERIFY(InSnapshot(QStringLiteral("velmor-loader")));
    child.process.kill();
    QVERIFY(child.process.waitForFinished(10000));
  }
  QTRY_VERIFY_WITH_TIMEOUT(!InSnapshot(name), 10000);
}

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], kSleepArgument) == 0) {
    std::this_thread::sleep_for(std::chrono::seconds(60));
    return 0;
  }
  QCoreApplication app(argc, argv);
  ProcessSnapshotTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "process_snapshot_test.moc"
