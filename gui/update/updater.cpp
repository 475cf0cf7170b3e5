/*
 * Wires the chosen update backend into the program: it finds the feed address, configures the
 * backend in a fixed order before init(), drives the silent checks from a schedule and gives the
 * Settings page the check with dialogs. cleanUp() stops the schedule before the backend's cleanup
 * and runs at most once, from the destructor too.
 */
#include "gui/update/updater.h"

#include <QApplication>
#include <QWidget>

#include "gui/shell/program_dir.h"
#include "gui/shell/quit.h"
#include "gui/shell/service_address.h"
#include "gui/shell/settings_page.h"
#include "gui/update/busy_check.h"
#include "gui/update/own_updater.h"
#include "velmor_version.h"

namespace velmor::gui {

QUrl UpdateFeedUrl() {
  const QUrl base = ServiceAddress(QStringLiteral("updateServer"));
  // No updateServer address means no feed, and SetUpUpdater then makes no updater at all.
  if (base.isEmpty()) return {};
  return ServiceUrl(base, QStringLiteral("/appcast.xml"));
}

void RequestProgramShutdown() {
  QuitProgram();
}

Updater::Updater(std::unique_ptr<UpdateBackend> backend, const QUrl& feed,
                 const ScheduleTimerFactory& timers, std::function<bool()> busy)
    : backend_(std::move(backend)) {
  backend_->setAppcastUrl(feed.toString(QUrl::FullyEncoded));
  backend_->setAppDetails(QStringLiteral("Velmor"), QStringLiteral("Velmor"),
                          QStringLiteral(VELMOR_VERSION));
  backend_->setShutdownRequestCallback(&RequestProgramShutdown);
  // The backend's own automatic checks are off, so only the schedule starts silent checks.
  backend_->setAutomaticCheckForUpdates(false);
  backend_->init();
  // The schedule's callback holds a raw backend pointer; cleanUp() and member order both destroy
  // schedule_ before backend_, so the callback never outlives the backend.
  UpdateBackend* b = backend_.get();
  schedule_ =
      std::make_unique<UpdateSchedule>(timers, std::move(busy), [b] { b->checkUpdateWithoutUi(); });
}

Updater::~Updater() {
  cleanUp();
}

void Updater::checkWithUi() {
  if (!cleanedUp_) backend_->checkUpdateWithUi();
}

void Updater::cleanUp() {
  if (cleanedUp_) return;
  cleanedUp_ = true;
  schedule_.reset();
  backend_->cleanup();
}

std::unique_ptr<Updater> SetUpUpdater(QApplication* app, QWidget* mainWindow) {
  const QUrl feed = UpdateFeedUrl();
  if (feed.isEmpty()) return nullptr;
  std::unique_ptr<UpdateBackend> backend =
      LoadWinSparkle(ProgramFile(QStringLiteral("WinSparkle.dll")));
  // Without a loadable WinSparkle the own updater is used, its dialogs opening over the main
  // window.
  if (!backend) backend = std::make_unique<OwnUpdater>(mainWindow);
  auto updater = std::make_unique<Updater>(std::move(backend), feed, QtScheduleTimers(app),
                                           [] { return IsUserBusy(ReadDesktopState()); });
  if (auto* settings = mainWindow->findChild<SettingsPage*>()) {
    Updater* u = updater.get();
    settings->setUpdateCheck([u] { u->checkWithUi(); });
  }
  return updater;
}

}  // namespace velmor::gui
