#pragma once

// The program's updater as start-up sees it: the backend (WinSparkle when
// its DLL sits beside the program, else the own layer) configured in
// WinSparkle's order, the silent checks on the application's timers, and
// the Settings page's button wired to the check with dialogs.

#include <QUrl>
#include <functional>
#include <memory>

#include "gui/update/update_backend.h"
#include "gui/update/update_schedule.h"

class QApplication;
class QWidget;

namespace velmor::gui {

// The feed below the base address services.json gives as "updateServer";
// empty when there is none.
QUrl UpdateFeedUrl();

// Asks the program to end, from any thread: the quit is queued to the
// application, so the event loop ends on its own thread and the normal quit
// path runs.
void RequestProgramShutdown();

class Updater {
 public:
  // Configures `backend` for `feed` (application details, shutdown
  // callback, its own automatic checks off), initialises it and starts the
  // schedule on timers from `timers`, asking `busy` at each due moment.
  Updater(std::unique_ptr<UpdateBackend> backend, const QUrl& feed,
          const ScheduleTimerFactory& timers, std::function<bool()> busy);
  ~Updater();
  Updater(const Updater&) = delete;
  Updater& operator=(const Updater&) = delete;

  // The Settings page's "Sprawdź aktualizacje…": always checks, busy or not.
  void checkWithUi();
  // After the event loop has ended, before the engine stops.
  void cleanUp();

  UpdateBackend* backend() const { return backend_.get(); }

 private:
  std::unique_ptr<UpdateBackend> backend_;
  std::unique_ptr<UpdateSchedule> schedule_;
  bool cleanedUp_ = false;
};

// Step 14 of start-up: null when no update server is configured, so there
// are no silent checks and the Settings page's button keeps its own answer.
std::unique_ptr<Updater> SetUpUpdater(QApplication* app, QWidget* mainWindow);

}  // namespace velmor::gui
