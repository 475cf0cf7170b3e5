#pragma once

// `velmor --edit FILE`: what a running copy accepts from a second start
// that asks it to open a wheel file in its editor.

#include <QString>

namespace velmor::gui {

// Only an absolute path naming an existing regular file (a link to one is
// followed) is opened; a folder, a device, a pipe or a missing file is not.
bool IsEditableFile(const QString& path);

}  // namespace velmor::gui
