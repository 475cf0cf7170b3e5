// velmor_click_probe: an X client that stands in for the application the
// user clicks into. It maps a window over the whole screen, prints "ready"
// on stdout, and writes every button event it receives to OUTFILE as
// "down button=1 at 720,405" / "up button=3 at 10,20" lines (screen
// coordinates), until COUNT events arrived (exit 0) or the time is up
// (exit 1).
//
//   velmor_click_probe OUTFILE COUNT TIMEOUT_MS

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "tests/platform/linux/x11_test_client.h"

int main(int argc, char** argv) {
  using namespace velmor::testing_x11;
  if (argc != 4) {
    std::fputs("usage: velmor_click_probe OUTFILE COUNT TIMEOUT_MS\n", stderr);
    return 2;
  }
  const int count = std::atoi(argv[2]);
  const auto timeout = std::chrono::milliseconds(std::atol(argv[3]));
  std::FILE* out = std::fopen(argv[1], "w");
  if (!out) {
    std::perror(argv[1]);
    return 2;
  }
  TestDisplay dpy;
  if (!dpy) {
    std::fputs("velmor_click_probe: no X display\n", stderr);
    return 2;
  }
  const int screen = DefaultScreen(dpy.get());
  TestWindow win(dpy.get(), 0, 0, static_cast<unsigned>(DisplayWidth(dpy.get(), screen)),
                 static_cast<unsigned>(DisplayHeight(dpy.get(), screen)),
                 ButtonPressMask | ButtonReleaseMask);
  if (!win.MapAndWait()) return 2;
  std::printf("ready\n");
  std::fflush(stdout);

  const auto deadline = std::chrono::steady_clock::now() + timeout;
  int seen = 0;
  while (seen < count) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    auto ev = WaitForEvent(
        dpy.get(), [](const XEvent& e) { return e.type == ButtonPress || e.type == ButtonRelease; },
        left);
    if (!ev) break;
    std::fprintf(out, "%s button=%u at %d,%d\n", ev->type == ButtonPress ? "down" : "up",
                 ev->xbutton.button, ev->xbutton.x_root, ev->xbutton.y_root);
    std::fflush(out);
    ++seen;
  }
  std::fclose(out);
  return seen >= count ? 0 : 1;
}
