// What both renderers decide the same way: label sizes, icon paths, and
// when the wheel's static layer is still what a view shows.

#include "engine/render/overlay_renderer.h"

#include <algorithm>

#include "engine/core/path_text.h"
#include "engine/render/overlay_style.h"

namespace velmor::render {

// Truncates toward zero before clamping, so a scaled size just under the minimum still rises to
// kGridNumberMinPixels.
int GridNumberPixels(double cellWidth, double cellHeight) {
  const double pixels = style::kGridNumberScale * std::min(cellWidth, cellHeight);
  return std::clamp(static_cast<int>(pixels), style::kGridNumberMinPixels,
                    style::kGridNumberMaxPixels);
}

int ElementBadgeWidth(int number) {
  // Counts decimal digits, e.g. 7 gives 1 and 123 gives 3; zero and negative numbers count as one
  // digit.
  int digits = 1;
  for (int n = number; n >= 10; n /= 10) ++digits;
  return style::kElementBadgeDigitWidth * digits + style::kElementBadgePadding;
}

int LabelPixelSize(std::size_t fieldCount) {
  // Wheels of up to 8 fields get 19-pixel labels and wheels of 9 or more get 16.
  return fieldCount <= 8 ? 19 : 16;
}

std::filesystem::path ResolveIconPath(std::u16string_view iconText,
                                      const std::filesystem::path& programDir) {
  std::u16string text(iconText);
  // A drive letter (second unit ':') or a leading slash or backslash counts as absolute, so
  // "C:icon.png" is taken as it stands and not joined to programDir.
  const bool absolute = (text.size() >= 2 && text[1] == u':') ||
                        (!text.empty() && (text[0] == u'\\' || text[0] == u'/'));
  // Only where the native separator is not a backslash, so Windows paths pass through unchanged.
  if constexpr (std::filesystem::path::preferred_separator != '\\')
    std::replace(text.begin(), text.end(), u'\\', u'/');
  // An icon name no path can hold (a wheel file may spell any UTF-16 unit)
  // names no icon.
  const auto file = WideToPath(text);
  if (!file) return {};
  return absolute ? *file : programDir / *file;
}

// Copies every input by value so that a later edit of the wheel in place still differs from the
// key and forces a rebuild.
WheelPainter::LayerKey WheelPainter::LayerKey::Of(const WheelView& view) {
  LayerKey k;
  k.hasWheel = view.wheel != nullptr;
  if (view.wheel) {
    k.wheelName = view.wheel->name;
    k.fields.reserve(view.wheel->fields.size());
    for (const WheelAction& f : view.wheel->fields)
      k.fields.push_back({f.name, f.icon, f.hasColor, f.color});
  }
  k.wheelIndex = view.wheelIndex;
  k.wheelCount = view.wheelCount;
  k.segmentColor = view.segmentColor;
  k.programDir = view.programDir;
  // Kept so that ClearIconCache, which bumps the generation, makes a layer drawn with the old
  // icons stale.
  k.iconGeneration = IconGeneration();
  k.hoveredField = view.hoveredField;
  k.hoveredArrow = view.hoveredArrow;
  for (int b = 0; b < 3; ++b) k.hoveredButtons[b] = view.hoveredButtons[b];
  return k;
}

// Leaves the hover out so that Update can redraw only the areas a hover-only change touches.
bool WheelPainter::LayerKey::SameContentAs(const WheelView& view) const {
  if (hasWheel != (view.wheel != nullptr) || wheelIndex != view.wheelIndex ||
      wheelCount != view.wheelCount || !(segmentColor == view.segmentColor) ||
      iconGeneration != IconGeneration() || programDir != view.programDir)
    return false;
  if (!view.wheel) return true;
  const auto& now = view.wheel->fields;
  // The size check comes before the loop, so fields[i] is always in range.
  if (wheelName != view.wheel->name || fields.size() != now.size()) return false;
  for (std::size_t i = 0; i < now.size(); ++i) {
    const Field& f = fields[i];
    if (f.name != now[i].name || f.icon != now[i].icon || f.hasColor != now[i].hasColor ||
        !(f.color == now[i].color))
      return false;
  }
  return true;
}

bool WheelPainter::LayerKey::SameHoverAs(const WheelView& view) const {
  return hoveredField == view.hoveredField && hoveredArrow == view.hoveredArrow &&
         hoveredButtons[0] == view.hoveredButtons[0] &&
         hoveredButtons[1] == view.hoveredButtons[1] && hoveredButtons[2] == view.hoveredButtons[2];
}

}  // namespace velmor::render
