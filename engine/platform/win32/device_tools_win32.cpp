/*
 * Turns the outside programs into data first and then starts them. An installer found in the
 * program folder becomes an elevated shell start. The device-hiding tool's argument lists from
 * hidhide::Commands become full command lines that RunTool starts hidden and waits for.
 * HidHideToolPath and OwnExecutablePath supply the paths that HidHideRuns needs.
 */
#include "engine/platform/win32/device_tools_win32.h"

#include <shellapi.h>

#include "engine/platform/hidhide_commands.h"
#include "engine/platform/win32/unique_handle.h"

namespace velmor::platform::win32 {

namespace {

// U16 and W copy code unit by code unit; wchar_t is 16 bits on Windows, so the text passes through
// unchanged.
std::u16string U16(const std::wstring& s) {
  return std::u16string(s.begin(), s.end());
}
std::wstring W(const std::u16string& s) {
  return std::wstring(s.begin(), s.end());
}

}  // namespace

std::optional<ElevatedStart> InstallerStart(const std::filesystem::path& programDir,
                                            const std::wstring& relative) {
  const std::filesystem::path file = programDir / relative;
  const DWORD attributes = GetFileAttributesW(file.c_str());
  // A missing file or a directory yields nothing, so the caller reports failure instead of handing
  // the shell a bad path.
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return {};
  return ElevatedStart{file.wstring(), L"runas", SW_SHOWNORMAL};
}

bool StartElevated(const ElevatedStart& start) {
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_NOASYNC;
  info.lpVerb = start.verb.c_str();
  info.lpFile = start.file.c_str();
  info.nShow = start.show;
  return ShellExecuteExW(&info) != FALSE;
}

std::optional<std::vector<ToolRun>> HidHideRuns(const std::wstring& toolPath,
                                                const std::wstring& exePath,
                                                const std::wstring& devicePath, bool hide) {
  const auto commands = hidhide::Commands(U16(exePath), U16(devicePath), hide);
  // When Commands gives nothing, no command at all is run.
  if (!commands) return std::nullopt;
  std::vector<ToolRun> runs;
  for (const auto& args : *commands)
    runs.push_back({toolPath, W(hidhide::CommandLine(U16(toolPath), args))});
  return runs;
}

long RunTool(const ToolRun& run, DWORD timeoutMs) {
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  std::wstring line = run.commandLine;  // CreateProcessW may write to it
  // The program is named on its own, so nothing in the line can choose
  // another one.
  if (!CreateProcessW(run.application.c_str(), line.data(), nullptr, nullptr, FALSE,
                      CREATE_NO_WINDOW, nullptr, nullptr, &si, &pi))
    return -1;
  UniqueKernelHandle process(pi.hProcess);
  CloseHandle(pi.hThread);
  // The wait's outcome is not checked. After a timeout, GetExitCodeProcess reports STILL_ACTIVE,
  // and that value is returned as if it were the exit code.
  WaitForSingleObject(process.get(), timeoutMs);
  DWORD code = 0;
  if (!GetExitCodeProcess(process.get(), &code)) return -1;
  return static_cast<long>(code);
}

std::wstring HidHideToolPath() {
  wchar_t buf[MAX_PATH + 1] = {};
  const DWORD n = GetEnvironmentVariableW(L"ProgramFiles", buf, MAX_PATH);
  // A result of MAX_PATH or more means the value did not fit. The empty result then makes
  // FileExists report the tool as missing.
  if (n == 0 || n >= MAX_PATH) return {};
  return W(hidhide::ToolPath(U16(buf)));
}

std::wstring OwnExecutablePath() {
  // 32768 wide characters holds the longest extended-length path; a result equal to the buffer
  // size means truncation, so nothing is returned.
  std::wstring buf(32768, L'\0');
  const DWORD n = GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
  if (n == 0 || n >= buf.size()) return {};
  buf.resize(n);
  return buf;
}

}  // namespace velmor::platform::win32
