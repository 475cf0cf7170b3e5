// The velmor program: the GUI with the overlay engine in the same process.

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QSettings>
#include <QTranslator>
#include <cstring>
#include <memory>
#include <string>

#include "engine/host/overlay_api.h"
#include "engine/platform/single_instance.h"
#include "gui/account/auth_manager.h"
#include "gui/account/login_dialog.h"
#include "gui/shell/edit_request.h"
#include "gui/shell/languages.h"
#include "gui/shell/main_host.h"
#include "gui/shell/main_window.h"
#include "gui/shell/program_dir.h"
#include "gui/shell/restart.h"
#include "gui/shell/settings_page.h"
#include "gui/shell/show_main_filter.h"
#include "gui/shell/startup.h"
#include "gui/shell/themes.h"
#include "gui/update/updater.h"
#include "gui/voice/voice_defaults.h"
#include "velmor_version.h"

using namespace velmor;

int main(int argc, char** argv) {
  // Answered by any copy, also while another one runs.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      gui::WriteToConsole(std::string("Velmor ") + VELMOR_VERSION + "\n");
      return 0;
    }
  }

  // velmor --edit FILE: the wheel editor opens on FILE, in this copy or in
  // the one already running. The path is made absolute here, before the
  // current folder becomes the program's.
  bool edit = false;
  QString editFile;
  for (int i = 1; i < argc && !edit; ++i) {
    if (std::strcmp(argv[i], "--edit") != 0) continue;
    edit = true;
    editFile = gui::CommandLineArgument(argc, argv, i + 1);
  }
  if (edit && editFile.isEmpty()) {
    gui::WriteToConsole("usage: velmor --edit WHEEL_FILE\n");
    return 2;
  }
  if (edit) editFile = QFileInfo(editFile).absoluteFilePath();

  // Before any Qt object: a second copy must neither open a window nor start
  // an engine that would fight the first one over the hooks and the hotkey.
  const bool restarted = qEnvironmentVariableIsSet(gui::kRestartedVariable);
  if (restarted) qunsetenv(gui::kRestartedVariable);
  if (platform::ClaimSingleInstance(restarted ? gui::kRestartWaitMs : 0) ==
      platform::InstanceClaim::AlreadyRunning) {
    if (!edit) {
      platform::RequestShowMainWindow();
      return 0;
    }
    // The running copy accepts only an existing regular file; say so here,
    // where the user can read it.
    if (gui::IsEditableFile(editFile) && gui::SendEditRequest(editFile)) return 0;
    gui::WriteToConsole("velmor: " + editFile.toStdString() +
                        (gui::IsEditableFile(editFile) ? ": the running Velmor did not take it\n"
                                                       : ": no such file\n"));
    platform::RequestShowMainWindow();
    return 1;
  }

  QApplication app(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("Velmor"));
  QCoreApplication::setApplicationName(QStringLiteral("Velmor"));
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setWindowIcon(QIcon(gui::ProgramFile(QStringLiteral("velmor.ico"))));

  gui::ApplyTheme(QSettings(QStringLiteral("Velmor"), QStringLiteral("UI"))
                      .value(QStringLiteral("theme"), QStringLiteral("fluent"))
                      .toString());
  const QString language = gui::CurrentGuiLanguage();
  // One translator for the process's life: a new language needs a restart.
  QTranslator translator;
  if (gui::LoadTranslation(translator, language)) QCoreApplication::installTranslator(&translator);
  QTranslator qtTranslator;
  if (gui::LoadQtTranslation(qtTranslator, language))
    QCoreApplication::installTranslator(&qtTranslator);
  gui::AlignSettingsLanguage(language);
  QDir::setCurrent(gui::ProgramDir());

  // With the account service on, nobody gets past here without a session:
  // the stored one restored, or a sign-in. Closing the sign-in window ends
  // the program before the engine starts.
  gui::AuthManager auth;
  if (auth.enabled() && !auth.baseUrl().isEmpty() && !gui::SignInAtStart(auth)) return 0;

  // The shipped voice commands join the user's before the engine reads
  // voice.json.
  gui::MergeVoiceDefaults();
  OverlayEngineStart();
  gui::AttachEngineToEventLoop(&app);

  // The generator's requests carry the account session's token.
  auto* window = new gui::MainWindow(&auth);
  if (auth.enabled() && !auth.accessToken().isEmpty())
    window->settingsPage()->showAccount(auth.email(), [&auth] { auth.Logout(); });
  window->show();
  gui::ShowMainFilter filter(window, &platform::IsShowMainWindowMessage);
  app.installNativeEventFilter(&filter);
  gui::WatchShowRequests(
      window, [window] { window->showFromTray(); },
      [window](const QString& path) {
        window->openInWheelEditor(path);
        window->showFromTray();
      });
  if (edit) window->openInWheelEditor(editFile);
  gui::QuitOnTerminationSignals(&app);
  // The updater: after the main window, its timers the application's.
  const std::unique_ptr<gui::Updater> updater = gui::SetUpUpdater(&app, window);

  const int result = QApplication::exec();
  // An installer the updater fetched starts here, with the loop ended.
  if (updater) updater->cleanUp();
  OverlayEngineStop();
  app.removeNativeEventFilter(&filter);
  delete window;
  return result;
}
