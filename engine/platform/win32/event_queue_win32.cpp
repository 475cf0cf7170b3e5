#include <windows.h>

#include <atomic>
#include <cstring>
#include <deque>
#include <limits>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/engine_messages.h"
#include "engine/platform/event_queue.h"
#include "engine/platform/win32/engine_window_win32.h"
#include "engine/platform/win32/unique_handle.h"

namespace velmor::platform {

namespace {

// Other processes find the engine by exactly this class and title.
constexpr wchar_t kClassName[] = L"RadialOverlayMain";
constexpr wchar_t kTitle[] = L"Velmor";

// The range the engine uses for its own messages; everything in it goes to
// the sink unchanged.
constexpr UINT kFirstPrivate = WM_APP;
constexpr UINT kLastPrivate = 0xBFFF;
// Below WM_APP, so it is never mistaken for one of the engine's messages; a
// class-private value is ours to define.
constexpr UINT kQuitLoop = WM_USER + 1;
// "A captured key or button is waiting": the events themselves stay in
// this process's list, so the same message from another process can only
// make the engine look at it.
constexpr UINT kCapturedInput = WM_USER + 2;

constexpr UINT kCopyDataTimeoutMs = 5000;

std::atomic<EngineEvents*> g_sink{nullptr};
// Read from any thread (posting, quitting); written on the GUI thread.
std::atomic<HWND> g_window{nullptr};
std::atomic<DWORD> g_guiThread{0};
// The thread in RunEventLoop, for a quit request when there is no window.
std::atomic<DWORD> g_loopThread{0};
std::atomic<bool> g_quitPending{false};

// What the input thread swallowed, oldest first, for the GUI thread to act on.
struct CapturedQueue {
  std::mutex mutex;
  std::deque<std::pair<std::uint32_t, bool>> events;  // under mutex
};

CapturedQueue& Captured() {
  static CapturedQueue queue;
  return queue;
}

// One event per message, so the events keep their places among the
// messages posted around them.
void DeliverOneCaptured(EngineEvents* sink) {
  std::pair<std::uint32_t, bool> event;
  {
    CapturedQueue& q = Captured();
    std::lock_guard lock(q.mutex);
    if (q.events.empty()) return;
    event = q.events.front();
    q.events.pop_front();
  }
  if (sink) sink->OnCapturedInput(event.first, event.second);
}

// A request's copy-data payload: the handle of the sender's reply window
// (64 bits, whatever the process's width), then the request's text.
constexpr std::size_t kReplyWindowBytes = 8;
// The class of the message-only window a sender gets its reply on.
constexpr wchar_t kReplyClassName[] = L"VelmorRequestReply";

HWND ReplyWindowOf(const COPYDATASTRUCT& cds) {
  std::uint64_t handle = 0;
  std::memcpy(&handle, cds.lpData, kReplyWindowBytes);
  return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(handle));
}

// A request from another process, answered by sending the reply to the
// window it names before the request returns. Refused (FALSE, no reply)
// when the payload is too short to name a window, names none, or names
// another window than the sender's own (WM_COPYDATA's wParam).
LRESULT ServeRequest(HWND self, WPARAM sender, const COPYDATASTRUCT& cds, EngineEvents* sink) {
  if (!sink || !cds.lpData || cds.cbData < kReplyWindowBytes) return FALSE;
  HWND replyTo = ReplyWindowOf(cds);
  if (!replyTo || reinterpret_cast<HWND>(sender) != replyTo || !IsWindow(replyTo)) return FALSE;
  std::u16string reply =
      sink->OnRequest(static_cast<const unsigned char*>(cds.lpData) + kReplyWindowBytes,
                      cds.cbData - kReplyWindowBytes);
  COPYDATASTRUCT answer{};
  answer.dwData = kCopyDataReply;
  answer.cbData = static_cast<DWORD>(reply.size() * sizeof(char16_t));
  answer.lpData = reply.data();
  DWORD_PTR result = 0;
  SendMessageTimeoutW(replyTo, WM_COPYDATA, reinterpret_cast<WPARAM>(self),
                      reinterpret_cast<LPARAM>(&answer), SMTO_ABORTIFHUNG, kCopyDataTimeoutMs,
                      &result);
  return TRUE;
}

struct ReplyBox {
  bool received = false;
  std::u16string text;
};

LRESULT CALLBACK ReplyWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COPYDATA) {
    auto* box = reinterpret_cast<ReplyBox*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    const auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (!box || !cds || cds->dwData != kCopyDataReply || box->received) return FALSE;
    box->received = true;
    box->text.assign(cds->cbData / sizeof(char16_t), u'\0');
    if (cds->lpData && !box->text.empty())
      std::memcpy(box->text.data(), cds->lpData, box->text.size() * sizeof(char16_t));
    return TRUE;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

win32::UniqueWindow& MainWindow() {
  static win32::UniqueWindow window;
  return window;
}

LRESULT CALLBACK MainWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  EngineEvents* sink = g_sink.load();
  if (msg >= kFirstPrivate && msg <= kLastPrivate) {
    if (sink) sink->OnMessage(msg, wParam, lParam);
    return 0;
  }
  switch (msg) {
    case WM_TIMER:
      if (sink) sink->OnTimer(static_cast<std::uint32_t>(wParam));
      return 0;
    case WM_HOTKEY:
      if (sink) sink->OnHotkey(static_cast<int>(wParam));
      return 0;
    case WM_COPYDATA: {
      const auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
      if (cds && cds->dwData == kCopyDataRequest) return ServeRequest(hwnd, wParam, *cds, sink);
      if (sink && cds) sink->OnCopyData(cds->dwData, cds->lpData, cds->cbData);
      return TRUE;
    }
    case kQuitLoop:
      PostQuitMessage(0);
      return 0;
    case kCapturedInput:
      DeliverOneCaptured(sink);
      return 0;
    case WM_CLOSE:
      // A close request (task manager, taskkill) stops the loop; the window
      // itself stays, because everything the engine posts goes to it.
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

namespace win32 {

HWND EngineMainWindow() {
  return g_window.load();
}

EngineEvents* EngineSink() {
  return g_sink.load();
}

HINSTANCE EngineModule() {
  // The module holding this code, which is the executable or the engine's
  // DLL: the class must belong to the module whose procedure it names.
  HMODULE module = nullptr;
  GetModuleHandleExW(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      reinterpret_cast<LPCWSTR>(&MainWindowProc), &module);
  return module;
}

void PostCapturedInput(std::uint32_t code, bool down) {
  {
    CapturedQueue& q = Captured();
    std::lock_guard lock(q.mutex);
    q.events.emplace_back(code, down);
  }
  PostMessageW(g_window.load(), kCapturedInput, 0, 0);
}

}  // namespace win32

std::string HostUnavailableReason() {
  return {};
}

bool StartEventQueue(EngineEvents* sink) {
  DWORD self = GetCurrentThreadId();
  DWORD gui = g_guiThread.load();
  // The window belongs to its thread; a second GUI thread cannot take it over.
  if (gui != 0 && gui != self) return false;

  HINSTANCE instance = win32::EngineModule();
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = MainWindowProc;
  wc.hInstance = instance;
  wc.lpszClassName = kClassName;
  if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;

  // Starting again on the same thread gives a fresh window: the old one's
  // timers and undelivered messages go with it.
  g_window.store(nullptr);
  MainWindow().reset();
  {
    // What the old window's messages would have delivered goes with them.
    CapturedQueue& q = Captured();
    std::lock_guard lock(q.mutex);
    q.events.clear();
  }
  g_sink.store(sink);
  win32::UniqueWindow window(CreateWindowExW(0, kClassName, kTitle, WS_OVERLAPPED, 0, 0, 100, 100,
                                             nullptr, nullptr, instance, nullptr));
  if (!window) return false;
  g_window.store(window.get());
  g_guiThread.store(self);
  MainWindow() = std::move(window);
  return true;
}

void PostEngineMessage(std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam) {
  PostMessageW(g_window.load(), msg, wParam, lParam);
}

void SetEngineTimer(std::uint32_t id, std::uint32_t periodMs) {
  SetTimer(g_window.load(), id, periodMs, nullptr);
}

void KillEngineTimer(std::uint32_t id) {
  KillTimer(g_window.load(), id);
}

void RunEventLoop() {
  g_loopThread.store(GetCurrentThreadId());
  if (g_quitPending.exchange(false)) return;
  MSG msg;
  // GetMessageW returns -1 on an invalid call, which would otherwise spin.
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

void QuitEventLoop() {
  // Only posting: this runs on console-control threads, where nothing may
  // wait for the GUI thread.
  if (HWND w = g_window.load(); w && PostMessageW(w, kQuitLoop, 0, 0)) return;
  if (DWORD t = g_loopThread.load(); t && PostThreadMessageW(t, WM_QUIT, 0, 0)) return;
  g_quitPending.store(true);
}

bool SendCopyDataToRunningEngine(std::uintptr_t tag, const void* data, std::size_t bytes) {
  if (bytes > std::numeric_limits<DWORD>::max()) return false;
  HWND w = FindWindowW(kClassName, kTitle);
  if (!w) return false;
  COPYDATASTRUCT cds{};
  cds.dwData = tag;
  cds.cbData = static_cast<DWORD>(bytes);
  cds.lpData = const_cast<void*>(data);
  DWORD_PTR result = 0;
  // Bounded, so a hung engine cannot hang the sender too.
  return SendMessageTimeoutW(w, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds), SMTO_ABORTIFHUNG,
                             kCopyDataTimeoutMs, &result) != 0;
}

std::optional<std::u16string> RequestRunningEngine(const std::u16string& request) {
  const std::size_t textBytes = request.size() * sizeof(char16_t);
  if (textBytes > std::numeric_limits<DWORD>::max() - kReplyWindowBytes) return std::nullopt;
  HWND engine = FindWindowW(kClassName, kTitle);
  if (!engine) return std::nullopt;
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = ReplyWindowProc;
  wc.hInstance = instance;
  wc.lpszClassName = kReplyClassName;
  if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return std::nullopt;
  win32::UniqueWindow replyWindow(CreateWindowExW(0, kReplyClassName, L"", 0, 0, 0, 0, 0,
                                                  HWND_MESSAGE, nullptr, instance, nullptr));
  if (!replyWindow) return std::nullopt;
  ReplyBox box;
  SetWindowLongPtrW(replyWindow.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&box));

  std::vector<unsigned char> payload(kReplyWindowBytes + textBytes);
  const auto handle =
      static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(replyWindow.get()));
  std::memcpy(payload.data(), &handle, kReplyWindowBytes);
  if (textBytes) std::memcpy(payload.data() + kReplyWindowBytes, request.data(), textBytes);
  COPYDATASTRUCT cds{};
  cds.dwData = kCopyDataRequest;
  cds.cbData = static_cast<DWORD>(payload.size());
  cds.lpData = payload.data();
  DWORD_PTR result = 0;
  // While it waits, this thread takes the reply the engine sends to its
  // window.
  const bool sent =
      SendMessageTimeoutW(engine, WM_COPYDATA, reinterpret_cast<WPARAM>(replyWindow.get()),
                          reinterpret_cast<LPARAM>(&cds), SMTO_ABORTIFHUNG, kCopyDataTimeoutMs,
                          &result) != 0;
  SetWindowLongPtrW(replyWindow.get(), GWLP_USERDATA, 0);
  if (!sent || result != TRUE || !box.received) return std::nullopt;
  return box.text;
}

bool PostToRunningEngine(std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam) {
  HWND w = FindWindowW(kClassName, kTitle);
  return w && PostMessageW(w, msg, wParam, lParam);
}

}  // namespace velmor::platform
