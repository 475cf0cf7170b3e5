// The phone's tools on Windows: `scrcpy\scrcpy.exe` and `scrcpy\adb.exe`
// in the program folder, started without a console window in that folder.
// Mirrors go into one job object that kills them when the program's last
// handle to it closes, that is with the program.

#include <windows.h>

#include <mutex>

#include "engine/platform/phone_tools.h"
#include "engine/platform/win32/unique_handle.h"

namespace velmor::platform {

namespace fs = std::filesystem;
using win32::KernelTraits;
using win32::UniqueHandle;

namespace {

bool IsFile(const fs::path& p) {
  const DWORD a = GetFileAttributesW(p.c_str());
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

class Win32Tool final : public ToolProcess {
 public:
  explicit Win32Tool(HANDLE process) : process_(process) {}
  std::optional<int> ExitCode() override {
    if (WaitForSingleObject(process_.get(), 0) != WAIT_OBJECT_0) return std::nullopt;
    DWORD code = 0;
    if (!GetExitCodeProcess(process_.get(), &code)) return -1;
    return static_cast<int>(code);
  }

 private:
  UniqueHandle<KernelTraits> process_;
};

// The mirrors' job object: made on the first mirror, kept for the
// process's life (never closed, so the kill happens when the program ends).
std::mutex g_jobMutex;
HANDLE g_mirrorJob = nullptr;

HANDLE MirrorJob() {
  std::lock_guard lock(g_jobMutex);
  if (!g_mirrorJob) {
    g_mirrorJob = CreateJobObjectW(nullptr, nullptr);
    if (g_mirrorJob) {
      JOBOBJECT_EXTENDED_LIMIT_INFORMATION info{};
      info.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
      SetInformationJobObject(g_mirrorJob, JobObjectExtendedLimitInformation, &info, sizeof info);
    }
  }
  return g_mirrorJob;
}

class Win32PhoneTools final : public PhoneTools {
 public:
  fs::path ToolFolder(const fs::path& dir) override { return dir / "scrcpy"; }
  fs::path MirrorProgram(const fs::path& dir) override {
    const fs::path p = dir / "scrcpy" / "scrcpy.exe";
    return IsFile(p) ? p : fs::path();
  }
  fs::path AdbProgram(const fs::path& dir) override { return OwnAdbProgram(dir); }
  fs::path OwnAdbProgram(const fs::path& dir) override {
    const fs::path p = dir / "scrcpy" / "adb.exe";
    return IsFile(p) ? p : fs::path();
  }

  std::unique_ptr<ToolProcess> Start(const fs::path& program,
                                     const std::vector<std::u16string>& args,
                                     const fs::path& workDir, bool mirror) override {
    const std::u16string line = WindowsCommandLine(program.u16string(), args);
    std::wstring cmd(line.begin(), line.end());
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    const DWORD attrs = GetFileAttributesW(workDir.c_str());
    const bool hasWorkDir = attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_DIRECTORY);
    if (!CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                        hasWorkDir ? workDir.c_str() : nullptr, &si, &pi))
      return nullptr;
    CloseHandle(pi.hThread);
    if (mirror) {
      if (HANDLE job = MirrorJob()) AssignProcessToJobObject(job, pi.hProcess);
    }
    return std::make_unique<Win32Tool>(pi.hProcess);
  }
};

}  // namespace

std::unique_ptr<PhoneTools> CreatePhoneTools() {
  return std::make_unique<Win32PhoneTools>();
}

}  // namespace velmor::platform
