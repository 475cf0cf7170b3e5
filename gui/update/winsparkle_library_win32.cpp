/*
 * Loads WinSparkle at run time from a given path and adapts its eight C functions to
 * UpdateBackend. LoadWinSparkle resolves every export by name and returns a backend only when all
 * eight are found; with any missing it frees the library again. The backend passes each call
 * straight through, converting QString to the string form each function takes.
 */
#include <windows.h>

#include <QDir>
#include <string>

#include "gui/update/update_backend.h"

namespace velmor::gui {
namespace {

// Each pointer starts null and is filled by Resolve; a backend is built only when none of them is
// left null.
struct WinSparkleFunctions {
  void(__cdecl* setAppcastUrl)(const char*) = nullptr;
  void(__cdecl* setAppDetails)(const wchar_t*, const wchar_t*, const wchar_t*) = nullptr;
  void(__cdecl* setShutdownRequestCallback)(void(__cdecl*)()) = nullptr;
  void(__cdecl* setAutomaticCheckForUpdates)(int) = nullptr;
  void(__cdecl* init)() = nullptr;
  void(__cdecl* checkUpdateWithoutUi)() = nullptr;
  void(__cdecl* checkUpdateWithUi)() = nullptr;
  void(__cdecl* cleanup)() = nullptr;
};

template <typename F>
bool Resolve(HMODULE module, const char* name, F* out) {
  *out = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
  return *out != nullptr;
}

class WinSparkleBackend : public UpdateBackend {
 public:
  WinSparkleBackend(HMODULE module, const WinSparkleFunctions& f) : module_(module), f_(f) {}
  // The library stays loaded to the end of the process: its threads may
  // still be winding down after win_sparkle_cleanup.
  WinSparkleBackend(const WinSparkleBackend&) = delete;
  WinSparkleBackend& operator=(const WinSparkleBackend&) = delete;

  // The URL goes as UTF-8 bytes; the temporary QByteArray lives until the call returns.
  void setAppcastUrl(const QString& url) override { f_.setAppcastUrl(url.toUtf8().constData()); }
  void setAppDetails(const QString& company, const QString& app, const QString& version) override {
    // QString's UTF-16 storage is passed as wchar_t, which is 16 bits on Windows; each pointer
    // stays valid for the length of the call.
    f_.setAppDetails(reinterpret_cast<const wchar_t*>(company.utf16()),
                     reinterpret_cast<const wchar_t*>(app.utf16()),
                     reinterpret_cast<const wchar_t*>(version.utf16()));
  }
  void setShutdownRequestCallback(ShutdownRequestCallback callback) override {
    f_.setShutdownRequestCallback(callback);
  }
  void setAutomaticCheckForUpdates(bool on) override { f_.setAutomaticCheckForUpdates(on ? 1 : 0); }
  void init() override { f_.init(); }
  void checkUpdateWithoutUi() override { f_.checkUpdateWithoutUi(); }
  void checkUpdateWithUi() override { f_.checkUpdateWithUi(); }
  void cleanup() override { f_.cleanup(); }

 private:
  HMODULE module_;
  WinSparkleFunctions f_;
};

}  // namespace

std::unique_ptr<UpdateBackend> LoadWinSparkle(const QString& dllPath) {
  const std::wstring path = QDir::toNativeSeparators(dllPath).toStdWString();
  // A missing file returns null before any load is attempted, and SetUpUpdater then falls back to
  // the own updater.
  if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) return nullptr;
  HMODULE module = LoadLibraryW(path.c_str());
  if (!module) return nullptr;
  WinSparkleFunctions f;
  // The && chain stops at the first name that fails to resolve, so later pointers stay null, and
  // the library is freed below.
  const bool all =
      Resolve(module, "win_sparkle_set_appcast_url", &f.setAppcastUrl) &&
      Resolve(module, "win_sparkle_set_app_details", &f.setAppDetails) &&
      Resolve(module, "win_sparkle_set_shutdown_request_callback", &f.setShutdownRequestCallback) &&
      Resolve(module, "win_sparkle_set_automatic_check_for_updates",
              &f.setAutomaticCheckForUpdates) &&
      Resolve(module, "win_sparkle_init", &f.init) &&
      Resolve(module, "win_sparkle_check_update_without_ui", &f.checkUpdateWithoutUi) &&
      Resolve(module, "win_sparkle_check_update_with_ui", &f.checkUpdateWithUi) &&
      Resolve(module, "win_sparkle_cleanup", &f.cleanup);
  if (!all) {
    FreeLibrary(module);
    return nullptr;
  }
  return std::make_unique<WinSparkleBackend>(module, f);
}

}  // namespace velmor::gui
