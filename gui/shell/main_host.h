#pragma once

// How the program's entry point ties the engine and the single-instance
// requests into Qt's event loop. One file per backend: on Windows the
// engine's hidden window and the show message already arrive through Qt's
// own dispatcher; on X11 both are descriptors to watch.

#include <functional>
#include <string_view>

class QObject;
class QString;
class QWidget;

namespace velmor::gui {

// After OverlayEngineStart: the engine's queue is served from the loop.
void AttachEngineToEventLoop(QObject* owner);
// Calls `show` when a second start of the program asks for the window, and
// `edit` with the file a second start asked to edit (`velmor --edit FILE`);
// `edit` gets only absolute paths of existing regular files, anything else
// sent is dropped. The main window receives the requests on Windows.
void WatchShowRequests(QWidget* window, std::function<void()> show,
                       std::function<void(const QString&)> edit);

// A second start with --edit: hands the absolute path of an existing
// regular file to the running copy, which opens it in its wheel editor and
// shows its window. False when no running copy took it.
bool SendEditRequest(const QString& path);

// Command-line argument `index` as the user typed it (on Windows from the
// wide command line, so that any file name survives).
QString CommandLineArgument(int argc, char** argv, int index);
// Ends the loop on the session's termination signals, so that the engine is
// stopped the normal way (keys released, threads ended).
void QuitOnTerminationSignals(QObject* owner);

// Writes to the standard output, also from a program without a console of
// its own (a Windows GUI-subsystem program started from a console borrows
// its parent's).
void WriteToConsole(std::string_view text);

}  // namespace velmor::gui
