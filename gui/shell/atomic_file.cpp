/*
 * Checks the target by its permission bits first, then lets QSaveFile write a temporary copy
 * beside it and rename that copy over the target on commit.
 */
#include "gui/shell/atomic_file.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QSysInfo>

namespace velmor::gui {

bool WriteFileAtomically(const QString& path, const QByteArray& bytes) {
  const QFileInfo info(path);
  if (info.exists() && (!info.isFile() || !(info.permissions() & QFileDevice::WriteOwner)))
    return false;
  const QFileInfo folder(info.absolutePath());
  if (!folder.isDir()) return false;
  // Windows folder bits are not checked, so an unwritable folder there fails at open instead.
  const bool folderBitsCount = QSysInfo::kernelType() != QLatin1String("winnt");
  if (folderBitsCount && !(folder.permissions() & QFileDevice::WriteOwner)) return false;
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  // A short write discards the temporary copy, leaving the target untouched.
  if (file.write(bytes) != bytes.size()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

}  // namespace velmor::gui
