// One process snapshot of the automatic profile switch on Linux: every
// /proc entry's executable link and command line. Measured over what the
// machine runs, and with a few hundred more processes started for the run.
// On the 2-core development machine: about 0.65 ms for 77 processes and
// 6.4 ms for 390 — a third of a frame, so the snapshot is taken on a worker
// thread and only the comparison runs on the GUI thread.
//
//   velmor_process_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gui/start/process_snapshot.h"

extern char** environ;

namespace {

// Sleeping children, ended when the benchmark is done.
class Sleepers {
 public:
  explicit Sleepers(int count) {
    char sleep[] = "/bin/sleep";
    char seconds[] = "600";
    char* argv[] = {sleep, seconds, nullptr};
    for (int i = 0; i < count; ++i) {
      pid_t pid = 0;
      if (posix_spawn(&pid, sleep, nullptr, nullptr, argv, environ) == 0) pids_.push_back(pid);
    }
  }
  Sleepers(const Sleepers&) = delete;
  Sleepers& operator=(const Sleepers&) = delete;
  ~Sleepers() {
    for (pid_t pid : pids_) kill(pid, SIGKILL);
    for (pid_t pid : pids_) waitpid(pid, nullptr, 0);
  }

 private:
  std::vector<pid_t> pids_;
};

int ProcessCount() {
  int count = 0;
  // The snapshot holds names; count the entries the scan visits instead.
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (!name.empty() && name.find_first_not_of("0123456789") == std::string::npos) ++count;
  }
  return count;
}

void BM_ProcessSnapshot(benchmark::State& state) {
  const Sleepers extra(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto snapshot = velmor::gui::TakeProcessSnapshot();
    benchmark::DoNotOptimize(snapshot);
  }
  state.counters["processes"] = ProcessCount();
}
BENCHMARK(BM_ProcessSnapshot)->Arg(0)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
