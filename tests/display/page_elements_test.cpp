// Which controls of a scan are numbered: the filters, the near-duplicate
// rule and the limit of 99.

#include "engine/display/page_elements.h"

#include <gtest/gtest.h>

#include <vector>

namespace velmor::overlay {
namespace {

using platform::AccessibleElement;
using platform::Rect;
namespace ct = platform::control_type;

// Checks FilterPageElements, which turns a scan's elements into the rectangles to number, and
// NearDuplicate, which it uses to drop twins. Each test builds a PageElementsScan over a 1920 x
// 1080 area from elements made by Element. The cases pin the size limits of both modes, the type
// and state filters, the symmetric duplicate rule, and that results keep scan order and stop at
// 99.
constexpr int kText = 50020;  // a type outside the clickable list

// Leaves every other field at its default; the plain button case expects those defaults to count
// as enabled and on screen.
AccessibleElement Element(Rect r, int type = ct::kButton, bool focusable = false) {
  AccessibleElement e;
  e.rect = r;
  e.controlType = type;
  e.focusable = focusable;
  return e;
}

TEST(PageElementFilters, WhatIsTakenAndWhatIsLeft) {
  struct Case {
    const char* what;
    AccessibleElement element;
    bool normal, browser;  // taken in normal mode, in browser mode
  };
  AccessibleElement disabled = Element({10, 10, 50, 30});
  disabled.enabled = false;
  AccessibleElement offScreen = Element({10, 10, 50, 30});
  offScreen.offScreen = true;
  // Width and height are right minus left and bottom minus top, so {10, 10, 18, 18} is 8 x 8.
  // Normal mode takes up to 900 x 700 and browser mode up to 1400 x 1000; one pixel more in either
  // direction drops the element.
  const Case cases[] = {
      {"button", Element({10, 10, 50, 30}), true, true},
      {"each clickable type", Element({10, 10, 50, 30}, ct::kSpinner), true, true},
      {"focusable text", Element({10, 10, 50, 30}, kText, true), true, true},
      {"text not focusable", Element({10, 10, 50, 30}, kText), false, false},
      {"focusable pane", Element({10, 10, 50, 30}, ct::kPane, true), false, false},
      {"focusable document", Element({10, 10, 50, 30}, ct::kDocument, true), false, false},
      {"focusable window", Element({10, 10, 50, 30}, ct::kWindow, true), false, false},
      {"disabled", disabled, false, false},
      {"off screen", offScreen, false, false},
      {"8 x 8", Element({10, 10, 18, 18}), true, true},
      {"7 wide", Element({10, 10, 17, 40}), false, false},
      {"7 high", Element({10, 10, 40, 17}), false, false},
      {"900 x 700", Element({0, 0, 900, 700}), true, true},
      {"901 wide", Element({0, 0, 901, 100}), false, true},
      {"701 high", Element({0, 0, 100, 701}), false, true},
      {"1400 x 1000", Element({0, 0, 1400, 1000}), false, true},
      {"1401 wide", Element({0, 0, 1401, 100}), false, false},
      {"1001 high", Element({0, 0, 100, 1001}), false, false},
      {"outside the area", Element({1920, 10, 1960, 30}), false, false},
      {"partly inside the area", Element({1900, 10, 1940, 30}), true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::PageElementsScan scan;
    scan.area = {0, 0, 1920, 1080};
    // One element per scan, so the result size is 0 or 1 and reads directly as taken or left.
    scan.elements = {c.element};
    EXPECT_EQ(FilterPageElements(scan, false).size(), c.normal ? 1u : 0u);
    EXPECT_EQ(FilterPageElements(scan, true).size(), c.browser ? 1u : 0u);
  }
}

TEST(PageElementFilters, NearDuplicates) {
  struct Case {
    const char* what;
    Rect q, r;
    bool duplicate;
  };
  const Case cases[] = {
      {"same rectangle", {0, 0, 100, 40}, {0, 0, 100, 40}, true},
      {"shifted by 2", {0, 0, 100, 40}, {2, 2, 102, 42}, true},
      // The smaller covered whole, and 60 % of the larger.
      {"inner 60 %", {0, 0, 100, 40}, {0, 0, 60, 40}, true},
      // Covered whole, but only half the larger: a control inside another.
      {"inner half", {0, 0, 100, 40}, {0, 0, 50, 40}, false},
      {"half overlapping", {0, 0, 100, 40}, {50, 0, 150, 40}, false},
      {"touching edges", {0, 0, 100, 40}, {100, 0, 200, 40}, false},
      {"apart", {0, 0, 100, 40}, {300, 300, 400, 340}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(NearDuplicate(c.q, c.r), c.duplicate);
    // Both argument orders are checked, since a filter may compare a new element against an
    // earlier one either way round.
    EXPECT_EQ(NearDuplicate(c.r, c.q), c.duplicate);
  }
}

TEST(PageElementFilters, OrderFoundDuplicatesOnceAndAtMost99) {
  platform::PageElementsScan scan;
  scan.area = {0, 0, 1920, 1080};
  // 150 buttons in rows of 10, each followed by a twin on its rectangle.
  for (int i = 0; i < 150; ++i) {
    // Each button is 90 x 30 on a 100 x 40 grid, so neighbours never touch and only the twins are
    // near duplicates. The 15 rows end at 590, inside the area.
    const Rect r{(i % 10) * 100, (i / 10) * 40, (i % 10) * 100 + 90, (i / 10) * 40 + 30};
    scan.elements.push_back(Element(r));
    scan.elements.push_back(Element(r, ct::kHyperlink));
  }
  const auto taken = FilterPageElements(scan, false);
  ASSERT_EQ(taken.size(), 99u);
  // The 300 elements collapse to 150, and the first 99 are kept in scan order. For i = 98 the
  // expected left is 800, and the next line expects top 360, row 9.
  for (int i = 0; i < 99; ++i) EXPECT_EQ(taken[static_cast<std::size_t>(i)].left, (i % 10) * 100);
  EXPECT_EQ(taken[98].top, 9 * 40);
}

}  // namespace
}  // namespace velmor::overlay
