// Page elements on Windows: not read yet. An empty scan is what the engine
// does with no UI Automation: nothing is shown and the busy flag clears.

#include "engine/platform/page_elements.h"

namespace velmor::platform {

PageElementsScan ScanPageElements(bool) {
  return {};
}

}  // namespace velmor::platform
