#pragma once

// The eight calls the program makes of its updater, in the shape of
// WinSparkle's C interface. Two kinds answer them: WinSparkle itself, when
// "WinSparkle.dll" sits beside the program (winsparkle_library.h), and the
// program's own layer otherwise (own_updater.h).

#include <QString>
#include <memory>

namespace velmor::gui {

// Called, possibly from another thread, when an installer is about to run
// and the program has to end first.
using ShutdownRequestCallback = void (*)();

class UpdateBackend {
 public:
  virtual ~UpdateBackend() = default;
  virtual void setAppcastUrl(const QString& url) = 0;
  virtual void setAppDetails(const QString& company, const QString& app,
                             const QString& version) = 0;
  virtual void setShutdownRequestCallback(ShutdownRequestCallback callback) = 0;
  virtual void setAutomaticCheckForUpdates(bool on) = 0;
  virtual void init() = 0;
  virtual void checkUpdateWithoutUi() = 0;
  virtual void checkUpdateWithUi() = 0;
  virtual void cleanup() = 0;
};

// WinSparkle loaded from `dllPath` (a full path), or null when the file is
// missing, does not load, lacks any of the eight functions, or this is not
// a Windows build.
std::unique_ptr<UpdateBackend> LoadWinSparkle(const QString& dllPath);

}  // namespace velmor::gui
