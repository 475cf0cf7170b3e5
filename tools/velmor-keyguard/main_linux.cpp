// velmor-keyguard: lets go of the keys and buttons an engine process pressed
// through XTest when that process dies without doing so itself (kill -9, a
// crash). The X server keeps a key that an XTest client pressed down after
// the client is gone, and a user who cannot press Shift again is stuck with
// it.
//
// The engine's X11 backend starts this program with the first key or button
// it presses and keeps the other end of a socket on standard input. Each
// record is four bytes: 'K' or 'B', the X keycode or button number, 1 for
// down or 0 for up, and 0. When the socket closes, whatever is still down is
// released on the display in DISPLAY and the program ends. An engine that
// stopped normally has released everything already, so then nothing is sent.

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <errno.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>

int main() {
  // Ctrl+C in a terminal reaches the whole process group; the engine
  // handles it and stops in order, and this program must outlive it.
  signal(SIGINT, SIG_IGN);
  signal(SIGTERM, SIG_IGN);
  signal(SIGHUP, SIG_IGN);
  signal(SIGPIPE, SIG_IGN);
  // Whatever else the engine's process had open (its X connection, sockets
  // of the toolkit) is not ours to keep alive.
  struct rlimit lim {};
  const long maxFd = getrlimit(RLIMIT_NOFILE, &lim) == 0 && lim.rlim_cur < 65536
                         ? static_cast<long>(lim.rlim_cur)
                         : 65536;
  for (long fd = 3; fd < maxFd; ++fd) close(static_cast<int>(fd));

  bool keys[256] = {};
  bool buttons[256] = {};
  unsigned char record[4];
  std::size_t have = 0;
  for (;;) {
    const ssize_t n = read(0, record + have, sizeof record - have);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    have += static_cast<std::size_t>(n);
    if (have < sizeof record) continue;
    have = 0;
    const bool down = record[2] != 0;
    if (record[0] == 'K') keys[record[1]] = down;
    if (record[0] == 'B') buttons[record[1]] = down;
  }

  bool any = false;
  for (int i = 0; i < 256; ++i) any = any || keys[i] || buttons[i];
  if (!any) return 0;
  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) return 1;
  for (int i = 8; i < 256; ++i)
    if (keys[i]) XTestFakeKeyEvent(dpy, static_cast<unsigned>(i), False, CurrentTime);
  for (int i = 1; i < 256; ++i)
    if (buttons[i]) XTestFakeButtonEvent(dpy, static_cast<unsigned>(i), False, CurrentTime);
  XSync(dpy, False);
  XCloseDisplay(dpy);
  return 0;
}
