#pragma once

// The click grid: a numbered grid over the monitor under the cursor that a
// spoken number narrows to one of its cells, 4 x 4 at first and 2 x 2 from
// then on, with the real cursor at the centre of the current area. Drawn in
// the grid window (OverlayKind::kGrid), which it shares with the page
// elements (never both at once). GUI thread.

#include <optional>

#include "engine/core/wheel_file.h"
#include "engine/platform/argb_image.h"
#include "engine/platform/desktop.h"
#include "engine/platform/overlay_window.h"

namespace velmor::overlay {

// Cells across and down at a level: 4 at the first, 2 after.
int GridColumns(int level);

// The cell n (1-based, row by row) of `area` at `level`, in the integer
// arithmetic the cursor placement uses: the cells' edges are left + col *
// W / k and left + W * (col + 1) / k, so they tile the area without gaps
// whatever its size. Nothing for n outside 1..k*k.
std::optional<platform::Rect> GridCell(const platform::Rect& area, int level, int n);

// (left + right) / 2, (top + bottom) / 2, rounded towards zero.
platform::Point AreaCentre(const platform::Rect& area);

class ClickGrid {
 public:
  // Shows the first grid on the monitor under the cursor and puts the
  // cursor at its centre.
  void Show(const Rgb& segmentColor);
  // Narrows to cell n and moves the cursor to its centre; false (nothing
  // changed) when the grid is hidden or n names no cell.
  bool Narrow(int n, const Rgb& segmentColor);
  void Hide();

  bool Shown() const { return shown_; }
  const platform::Rect& Area() const { return area_; }
  int Level() const { return level_; }

 private:
  void Draw(const Rgb& segmentColor);

  bool shown_ = false;
  platform::Rect area_;
  int level_ = 1;
  platform::ArgbImage image_;
};

}  // namespace velmor::overlay
