/*
 * Checks a path from a second start; an empty path or one with an embedded NUL is refused
 * outright.
 */
#include "gui/shell/edit_request.h"

#include <QFileInfo>

namespace velmor::gui {

bool IsEditableFile(const QString& path) {
  if (path.isEmpty() || path.contains(QChar(0))) return false;
  const QFileInfo info(path);
  return info.isAbsolute() && info.exists() && info.isFile();
}

}  // namespace velmor::gui
