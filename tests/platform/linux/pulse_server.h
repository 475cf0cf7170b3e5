#pragma once

// A private PulseAudio server for the backend's audio tests, and the small
// helpers around it: a program looked up on PATH and an environment
// variable set for a test's life.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace velmor::test {

namespace pulse_fs = std::filesystem;

inline std::optional<std::string> FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    pulse_fs::path p = pulse_fs::path(dir) / name;
    if (!dir.empty() && access(p.c_str(), X_OK) == 0) return p.string();
  }
  return std::nullopt;
}

// Sets an environment variable for the test's life and restores it after.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// A PulseAudio daemon with no configuration but `scriptBody` (where @DIR@
// stands for its folder), its runtime, state and home in a fresh folder,
// reachable at socket().
class PrivateServer {
 public:
  PrivateServer(const std::string& program, const std::string& scriptBody) {
    char tmpl[] = "/tmp/velmor_pulse_XXXXXX";
    if (!mkdtemp(tmpl)) return;
    dir_ = tmpl;
    // The socket comes last: once it answers, every device is there.
    std::string script =
        scriptBody + "load-module module-native-protocol-unix auth-anonymous=1 socket=" + socket() +
        "\n";
    for (auto at = script.find("@DIR@"); at != std::string::npos; at = script.find("@DIR@"))
      script.replace(at, 5, dir_.string());
    std::ofstream(dir_ / "server.pa") << script;

    // Its own home and runtime folders, no session bus and no display, so
    // that it neither meets the user's server nor starts helpers.
    const std::map<std::string, std::string> overrides{
        {"HOME", dir_.string()},
        {"XDG_RUNTIME_DIR", dir_.string()},
        {"XDG_CONFIG_HOME", (dir_ / "config").string()},
        {"PULSE_RUNTIME_PATH", (dir_ / "runtime").string()},
        {"PULSE_STATE_PATH", (dir_ / "state").string()},
        {"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (dir_ / "no-bus").string()}};
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      std::string entry = *e;
      std::string key = entry.substr(0, entry.find('='));
      if (!overrides.count(key) && key != "DISPLAY" && key != "PULSE_SERVER") env.push_back(entry);
    }
    for (const auto& [k, v] : overrides) env.push_back(k + "=" + v);
    std::vector<std::string> args{program,
                                  "-n",
                                  "--daemonize=no",
                                  "--exit-idle-time=-1",
                                  "--use-pid-file=no",
                                  "--disable-shm=yes",
                                  "--realtime=no",
                                  "--high-priority=no",
                                  "--log-target=stderr",
                                  "-F",
                                  (dir_ / "server.pa").string()};
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, (dir_ / "server.log").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
      pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~PrivateServer() {
    Kill();
    std::error_code ec;
    if (!dir_.empty()) pulse_fs::remove_all(dir_, ec);
  }
  PrivateServer(const PrivateServer&) = delete;
  PrivateServer& operator=(const PrivateServer&) = delete;

  std::string socket() const { return (dir_ / "native").string(); }
  pulse_fs::path dir() const { return dir_; }
  std::string Log() const {
    std::ifstream in(dir_ / "server.log");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // Waits, boundedly, until the socket accepts connections; false when the
  // daemon ended first or never got there.
  bool WaitReady() {
    for (int i = 0; i < 200 && pid_ > 0; ++i) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return false;
      }
      int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      sockaddr_un addr{};
      addr.sun_family = AF_UNIX;
      std::strncpy(addr.sun_path, socket().c_str(), sizeof addr.sun_path - 1);
      bool ok = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
      close(fd);
      if (ok) return true;
      usleep(25'000);
    }
    return false;
  }

  void Kill() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
  }

 private:
  pulse_fs::path dir_;
  pid_t pid_ = -1;
};

}  // namespace velmor::test
