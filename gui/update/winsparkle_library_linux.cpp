#include "gui/update/update_backend.h"

namespace velmor::gui {

// WinSparkle exists for Windows only.
std::unique_ptr<UpdateBackend> LoadWinSparkle(const QString&) {
  return nullptr;
}

}  // namespace velmor::gui
