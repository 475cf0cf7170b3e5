// The phone's tools on Linux: `scrcpy/scrcpy` and `scrcpy/adb` in the
// program folder, else the programs on PATH (distributions ship adb; the
// mirror the user brings). Started with fork and exec, never through a
// shell. A mirror gets a process group of its own, ended with the engine
// (and, should the engine die first, by the death signal its leader gets).

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/path_text.h"
#include "engine/core/text.h"
#include "engine/platform/phone_tools.h"

namespace velmor::platform {

namespace fs = std::filesystem;

namespace {

bool IsExecutableFile(const fs::path& p) {
  struct stat st {};
  return stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(p.c_str(), X_OK) == 0;
}

fs::path OnPath(const char* name) {
  const char* path = std::getenv("PATH");
  if (!path) return {};
  std::string all(path);
  std::size_t start = 0;
  while (start <= all.size()) {
    const std::size_t end = std::min(all.find(':', start), all.size());
    const std::string dir = all.substr(start, end - start);
    if (!dir.empty()) {
      const fs::path candidate = fs::path(dir) / name;
      if (IsExecutableFile(candidate)) return candidate;
    }
    start = end + 1;
  }
  return {};
}

// Processes no waiter watches any more are reaped when the next tool
// starts and when the engine goes, so none is left a zombie for long.
std::mutex g_reapMutex;
std::vector<pid_t> g_unreaped;

void ReapFinished() {
  std::lock_guard lock(g_reapMutex);
  for (auto it = g_unreaped.begin(); it != g_unreaped.end();) {
    int status = 0;
    const pid_t r = waitpid(*it, &status, WNOHANG);
    if (r == *it || r < 0) {
      it = g_unreaped.erase(it);
    } else {
      ++it;
    }
  }
}

class ChildTool final : public ToolProcess {
 public:
  explicit ChildTool(pid_t pid) : pid_(pid) {}
  ~ChildTool() override {
    if (!code_) {
      std::lock_guard lock(g_reapMutex);
      g_unreaped.push_back(pid_);
    }
  }
  std::optional<int> ExitCode() override {
    if (code_) return code_;
    int status = 0;
    const pid_t r = waitpid(pid_, &status, WNOHANG);
    if (r == pid_) {
      code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    } else if (r < 0) {
      code_ = -1;  // not ours to wait for any more
    }
    return code_;
  }

 private:
  pid_t pid_;
  std::optional<int> code_;
};

class LinuxPhoneTools final : public PhoneTools {
 public:
  ~LinuxPhoneTools() override {
    // The mirrors end with the engine, as a job object ends them on Windows.
    std::lock_guard lock(mirrorsMutex_);
    for (pid_t group : mirrors_) kill(-group, SIGTERM);
    ReapFinished();
  }

  fs::path ToolFolder(const fs::path& dir) override { return dir / "scrcpy"; }
  fs::path MirrorProgram(const fs::path& dir) override {
    const fs::path own = dir / "scrcpy" / "scrcpy";
    return IsExecutableFile(own) ? own : OnPath("scrcpy");
  }
  fs::path AdbProgram(const fs::path& dir) override {
    const fs::path own = OwnAdbProgram(dir);
    return own.empty() ? OnPath("adb") : own;
  }
  fs::path OwnAdbProgram(const fs::path& dir) override {
    const fs::path own = dir / "scrcpy" / "adb";
    return IsExecutableFile(own) ? own : fs::path();
  }

  std::unique_ptr<ToolProcess> Start(const fs::path& program,
                                     const std::vector<std::u16string>& args,
                                     const fs::path& workDir, bool mirror) override {
    ReapFinished();
    std::vector<std::string> argStrings;
    argStrings.push_back(program.string());
    for (const auto& a : args) argStrings.push_back(WideToUtf8(a));
    std::vector<char*> argv;
    for (auto& a : argStrings) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::error_code ec;
    const bool hasWorkDir = fs::is_directory(workDir, ec);
    const std::string work = workDir.string();

    // The exec's failure comes back through a close-on-exec pipe: a start
    // that cannot run the program is a failed start, as on Windows.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return nullptr;
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
      // Only async-signal-safe calls between fork and exec.
      if (mirror) {
        setpgid(0, 0);
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) _exit(127);
      }
      const int null = open("/dev/null", O_RDONLY);
      if (null >= 0) dup2(null, 0);
      if (hasWorkDir && chdir(work.c_str()) != 0) {
        // the folder went away: run where the engine runs
      }
      execv(argv[0], argv.data());
      const int err = errno;
      ssize_t ignored = write(report[1], &err, sizeof err);
      (void)ignored;
      _exit(127);
    }
    close(report[1]);
    if (pid < 0) {
      close(report[0]);
      return nullptr;
    }
    int err = 0;
    ssize_t n;
    do {
      n = read(report[0], &err, sizeof err);
    } while (n < 0 && errno == EINTR);
    close(report[0]);
    if (n > 0) {
      int status = 0;
      waitpid(pid, &status, 0);
      return nullptr;
    }
    if (mirror) {
      setpgid(pid, pid);  // also from here, so the group exists before anyone signals it
      std::lock_guard lock(mirrorsMutex_);
      mirrors_.push_back(pid);
    }
    return std::make_unique<ChildTool>(pid);
  }

 private:
  std::mutex mirrorsMutex_;
  std::vector<pid_t> mirrors_;
};

}  // namespace

std::unique_ptr<PhoneTools> CreatePhoneTools() {
  return std::make_unique<LinuxPhoneTools>();
}

}  // namespace velmor::platform
