/*
 * Ties the engine's event queue, the show and edit requests and the termination signals into Qt's
 * loop, each as a descriptor watched by a QSocketNotifier that the given object owns. Signals
 * reach the loop through a self-pipe: the handler only writes one byte, and the notifier drains
 * the pipe and quits the program.
 */
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>

#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>
#include <QString>
#include <QWidget>
#include <string>
#include <vector>

#include "engine/platform/linux/event_queue_linux.h"
#include "engine/platform/single_instance.h"
#include "gui/shell/edit_request.h"
#include "gui/shell/main_host.h"
#include "gui/shell/quit.h"

namespace velmor::gui {

namespace {
// Read end at [0], write end at [1]; both stay -1 until QuitOnTerminationSignals creates the pipe.
int g_signalPipe[2] = {-1, -1};

void OnTerminationSignal(int) {
  const char c = 'q';
  // write may be called from a signal handler; with the pipe non-blocking, a full pipe just drops
  // the byte, since one byte already pending wakes the loop.
  [[maybe_unused]] ssize_t n = ::write(g_signalPipe[1], &c, 1);
}
}  // namespace

void AttachEngineToEventLoop(QObject* owner) {
  const int fd = platform::EventQueueFd();
  if (fd < 0) return;
  // The descriptor is readable whenever a message or a timer is due.
  auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, owner);
  QObject::connect(notifier, &QSocketNotifier::activated, [] { platform::DispatchEngineEvents(); });
}

void WatchShowRequests(QWidget* window, std::function<void()> show,
                       std::function<void(const QString&)> edit) {
  const int fd = platform::ShowRequestFd();
  if (fd < 0) return;
  auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, window);
  QObject::connect(notifier, &QSocketNotifier::activated, [show, edit] {
    std::vector<std::string> files;
    // When TakeShowRequests reports false, the window is not shown and no file is opened.
    if (!platform::TakeShowRequests(&files)) return;
    show();
    for (const std::string& f : files) {
      const QString path = QFile::decodeName(QByteArray::fromStdString(f));
      // Each path is checked again on arrival; one that fails is dropped without notice.
      if (IsEditableFile(path)) edit(path);
    }
  });
}

bool SendEditRequest(const QString& path) {
  return platform::RequestEditFile(QFile::encodeName(path).toStdString());
}

QString CommandLineArgument(int argc, char** argv, int index) {
  return index >= 0 && index < argc ? QFile::decodeName(argv[index]) : QString();
}

void QuitOnTerminationSignals(QObject* owner) {
  if (::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, owner);
  QObject::connect(notifier, &QSocketNotifier::activated, [] {
    char buf[16];
    // Drains every queued byte so the notifier does not fire again for the same signals; several
    // signals end in one QuitProgram.
    while (::read(g_signalPipe[0], buf, sizeof buf) > 0) {
    }
    QuitProgram();
  });
  struct sigaction sa {};
  sa.sa_handler = OnTerminationSignal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGHUP, &sa, nullptr);
}

void WriteToConsole(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

}  // namespace velmor::gui
