// The stand-in tracker library loaded by the gaze thread on Windows.

#include <stdlib.h>

#include "tests/platform/gaze_library_cases.h"

namespace velmor::gaze_library_test {

void SetTrackerScript(const std::string& path) {
  // The stand-in shares this C runtime and its copy of the environment.
  _putenv_s("VELMOR_FAKE_TRACKER_SCRIPT", path.c_str());
}

}  // namespace velmor::gaze_library_test
