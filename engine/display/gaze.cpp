/*
 * Runs the eye tracker on its own thread. Start hands a shared control block to Run, which calls
 * RunSession. RunSession loads the library, resolves its exports, takes the first local device
 * URL, creates the device and subscribes to gaze points. It then waits for callbacks until the
 * stop flag is set, and OnGazePoint writes each valid point into the GazeSample. When RunSession
 * returns, Run stores the final state and signals done under the mutex. Stop sets the flag, waits
 * for that signal for a bounded time, then joins or detaches the thread.
 */
#include "engine/display/gaze.h"

#include <chrono>
#include <cstring>
#include <system_error>

#include "engine/core/path_text.h"
#include "engine/display/gaze_stream_api.h"

namespace velmor::gaze {

namespace fs = std::filesystem;

namespace {

// The longest device URL kept, in characters.
constexpr std::size_t kUrlLimit = 255;
// After a failed wait (the device dropped out): pause, then reconnect.
constexpr std::int64_t kReconnectPauseMs = 500;

// fileName is checked in folder before its subfolders, so shallower matches come first. levelsLeft
// counts the descents still allowed, so a depth of 3 reaches three levels below the start. Listing
// errors end the search of that folder without failing.
void Walk(const fs::path& folder, const fs::path& fileName, int levelsLeft,
          std::vector<fs::path>& found) {
  std::error_code ec;
  const fs::path file = folder / fileName;
  if (fs::is_regular_file(file, ec)) found.push_back(file);
  if (levelsLeft <= 0) return;
  fs::directory_iterator it(folder, ec);
  if (ec) return;
  // increment(ec) is used so that an error ends the loop instead of throwing.
  for (const fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) return;
    const auto name = it->path().filename().u16string();
    if (name.empty() || name[0] == u'.') continue;
    std::error_code dirError;
    // A directory whose type cannot be read is skipped.
    if (!it->is_directory(dirError) || dirError) continue;
    Walk(it->path(), fileName, levelsLeft - 1, found);
  }
}

// The library's functions; the last two may be missing.
struct StreamApi {
  tobii_api_create_fn apiCreate = nullptr;
  tobii_api_destroy_fn apiDestroy = nullptr;
  tobii_enumerate_local_device_urls_fn enumerate = nullptr;
  tobii_device_create_fn deviceCreate = nullptr;
  tobii_device_destroy_fn deviceDestroy = nullptr;
  tobii_gaze_point_subscribe_fn subscribe = nullptr;
  tobii_wait_for_callbacks_fn waitForCallbacks = nullptr;
  tobii_device_process_callbacks_fn processCallbacks = nullptr;
  tobii_device_reconnect_fn reconnect = nullptr;
  tobii_gaze_point_unsubscribe_fn unsubscribe = nullptr;

  template <typename T>
  static void Find(platform::SharedLibrary& lib, const char* name, T& fn) {
    // Resolve treats a null pointer as a missing export.
    fn = reinterpret_cast<T>(lib.Symbol(name));
  }
  // False when a required function is missing.
  bool Resolve(platform::SharedLibrary& lib) {
    Find(lib, "tobii_api_create", apiCreate);
    Find(lib, "tobii_api_destroy", apiDestroy);
    Find(lib, "tobii_enumerate_local_device_urls", enumerate);
    Find(lib, "tobii_device_create", deviceCreate);
    Find(lib, "tobii_device_destroy", deviceDestroy);
    Find(lib, "tobii_gaze_point_subscribe", subscribe);
    Find(lib, "tobii_wait_for_callbacks", waitForCallbacks);
    Find(lib, "tobii_device_process_callbacks", processCallbacks);
    Find(lib, "tobii_device_reconnect", reconnect);
    Find(lib, "tobii_gaze_point_unsubscribe", unsubscribe);
    // reconnect and unsubscribe are optional; RunSession checks each before calling it.
    return apiCreate && apiDestroy && enumerate && deviceCreate && deviceDestroy && subscribe &&
           waitForCallbacks && processCallbacks;
  }
};

}  // namespace

std::vector<fs::path> FindLibraryFiles(const fs::path& folder, const fs::path& fileName,
                                       int depth) {
  std::vector<fs::path> found;
  Walk(folder, fileName, depth, found);
  return found;
}

std::unique_ptr<platform::SharedLibrary> LoadGazeLibrary(const GazeSettings& settings) {
  const std::u16string name = platform::GazeLibraryName();
  if (!settings.dllPath.empty()) {
    if (auto lib = platform::LoadSharedLibrary(settings.dllPath, true)) return lib;
  }
  // If the name cannot be converted to a path, the program-folder attempt is skipped.
  if (auto p = WideToPath(name)) {
    if (auto lib = platform::LoadSharedLibrary(PathToWide(settings.dir / *p), true)) return lib;
  }
  if (auto lib = platform::LoadSharedLibrary(name, false)) return lib;
  const auto fileName = WideToPath(name);
  if (!fileName) return nullptr;
  for (const auto& folder : platform::GazeLibraryFolders()) {
    const auto start = WideToPath(folder);
    if (!start) continue;
    // Candidate files are tried in the order they were found; the first that loads wins.
    for (const auto& file : FindLibraryFiles(*start, *fileName)) {
      if (auto lib = platform::LoadSharedLibrary(PathToWide(file), true)) return lib;
    }
  }
  return nullptr;
}

// What the thread shares with the tracker: it outlives an abandoned thread.
struct GazeTracker::Shared {
  Shared(Clock& c, GazeSample& s) : clock(c), sample(s) {}
  Clock& clock;
  GazeSample& sample;
  std::atomic<bool> stop{false};
  std::mutex mutex;
  std::condition_variable cv;
  bool done = false;  // under mutex
};

GazeTracker::GazeTracker(Clock& clock, GazeSample& sample) : clock_(clock), sample_(sample) {}

GazeTracker::~GazeTracker() {
  Stop();
}

bool GazeTracker::Running() const {
  if (!shared_) return false;
  std::lock_guard lock(shared_->mutex);
  return !shared_->done;
}

void GazeTracker::Start(GazeSettings settings) {
  // Held stays true for an ended thread until Stop forgets it, so Start does nothing in that case.
  if (Held()) return;
  shared_ = std::make_shared<Shared>(clock_, sample_);
  // The state is set before the thread starts, so readers see searching at once. If the thread
  // cannot be created, the state becomes an init error and no thread is held.
  sample_.state = kGazeSearching;
  try {
    // Run receives its own copy of the shared pointer, so the block outlives the tracker when the
    // thread is detached.
    thread_ = std::thread(&GazeTracker::Run, shared_, std::move(settings));
  } catch (const std::system_error&) {
    shared_.reset();
    sample_.state = kGazeInitError;
  }
}

void GazeTracker::Stop(int waitMs) {
  if (!thread_.joinable()) return;
  shared_->stop = true;
  bool done;
  {
    std::unique_lock lock(shared_->mutex);
    // The predicate also covers a done flag that was set before the wait began, and spurious
    // wakeups.
    done = shared_->cv.wait_for(lock, std::chrono::milliseconds(waitMs),
                                [this] { return shared_->done; });
  }
  if (done) {
    thread_.join();
  } else {
    thread_.detach();  // stuck inside the library: it ends when the call returns
  }
  // The thread's own copy keeps the block alive if the thread was detached.
  shared_.reset();
}

namespace {

struct Session {
  GazeSample& sample;
  Clock& clock;
};

void OnUrl(char const* url, void* userData) {
  auto& first = *static_cast<std::string*>(userData);
  if (!first.empty() || !url) return;
  // Only the first URL is kept, cut to at most kUrlLimit characters.
  first.assign(url, strnlen(url, kUrlLimit));
}

void OnGazePoint(tobii_gaze_point_t const* point, void* userData) {
  // Invalid points change nothing, so timeMs shows how old the last valid point is.
  if (!point || point->validity != TOBII_VALIDITY_VALID) return;  // the last point ages
  auto& s = *static_cast<Session*>(userData);
  // The 0..1 position is scaled to 0..10000; for example, 0.25 becomes 2500.
  s.sample.x = static_cast<int>(point->position_xy[0] * 10000.0f);
  s.sample.y = static_cast<int>(point->position_xy[1] * 10000.0f);
  s.sample.timeMs = s.clock.NowMs();
}

int RunSession(Clock& clock, GazeSample& sample, const std::atomic<bool>& stop,
               const GazeSettings& settings);

}  // namespace

void GazeTracker::Run(std::shared_ptr<Shared> shared, GazeSettings settings) {
  // The final state is stored before done is set, so it is already in place once Running turns
  // false.
  shared->sample.state = RunSession(shared->clock, shared->sample, shared->stop, settings);
  std::lock_guard lock(shared->mutex);
  shared->done = true;
  shared->cv.notify_all();
}

namespace {

// The session from loading the library to tearing the device down; the
// state it ends in.
int RunSession(Clock& clock, GazeSample& sample, const std::atomic<bool>& stop,
               const GazeSettings& settings) {
  sample.state = kGazeSearching;
  const auto library = LoadGazeLibrary(settings);
  if (!library) return kGazeLibraryMissing;
  StreamApi api;
  if (!api.Resolve(*library)) return kGazeInitError;

  tobii_api_t* tracker = nullptr;
  if (api.apiCreate(&tracker, nullptr, nullptr) != TOBII_ERROR_NO_ERROR || !tracker)
    return kGazeInitError;
  std::string url;
  // A failed enumeration, or one that reports no URL, yields NoDevice after the API is destroyed.
  if (api.enumerate(tracker, &OnUrl, &url) != TOBII_ERROR_NO_ERROR || url.empty()) {
    api.apiDestroy(tracker);
    return kGazeNoDevice;
  }
  tobii_device_t* device = nullptr;
  if (api.deviceCreate(tracker, url.c_str(), TOBII_FIELD_OF_USE_INTERACTIVE, &device) !=
          TOBII_ERROR_NO_ERROR ||
      !device) {
    api.apiDestroy(tracker);
    return kGazeInitError;
  }
  // session is passed as the callback's user data and lives on this frame until teardown.
  Session session{sample, clock};
  if (api.subscribe(device, &OnGazePoint, &session) != TOBII_ERROR_NO_ERROR) {
    api.deviceDestroy(device);
    api.apiDestroy(tracker);
    return kGazeInitError;
  }

  sample.state = kGazeActive;
  while (!stop) {
    // A timeout returns to the stop check, so a stop request takes effect after at most one wait.
    const tobii_error_t r = api.waitForCallbacks(1, &device);
    if (r == TOBII_ERROR_TIMED_OUT) continue;
    if (r != TOBII_ERROR_NO_ERROR) {
      // The device dropped out: try again every half second, still active.
      clock.SleepMs(kReconnectPauseMs);
      if (api.reconnect) api.reconnect(device);
      continue;
    }
    api.processCallbacks(device);
  }

  // Teardown runs in reverse order of creation: subscription, device, API.
  if (api.unsubscribe) api.unsubscribe(device);
  api.deviceDestroy(device);
  api.apiDestroy(tracker);
  return kGazeActive;  // the engine sets it once it has forgotten the thread
}

}  // namespace

}  // namespace velmor::gaze
