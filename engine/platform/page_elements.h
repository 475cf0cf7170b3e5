#pragma once

// The clickable controls of the foreground window, as the accessibility
// interface reports them (Win32: UI Automation; X11: AT-SPI, its roles and
// states mapped onto the same control types). The engine filters, numbers
// and draws them.

#include <vector>

#include "engine/platform/overlay_window.h"

namespace velmor::platform {

// UI Automation's control type ids; the AT-SPI backend maps roles onto them.
namespace control_type {
inline constexpr int kButton = 50000;
inline constexpr int kCheckBox = 50002;
inline constexpr int kComboBox = 50003;
inline constexpr int kEdit = 50004;
inline constexpr int kHyperlink = 50005;
inline constexpr int kListItem = 50007;
inline constexpr int kMenuItem = 50011;
inline constexpr int kRadioButton = 50013;
inline constexpr int kSlider = 50015;
inline constexpr int kSpinner = 50016;
inline constexpr int kTabItem = 50019;
inline constexpr int kTreeItem = 50024;
inline constexpr int kDocument = 50030;
inline constexpr int kSplitButton = 50031;
inline constexpr int kWindow = 50032;
inline constexpr int kPane = 50033;
}  // namespace control_type

struct AccessibleElement {
  Rect rect;  // screen pixels
  int controlType = 0;
  bool enabled = true;
  bool offScreen = false;
  bool focusable = false;
};

struct PageElementsScan {
  Rect area;                                // what the elements are looked for in
  std::vector<AccessibleElement> elements;  // in the order found
};

// The candidates under the foreground window (in normal mode also the
// taskbar's; in browser mode only the page's, the area cut to it), those
// of a matching type or keyboard-focusable, in the order found. The area
// is the monitor of the foreground window. Runs on a thread of its own
// and may take as long as the application asked takes to answer; nothing
// when no accessibility interface is there.
PageElementsScan ScanPageElements(bool browserMode);

}  // namespace velmor::platform
