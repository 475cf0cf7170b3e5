/*
 * Fills DesktopState on Windows from the shell's notification state, the foreground window's class
 * name, and its rectangle beside the nearest monitor's full area. Each step returns early on
 * failure, leaving the later fields at their defaults.
 */
#include <windows.h>
// after windows.h
#include <shellapi.h>

#include "gui/update/busy_check.h"

namespace velmor::gui {

DesktopState ReadDesktopState() {
  DesktopState s;
  QUERY_USER_NOTIFICATION_STATE state{};
  if (SUCCEEDED(SHQueryUserNotificationState(&state))) {
    s.notificationStateKnown = true;
    s.notificationState = static_cast<int>(state);
  }
  HWND foreground = GetForegroundWindow();
  if (!foreground) return s;
  s.hasForeground = true;
  wchar_t name[65] = {};
  // The 65-wide buffer holds up to 64 characters plus the terminator; a longer class name arrives
  // truncated.
  const int length = GetClassNameW(foreground, name, 65);
  if (length > 0) s.foregroundClass = QString::fromWCharArray(name, length);
  RECT window{};
  if (!GetWindowRect(foreground, &window)) return s;
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  HMONITOR monitor = MonitorFromWindow(foreground, MONITOR_DEFAULTTONEAREST);
  if (!monitor || !GetMonitorInfoW(monitor, &info)) return s;
  s.rectsKnown = true;
  s.window = {window.left, window.top, window.right, window.bottom};
  s.monitor = {info.rcMonitor.left, info.rcMonitor.top, info.rcMonitor.right,
               info.rcMonitor.bottom};
  return s;
}

}  // namespace velmor::gui
