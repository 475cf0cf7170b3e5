#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <string>

#include "gui/shell/edit_request.h"
#include "gui/shell/main_host.h"

// After Qt's headers, and without the min and max macros.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// CommandLineToArgvW; needs windows.h before it.
#include <shellapi.h>

namespace velmor::gui {

namespace {

// The main window carries this property, so that a second start finds it
// among the top-level windows (also while it is hidden in the tray).
constexpr wchar_t kMainWindowProperty[] = L"VelmorMainWindow";
// WM_COPYDATA's dwData for "edit this wheel file"; the data is the file's
// absolute path in UTF-16 with its terminating zero.
constexpr ULONG_PTR kEditFileRequest = 0x56454454;  // "VEDT"
constexpr DWORD kMaxPathBytes = 32768 * sizeof(wchar_t);

// Takes the edit requests sent to the main window. The file is opened after
// the message has been answered: the sender waits in SendMessage until then,
// and the editor may show a message box.
class EditRequestFilter : public QObject, public QAbstractNativeEventFilter {
 public:
  EditRequestFilter(QWidget* window, std::function<void(const QString&)> edit)
      : QObject(window), window_(window), edit_(std::move(edit)) {
    hwnd_ = reinterpret_cast<HWND>(window->winId());
    SetPropW(hwnd_, kMainWindowProperty, reinterpret_cast<HANDLE>(static_cast<intptr_t>(1)));
    QCoreApplication::instance()->installNativeEventFilter(this);
  }
  ~EditRequestFilter() override {
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
    if (IsWindow(hwnd_)) RemovePropW(hwnd_, kMainWindowProperty);
  }

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override {
    if (eventType != "windows_generic_MSG") return false;
    const MSG* msg = static_cast<const MSG*>(message);
    if (msg->message != WM_COPYDATA || msg->hwnd != hwnd_) return false;
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(msg->lParam);
    if (!data || data->dwData != kEditFileRequest) return false;
    // Anything but a terminated UTF-16 path of an existing regular file is
    // refused, and answered with 0.
    bool accepted = false;
    if (data->lpData && data->cbData >= 2 * sizeof(wchar_t) && data->cbData <= kMaxPathBytes &&
        data->cbData % sizeof(wchar_t) == 0) {
      const auto* text = static_cast<const wchar_t*>(data->lpData);
      const int length = static_cast<int>(data->cbData / sizeof(wchar_t)) - 1;
      if (text[length] == L'\0') {
        const QString path = QString::fromWCharArray(text, length);
        if (IsEditableFile(path)) {
          accepted = true;
          QPointer<QWidget> window = window_;
          auto edit = edit_;
          QTimer::singleShot(0, this, [window, edit, path] {
            if (window) edit(path);
          });
        }
      }
    }
    if (result) *result = accepted ? 1 : 0;
    return true;
  }

 private:
  QPointer<QWidget> window_;
  std::function<void(const QString&)> edit_;
  HWND hwnd_ = nullptr;
};

BOOL CALLBACK FindMainWindow(HWND hwnd, LPARAM found) {
  if (!GetPropW(hwnd, kMainWindowProperty)) return TRUE;
  *reinterpret_cast<HWND*>(found) = hwnd;
  return FALSE;
}

}  // namespace

// The engine's hidden main window is an ordinary window of the GUI thread:
// Qt's dispatcher delivers its messages and timers.
void AttachEngineToEventLoop(QObject*) {}

// The show request is a broadcast window message, seen by ShowMainFilter;
// an edit request is WM_COPYDATA sent to the main window.
void WatchShowRequests(QWidget* window, std::function<void()>,
                       std::function<void(const QString&)> edit) {
  if (window && edit) new EditRequestFilter(window, std::move(edit));
}

bool SendEditRequest(const QString& path) {
  HWND target = nullptr;
  EnumWindows(FindMainWindow, reinterpret_cast<LPARAM>(&target));
  if (!target) return false;
  // The running copy brings its window to the front; it may, since this
  // process (the one the user just started) lets it.
  DWORD pid = 0;
  GetWindowThreadProcessId(target, &pid);
  if (pid) AllowSetForegroundWindow(pid);
  const std::wstring text = path.toStdWString();
  COPYDATASTRUCT data{};
  data.dwData = kEditFileRequest;
  data.cbData = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
  data.lpData = const_cast<wchar_t*>(text.c_str());
  DWORD_PTR answer = 0;
  const LRESULT sent = SendMessageTimeoutW(target, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data),
                                           SMTO_ABORTIFHUNG, 5000, &answer);
  return sent != 0 && answer == 1;
}

QString CommandLineArgument(int argc, char** argv, int index) {
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  QString out;
  if (wide && index >= 0 && index < count)
    out = QString::fromWCharArray(wide[index]);
  else if (index >= 0 && index < argc)
    out = QString::fromLocal8Bit(argv[index]);
  if (wide) LocalFree(wide);
  return out;
}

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
