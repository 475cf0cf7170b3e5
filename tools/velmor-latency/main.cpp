// velmor-latency: how long the toggle key takes to put the wheel on screen
// on X11, measured from outside as the user sees it: an XTest press of the
// toggle key to the MapNotify of the wheel window.
//
//   velmor-latency [--runs R] [--toggles N] [--key KEYSYM] [--spin] ENGINE
//
// ENGINE is a velmor-engine in a folder of its own (its configuration is
// read from there, its toggle key must be KEYSYM, "F9" unless told). Each
// run starts it, waits until it says it is running and has settled, shows
// and hides the wheel N times (the first toggle of each run is the engine's
// first show) and stops it. --spin keeps one core busy with a
// single-threaded spin loop in a child process while it measures.
//
// Prints one line per figure: "toggle <what> median_ms p95_ms count".

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

pid_t Spawn(const std::vector<std::string>& args, int stdoutFd) {
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  if (stdoutFd >= 0) posix_spawn_file_actions_adddup2(&fa, stdoutFd, STDOUT_FILENO);
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  return rc == 0 ? pid : -1;
}

// Waits for the engine's "running" line on `fd`.
bool WaitForRunning(int fd, int timeoutMs) {
  std::string seen;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (Clock::now() < deadline) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char buf[256];
    ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) return false;
    seen.append(buf, static_cast<std::size_t>(n));
    if (seen.find("velmor-engine: running") != std::string::npos) return true;
  }
  return false;
}

bool IsWheelWindow(Display* dpy, Window w) {
  XClassHint hint{};
  if (!XGetClassHint(dpy, w, &hint)) return false;
  bool yes = hint.res_class && std::strcmp(hint.res_class, "RadialOverlayWheel") == 0;
  if (hint.res_name) XFree(hint.res_name);
  if (hint.res_class) XFree(hint.res_class);
  return yes;
}

// Waits for a MapNotify (map) or UnmapNotify of the wheel window; the time
// it was read, or nothing after `timeoutMs`.
bool WaitForWheel(Display* dpy, bool map, Window& wheel, int timeoutMs, Clock::time_point& at) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    while (XPending(dpy) > 0) {
      XEvent ev;
      XNextEvent(dpy, &ev);
      const auto now = Clock::now();
      if (map && ev.type == MapNotify) {
        if (wheel == 0 && IsWheelWindow(dpy, ev.xmap.window)) wheel = ev.xmap.window;
        if (ev.xmap.window == wheel) {
          at = now;
          return true;
        }
      }
      if (!map && ev.type == UnmapNotify && ev.xunmap.window == wheel) {
        at = now;
        return true;
      }
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    pollfd p{ConnectionNumber(dpy), POLLIN, 0};
    poll(&p, 1, static_cast<int>(left.count()));
  }
}

void Tap(Display* dpy, KeyCode code) {
  XTestFakeKeyEvent(dpy, code, True, CurrentTime);
  XTestFakeKeyEvent(dpy, code, False, CurrentTime);
  XFlush(dpy);
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  // Nearest rank.
  std::size_t rank = static_cast<std::size_t>(std::ceil(p / 100.0 * static_cast<double>(v.size())));
  return v[std::clamp<std::size_t>(rank, 1, v.size()) - 1];
}

void Report(const char* what, const std::vector<double>& v) {
  std::printf("toggle %s %.2f %.2f %zu\n", what, Percentile(v, 50), Percentile(v, 95), v.size());
}

int Usage() {
  std::fputs("usage: velmor-latency [--runs R] [--toggles N] [--key KEYSYM] [--spin] ENGINE\n",
             stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 10, toggles = 20;
  std::string key = "F9", engine;
  bool spin = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--runs" && i + 1 < argc) {
      runs = std::atoi(argv[++i]);
    } else if (a == "--toggles" && i + 1 < argc) {
      toggles = std::atoi(argv[++i]);
    } else if (a == "--key" && i + 1 < argc) {
      key = argv[++i];
    } else if (a == "--spin") {
      spin = true;
    } else if (engine.empty() && a[0] != '-') {
      engine = a;
    } else {
      return Usage();
    }
  }
  if (engine.empty() || runs < 1 || toggles < 1) return Usage();

  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) {
    std::fputs("velmor-latency: no X display\n", stderr);
    return 1;
  }
  const KeyCode code = XKeysymToKeycode(dpy, XStringToKeysym(key.c_str()));
  if (code == 0) {
    std::fprintf(stderr, "velmor-latency: no key %s\n", key.c_str());
    return 1;
  }
  // Map and unmap of top-level windows, the wheel's among them.
  XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
  XSync(dpy, False);

  pid_t spinner = -1;
  if (spin) {
    spinner = fork();
    if (spinner == 0) {
      volatile unsigned long n = 0;
      for (;;) n = n + 1;
    }
  }

  std::vector<double> first, later;
  int failures = 0;
  for (int run = 0; run < runs; ++run) {
    int out[2];
    if (pipe(out) != 0) return 1;
    pid_t pid = Spawn({engine}, out[1]);
    close(out[1]);
    if (pid < 0 || !WaitForRunning(out[0], 20000)) {
      std::fputs("velmor-latency: the engine did not start\n", stderr);
      if (pid > 0) kill(pid, SIGTERM);
      return 1;
    }
    // Whatever the engine does once its loop runs is over before the user
    // can reach for the key.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    Window wheel = 0;
    for (int t = 0; t < toggles; ++t) {
      XSync(dpy, False);
      while (XPending(dpy) > 0) {
        XEvent ev;
        XNextEvent(dpy, &ev);
      }
      const auto pressed = Clock::now();
      Tap(dpy, code);
      Clock::time_point shown;
      if (!WaitForWheel(dpy, true, wheel, 5000, shown)) {
        ++failures;
        break;
      }
      (t == 0 ? first : later).push_back(Ms(shown - pressed));
      std::this_thread::sleep_for(std::chrono::milliseconds(60));
      Tap(dpy, code);
      Clock::time_point hidden;
      if (!WaitForWheel(dpy, false, wheel, 5000, hidden)) {
        ++failures;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(60 + (t * 37) % 50));
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    close(out[0]);
  }
  if (spinner > 0) {
    kill(spinner, SIGKILL);
    waitpid(spinner, nullptr, 0);
  }
  XCloseDisplay(dpy);

  std::vector<double> all = first;
  all.insert(all.end(), later.begin(), later.end());
  Report("all", all);
  Report("first", first);
  Report("later", later);
  if (failures) std::fprintf(stderr, "velmor-latency: %d toggles without an answer\n", failures);
  return failures ? 1 : 0;
}
