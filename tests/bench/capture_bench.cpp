// What the engine spends on one captured press or release on the X11
// backend, between the grab handing it over and the answer: the decision
// (swallow or pass) and the dispatch of a swallowed one. A mouse button
// also needs to know whether the program in front is this one (a click on
// our own window always passes); a key does not.
//
// Each iteration is one event, presses and releases alternating. The
// rules' target is "off", so nothing is sent and only the path is timed.
//
//   DISPLAY=:N velmor_capture_bench --benchmark_repetitions=10
//   --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/clock.h"
#include "engine/host/engine.h"
#include "engine/platform/desktop.h"
#include "engine/platform/event_queue.h"
#include "engine/platform/input_capture.h"
#include "engine/platform/linux/event_queue_linux.h"

// Last: Xlib's macros (None, Bool) clash with the engine's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

namespace fs = std::filesystem;

struct Bench {
  velmor::SteadyClock clock;
  fs::path dir;
  velmor::Engine* engine = nullptr;
  Display* dpy = nullptr;  // plays the other programs
  Window other = 0, own = 0;
};

Bench& TheBench() {
  static Bench* bench = [] {
    auto* b = new Bench;
    b->dir = fs::temp_directory_path() / ("velmor-capture-bench-" + std::to_string(::getpid()));
    fs::create_directories(b->dir);
    std::ofstream(b->dir / "config.json") << R"({"toggleKey": "f9", "launcherEnabled": false})";
    std::ofstream(b->dir / "map.json")
        << R"({"rules":[{"src":"lmb","to":"off"},{"src":"f5","to":"off"}]})";
    b->engine = new velmor::Engine(b->clock, b->dir);  // lives for the process
    b->engine->Start();
    b->dpy = XOpenDisplay(nullptr);
    auto window = [&](long pid) {
      Window w = XCreateSimpleWindow(b->dpy, DefaultRootWindow(b->dpy), 0, 0, 200, 200, 0, 0, 0);
      XChangeProperty(b->dpy, w, XInternAtom(b->dpy, "_NET_WM_PID", False), XA_CARDINAL, 32,
                      PropModeReplace, reinterpret_cast<unsigned char*>(&pid), 1);
      XMapWindow(b->dpy, w);
      return w;
    };
    b->other = window(static_cast<long>(::getpid()) + 1);
    b->own = window(static_cast<long>(::getpid()));
    XSync(b->dpy, False);
    return b;
  }();
  return *bench;
}

// Gives the focus to `w` and lets the engine see everything up to now.
void Focus(Bench& b, Window w) {
  XSetInputFocus(b.dpy, w, RevertToParent, CurrentTime);
  XSync(b.dpy, False);
  velmor::platform::CursorPos();  // a round trip of the engine's connection
  velmor::platform::DispatchEngineEvents();
}

// 0: key F5; 1: left button, another program in front; 2: left button,
// our own window in front.
void BM_CapturedEvent(benchmark::State& state) {
  Bench& b = TheBench();
  const int which = static_cast<int>(state.range(0));
  Focus(b, which == 2 ? b.own : b.other);
  const std::uint32_t code = which == 0 ? 0x74u : velmor::platform::kCaptureMouseBase;
  velmor::platform::EngineEvents& events = b.engine->Events();
  bool down = true;
  for (auto _ : state) {
    const bool swallow = events.DecideCapturedInput(code, down);
    if (swallow) events.OnCapturedInput(code, down);
    benchmark::DoNotOptimize(swallow);
    down = !down;
  }
  // Ends on a release, so no gesture is left under way.
  if (!down) {
    if (events.DecideCapturedInput(code, false)) events.OnCapturedInput(code, false);
  }
  state.SetLabel(which == 0 ? "key" : which == 1 ? "button, other program" : "button, own window");
}
BENCHMARK(BM_CapturedEvent)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (Display* probe = XOpenDisplay(nullptr)) {
    XCloseDisplay(probe);
  } else {
    std::puts("velmor_capture_bench: no X display, nothing measured");
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
