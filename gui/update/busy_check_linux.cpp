/*
 * Fills DesktopState on X11 through its own display connection: the active window, its full-screen
 * flag and its geometry. ActiveWindow and HasFullScreenState read window-manager properties, and
 * ReadDesktopState then picks the monitor that overlaps the window most. X errors are swallowed
 * for the whole read. The notification fields are never set here, so IsUserBusy decides from the
 * full-screen flag and the rectangles.
 */
#include "gui/update/busy_check.h"

// X11's macros (None, Bool, Status) clash with Qt's names: after Qt.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>
#include <memory>

namespace velmor::gui {
namespace {

// Deleters that release the display and Xlib-allocated property data on every return path.
struct DisplayCloser {
  void operator()(Display* d) const { XCloseDisplay(d); }
};

struct XFreer {
  void operator()(void* p) const { XFree(p); }
};

// The window the window manager calls active, or None.
Window ActiveWindow(Display* d) {
  // With only_if_exists True, None comes back when no client ever created the atom, and then there
  // is no active window.
  const Atom active = XInternAtom(d, "_NET_ACTIVE_WINDOW", True);
  if (active == None) return None;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(d, DefaultRootWindow(d), active, 0, 1, False, XA_WINDOW, &type, &format,
                         &count, &after, &data) != Success)
    return None;
  std::unique_ptr<unsigned char, XFreer> owned(data);
  if (type != XA_WINDOW || format != 32 || count < 1 || !data) return None;
  // Xlib delivers format-32 property data as an array of long, hence the unsigned long read.
  return static_cast<Window>(reinterpret_cast<unsigned long*>(data)[0]);
}

bool HasFullScreenState(Display* d, Window w) {
  const Atom state = XInternAtom(d, "_NET_WM_STATE", True);
  const Atom fullScreen = XInternAtom(d, "_NET_WM_STATE_FULLSCREEN", True);
  if (state == None || fullScreen == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // Reads at most 64 atoms, since the length is counted in 32-bit units; a fullscreen entry beyond
  // them is not seen.
  if (XGetWindowProperty(d, w, state, 0, 64, False, XA_ATOM, &type, &format, &count, &after,
                         &data) != Success)
    return false;
  std::unique_ptr<unsigned char, XFreer> owned(data);
  if (type != XA_ATOM || format != 32 || !data) return false;
  const auto* atoms = reinterpret_cast<unsigned long*>(data);
  return std::find(atoms, atoms + count, fullScreen) != atoms + count;
}

// A window that vanished between the reads must not end the program.
int IgnoreErrors(Display*, XErrorEvent*) {
  return 0;
}

}  // namespace

DesktopState ReadDesktopState() {
  DesktopState s;
  std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
  if (!display) return s;
  Display* d = display.get();
  const auto previous = XSetErrorHandler(IgnoreErrors);
  const Window active = ActiveWindow(d);
  if (active != None) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(d, active, &attributes)) {
      s.hasForeground = true;
      s.fullScreenState = HasFullScreenState(d, active);
      int x = 0, y = 0;
      Window child = None;
      // The attributes give the size but a parent-relative position; translating the origin to the
      // root window yields screen coordinates.
      XTranslateCoordinates(d, active, DefaultRootWindow(d), 0, 0, &x, &y, &child);
      s.window = {x, y, x + attributes.width, y + attributes.height};
      // The monitor it overlaps most, as Windows' nearest monitor.
      int monitors = 0;
      XRRMonitorInfo* info = XRRGetMonitors(d, DefaultRootWindow(d), True, &monitors);
      long best = -1;
      for (int i = 0; i < monitors; ++i) {
        const ScreenRect m{info[i].x, info[i].y, info[i].x + info[i].width,
                           info[i].y + info[i].height};
        // Intersection width, clamped at 0. E.g. window {0,0,1920,1080} against monitor
        // {1920,0,3840,1080} gives min(3840,1920)-max(1920,0) = 0.
        const long w =
            std::max(0, std::min(m.right, s.window.right) - std::max(m.left, s.window.left));
        const long h =
            std::max(0, std::min(m.bottom, s.window.bottom) - std::max(m.top, s.window.top));
        // best starts at -1, so even a zero overlap selects the first monitor. The fallback below
        // runs only when no monitor was listed.
        if (w * h > best) {
          best = w * h;
          s.monitor = m;
        }
      }
      if (info) XRRFreeMonitors(info);
      if (best < 0) {
        const Screen* screen = DefaultScreenOfDisplay(d);
        s.monitor = {0, 0, WidthOfScreen(screen), HeightOfScreen(screen)};
      }
      s.rectsKnown = true;
    }
  }
  // XSync makes the server deliver any pending errors while IgnoreErrors is still installed.
  XSync(d, False);
  XSetErrorHandler(previous);
  return s;
}

}  // namespace velmor::gui
