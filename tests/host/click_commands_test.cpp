// The click grid and the click commands through the engine's main window,
// as recognised voice commands deliver them: where the grid shows, where
// the cursor goes, and the clicks' timelines on the fake clock.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/engine_messages.h"
#include "engine/core/text.h"
#include "engine/platform/desktop.h"
#include "engine/platform/event_queue.h"
#include "engine/platform/fake/fake_platform.h"
#include "support/test_engine.h"

namespace velmor {
namespace {

namespace fake = platform::fake;
using platform::OverlayKind;
using platform::Point;
using Lines = std::vector<std::string>;

class ClickCommands : public test::EngineFixture {
 protected:
  // Pumping once after posting every code handles them in the given order, each seeing the state
  // the previous one left.
  void Commands(std::initializer_list<std::uintptr_t> codes) {
    for (auto code : codes) platform::PostEngineMessage(WM_OVL_COMMAND, code);
    fake::PumpMessages();
  }
  // The clicks run on a worker; its pauses are the fake clock's.
  Lines ClicksAfter(std::initializer_list<std::uintptr_t> codes) {
    fake::ClearEvents();
    const std::int64_t start = fake::Clock().NowMs();
    Commands(codes);
    // Waits for the click worker so every mouse event is logged; on a timeout the lines logged so
    // far are still returned.
    EXPECT_TRUE(WaitForFieldsIdle(10000));
    Lines out;
    for (const std::string& line : fake::Events({"mouse"})) {
      // "@<t> mouse ..." with t made relative to the command.
      const auto space = line.find(' ');
      // "@1234 mouse down left" with start 1174 becomes "@60 mouse down left"; each line must
      // start with '@' and contain a space.
      out.push_back("@" + std::to_string(std::stoll(line.substr(1, space - 1)) - start) +
                    line.substr(space));
    }
    return out;
  }
  Point Cursor() {
    const auto lines = fake::Events({"cursor"});
    // {-1, -1} means no cursor move was logged since the last clear.
    if (lines.empty()) return {-1, -1};
    const std::string& last = lines.back();
    // From the last line, such as "@0 cursor 300,200", reads 300 before the comma and 200 after
    // it.
    const auto at = last.find("cursor ") + 7;
    const auto comma = last.find(',', at);
    return {std::stoi(last.substr(at, comma - at)), std::stoi(last.substr(comma + 1))};
  }
};

TEST_F(ClickCommands, GridCoversTheMonitorUnderTheCursorAndNumbersNarrowIt) {
  // Monitors are left, top, right, bottom: the second is 1280 x 1024 and holds x 2000, so the grid
  // covers it and centres the cursor at (2560, 512).
  fake::SetMonitors({{0, 0, 1920, 1080}, {1920, 0, 3200, 1024}});
  fake::SetCursor({2000, 900});
  Commands({5});
  auto grid = fake::Overlay(OverlayKind::kGrid);
  EXPECT_TRUE(grid.shown);
  EXPECT_EQ(grid.position, (Point{1920, 0}));
  EXPECT_EQ(grid.width, 1280);
  EXPECT_EQ(grid.height, 1024);
  EXPECT_EQ(Cursor(), (Point{2560, 512}));

  // Cells of 320 x 256 counted row by row from 1, so 8 lands at (1920 + 960, 256) and the cursor
  // at its centre (3040, 384).
  Commands({108});  // column 3, row 1 of 4 x 4
  grid = fake::Overlay(OverlayKind::kGrid);
  EXPECT_EQ(grid.position, (Point{2880, 256}));
  EXPECT_EQ(grid.width, 320);
  EXPECT_EQ(grid.height, 256);
  EXPECT_EQ(Cursor(), (Point{3040, 384}));

  // The 320 x 256 cell splits into 160 x 128 cells; 3 is row 1, column 0, at (2880, 384), centred
  // at (2960, 448).
  Commands({103});  // 2 x 2 from now on
  EXPECT_EQ(fake::Overlay(OverlayKind::kGrid).position, (Point{2880, 384}));
  EXPECT_EQ(Cursor(), (Point{2960, 448}));

  // A fresh grid starts over on the monitor now under the cursor.
  fake::SetCursor({10, 10});
  // On 1920 x 1080, 6 picks the 480 x 270 cell at (480, 270); 4 of its 2 x 2 split is (720, 405),
  // 240 x 135, and the centre's y of 405 + 67 drops the half pixel.
  Commands({5, 106, 104});
  grid = fake::Overlay(OverlayKind::kGrid);
  EXPECT_EQ(grid.position, (Point{720, 405}));
  EXPECT_EQ(grid.width, 240);
  EXPECT_EQ(grid.height, 135);
  EXPECT_EQ(Cursor(), (Point{840, 472}));
}

TEST_F(ClickCommands, NumbersBeyondTheGridOrWithoutItDoNothing) {
  Commands({106});  // no grid shown
  EXPECT_FALSE(fake::Overlay(OverlayKind::kGrid).shown);
  EXPECT_TRUE(fake::Events({"cursor"}).empty());

  // Number 6 leaves the grid at level 2, and its draw count is the baseline out-of-range numbers
  // must not change.
  Commands({5, 106});
  const int draws = fake::Overlay(OverlayKind::kGrid).draws;
  fake::ClearEvents();
  Commands({105, 199, 100});  // 5 and 99 at level 2; 100 is no number
  EXPECT_EQ(fake::Overlay(OverlayKind::kGrid).draws, draws);
  EXPECT_TRUE(fake::Events({"cursor"}).empty());

  Commands({6, 101});  // hidden: the number does nothing
  EXPECT_FALSE(fake::Overlay(OverlayKind::kGrid).shown);
  EXPECT_TRUE(fake::Events({"cursor"}).empty());
}

TEST_F(ClickCommands, ClickTimelines) {
  // Press and release lines end up 50 ms apart under these timings; times count from the command.
  SetStepTimings(50, 250);
  struct Case {
    std::uintptr_t code;
    Lines clicks;
  };
  // Judging by the expected lines, codes 7, 8 and 9 give a left click, a double left click and a
  // right click.
  const Case cases[] = {
      {7, {"@60 mouse down left", "@110 mouse up left"}},
      {8,
       {"@60 mouse down left", "@110 mouse up left", "@160 mouse down left", "@210 mouse up left"}},
      {9, {"@60 mouse down right", "@110 mouse up right"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // Each click hides the grid, so every case shows it again and picks cell 6.
    Commands({5, 106});
    ASSERT_TRUE(fake::Overlay(OverlayKind::kGrid).shown);
    EXPECT_EQ(ClicksAfter({c.code}), c.clicks);
    // The grid went at the command, before the click could land on it.
    EXPECT_FALSE(fake::Overlay(OverlayKind::kGrid).shown);
  }
  // The cursor the grid placed is where the click goes: nothing moved it.
  EXPECT_EQ(platform::CursorPos(), (Point{720, 405}));
}

TEST_F(ClickCommands, ClickWhileTheWheelShowsIsTheWheelsOwn) {
  ShowWheel();
  fake::ClearEvents();
  Commands({7});
  EXPECT_EQ(RunningFieldCount(), 0u);
  EXPECT_TRUE(fake::Events({"mouse"}).empty());
}

// What velmor-engine --command and --status send, as another process
// delivers it.
TEST_F(ClickCommands, RequestsRunCommandsAndTellTheStatus) {
  // The byte count is the code-unit count times two, as the request is read as UTF-16.
  auto request = [](const std::u16string& text) {
    return fake::DeliverRequest(text.data(), text.size() * sizeof(char16_t));
  };
  // Both answers come back at once; the commands run only when the queue is pumped.
  EXPECT_EQ(request(u"command 5"), u"ok");
  EXPECT_EQ(request(u"command 106"), u"ok");
  // Queued behind what came before, as a voice command's code is.
  EXPECT_FALSE(fake::Overlay(OverlayKind::kGrid).shown);
  fake::PumpMessages();
  EXPECT_TRUE(fake::Overlay(OverlayKind::kGrid).shown);
  EXPECT_EQ(Cursor(), (Point{720, 405}));

  // Refused requests, an unknown code or unknown text, post nothing to the queue.
  EXPECT_EQ(request(u"command 20"), u"refused: 20 is no engine command");
  EXPECT_EQ(request(u"grid please"), u"refused: unknown request");
  EXPECT_EQ(fake::PendingMessages(), 0u);

  const auto status = request(u"status");
  ASSERT_TRUE(status);
  // The status ends with the voice phrase count, turned into UTF-16 text for the comparison.
  EXPECT_EQ(*status, u"wyłączony (gazeEnabled = false)\nwyłączony (voiceEnabled = false) · fraz: " +
                         Utf8ToWide(std::to_string(engine().Voice().PhraseCount())));
}

// ---- page elements ----

class PageElementCommands : public ClickCommands {
 protected:
  // Four rects with the first repeated, so the shown list proves a duplicate is dropped and first
  // order kept.
  void SetUp() override {
    ClickCommands::SetUp();
    platform::PageElementsScan scan;
    scan.area = {0, 0, 1920, 1080};
    for (platform::Rect r : {platform::Rect{100, 100, 200, 130}, platform::Rect{300, 100, 360, 140},
                             platform::Rect{100, 100, 200, 130},  // the first again
                             platform::Rect{500, 700, 540, 720}}) {
      platform::AccessibleElement e;
      e.rect = r;
      e.controlType = platform::control_type::kButton;
      scan.elements.push_back(e);
    }
    fake::SetPageElements(scan);
  }
  // The scan's thread has posted its result; delivered.
  void ScanAnswered() {
    // Waits for the scan thread, then pumps so its posted result reaches the main window.
    ASSERT_TRUE(engine().Overlay().Elements().WaitForScansIdle(10000));
    fake::PumpMessages();
  }
};

TEST_F(PageElementCommands, ElementsAreNumberedInOrderAndClickedByNumber) {
  SetStepTimings(50, 250);
  Commands({10});
  ScanAnswered();
  const auto& elements = engine().Overlay().Elements();
  EXPECT_TRUE(elements.Shown());
  EXPECT_FALSE(elements.Busy());
  EXPECT_EQ(elements.Elements(),
            (std::vector<platform::Rect>{
                {100, 100, 200, 130}, {300, 100, 360, 140}, {500, 700, 540, 720}}));
  // The elements share the grid's overlay window, which covers the scanned area.
  auto window = fake::Overlay(OverlayKind::kGrid);
  EXPECT_TRUE(window.shown);
  EXPECT_EQ(window.position, (Point{0, 0}));
  EXPECT_EQ(window.width, 1920);

  struct Case {
    std::uintptr_t code;
    Point at;
    Lines clicks;
  };
  // The hundreds digit picks the click (1 left, 3 double, 5 right), the rest the element: 102
  // clicks element 2 at its centre (330, 120), 303 element 3 at (520, 710), 501 element 1 at (150,
  // 115).
  const Case cases[] = {
      {102, {330, 120}, {"@60 mouse down left", "@110 mouse up left"}},
      {303,
       {520, 710},
       {"@60 mouse down left", "@110 mouse up left", "@160 mouse down left", "@210 mouse up left"}},
      {501, {150, 115}, {"@60 mouse down right", "@110 mouse up right"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // A click hides the elements, so later cases scan again.
    if (!elements.Shown()) {
      Commands({10});
      ScanAnswered();
    }
    EXPECT_EQ(ClicksAfter({c.code}), c.clicks);
    EXPECT_EQ(platform::CursorPos(), c.at);
    EXPECT_FALSE(elements.Shown());
    EXPECT_FALSE(fake::Overlay(OverlayKind::kGrid).shown);
  }
}

TEST_F(PageElementCommands, NumbersBeyondTheListAndWithoutElementsDoNothing) {
  Commands({10});
  ScanAnswered();
  // Only three elements remain after the duplicate is dropped, so number 4 clicks nothing and the
  // list stays up.
  EXPECT_TRUE(ClicksAfter({104, 399, 504}).empty());
  EXPECT_TRUE(engine().Overlay().Elements().Shown());
  Commands({11});
  EXPECT_FALSE(fake::Overlay(OverlayKind::kGrid).shown);
  EXPECT_TRUE(ClicksAfter({101, 301, 501}).empty());
}

TEST_F(PageElementCommands, ShowingTwiceStartsOneScan) {
  // Held scans cannot answer, so the later show commands find one still busy.
  fake::HoldPageElementScans(true);
  Commands({10, 12, 10});
  EXPECT_TRUE(engine().Overlay().Elements().Busy());
  fake::HoldPageElementScans(false);
  ScanAnswered();
  EXPECT_EQ(fake::PageElementScansStarted(), 1);
  EXPECT_TRUE(engine().Overlay().Elements().Shown());
}

TEST_F(PageElementCommands, AScanThatNeverAnswersIsGivenUpAfterItsTime) {
  fake::HoldPageElementScans(true);
  Commands({10});
  // Still busy at 2999 ms and free at 3000, so the limit ends exactly at 3000 ms.
  fake::AdvanceTime(2999);
  EXPECT_TRUE(engine().Overlay().Elements().Busy());
  fake::AdvanceTime(1);
  EXPECT_FALSE(engine().Overlay().Elements().Busy());
  // The GUI thread never waited: a new scan can start at once; the late
  // answer of the first is dropped when it comes.
  Commands({10});
  EXPECT_TRUE(engine().Overlay().Elements().Busy());
  fake::HoldPageElementScans(false);
  ScanAnswered();
  EXPECT_EQ(fake::PageElementScansStarted(), 2);
  EXPECT_TRUE(engine().Overlay().Elements().Shown());
  EXPECT_EQ(engine().Overlay().Elements().Elements().size(), 3u);
  // Once the second scan answered, the limit timer no longer runs.
  EXPECT_FALSE(fake::TimerPeriod(kTimerElementsLimit));
}

TEST_F(PageElementCommands, AnAnswerAfterAHideOrAnEmptyOneShowsNothing) {
  fake::HoldPageElementScans(true);
  // Hiding while the scan is held ends the busy state at once; the answer arriving later is
  // ignored.
  Commands({10, 11});
  EXPECT_FALSE(engine().Overlay().Elements().Busy());
  fake::HoldPageElementScans(false);
  ScanAnswered();
  EXPECT_FALSE(engine().Overlay().Elements().Shown());

  // An empty scan clears busy but shows neither the list nor the window.
  fake::SetPageElements({});
  Commands({12});
  ScanAnswered();
  EXPECT_FALSE(engine().Overlay().Elements().Busy());
  EXPECT_FALSE(engine().Overlay().Elements().Shown());
  EXPECT_FALSE(fake::Overlay(OverlayKind::kGrid).shown);
}

TEST_F(PageElementCommands, TheGridAndTheElementsTakeTurnsInTheWindow) {
  Commands({5});
  Commands({10});
  // Asking for the elements takes the grid down at once, before the scan answers.
  EXPECT_FALSE(engine().Overlay().Grid().Shown());
  ScanAnswered();
  EXPECT_TRUE(engine().Overlay().Elements().Shown());
  Commands({5});
  EXPECT_FALSE(engine().Overlay().Elements().Shown());
  EXPECT_TRUE(fake::Overlay(OverlayKind::kGrid).shown);
  // With the grid up, a number narrows the grid.
  Commands({101});
  EXPECT_EQ(engine().Overlay().Grid().Level(), 2);
}

TEST_F(ClickCommands, EngineStopHidesTheGrid) {
  Commands({5});
  ASSERT_TRUE(fake::Overlay(OverlayKind::kGrid).shown);
  engine().Stop();
  EXPECT_FALSE(fake::Overlay(OverlayKind::kGrid).shown);
}

}  // namespace
}  // namespace velmor
