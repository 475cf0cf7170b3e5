#pragma once

// The ways config.json can refuse a page's change, for the pages' tests: a
// file that is not a settings object (written back it would lose the
// user's settings), and a file or folder the system will not write.

#include <QDir>
#include <QFile>
#include <QString>
#include <QTest>

#include "gui/shell/program_dir.h"

inline void AddRefusalRows(const QByteArray& settings) {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QByteArray>("content");
  QTest::newRow("malformed") << "malformed" << settings.left(settings.size() / 2);
  QTest::newRow("array") << "malformed" << QByteArray("[" + settings + "]");
  QTest::newRow("a folder") << "folder" << QByteArray();
  QTest::newRow("read-only file") << "read-only file" << settings;
  QTest::newRow("read-only folder") << "read-only folder" << settings;
  QTest::newRow("folder gone") << "gone" << QByteArray();
}

// Prepares `kind` in `dir` and makes it the program folder. False when this
// system writes there all the same (the superuser ignores permissions).
inline bool PrepareRefusal(const QString& kind, const QString& dir, const QByteArray& content) {
  const QString config = QDir(dir).filePath(QStringLiteral("config.json"));
  QString program = dir;
  if (kind == QLatin1String("folder")) {
    QDir(dir).mkdir(QStringLiteral("config.json"));
  } else if (kind == QLatin1String("gone")) {
    program = QDir(dir).filePath(QStringLiteral("gone"));
  } else {
    QFile f(config);
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size()) return false;
  }
  if (kind == QLatin1String("read-only file"))
    QFile::setPermissions(config, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
  if (kind == QLatin1String("read-only folder"))
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  velmor::gui::SetProgramDirForTesting(program);
  if (kind.startsWith(QLatin1String("read-only"))) {
    QFile probe(kind.endsWith(QLatin1String("file")) ? config
                                                     : QDir(dir).filePath(QStringLiteral("probe")));
    if (probe.open(QIODevice::ReadWrite)) {
      probe.close();
      if (kind.endsWith(QLatin1String("folder"))) probe.remove();
      return false;
    }
  }
  return true;
}

// Undoes the permissions, so the temporary folder can be removed.
inline void EndRefusal(const QString& dir) {
  QFile::setPermissions(dir,
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  QFile::setPermissions(QDir(dir).filePath(QStringLiteral("config.json")),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
