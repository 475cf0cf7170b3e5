// The cost of one steering packet: the curve, the pad lock and a report
// handed to the bus (here one that drops it), on the GUI thread for every
// raw mouse packet while steering is on, a thousand times a second with a
// gaming mouse.
//
//   velmor_bench --benchmark_filter=Steering --benchmark_repetitions=10

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/platform/fake/fake_platform.h"
#include "engine/vpad/vpad.h"

namespace {

class DroppingPad final : public velmor::platform::VirtualPad {
 public:
  void Submit(const velmor::platform::VpadReport& r) override { benchmark::DoNotOptimize(r); }
};

class DroppingBus final : public velmor::platform::VirtualPadBus {
 public:
  Connection Connect() override { return {true, std::make_unique<DroppingPad>()}; }
  bool DriverPresent() override { return true; }
  bool StartInstaller(const std::filesystem::path&) override { return false; }
};

void SteeringPacket(benchmark::State& state) {
  velmor::platform::fake::Reset();
  velmor::vpad::Vpad pad(std::make_unique<DroppingBus>());
  pad.ToggleSteering();
  int dx = 7;
  for (auto _ : state) {
    pad.OnSteerMotion(dx);
    dx = -dx;  // back and forth, never at the clamp
  }
  pad.StopSteering();
}
BENCHMARK(SteeringPacket);

}  // namespace
