// What a running copy accepts from `velmor --edit FILE` sent by a second
// start: an absolute path of an existing regular file, nothing else.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "gui/shell/edit_request.h"

// Table-driven check of velmor::gui::IsEditableFile. Each row names an entry made in a fresh
// QTemporaryDir, or an angle-bracketed placeholder that the test turns into a special path,
// together with the expected verdict. Only the regular file and a symbolic link to it are expected
// to pass. A folder, a missing file, relative or empty text, an embedded zero character, a named
// pipe and a device are expected to fail. The link, pipe and device rows exist only off Windows.
class EditRequestTest : public QObject {
  Q_OBJECT

 private slots:
  void onlyExistingRegularFiles_data() {
    QTest::addColumn<QString>("name");  // made in a scratch folder; see below
    QTest::addColumn<bool>("accepted");
    QTest::newRow("a wheel file") << "w.json" << true;
    QTest::newRow("missing") << "gone.json" << false;
    QTest::newRow("a folder") << "folder" << false;
    QTest::newRow("relative") << "<relative>" << false;
    QTest::newRow("empty") << "<empty>" << false;
    // This row keeps the valid absolute path in front of the zero character, so the embedded
    // character is the only thing that can cause the rejection.
    QTest::newRow("with a zero character") << "<zero>" << false;
#ifndef _WIN32
    QTest::newRow("a link to one") << "link.json" << true;
    QTest::newRow("a pipe") << "pipe" << false;
    // The absolute /dev/null exists, so the rejection here can only come from its being a device.
    QTest::newRow("a device") << "</dev/null>" << false;
#endif
  }
  void onlyExistingRegularFiles() {
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    // Every row builds the whole scratch folder anew, so no row depends on entries left by
    // another.
    QTemporaryDir dir;
    const QString file = dir.filePath("w.json");
    {
      QFile f(file);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("{\"actions\": []}");
    }
    QVERIFY(QDir(dir.path()).mkdir("folder"));
#ifndef _WIN32
    QVERIFY(QFile::link(file, dir.filePath("link.json")));
    QVERIFY(mkfifo(QFile::encodeName(dir.filePath("pipe")).constData(), 0600) == 0);
#endif
    QString path = dir.filePath(name);
    // "w.json" names the file from the first row but without a folder, so this row fails only for
    // being relative.
    if (name == "<relative>") path = "w.json";
    if (name == "<empty>") path.clear();
    if (name == "<zero>") path = file + QChar(0) + "x";
    if (name == "</dev/null>") path = "/dev/null";
    QCOMPARE(velmor::gui::IsEditableFile(path), accepted);
  }
};

QTEST_GUILESS_MAIN(EditRequestTest)
#include "edit_request_test.moc"
