#pragma once

// Every file the GUI writes for the user goes through here.

#include <QByteArray>
#include <QString>

namespace velmor::gui {

// Writes `bytes` beside `path` and renames the copy over it, so a crash or
// a kill leaves the old file or the new one, never half of either. The
// rename would also replace a file the user marked read-only (and root may
// write anything), so such a file, a folder under the file's name, a
// missing folder and, on Unix, a folder without write permission are
// refused by their permission bits. (Windows folders often carry a
// read-only attribute that only marks them as customised; a folder that
// may really not be written fails when the copy is made.) False when
// nothing was written; the old file then stays as it was.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes);

}  // namespace velmor::gui
