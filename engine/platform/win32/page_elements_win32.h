#pragma once

#include <windows.h>

#include <vector>

#include "engine/platform/page_elements.h"

namespace velmor::platform {

// The candidates under one window, in the order found, as a normal-mode
// scan walks the foreground window. The caller has COM set up.
std::vector<AccessibleElement> ElementsOfWindow(HWND window);

}  // namespace velmor::platform
