/*
 * Opens an X display, maps an override-redirect window and writes its id into the root window's
 * _NET_ACTIVE_WINDOW, optionally with _NET_WM_STATE_FULLSCREEN, so a reader of those properties
 * sees this window as active. open() must return true before show, screenWidth or screenHeight,
 * which use the display unchecked; the destructor removes the root property, destroys the window
 * and closes the display.
 */
#include "x11_active_window.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace velmor::test {
namespace {
// The header keeps the display as void*, so each use casts it back here.
Display* D(void* d) {
  return static_cast<Display*>(d);
}
}  // namespace

bool X11ActiveWindow::open() {
  display_ = XOpenDisplay(nullptr);
  return display_ != nullptr;
}

X11ActiveWindow::~X11ActiveWindow() {
  if (!display_) return;
  Display* d = D(display_);
  // Removing the property first leaves the root naming no window once this one is destroyed.
  XDeleteProperty(d, DefaultRootWindow(d), XInternAtom(d, "_NET_ACTIVE_WINDOW", False));
  if (window_) XDestroyWindow(d, window_);
  XCloseDisplay(d);
}

void X11ActiveWindow::show(int x, int y, int w, int h, bool fullScreenState) {
  Display* d = D(display_);
  if (window_) XDestroyWindow(d, window_);
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;  // placed exactly, with no manager
  window_ = XCreateWindow(d, DefaultRootWindow(d), x, y, static_cast<unsigned>(w),
                          static_cast<unsigned>(h), 0, CopyFromParent, InputOutput, CopyFromParent,
                          CWOverrideRedirect, &attributes);
  if (fullScreenState) {
    const Atom full = XInternAtom(d, "_NET_WM_STATE_FULLSCREEN", False);
    XChangeProperty(d, window_, XInternAtom(d, "_NET_WM_STATE", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&full), 1);
  }
  XMapWindow(d, window_);
  const Window active = window_;
  XChangeProperty(d, DefaultRootWindow(d), XInternAtom(d, "_NET_ACTIVE_WINDOW", False), XA_WINDOW,
                  32, PropModeReplace, reinterpret_cast<const unsigned char*>(&active), 1);
  XSync(d, False);
}

int X11ActiveWindow::screenWidth() const {
  return WidthOfScreen(DefaultScreenOfDisplay(D(display_)));
}

int X11ActiveWindow::screenHeight() const {
  return HeightOfScreen(DefaultScreenOfDisplay(D(display_)));
}

}  // namespace velmor::test
