#pragma once

// The gaze thread: finds and loads the eye tracker's stream engine library,
// connects to the first local device, subscribes to gaze points and
// publishes the latest valid one, with a state, in the engine's
// `GazeSample` for the wheel's tick and the status text. One engine owns
// one `GazeTracker`.

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/clock.h"
#include "engine/display/gaze_sample.h"
#include "engine/platform/shared_library.h"

namespace velmor::gaze {

struct GazeSettings {
  std::filesystem::path dir;  // the program folder
  std::u16string dllPath;     // gazeDllPath; empty: not set
};

// The library's files under `folder`: the file itself when present, then
// each subfolder (names not starting with ".") in directory-listing order,
// recursively, down to `depth` levels below `folder`.
std::vector<std::filesystem::path> FindLibraryFiles(const std::filesystem::path& folder,
                                                    const std::filesystem::path& fileName,
                                                    int depth = 3);

// Loads the tracker library, first success wins: `gazeDllPath` (when
// set), the program folder's library, the library by name through the
// system's search, then every file FindLibraryFiles finds in each of the
// tracker's own folders, in the order found. Null when none loads.
std::unique_ptr<platform::SharedLibrary> LoadGazeLibrary(const GazeSettings& settings);

class GazeTracker {
 public:
  // The thread's sleeps and the points' time stamps are the clock's.
  GazeTracker(Clock& clock, GazeSample& sample);
  // Stops the thread (see Stop).
  ~GazeTracker();
  GazeTracker(const GazeTracker&) = delete;
  GazeTracker& operator=(const GazeTracker&) = delete;

  // Starts a gaze thread unless the tracker still holds one, running or
  // ended. GUI thread.
  void Start(GazeSettings settings);
  // Whether a thread is held: it runs, or it ended and has not been
  // forgotten by Stop.
  bool Held() const { return thread_.joinable(); }
  // Whether the held thread is still running.
  bool Running() const;
  // Sets the stop flag, waits for the thread at most `waitMs` (real time),
  // then forgets it; a thread that does not end in time is abandoned and
  // ends on its own. The state is left as the thread left it.
  void Stop(int waitMs = 1500);

 private:
  struct Shared;
  static void Run(std::shared_ptr<Shared> shared, GazeSettings settings);

  Clock& clock_;
  GazeSample& sample_;
  std::thread thread_;
  std::shared_ptr<Shared> shared_;
};

}  // namespace velmor::gaze
