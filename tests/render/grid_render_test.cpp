// The click grid drawn with QPainter: cells tinted with the segment colour,
// white edges, and each cell's number in white over its shadow.

#include <gtest/gtest.h>

#include <algorithm>

#include "render/render_test_support.h"

namespace velmor::test {
namespace {

Argb PixelAt(const platform::ArgbImage& img, int x, int y) {
  return Unpremultiply(img.At(x, y));
}

// The horizontal extent of near-white, nearly opaque pixels (the number)
// inside a box; -1 when there are none.
int BrightWidth(const platform::ArgbImage& img, int left, int top, int right, int bottom) {
  int first = -1, last = -1;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      const Argb p = PixelAt(img, x, y);
      if (p.a >= 200 && p.r >= 230 && p.g >= 230 && p.b >= 230) {
        first = first < 0 ? x : std::min(first, x);
        last = std::max(last, x);
      }
    }
  }
  return first < 0 ? -1 : last - first + 1;
}

TEST(GridRender, CellsEdgesAndNumbers) {
  render::GridView view;
  view.width = 400;
  view.height = 240;
  view.columns = 4;
  view.segmentColor = {200, 50, 10};
  platform::ArgbImage img;
  render::DrawGrid(view, img);
  ASSERT_EQ(img.width, 400);
  ASSERT_EQ(img.height, 240);

  // So faint a tint loses its colour to rounding once unpremultiplied: it
  // is compared as stored, 28 * channel / 255.
  const Argb tint{28, 22, 5, 1};
  // Clear of the edges and the number: the tint alone, in every cell.
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      SCOPED_TRACE(testing::Message() << "cell " << row * 4 + col + 1);
      EXPECT_LE(MaxDifference(ArgbOf(img.At(col * 100 + 8, row * 60 + 52)), tint), 1);
      // Each cell has its number near its centre.
      EXPECT_GT(BrightWidth(img, col * 100 + 20, row * 60 + 10, col * 100 + 80, row * 60 + 50), 0);
    }
  }
  // The edges between cells are white, at least as opaque as the outline.
  for (auto [x, y] : {std::pair{100, 30}, std::pair{250, 60}, std::pair{300, 200}}) {
    const Argb edge = PixelAt(img, x, y);
    EXPECT_GE(edge.a, 190);
    EXPECT_GE(std::min({edge.r, edge.g, edge.b}), 200);
  }
  // "16" is wider than "1"; a shadow lies below and right of the numbers.
  EXPECT_GT(BrightWidth(img, 320, 190, 380, 230), BrightWidth(img, 20, 10, 80, 50));
  bool shadow = false;
  for (int y = 20; y < 45 && !shadow; ++y)
    for (int x = 40; x < 65 && !shadow; ++x) {
      const Argb p = PixelAt(img, x, y);
      shadow = p.a >= 100 && std::max({p.r, p.g, p.b}) < 80;
    }
  EXPECT_TRUE(shadow);
}

TEST(GridRender, TwoByTwoAndNumberSizes) {
  render::GridView view;
  view.width = 241;
  view.height = 135;
  view.columns = 2;
  platform::ArgbImage img;
  render::DrawGrid(view, img);
  ASSERT_EQ(img.width, 241);
  ASSERT_EQ(img.height, 135);
  // Cell 4 (bottom right) holds its number; the centre of the image is on
  // the edges' crossing.
  EXPECT_GT(BrightWidth(img, 150, 80, 230, 130), 0);
  EXPECT_GE(PixelAt(img, 120, 67).a, 190);

  EXPECT_EQ(render::GridNumberPixels(100, 60), 18);
  EXPECT_EQ(render::GridNumberPixels(30, 10), 12);    // at least 12
  EXPECT_EQ(render::GridNumberPixels(480, 270), 64);  // at most 64
  EXPECT_EQ(render::GridNumberPixels(120.5, 67.5), 20);
}

TEST(ElementsRender, OutlinesTintsAndBadges) {
  render::ElementsView view;
  view.width = 400;
  view.height = 300;
  view.segmentColor = {20, 120, 220};
  view.rects = {{10, 10, 110, 60}, {200, 150, 390, 290}};
  // Ten elements more, so the last badge holds two digits.
  for (int i = 0; i < 10; ++i) view.rects.push_back({10 + i * 30, 250, 30 + i * 30, 280});
  platform::ArgbImage img;
  render::DrawElements(view, img);
  ASSERT_EQ(img.width, 400);
  ASSERT_EQ(img.height, 300);

  // Inside an element, clear of its badge: the faint tint as stored.
  EXPECT_LE(MaxDifference(ArgbOf(img.At(80, 45)), Argb{22, 2, 10, 19}), 1);
  // Its outline in the segment colour.
  const Argb edge = PixelAt(img, 60, 10);
  EXPECT_GE(edge.a, 200);
  EXPECT_LE(MaxDifference({edge.a, edge.r, edge.g, edge.b}, {edge.a, 20, 120, 220}), 8);
  // The badge, 23 x 18 for one digit, opaque segment colour around its
  // white number.
  EXPECT_EQ(render::ElementBadgeWidth(1), 23);
  EXPECT_EQ(render::ElementBadgeWidth(12), 32);
  const Argb badge = PixelAt(img, 202, 152);
  EXPECT_GE(badge.a, 235);
  EXPECT_LE(MaxDifference({badge.a, badge.r, badge.g, badge.b}, {badge.a, 20, 120, 220}), 8);
  EXPECT_GT(BrightWidth(img, 200, 150, 223, 168), 0);
  // Outside every element: clear.
  EXPECT_EQ(img.At(150, 120), 0u);
  // The badge of element 12 is wider than that of element 2.
  EXPECT_GT(BrightWidth(img, 280, 250, 312, 268), BrightWidth(img, 200, 150, 223, 168));
}

}  // namespace
}  // namespace velmor::test
