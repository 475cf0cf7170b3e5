// velmor-engine: the engine without the GUI. Starts the engine in the folder
// of the executable and runs its event loop until Ctrl+C, a close request or
// a quit request from another velmor-engine.
//
//   velmor-engine                     run
//   velmor-engine --activate FILE     activate a wheel file in the running engine
//   velmor-engine --run-field W F     run field F of wheel W in the running engine
//   velmor-engine --quit              stop the running engine
//   velmor-engine --command N         run engine command N in the running engine,
//                                     as a recognised voice command does
//   velmor-engine --say TEXT          the running engine speaks TEXT
//   velmor-engine --status            print the running engine's gaze status, and
//                                     its voice status with the phrase count
//
// While running, every change of the voice state is printed as one line,
// "velmor-engine: voice: STATUS", so a user can see why voice is not
// listening.

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine_messages.h"
#include "engine/core/engine_request.h"
#include "engine/core/messages.h"
#include "engine/core/path_text.h"
#include "engine/core/text.h"
#include "engine/host/overlay_api.h"
#include "engine/host/process_engine.h"
#include "engine/platform/event_queue.h"
#include "engine/platform/program_dir.h"
#include "tools/common/command_line.h"
#include "tools/velmor-engine/host_signals.h"

namespace {

constexpr const char* kUsage =
    "usage: velmor-engine [--activate FILE | --run-field WHEEL FIELD | --command N | --say TEXT |\n"
    "                      --status | --quit]\n";

int NoEngine() {
  std::fputs("velmor-engine: no engine is running\n", stderr);
  return 1;
}

// A request's reply: "ok" says nothing, a refusal is printed with its
// reason and fails, any other reply is printed as it is.
int Answer(const std::optional<std::u16string>& reply) {
  if (!reply) return NoEngine();
  const std::u16string_view refused = velmor::kRequestRefusedPrefix;
  if (reply->compare(0, refused.size(), refused) == 0) {
    std::fprintf(stderr, "velmor-engine: the engine %s\n", velmor::WideToUtf8(*reply).c_str());
    return 3;
  }
  if (*reply != velmor::kRequestOk) std::printf("%s\n", velmor::WideToUtf8(*reply).c_str());
  return 0;
}

bool ParseIndex(const std::string& s, unsigned long& out) {
  if (s.empty() || s.size() > 9) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  out = std::stoul(s);
  return true;
}

int Run(const std::vector<std::string>& args) {
  if (args.size() == 2 && args[0] == "--activate") {
    std::u16string path = velmor::Utf8ToWide(args[1]);
    return velmor::platform::SendCopyDataToRunningEngine(velmor::kCopyDataActivate, path.data(),
                                                         path.size() * sizeof(char16_t))
               ? 0
               : NoEngine();
  }
  if (args.size() == 3 && args[0] == "--run-field") {
    unsigned long w = 0, f = 0;
    if (!ParseIndex(args[1], w) || !ParseIndex(args[2], f)) {
      std::fputs(kUsage, stderr);
      return 2;
    }
    return velmor::platform::PostToRunningEngine(velmor::WM_OVL_RUNFIELD, w,
                                                 static_cast<std::intptr_t>(f))
               ? 0
               : NoEngine();
  }
  if (args.size() == 2 && args[0] == "--command") {
    unsigned long n = 0;
    if (!ParseIndex(args[1], n) || !velmor::IsEngineCommandCode(n)) {
      std::fprintf(stderr,
                   "velmor-engine: %s is no engine command (1-19, 101-199, 301-399, 501-599)\n",
                   args[1].c_str());
      return 2;
    }
    return Answer(velmor::platform::RequestRunningEngine(
        velmor::CommandRequestText(static_cast<std::uint32_t>(n))));
  }
  if (args.size() == 2 && args[0] == "--say") {
    if (args[1].empty()) {
      std::fputs("velmor-engine: nothing to say\n", stderr);
      return 2;
    }
    return Answer(velmor::platform::RequestRunningEngine(
        velmor::SayRequestText(velmor::Utf8ToWide(args[1]))));
  }
  if (args.size() == 1 && args[0] == "--status") {
    return Answer(velmor::platform::RequestRunningEngine(velmor::StatusRequestText()));
  }
  if (args.size() == 1 && args[0] == "--quit") {
    return velmor::platform::SendCopyDataToRunningEngine(velmor::kCopyDataQuit, nullptr, 0)
               ? 0
               : NoEngine();
  }
  if (!args.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }

  // A host that cannot run says why and fails; a broken configuration is
  // not such a case (the engine loads on with defaults).
  if (std::string why = velmor::platform::HostUnavailableReason(); !why.empty()) {
    std::fprintf(stderr, "velmor-engine: %s\n", why.c_str());
    return 1;
  }
  if (!OverlayEngineStart() || !velmor::ProcessEngine()) {
    std::fputs("velmor-engine: the engine could not start\n", stderr);
    return 1;
  }
  velmor::Engine& engine = *velmor::ProcessEngine();
  // No message is delivered before the loop runs, so the quit request
  // cannot come ahead of this.
  engine.SetQuitOnCopyDataRequest(true);
  if (!engine.HostReady()) {
    std::fputs("velmor-engine: the engine window could not be created\n", stderr);
    OverlayEngineStop();
    return 1;
  }
  velmor::host::InstallStopHandlers();
  std::printf("velmor-engine: running in %s\n",
              velmor::PathToUtf8(velmor::platform::ProgramDirectory()).c_str());
  std::fflush(stdout);
  std::atomic<bool> stopWatching{false};
  const int language = velmor::EngineLanguageIndex(engine.CurrentSettings().language);
  std::thread voiceWatch([&] {
    int shown = -1;
    while (!stopWatching) {
      const int state = static_cast<int>(engine.Voice().CurrentState());
      if (state != shown) {
        shown = state;
        std::printf("velmor-engine: voice: %s\n",
                    velmor::WideToUtf8(engine.Voice().StatusText(language)).c_str());
        std::fflush(stdout);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  });
  velmor::platform::RunEventLoop();
  stopWatching = true;
  voiceWatch.join();
  OverlayEngineStop();
  // A field already running finishes its steps, so no key is left down.
  engine.Steps().WaitForFieldsIdle(10000);
  return 0;
}

}  // namespace

VELMOR_TOOL_MAIN(Run)
