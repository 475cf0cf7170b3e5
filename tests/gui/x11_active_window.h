#pragma once

// For the updater's busy check on X11: a window of the test's own made the
// active one, as a window manager would announce it on the root window.

namespace velmor::test {

class X11ActiveWindow {
 public:
  // False when there is no X display to talk to.
  bool open();
  ~X11ActiveWindow();

  // A window at (x, y) of w x h, announced as active; `fullScreenState`
  // adds _NET_WM_STATE_FULLSCREEN to it. Waits until the server has it.
  void show(int x, int y, int w, int h, bool fullScreenState);
  // The root window's size.
  int screenWidth() const;
  int screenHeight() const;

 private:
  void* display_ = nullptr;
  unsigned long window_ = 0;
};

}  // namespace velmor::test
