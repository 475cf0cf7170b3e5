// The fake WinSparkle: records the calls it gets, one line each.

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

using ShutdownCallback = void(__cdecl*)();
// Set by win_sparkle_set_shutdown_request_callback, null included, and read by the thread that
// win_sparkle_check_update_with_ui starts.
ShutdownCallback g_shutdown = nullptr;

// Appends the line to the file named by VELMOR_FAKE_WINSPARKLE_LOG; the line is dropped when the
// variable is unset, when its value needs 1024 or more wide characters (then n is the size
// required), or when the file will not open.
void Record(const std::string& line) {
  wchar_t path[1024] = {};
  const DWORD n = GetEnvironmentVariableW(L"VELMOR_FAKE_WINSPARKLE_LOG", path, 1024);
  if (n == 0 || n >= 1024) return;
  FILE* f = _wfopen(path, L"ab");
  if (!f) return;
  std::fputs((line + "\n").c_str(), f);
  std::fclose(f);
}

std::string Utf8(const wchar_t* text) {
  if (!text) return "(null)";
  // With length -1 the size counts the terminating null, so "ab" gives 3 and the string holds 2
  // bytes; a size of zero means failure and leaves it empty.
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(size > 0 ? size - 1 : 0), '\0');
  if (size > 1) WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
  return out;
}

// Runs on a thread of its own, so the shutdown callback arrives after check_update_with_ui has
// returned, not inside it.
DWORD WINAPI AskForShutdown(void*) {
  if (g_shutdown) g_shutdown();
  return 0;
}

}  // namespace

extern "C" {

__declspec(dllexport) void __cdecl win_sparkle_set_appcast_url(const char* url) {
  Record(std::string("set_appcast_url ") + (url ? url : "(null)"));
}

__declspec(dllexport) void __cdecl win_sparkle_set_app_details(const wchar_t* company,
                                                               const wchar_t* app,
                                                               const wchar_t* version) {
  Record("set_app_details " + Utf8(company) + " " + Utf8(app) + " " + Utf8(version));
}

__declspec(dllexport) void __cdecl win_sparkle_set_shutdown_request_callback(ShutdownCallback cb) {
  g_shutdown = cb;
  Record(cb ? "set_shutdown_request_callback" : "set_shutdown_request_callback null");
}

__declspec(dllexport) void __cdecl win_sparkle_set_automatic_check_for_updates(int state) {
  Record("set_automatic_check_for_updates " + std::to_string(state));
}

__declspec(dllexport) void __cdecl win_sparkle_init() {
  Record("init");
}

__declspec(dllexport) void __cdecl win_sparkle_check_update_without_ui() {
  Record("check_update_without_ui");
}

__declspec(dllexport) void __cdecl win_sparkle_check_update_with_ui() {
  Record("check_update_with_ui");
  // The handle is closed at once; the thread keeps running and nothing waits for it.
  if (HANDLE thread = CreateThread(nullptr, 0, &AskForShutdown, nullptr, 0, nullptr))
    CloseHandle(thread);
}

#ifndef FAKE_WINSPARKLE_PARTIAL
// Absent when FAKE_WINSPARKLE_PARTIAL is defined, so that build does not export it.
__declspec(dllexport) void __cdecl win_sparkle_cleanup() {
  Record("cleanup");
}
#endif

}  // extern "C"
