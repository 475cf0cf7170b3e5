#include "gui/update/busy_check.h"

namespace velmor::gui {

bool IsUserBusy(const DesktopState& s) {
  // Presentation mode, quiet time, a full-screen Direct3D program: the
  // system says so before any window is looked at.
  if (s.notificationStateKnown && s.notificationState != kAcceptsNotifications) return true;
  if (!s.hasForeground) return false;
  // The desktop and the taskbar cover the screen without being a game.
  if (s.foregroundClass == QLatin1String("Progman") ||
      s.foregroundClass == QLatin1String("WorkerW") ||
      s.foregroundClass == QLatin1String("Shell_TrayWnd"))
    return false;
  if (s.fullScreenState) return true;
  if (!s.rectsKnown) return false;
  return s.window.left <= s.monitor.left && s.window.top <= s.monitor.top &&
         s.window.right >= s.monitor.right && s.window.bottom >= s.monitor.bottom;
}

}  // namespace velmor::gui
