#pragma once

// Draws the overlay windows into premultiplied ARGB images of their exact
// pixel sizes. Two implementations share this header: QPainter (QtGui) where
// Qt is present, and a null renderer elsewhere (the Wine build), which gives
// every image its right size so the windows still work.
//
// GUI thread only. Neither implementation keeps a reference to its inputs.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/wheel_file.h"
#include "engine/platform/argb_image.h"
#include "engine/platform/overlay_window.h"

namespace velmor::render {

// True for the QPainter renderer.
bool DrawsForReal();

// Everything the wheel window shows, taken from the overlay's state.
struct WheelView {
  const Wheel* wheel = nullptr;  // the current wheel; never null when drawing
  std::size_t wheelIndex = 0;
  std::size_t wheelCount = 1;
  Rgb segmentColor{0x34, 0x98, 0xDB};
  int hoveredField = -1;
  int hoveredArrow = -1;                           // 0 previous, 1 next
  bool hoveredButtons[3] = {false, false, false};  // keyboard, minimise, phone
  int cursorX = 294, cursorY = 230;                // virtual cursor tip, window coordinates
  double dwellProgress = 0;                        // 0..1; drawn above 0.03
  // Icon texts that are not absolute ("C:..", "\..", "/..") are relative to
  // this folder.
  std::filesystem::path programDir;
};

// Fills `out` (588 x 516) with the wheel, drawn whole.
void DrawWheel(const WheelView& view, platform::ArgbImage& out);

// The wheel as the overlay redraws it: in two layers. The static layer
// (slices, labels, paging, buttons: all but the cursor and the dwell ring)
// is kept as an image for one wheel and hover state; a redraw copies it and
// draws the cursor over the copy. What the layer was drawn from is kept by
// value and compared with every view, so no change of the wheel, the list,
// the settings or the hover can leave a stale layer behind; a change of the
// hover alone redraws only the parts of the layer around what it changed.
// The result is the same, pixel for pixel, as DrawWheel's.
class WheelPainter {
 public:
  WheelPainter();
  ~WheelPainter();
  WheelPainter(const WheelPainter&) = delete;
  WheelPainter& operator=(const WheelPainter&) = delete;

  // Fills `out` (588 x 516) with the wheel.
  void Draw(const WheelView& view, platform::ArgbImage& out);
  // Brings the layer up to date with `view` ahead of the Draw that will need
  // it (the wheel is about to show), so that Draw only copies.
  void Prepare(const WheelView& view);
  // Forgets the layer: the next Draw or Prepare draws it whole.
  void Invalidate();

  // How the last Draw or Prepare came by its layer.
  enum class LayerUse { kKept, kHoverRedrawn, kRebuilt };
  LayerUse LastLayerUse() const { return lastUse_; }

  // What the layer was drawn from, by value.
  struct LayerKey {
    struct Field {
      std::u16string name, icon;
      bool hasColor = false;
      Rgb color;
      bool operator==(const Field&) const = default;
    };
    bool hasWheel = false;
    std::vector<Field> fields;
    std::u16string wheelName;
    std::size_t wheelIndex = 0, wheelCount = 0;
    Rgb segmentColor;
    std::filesystem::path programDir;
    unsigned iconGeneration = 0;
    // The hover.
    int hoveredField = -1, hoveredArrow = -1;
    bool hoveredButtons[3] = {false, false, false};

    static LayerKey Of(const WheelView& view);
    // Everything but the hover is what `view` shows.
    bool SameContentAs(const WheelView& view) const;
    bool SameHoverAs(const WheelView& view) const;
  };

 private:
  void Update(const WheelView& view);

  struct Layer;
  std::unique_ptr<Layer> layer_;
  bool valid_ = false;
  LayerKey key_;
  LayerUse lastUse_ = LayerUse::kRebuilt;
};

// Bumped whenever the icon cache is cleared: a layer drawn with the old
// icons is stale.
unsigned IconGeneration();

struct LauncherView {
  int size = 64;
  bool hovering = false;     // only while not dragging
  double hoverProgress = 0;  // (now - hover start) / 2000, clamped to 0..1
};
// Fills `out` (size x size) with the launcher button.
void DrawLauncher(const LauncherView& view, platform::ArgbImage& out);

// The toast: one line of text, width = text width + 56, height 52.
void DrawToast(const std::u16string& text, platform::ArgbImage& out);
// The held-keys bar: prefix and labels already joined, width = text width
// + 44, height 40.
void DrawHeldKeysBar(const std::u16string& text, platform::ArgbImage& out);

// The click grid: `columns` x `columns` numbered cells over an image of
// the area's size.
struct GridView {
  int width = 0, height = 0;
  int columns = 4;
  Rgb segmentColor{0x34, 0x98, 0xDB};
};
// Fills `out` (width x height, cleared) with the grid.
void DrawGrid(const GridView& view, platform::ArgbImage& out);
// The pixel size of the grid's numbers: 0.3 x the smaller cell side, 12 to 64.
int GridNumberPixels(double cellWidth, double cellHeight);

// Page elements: each rectangle (image coordinates) outlined and tinted,
// with its number (1-based, in order) on a badge at its top-left corner.
struct ElementsView {
  int width = 0, height = 0;
  std::vector<platform::Rect> rects;
  Rgb segmentColor{0x34, 0x98, 0xDB};
};
// Fills `out` (width x height, cleared) with the elements.
void DrawElements(const ElementsView& view, platform::ArgbImage& out);
// The width of element n's badge: 9 per digit and 14.
int ElementBadgeWidth(int number);

// The pixel size of field labels on a wheel of `fieldCount` fields: larger
// while the slices are wide enough for it.
int LabelPixelSize(std::size_t fieldCount);

// The file a field's icon text names: the text itself when it is absolute
// ("C:..", "\..", "/.."), otherwise the text under `programDir`. Wheel files
// are written on Windows, so backslashes become separators where they are not.
std::filesystem::path ResolveIconPath(std::u16string_view iconText,
                                      const std::filesystem::path& programDir);

// Forgets every decoded icon (tests only: the product keeps them, failures
// included, for the life of the process).
void ClearIconCache();

}  // namespace velmor::render
