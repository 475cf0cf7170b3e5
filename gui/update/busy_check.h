#pragma once

// Whether a silent update check would disturb the user. The decision is a
// pure function of what the desktop reports, so it is tested as a table;
// each build reads those facts its own way (busy_check_win32.cpp,
// busy_check_linux.cpp).

#include <QString>

namespace velmor::gui {

// A rectangle as Windows gives one: right and bottom just outside.
struct ScreenRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

struct DesktopState {
  // SHQueryUserNotificationState answered, and with what (5 is
  // QUNS_ACCEPTS_NOTIFICATIONS: nothing asks for quiet).
  bool notificationStateKnown = false;
  int notificationState = 0;
  bool hasForeground = false;
  QString foregroundClass;
  // Both the window's and its monitor's rectangle were read.
  bool rectsKnown = false;
  ScreenRect window;
  ScreenRect monitor;
  // The window manager itself says the window is full screen (X11's
  // _NET_WM_STATE_FULLSCREEN; Windows has no such flag).
  bool fullScreenState = false;
};

inline constexpr int kAcceptsNotifications = 5;

// True when this silent check is to be skipped.
bool IsUserBusy(const DesktopState& state);

// The desktop as it is now (platform file).
DesktopState ReadDesktopState();

}  // namespace velmor::gui
