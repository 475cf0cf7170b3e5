#pragma once

// The phone's two tools, the screen mirror (scrcpy) and the debug bridge
// (adb): where they are, and starting them hidden with their arguments as
// separate arguments (never through a shell). The engine's phone
// (engine/speech/phone.h) decides what to run and watches what it started.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velmor::platform {

// A started tool. Dropping it leaves the process alone.
class ToolProcess {
 public:
  virtual ~ToolProcess() = default;
  // The exit code once the process has ended; nothing while it runs.
  // Never blocks.
  virtual std::optional<int> ExitCode() = 0;
};

class PhoneTools {
 public:
  virtual ~PhoneTools() = default;
  // The program folder's `scrcpy` folder (the tools' working directory).
  virtual std::filesystem::path ToolFolder(const std::filesystem::path& programDir) = 0;
  // The mirror and the bridge: in the tool folder (Windows "scrcpy.exe" and
  // "adb.exe"); on Linux, when not there, the ones on PATH. Empty when
  // there is none.
  virtual std::filesystem::path MirrorProgram(const std::filesystem::path& programDir) = 0;
  virtual std::filesystem::path AdbProgram(const std::filesystem::path& programDir) = 0;
  // The bridge the program ships in its tool folder, and only that one:
  // its server is the engine's to stop. Empty when there is none.
  virtual std::filesystem::path OwnAdbProgram(const std::filesystem::path& programDir) = 0;
  // Starts `program` with `args` without a console window, in `workDir`
  // when it exists. A mirror goes into the group that ends with the program
  // (Windows: a kill-on-close job object; Linux: its own process group,
  // ended with the engine). Null when it could not be started.
  virtual std::unique_ptr<ToolProcess> Start(const std::filesystem::path& program,
                                             const std::vector<std::u16string>& args,
                                             const std::filesystem::path& workDir, bool mirror) = 0;
};

// The backend's tools.
std::unique_ptr<PhoneTools> CreatePhoneTools();

// A Windows command line: the program quoted, then each argument, quoted
// only where it holds a space, tab or double quote (backslashes before a
// quote doubled), each after one space.
std::u16string WindowsCommandLine(const std::u16string& program,
                                  const std::vector<std::u16string>& args);

}  // namespace velmor::platform
