// The phone's tools on the fake backend: which tools the program folder
// holds and how each started process fares are set by the test; every start
// is recorded as "start PROGRAM ARGS... in FOLDER", with " mirror" for a
// mirror.

#include <deque>
#include <mutex>

#include "engine/core/path_text.h"
#include "engine/core/text.h"
#include "engine/platform/fake/fake_platform.h"
#include "engine/platform/fake/fake_state.h"
#include "engine/platform/phone_tools.h"

namespace velmor::platform {

namespace {

// Tool presence and the outcomes queued for processes not yet started. This mutex guards only
// these fields; the event log has its own lock in the shared fake state.
struct PhoneState {
  std::mutex mutex;
  bool mirror = false, adb = false;
  std::deque<fake::ToolOutcome> outcomes;
};

// A function-local static, built on first use and shared by every FakePhoneTools and by the fake::
// setters below.
PhoneState& Phone() {
  static PhoneState p;
  return p;
}

class FakeProcess final : public ToolProcess {
 public:
  FakeProcess(fake::ToolOutcome o, std::int64_t started) : outcome_(o), started_(started) {}
  // Gives no exit code while the outcome runs on, and otherwise only once the fake clock reaches
  // the start time plus exitAfterMs. For example, a process started at 1000 with exitAfterMs 500
  // answers nothing at 1499 and its code at 1500.
  std::optional<int> ExitCode() override {
    if (!outcome_.exitCode) return std::nullopt;
    if (fake::Clock().NowMs() < started_ + outcome_.exitAfterMs) return std::nullopt;
    return outcome_.exitCode;
  }

 private:
  fake::ToolOutcome outcome_;
  std::int64_t started_;
};

class FakePhoneTools final : public PhoneTools {
 public:
  std::filesystem::path ToolFolder(const std::filesystem::path& dir) override {
    return dir / "scrcpy";
  }
  std::filesystem::path MirrorProgram(const std::filesystem::path& dir) override {
    std::lock_guard lock(Phone().mutex);
    // An empty path means the test has not put the mirror in the folder.
    return Phone().mirror ? dir / "scrcpy" / "scrcpy.exe" : std::filesystem::path();
  }
  std::filesystem::path AdbProgram(const std::filesystem::path& dir) override {
    return OwnAdbProgram(dir);
  }
  std::filesystem::path OwnAdbProgram(const std::filesystem::path& dir) override {
    std::lock_guard lock(Phone().mutex);
    // AdbProgram delegates here, so both report the bridge only when the test set it present.
    return Phone().adb ? dir / "scrcpy" / "adb.exe" : std::filesystem::path();
  }
  std::unique_ptr<ToolProcess> Start(const std::filesystem::path& program,
                                     const std::vector<std::u16string>& args,
                                     const std::filesystem::path& workDir, bool mirror) override {
    // A default outcome (starts, exits with 0 after 0 ms) is used once the queue is empty.
    fake::ToolOutcome o;
    {
      std::lock_guard lock(Phone().mutex);
      // Each call to Start takes one queued outcome, whether or not that outcome starts.
      if (!Phone().outcomes.empty()) {
        o = Phone().outcomes.front();
        Phone().outcomes.pop_front();
      }
    }
    // Only the file names of the program and the folder go into the line. For example,
    // dir/scrcpy/scrcpy.exe with args {"--x"}, folder dir/scrcpy and mirror on gives "start
    // scrcpy.exe --x in scrcpy mirror".
    std::string line = "start " + WideToUtf8(PathToWide(program.filename()));
    for (const auto& a : args) line += " " + WideToUtf8(a);
    line += " in " + WideToUtf8(PathToWide(workDir.filename()));
    if (mirror) line += " mirror";
    if (!o.starts) line += " failed";
    {
      // The phone mutex is already released here, so this lock and the shared state lock are never
      // held together.
      auto& s = fake::GetState();
      std::lock_guard lock(s.mutex);
      fake::RecordLocked(s, line);
    }
    if (!o.starts) return nullptr;
    // The start time comes from the fake clock, so exitAfterMs counts from this moment.
    return std::make_unique<FakeProcess>(o, fake::Clock().NowMs());
  }
};

}  // namespace

std::unique_ptr<PhoneTools> CreatePhoneTools() {
  return std::make_unique<FakePhoneTools>();
}

void fake::SetPhoneTools(bool mirror, bool adb) {
  std::lock_guard lock(Phone().mutex);
  Phone().mirror = mirror;
  Phone().adb = adb;
}

void fake::QueueToolOutcome(ToolOutcome outcome) {
  std::lock_guard lock(Phone().mutex);
  Phone().outcomes.push_back(outcome);
}

void fake::ResetPhone() {
  std::lock_guard lock(Phone().mutex);
  Phone().mirror = Phone().adb = false;
  Phone().outcomes.clear();
}

}  // namespace velmor::platform
