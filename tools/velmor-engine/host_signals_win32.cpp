#include <windows.h>

#include "engine/platform/event_queue.h"
#include "engine/platform/input.h"
#include "tools/velmor-engine/host_signals.h"

namespace velmor::host {

namespace {
BOOL WINAPI OnConsoleEvent(DWORD event) {
  // Closing the console, logging off and shutting down end the process as
  // soon as this returns, before the loop can stop the engine: what the
  // engine holds goes up here first. Ctrl+C and Ctrl+Break leave time for
  // the ordinary stop, which does the same.
  if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT)
    platform::ReleaseEngineInput();
  platform::QuitEventLoop();
  return TRUE;
}
}  // namespace

void InstallStopHandlers() {
  SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

}  // namespace velmor::host
