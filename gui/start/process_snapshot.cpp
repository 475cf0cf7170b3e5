/*
 * Turns process paths into the lower-case executable names a snapshot holds. For Linux, it also
 * gathers the names one /proc entry yields, each name kept once.
 */
#include "gui/start/process_snapshot.h"

#include <QFile>

namespace velmor::gui {

QString ExecutableFileName(QStringView path) {
  // With no slash or backslash, both searches give -1, so the cut is 0 and the whole text is kept;
  // "C:\Games\X.EXE" gives "x.exe".
  const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
  return path.sliced(cut + 1).toString().toLower();
}

QStringList LinuxProcessNames(const std::optional<QByteArray>& exeTarget,
                              const QByteArray& cmdline) {
  QStringList names;
  const auto add = [&names](const QString& name) {
    if (!name.isEmpty() && !names.contains(name)) names.append(name);
  };
  const QList<QByteArray> arguments = cmdline.split('\0');
  if (exeTarget && !exeTarget->isEmpty()) {
    // An executable replaced while it runs (a game updating itself) still
    // runs under its old name.
    QByteArray target = *exeTarget;
    // The ten characters chopped are exactly " (deleted)".
    if (target.endsWith(" (deleted)")) target.chop(10);
    add(ExecutableFileName(QFile::decodeName(target)));
  } else if (!arguments.isEmpty()) {
    add(ExecutableFileName(QFile::decodeName(arguments.first())));
  }
  for (const QByteArray& argument : arguments) {
    const QString name = ExecutableFileName(QFile::decodeName(argument));
    if (name.endsWith(QLatin1String(".exe"))) add(name);
  }
  return names;
}

}  // namespace velmor::gui
