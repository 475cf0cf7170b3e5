// The click grid's arithmetic: the cells a number names on monitors of
// every shape, and that the cells of a level tile their area exactly.

#include "engine/display/click_grid.h"

#include <gtest/gtest.h>

#include <optional>

namespace velmor::overlay {
namespace {

using platform::Point;
using platform::Rect;

TEST(ClickGridArithmetic, CellsOfANumber) {
  struct Case {
    const char* what;
    Rect area;
    int level, n;
    std::optional<Rect> cell;
  };
  // Cells are numbered row by row from 1 at the top left. Level 1 splits the area 4 x 4 and level
  // 2 splits it 2 x 2. So cell 6 of full HD is the second row and second column: x from 480 to
  // 960, y from 270 to 540.
  const Case cases[] = {
      {"full HD, cell 6", {0, 0, 1920, 1080}, 1, 6, Rect{480, 270, 960, 540}},
      {"then cell 4 of 2 x 2", {480, 270, 960, 540}, 2, 4, Rect{720, 405, 960, 540}},
      {"first and last of 4 x 4", {0, 0, 1920, 1080}, 1, 1, Rect{0, 0, 480, 270}},
      {"last of 4 x 4", {0, 0, 1920, 1080}, 1, 16, Rect{1440, 810, 1920, 1080}},
      // 1366 / 4 is no integer: edges at 341, 683, 1024 (1024.5 cut).
      {"odd width, cell 2", {0, 0, 1366, 768}, 1, 2, Rect{341, 0, 683, 192}},
      {"odd width, cell 4", {0, 0, 1366, 768}, 1, 4, Rect{1024, 0, 1366, 192}},
      {"odd 2 x 2, cell 1", {0, 0, 5, 3}, 2, 1, Rect{0, 0, 2, 1}},
      {"odd 2 x 2, cell 4", {0, 0, 5, 3}, 2, 4, Rect{2, 1, 5, 3}},
      {"odd offset area", {101, 33, 356, 290}, 3, 3, Rect{101, 161, 228, 290}},
      {"second monitor on the right", {1920, 0, 3200, 1024}, 1, 8, Rect{2880, 256, 3200, 512}},
      {"monitor left of the primary", {-1280, 0, 0, 1024}, 1, 5, Rect{-1280, 256, -960, 512}},
      {"one-pixel area still splits", {10, 10, 11, 11}, 5, 4, Rect{10, 10, 11, 11}},
      {"0 is no cell", {0, 0, 1920, 1080}, 1, 0, std::nullopt},
      {"17 at level 1", {0, 0, 1920, 1080}, 1, 17, std::nullopt},
      {"5 at level 2", {480, 270, 960, 540}, 2, 5, std::nullopt},
      {"99 at level 4", {0, 0, 100, 100}, 4, 99, std::nullopt},
      {"negative", {0, 0, 1920, 1080}, 1, -1, std::nullopt},
  };
  // SCOPED_TRACE tags any failure with the case's description, so a failing row in the table can
  // be identified.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(GridCell(c.area, c.level, c.n), c.cell);
  }
}

// The centre is the sum of the edges halved with C++ integer division. For (-1280 + -959) / 2 this
// gives -1119, where rounding down would give -1120.
TEST(ClickGridArithmetic, CentresDivideTowardsZero) {
  EXPECT_EQ(AreaCentre({480, 270, 960, 540}), (Point{720, 405}));
  // (0 + 767) / 2 truncates 383.5 to 383.
  EXPECT_EQ(AreaCentre({0, 0, 1366, 767}), (Point{683, 383}));
  EXPECT_EQ(AreaCentre({-1280, 0, -959, 3}), (Point{-1119, 1}));  // -2239 / 2
}

// Summed cell areas can only equal the whole area when the cells neither overlap nor leave gaps.
// The edge checks below pin the layout down further.
TEST(ClickGridArithmetic, CellsTileTheirAreaWithoutGapsOrOverlap) {
  const Rect areas[] = {{0, 0, 1920, 1080}, {0, 0, 1366, 768}, {-1280, -7, 3, 1017}, {5, 5, 12, 9}};
  for (const Rect& area : areas) {
    for (int level : {1, 2}) {
      // k is the number of columns in a row, so a level has k * k cells.
      const int k = GridColumns(level);
      long long covered = 0;
      for (int n = 1; n <= k * k; ++n) {
        const auto cell = GridCell(area, level, n);
        ASSERT_TRUE(cell);
        covered += static_cast<long long>(cell->Width()) * cell->Height();
        // A cell's right edge is the next one's left edge in its row.
        if (n % k != 0) {
          EXPECT_EQ(cell->right, GridCell(area, level, n + 1)->left);
        }
        // Only cells above the bottom row have a cell k numbers later directly beneath them.
        if (n <= k * (k - 1)) {
          EXPECT_EQ(cell->bottom, GridCell(area, level, n + k)->top);
        }
      }
      EXPECT_EQ(covered, static_cast<long long>(area.Width()) * area.Height());
      // The last cell must reach the area's far corner, so truncation loses no pixels on the right
      // or bottom.
      EXPECT_EQ(GridCell(area, level, k * k)->right, area.right);
      EXPECT_EQ(GridCell(area, level, k * k)->bottom, area.bottom);
    }
  }
}

}  // namespace
}  // namespace velmor::overlay
