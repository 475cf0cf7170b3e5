#include "engine/platform/linux/focus_x11.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <map>
#include <set>

#include "engine/platform/linux/x11_connection.h"
#include "engine/platform/linux/x11_properties.h"

namespace velmor::platform::linux_backend {

namespace {

struct FocusState {
  bool tracking = false;
  Atom activeAtom = None, supportedAtom = None, checkAtom = None, pidAtom = None;
  // A manager publishes the active window, and the one it names (0: none,
  // then the core focus is what counts).
  bool managerActivates = false;
  Window active = 0;
  bool activeOurs = false;
  // The top-level window holding the core focus (0: the root, PointerRoot
  // or None); unknown from the moment one lost it until the next gains it.
  bool focusKnown = false;
  Window focusTop = 0;
  // Top-level windows whose focus and properties are selected.
  std::set<Window> topLevels;
  // Whether a top-level window is ours, worked out when it takes the focus.
  std::map<Window, bool> ours;
};

FocusState& State() {
  static FocusState s;
  return s;
}

bool ManagerActivates(Display* dpy) {
  return WindowManagerRunning(dpy) &&
         PropertyHasAtom(dpy, DefaultRootWindow(dpy), "_NET_SUPPORTED", "_NET_ACTIVE_WINDOW");
}

void ReadActive(Display* dpy, FocusState& s) {
  s.active = s.managerActivates
                 ? PropertyItem(dpy, DefaultRootWindow(dpy), "_NET_ACTIVE_WINDOW", XA_WINDOW)
                 : 0;
  s.activeOurs = s.active != 0 && WindowOfOwnProcess(dpy, s.active);
}

void Watch(Display* dpy, FocusState& s, Window w) {
  if (!s.topLevels.insert(w).second) return;
  XSelectInput(dpy, w, FocusChangeMask | PropertyChangeMask);
}

// A top-level window is ours when it names this process, or when it names
// none and a window right inside it does (a manager's frame around a
// client).
bool TopLevelIsOurs(Display* dpy, Window w) {
  const auto self = static_cast<unsigned long>(getpid());
  if (unsigned long pid = PropertyItem(dpy, w, "_NET_WM_PID", XA_CARDINAL)) return pid == self;
  Window root = 0, parent = 0, *children = nullptr;
  unsigned n = 0;
  {
    X11ErrorTrap trap(dpy);
    Status ok = XQueryTree(dpy, w, &root, &parent, &children, &n);
    if (trap.failed() || !ok) return false;
  }
  XPtr<Window> owned(children);
  for (unsigned i = 0; i < n; ++i)
    if (unsigned long pid = PropertyItem(dpy, children[i], "_NET_WM_PID", XA_CARDINAL))
      return pid == self;
  return false;
}

void FocusTo(Display* dpy, FocusState& s, Window top) {
  s.focusKnown = true;
  s.focusTop = top;
  if (top != 0 && !s.ours.count(top)) s.ours[top] = TopLevelIsOurs(dpy, top);
}

// The top-level window that holds `w`, or 0 for the root.
Window TopLevelOf(Display* dpy, Window w) {
  const Window rootWindow = DefaultRootWindow(dpy);
  for (int depth = 0; depth < 64 && w != 0 && w != rootWindow; ++depth) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned n = 0;
    X11ErrorTrap trap(dpy);
    Status ok = XQueryTree(dpy, w, &root, &parent, &children, &n);
    XPtr<Window> owned(children);
    if (trap.failed() || !ok) return 0;
    if (parent == rootWindow) return w;
    w = parent;
  }
  return 0;
}

}  // namespace

bool WindowOfOwnProcess(Display* dpy, Window w) {
  // The focus may sit on a child of the top-level window that carries the
  // process id (a toolkit's focus proxy): the ancestors are asked too.
  const Window root = DefaultRootWindow(dpy);
  for (int depth = 0; depth < 16 && w != 0 && w != root; ++depth) {
    unsigned long pid = PropertyItem(dpy, w, "_NET_WM_PID", XA_CARDINAL);
    if (pid != 0) return pid == static_cast<unsigned long>(getpid());
    Window parent = 0, rootReturn = 0;
    Window* children = nullptr;
    unsigned n = 0;
    X11ErrorTrap trap(dpy);
    Status ok = XQueryTree(dpy, w, &rootReturn, &parent, &children, &n);
    XPtr<Window> owned(children);
    if (trap.failed() || !ok) return false;
    w = parent;
  }
  return false;
}

void StartFocusTracking(Display* dpy) {
  FocusState& s = State();
  if (s.tracking) return;
  s.tracking = true;
  s.activeAtom = XInternAtom(dpy, "_NET_ACTIVE_WINDOW", False);
  s.supportedAtom = XInternAtom(dpy, "_NET_SUPPORTED", False);
  s.checkAtom = XInternAtom(dpy, "_NET_SUPPORTING_WM_CHECK", False);
  s.pidAtom = XInternAtom(dpy, "_NET_WM_PID", False);
  const Window root = DefaultRootWindow(dpy);
  // Selected before anything is read: a change from here on comes as an
  // event, after what is read below.
  XSelectInput(dpy, root, FocusChangeMask | SubstructureNotifyMask | PropertyChangeMask);
  {
    X11ErrorTrap trap(dpy);
    Window r = 0, parent = 0, *children = nullptr;
    unsigned n = 0;
    if (XQueryTree(dpy, root, &r, &parent, &children, &n)) {
      XPtr<Window> owned(children);
      for (unsigned i = 0; i < n; ++i) Watch(dpy, s, children[i]);
    }
    trap.failed();
  }
  s.managerActivates = ManagerActivates(dpy);
  ReadActive(dpy, s);
  Window focus = None;
  int revert = 0;
  XGetInputFocus(dpy, &focus, &revert);
  FocusTo(dpy, s, focus == None || focus == PointerRoot ? 0 : TopLevelOf(dpy, focus));
}

void TrackFocusEvent(Display* dpy, const XEvent& ev) {
  FocusState& s = State();
  if (!s.tracking || ev.xany.send_event) return;
  const Window root = DefaultRootWindow(dpy);
  switch (ev.type) {
    case FocusIn:
    case FocusOut: {
      const XFocusChangeEvent& f = ev.xfocus;
      // The window under the pointer hears of the focus too; that is not
      // where the focus is.
      if (f.detail == NotifyPointer) return;
      if (f.window == root) {
        // Into the root itself, PointerRoot or None: no window in front.
        // Out of them: the top-level window that takes it says so next.
        if (ev.type == FocusIn)
          FocusTo(dpy, s, 0);
        else
          s.focusKnown = false;
        return;
      }
      if (!s.topLevels.count(f.window)) return;
      if (ev.type == FocusIn) {
        FocusTo(dpy, s, f.window);
      } else if (f.detail != NotifyInferior && s.focusKnown && s.focusTop == f.window) {
        // Left it for a window that says so next (another top-level one,
        // or the root); a window too new to be watched leaves it unknown.
        s.focusKnown = false;
      }
      return;
    }
    case CreateNotify:
      if (ev.xcreatewindow.parent == root) {
        X11ErrorTrap trap(dpy);
        Watch(dpy, s, ev.xcreatewindow.window);
        trap.failed();
      }
      return;
    case ReparentNotify:
      if (ev.xreparent.parent == root) {
        X11ErrorTrap trap(dpy);
        Watch(dpy, s, ev.xreparent.window);
        trap.failed();
      } else {
        // Framed by a manager: the frame is the top-level window now.
        s.topLevels.erase(ev.xreparent.window);
        s.ours.erase(ev.xreparent.window);
      }
      return;
    case DestroyNotify:
      s.topLevels.erase(ev.xdestroywindow.window);
      s.ours.erase(ev.xdestroywindow.window);
      return;
    case PropertyNotify: {
      const XPropertyEvent& p = ev.xproperty;
      if (p.window == root) {
        if (p.atom == s.supportedAtom || p.atom == s.checkAtom) {
          s.managerActivates = ManagerActivates(dpy);
          ReadActive(dpy, s);
        } else if (p.atom == s.activeAtom) {
          ReadActive(dpy, s);
        }
      } else if (p.atom == s.pidAtom && s.topLevels.count(p.window)) {
        s.ours.erase(p.window);
        if (s.focusKnown && s.focusTop == p.window)
          s.ours[p.window] = TopLevelIsOurs(dpy, p.window);
        if (p.window == s.active) ReadActive(dpy, s);
      }
      return;
    }
    default:
      return;
  }
}

void SettleFocus(Display* dpy) {
  FocusState& s = State();
  if (!s.tracking || s.focusKnown) return;
  Window focus = None;
  int revert = 0;
  XGetInputFocus(dpy, &focus, &revert);
  const Window top = focus == None || focus == PointerRoot ? 0 : TopLevelOf(dpy, focus);
  if (top != 0) {
    X11ErrorTrap trap(dpy);
    Watch(dpy, s, top);
    trap.failed();
  }
  FocusTo(dpy, s, top);
}

Ownership TrackedForegroundOwnership() {
  const FocusState& s = State();
  if (!s.tracking) return Ownership::kUnknown;
  if (s.active != 0) return s.activeOurs ? Ownership::kOurs : Ownership::kNotOurs;
  if (!s.focusKnown) return Ownership::kUnknown;
  if (s.focusTop == 0) return Ownership::kNotOurs;
  auto it = s.ours.find(s.focusTop);
  if (it == s.ours.end()) return Ownership::kUnknown;
  return it->second ? Ownership::kOurs : Ownership::kNotOurs;
}

}  // namespace velmor::platform::linux_backend
