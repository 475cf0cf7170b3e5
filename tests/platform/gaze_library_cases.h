#pragma once

// The gaze thread loading the stand-in tracker library for real, the same
// on every backend: the library beside the program, missing, missing a
// function, and a `gazeDllPath` that does not load. The including test
// file defines
//   std::u16string HostPath(const std::string& path)     (library_test)
//   void SetTrackerScript(const std::string& path)
// the second pointing the stand-in at its script before it is loaded.
//
// Compile definitions: VELMOR_FAKE_TRACKER_PATH and
// VELMOR_FAKE_TRACKER_INCOMPLETE_PATH (the stand-in's two builds).

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/core/clock.h"
#include "engine/core/path_text.h"
#include "engine/display/gaze.h"
#include "engine/platform/shared_library.h"
#include "support/temp_dir.h"

namespace velmor::library_test {
std::u16string HostPath(const std::string& path);
}

namespace velmor::gaze_library_test {

void SetTrackerScript(const std::string& path);

// Waits (real time, at most 10 s) for `done`.
template <typename F>
bool Eventually(F done) {
  for (int i = 0; i < 1000 && !done(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return done();
}

inline std::string Utf8(const std::filesystem::path& p) {
  const auto u8 = p.u8string();
  return std::string(u8.begin(), u8.end());
}

// A program folder, with the stand-in under the library's name when given.
struct ProgramFolder {
  test::TempDir dir;
  explicit ProgramFolder(const char* library = nullptr) {
    dir.Write("script.txt", "point 0.5 0.25 1000 10\n");
    SetTrackerScript(Utf8(dir / "script.txt"));
    if (library) {
      const auto name = WideToPath(platform::GazeLibraryName());
      std::filesystem::copy_file(std::filesystem::path(library_test::HostPath(library)),
                                 dir.path() / *name);
    }
  }
  gaze::GazeSettings Settings(std::u16string dllPath = {}) const {
    return {dir.path(), std::move(dllPath)};
  }
};

TEST(GazeLibrary, BesideTheProgramItIsLoadedAndItsPointsArrive) {
  ProgramFolder folder(VELMOR_FAKE_TRACKER_PATH);
  SteadyClock clock;
  GazeSample sample;
  {
    gaze::GazeTracker tracker(clock, sample);
    // A gazeDllPath that does not load does not stop the search.
    tracker.Start(folder.Settings(library_test::HostPath(Utf8(folder.dir / "nothing.dll"))));
    ASSERT_TRUE(Eventually([&] { return sample.x.load() == 5000; })) << "state " << sample.state;
    EXPECT_EQ(sample.state.load(), kGazeActive);
    EXPECT_EQ(sample.y.load(), 2500);
    tracker.Stop();
    EXPECT_FALSE(tracker.Held());
  }
  EXPECT_EQ(sample.state.load(),
            kGazeActive);  // the engine says "disabled" once it has forgotten it
}

TEST(GazeLibrary, MissingOrIncompleteItEndsInItsState) {
  const struct {
    const char* what;
    const char* library;
    int state;
  } cases[] = {
      {"no library anywhere", nullptr, kGazeLibraryMissing},
      {"a required function missing", VELMOR_FAKE_TRACKER_INCOMPLETE_PATH, kGazeInitError},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramFolder folder(c.library);
    SteadyClock clock;
    GazeSample sample;
    gaze::GazeTracker tracker(clock, sample);
    tracker.Start(folder.Settings());
    ASSERT_TRUE(Eventually([&] { return !tracker.Running(); }));
    EXPECT_EQ(sample.state.load(), c.state);
    EXPECT_TRUE(tracker.Held()) << "an ended thread is held until gaze is switched off";
  }
}

}  // namespace velmor::gaze_library_test
