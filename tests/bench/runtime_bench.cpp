// What it costs to produce input on this build's real backend: one PressKey
// down and up, and a field run from RunField (no start pause, no key hold)
// until its click has been sent — thread start included.
//
//   DISPLAY=:N velmor_runtime_bench --benchmark_repetitions=10
//   --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include "engine/core/clock.h"
#include "engine/host/engine.h"

namespace {

velmor::KeySpec QuietKey() {
  // Mute: a key every keyboard map has and no test program reacts to.
  return velmor::ResolveKeyName(u"volumemute");
}

// An engine that is not started, on the real clock: its step runner sends
// through this build's backend.
velmor::Engine& BenchEngine() {
  static velmor::SteadyClock clock;
  static velmor::Engine engine(clock, {});
  return engine;
}

void BM_PressKeyDownUp(benchmark::State& state) {
  const velmor::KeySpec key = QuietKey();
  auto& steps = BenchEngine().Steps();
  for (auto _ : state) {
    steps.PressKey(key, true);
    steps.PressKey(key, false);
  }
}

void BM_RunFieldToClickSent(benchmark::State& state) {
  auto& steps = BenchEngine().Steps();
  steps.SetTimings(0, 0);
  velmor::WheelAction field;
  velmor::Step click;
  click.key = QuietKey();
  click.value = 1;
  field.steps.push_back(click);
  field.delay = 0;
  for (auto _ : state) {
    steps.RunField(field, 0);
    steps.WaitForFieldsIdle(10000);
  }
}

BENCHMARK(BM_PressKeyDownUp)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunFieldToClickSent)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
