// The stand-in tracker library loaded by the gaze thread on Linux.

#include <cstdlib>

#include "tests/platform/gaze_library_cases.h"

namespace velmor::gaze_library_test {

void SetTrackerScript(const std::string& path) {
  setenv("VELMOR_FAKE_TRACKER_SCRIPT", path.c_str(), 1);
}

}  // namespace velmor::gaze_library_test
