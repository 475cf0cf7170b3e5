#include <windows.h>

#include "gui/shell/main_host.h"

namespace velmor::gui {

// The engine's hidden main window is an ordinary window of the GUI thread:
// Qt's dispatcher delivers its messages and timers.
void AttachEngineToEventLoop(QObject*) {}

// The show request is a broadcast window message, seen by ShowMainFilter.
void WatchShowRequests(QObject*, std::function<void()>) {}

// Qt ends the loop itself when the session ends, and the engine window's
// close and quit requests (PostQuitMessage) end Qt's loop too.
void QuitOnTerminationSignals(QObject*) {}

void WriteToConsole(std::string_view text) {
  // Redirected output arrives as inherited handles; a console has to be
  // borrowed from the parent, when there is one.
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  if ((out == nullptr || out == INVALID_HANDLE_VALUE) && AttachConsole(ATTACH_PARENT_PROCESS))
    out = CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                      OPEN_EXISTING, 0, nullptr);
  if (out == nullptr || out == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

}  // namespace velmor::gui
