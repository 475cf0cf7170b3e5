/*
 * Lays a numbered grid over one monitor and narrows it cell by cell. Show takes the monitor under
 * the cursor at level 1. Each Narrow replaces the area with one cell of the current grid and
 * raises the level. Both redraw the overlay at the area's top-left corner and move the cursor to
 * the area's centre. Hide removes the overlay only while it is shown.
 */
#include "engine/display/click_grid.h"

#include "engine/render/overlay_renderer.h"

namespace velmor::overlay {

using platform::OverlayKind;
using platform::Point;
using platform::Rect;

int GridColumns(int level) {
  return level <= 1 ? 4 : 2;
}

std::optional<Rect> GridCell(const Rect& area, int level, int n) {
  const int k = GridColumns(level);
  // The number of valid n depends on the level: 1..16 at level 1 (k = 4), 1..4 after (k = 2).
  if (n < 1 || n > k * k) return std::nullopt;
  // For example, n = 6 with k = 4 gives col 1, row 1.
  const int col = (n - 1) % k;
  const int row = (n - 1) / k;
  // 64-bit products: a virtual screen's coordinates times 4 still fit in
  // 32 bits, but nothing here depends on it.
  const long long w = area.right - area.left;
  const long long h = area.bottom - area.top;
  Rect cell;
  // Neighbouring cells share an edge. For example, with width 10 and k = 4, cell col 0 spans 0..2
  // and col 1 spans 2..5, so rounding leaves no gap.
  cell.left = static_cast<int>(area.left + col * w / k);
  cell.top = static_cast<int>(area.top + row * h / k);
  cell.right = static_cast<int>(area.left + w * (col + 1) / k);
  cell.bottom = static_cast<int>(area.top + h * (row + 1) / k);
  return cell;
}

Point AreaCentre(const Rect& area) {
  return {(area.left + area.right) / 2, (area.top + area.bottom) / 2};
}

void ClickGrid::Draw(const Rgb& segmentColor) {
  render::GridView view;
  view.width = area_.Width();
  view.height = area_.Height();
  view.columns = GridColumns(level_);
  view.segmentColor = segmentColor;
  render::DrawGrid(view, image_);
  platform::ShowOverlay(OverlayKind::kGrid, {area_.left, area_.top}, image_);
}

void ClickGrid::Show(const Rgb& segmentColor) {
  // Show always restarts at level 1 on the cursor's monitor, even when a grid is already shown.
  area_ = platform::MonitorAt(platform::CursorPos());
  level_ = 1;
  Draw(segmentColor);
  shown_ = true;
  platform::SetCursorPos(AreaCentre(area_));
}

bool ClickGrid::Narrow(int n, const Rgb& segmentColor) {
  if (!shown_) return false;
  const auto cell = GridCell(area_, level_, n);
  if (!cell) return false;
  // area_ changes before Draw, so the image size and the overlay position follow the new cell.
  area_ = *cell;
  ++level_;
  Draw(segmentColor);
  platform::SetCursorPos(AreaCentre(area_));
  return true;
}

void ClickGrid::Hide() {
  if (!shown_) return;
  shown_ = false;
  platform::HideOverlay(OverlayKind::kGrid);
}

}  // namespace velmor::overlay
