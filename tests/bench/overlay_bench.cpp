// The wheel's 15 ms tick on the fake platform with the build's renderer:
// idle (which must not redraw) and with motion, for 8 plain fields and for
// 24 fields with icons; the two redraws that motion causes on its own (the
// cursor moving within a field, and the hover going from one field to the
// next); and the renderer's full redraw of the whole window.

#include <benchmark/benchmark.h>

#include <QImage>
#include <filesystem>
#include <string>

#include "engine/host/engine.h"
#include "engine/platform/event_queue.h"
#include "engine/platform/fake/fake_platform.h"
#include "engine/render/overlay_renderer.h"

namespace {

namespace fake = velmor::platform::fake;
namespace fs = std::filesystem;

// One started engine on the fake platform for the whole run.
velmor::Engine& BenchEngine() {
  static velmor::Engine* engine = [] {
    fs::path d = fs::temp_directory_path() / ("velmor-overlay-bench-" + std::to_string(::getpid()));
    fs::create_directories(d / "icons");
    QImage icon(64, 64, QImage::Format_ARGB32);
    icon.fill(0xFFE0A030u);
    icon.save(QString::fromStdString((d / "icons" / "i.png").string()));
    fake::Reset();
    auto* e = new velmor::Engine(fake::Clock(), d);  // lives for the process
    e->Start();
    return e;
  }();
  return *engine;
}

void ShowWheelOf(int fields, bool icons) {
  std::string json = R"({"wheels":[{"name":"Bench","actions":[)";
  for (int i = 0; i < fields; ++i) {
    if (i) json += ",";
    json += R"({"name":"Field )" + std::to_string(i + 1) + R"(",)";
    if (icons) json += R"("icon":"icons/i.png",)";
    json += R"("steps":[{"key":"a"}]})";
  }
  json += "]}]}";
  const fs::path file = BenchEngine().Directory() / "bench.json";
  FILE* f = std::fopen(file.c_str(), "w");
  std::fputs(json.c_str(), f);
  std::fclose(f);
  BenchEngine().ActivateWheelFile(file);
  BenchEngine().HideWheel();
  BenchEngine().ShowWheel();
}

void BM_TickIdle(benchmark::State& state) {
  ShowWheelOf(8, false);
  const int before = fake::Overlay(velmor::platform::OverlayKind::kWheel).draws;
  for (auto _ : state) fake::AdvanceTime(15);
  state.counters["redraws"] = fake::Overlay(velmor::platform::OverlayKind::kWheel).draws - before;
  BenchEngine().HideWheel();
}
BENCHMARK(BM_TickIdle);

void BM_TickWithMotion(benchmark::State& state) {
  ShowWheelOf(static_cast<int>(state.range(0)), state.range(1) != 0);
  int step = 1;
  for (auto _ : state) {
    // Back and forth across fields, so hover and cursor both change.
    fake::CurrentSink()->OnRawMouse(step * 40, 0, false);
    step = -step;
    fake::AdvanceTime(15);
  }
  BenchEngine().HideWheel();
}
BENCHMARK(BM_TickWithMotion)->Args({8, 0})->Args({24, 1})->Unit(benchmark::kMicrosecond);

// Moves the virtual cursor by (dx, dy) and lets one tick apply it.
void MoveBy(int dx, int dy) {
  fake::CurrentSink()->OnRawMouse(dx, dy, false);
  fake::AdvanceTime(15);
}

// 24 fields with icons; the cursor inside field 0, 130 pixels above the
// centre and a little to the right.
void ShowWheelInField0() {
  ShowWheelOf(24, true);
  MoveBy(15, -130);
}

// The most frequent redraw: the cursor moves, nothing else changes.
void BM_TickCursorMove(benchmark::State& state) {
  ShowWheelInField0();
  int step = 3;
  for (auto _ : state) {
    MoveBy(step, 0);
    step = -step;
  }
  BenchEngine().HideWheel();
}
BENCHMARK(BM_TickCursorMove)->Unit(benchmark::kMicrosecond);

// The cursor goes back and forth between fields 0 and 1.
void BM_TickHoverChange(benchmark::State& state) {
  ShowWheelInField0();
  int step = 37;
  for (auto _ : state) {
    MoveBy(step, 0);
    step = -step;
  }
  BenchEngine().HideWheel();
}
BENCHMARK(BM_TickHoverChange)->Unit(benchmark::kMicrosecond);

// The whole window drawn from nothing, as every redraw once was.
void BM_WheelFullRedraw(benchmark::State& state) {
  ShowWheelOf(24, true);
  const velmor::Wheel& wheel = BenchEngine().CurrentWheels().front();
  velmor::render::WheelView view;
  view.wheel = &wheel;
  view.hoveredField = 3;
  view.cursorX = 309;
  view.cursorY = 100;
  view.programDir = BenchEngine().Directory();
  velmor::platform::ArgbImage out;
  for (auto _ : state) velmor::render::DrawWheel(view, out);
  BenchEngine().HideWheel();
}
BENCHMARK(BM_WheelFullRedraw)->Unit(benchmark::kMicrosecond);

// The painter the overlay redraws with: its layer kept per wheel and hover.
// A hover change between two neighbouring fields redraws the layer where
// they are, then copies it under the cursor.
void BM_WheelLayerHoverChange(benchmark::State& state) {
  ShowWheelOf(24, true);
  const velmor::Wheel& wheel = BenchEngine().CurrentWheels().front();
  velmor::render::WheelView view;
  view.wheel = &wheel;
  view.cursorX = 309;
  view.cursorY = 100;
  view.programDir = BenchEngine().Directory();
  velmor::render::WheelPainter painter;
  velmor::platform::ArgbImage out;
  painter.Draw(view, out);
  int field = 0;
  for (auto _ : state) {
    view.hoveredField = field;
    field = 1 - field;
    painter.Draw(view, out);
  }
  BenchEngine().HideWheel();
}
BENCHMARK(BM_WheelLayerHoverChange)->Unit(benchmark::kMicrosecond);

// The cursor moves, with the dwell ring drawn: the layer copied, the cursor
// and the ring drawn over it.
void BM_WheelCursorMove(benchmark::State& state) {
  ShowWheelOf(24, true);
  const velmor::Wheel& wheel = BenchEngine().CurrentWheels().front();
  velmor::render::WheelView view;
  view.wheel = &wheel;
  view.hoveredField = 0;
  view.cursorX = 309;
  view.cursorY = 100;
  view.dwellProgress = 0.5;
  view.programDir = BenchEngine().Directory();
  velmor::render::WheelPainter painter;
  velmor::platform::ArgbImage out;
  painter.Draw(view, out);
  int step = 3;
  for (auto _ : state) {
    view.cursorX += step;
    step = -step;
    painter.Draw(view, out);
  }
  BenchEngine().HideWheel();
}
BENCHMARK(BM_WheelCursorMove)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
