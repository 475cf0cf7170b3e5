// The wheel drawn through its kept static layer must be the wheel drawn
// whole, pixel for pixel, after every change: a layer left stale by a change
// it missed would show the user a wheel that is not there.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <functional>
#include <string>

#include "engine/core/engine_messages.h"
#include "engine/host/engine.h"
#include "engine/platform/fake/fake_platform.h"
#include "engine/render/overlay_renderer.h"
#include "render/render_test_support.h"
#include "support/temp_dir.h"

namespace velmor {
namespace {

namespace fake = platform::fake;
namespace wg = wheel_geometry;
using Use = render::WheelPainter::LayerUse;
using test::TempDir;

// Pixels that differ between two images of the wheel window; -1 for a size
// that differs.
int DifferingPixels(const platform::ArgbImage& a, const platform::ArgbImage& b) {
  if (a.width != b.width || a.height != b.height) return -1;
  int n = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i)
    if (a.pixels[i] != b.pixels[i]) ++n;
  return n;
}

void WritePng(const std::filesystem::path& file, QColor colour) {
  std::filesystem::create_directories(file.parent_path());
  QImage icon(64, 64, QImage::Format_ARGB32);
  icon.fill(colour);
  ASSERT_TRUE(icon.save(QString::fromStdString(file.string())));
}

Wheel IconWheel(int n, const std::u16string& icon) {
  Wheel wheel = test::ColouredWheel(n);
  wheel.name = u"Koło";
  for (int i = 0; i < n; ++i) {
    auto& f = wheel.fields[static_cast<std::size_t>(i)];
    f.name = u"Pole " + std::u16string(1, static_cast<char16_t>(u'A' + i));
    if (i % 2 == 0) f.icon = icon;
  }
  return wheel;
}

// One painter through a sequence of changes to the view; after each, what
// it draws is what DrawWheel draws, and the layer was kept, partly redrawn
// or rebuilt as the change asks.
TEST(WheelLayer, EveryRedrawIsTheWholeDrawingAfterEachChange) {
  TempDir dir;
  WritePng(dir / "icons" / "a.png", QColor(220, 160, 40));
  WritePng(dir / "icons" / "b.png", QColor(40, 90, 220));
  Wheel wheel = IconWheel(24, u"icons/a.png");
  Wheel small = IconWheel(7, u"icons/b.png");
  render::WheelView view = test::ViewOf(wheel, 3);
  view.programDir = dir.path();
  view.cursorX = 300;
  view.cursorY = 100;

  struct Step {
    const char* what;
    std::function<void()> change;
    Use use;
  };
  const Step steps[] = {
      {"first drawing", [] {}, Use::kRebuilt},
      {"cursor moved", [&] { view.cursorX += 5; }, Use::kKept},
      {"dwell ring", [&] { view.dwellProgress = 0.5; }, Use::kKept},
      {"field hovered", [&] { view.hoveredField = 0; }, Use::kHoverRedrawn},
      {"next field hovered", [&] { view.hoveredField = 1; }, Use::kHoverRedrawn},
      {"across the wheel", [&] { view.hoveredField = 13; }, Use::kHoverRedrawn},
      {"last field, next to the first", [&] { view.hoveredField = 23; }, Use::kHoverRedrawn},
      {"no field", [&] { view.hoveredField = -1; }, Use::kHoverRedrawn},
      {"previous arrow", [&] { view.hoveredArrow = 0; }, Use::kHoverRedrawn},
      {"next arrow", [&] { view.hoveredArrow = 1; }, Use::kHoverRedrawn},
      {"off the arrows, onto a button",
       [&] {
         view.hoveredArrow = -1;
         view.hoveredButtons[1] = true;
       },
       Use::kHoverRedrawn},
      {"another button", [&] { view.hoveredButtons[2] = true; }, Use::kHoverRedrawn},
      {"segment colour",
       [&] {
         view.segmentColor = {200, 30, 60};
       },
       Use::kRebuilt},
      {"a field's colour",
       [&] {
         wheel.fields[4].color = {1, 2, 3};
       },
       Use::kRebuilt},
      {"a field's name", [&] { wheel.fields[5].name = u"Inna nazwa"; }, Use::kRebuilt},
      {"a field's icon", [&] { wheel.fields[6].icon = u"icons/b.png"; }, Use::kRebuilt},
      {"the wheel's name", [&] { wheel.name = u"Drugie"; }, Use::kRebuilt},
      {"the current wheel", [&] { view.wheelIndex = 2; }, Use::kRebuilt},
      {"the wheel count", [&] { view.wheelCount = 1; }, Use::kRebuilt},
      {"another wheel", [&] { view.wheel = &small; }, Use::kRebuilt},
      {"its field hovered", [&] { view.hoveredField = 6; }, Use::kHoverRedrawn},
      {"icons forgotten", [] { render::ClearIconCache(); }, Use::kRebuilt},
      {"program folder", [&] { view.programDir = dir.path() / "elsewhere"; }, Use::kRebuilt},
  };
  render::WheelPainter painter;
  platform::ArgbImage cached, whole;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    painter.Draw(view, cached);
    render::DrawWheel(view, whole);
    EXPECT_EQ(DifferingPixels(cached, whole), 0);
    EXPECT_EQ(painter.LastLayerUse(), step.use);
  }
  // Dropped on request, even when nothing changed.
  painter.Invalidate();
  painter.Draw(view, cached);
  EXPECT_EQ(painter.LastLayerUse(), Use::kRebuilt);
}

// Every pair of hover states of a crowded wheel, the one in front first and
// then the other: a partial redraw must reach every pixel either changes.
TEST(WheelLayer, EveryHoverChangeOfAFullWheelRedrawsAllItChanges) {
  Wheel wheel = IconWheel(24, u"");
  render::WheelView view = test::ViewOf(wheel, 2);
  render::WheelPainter painter;
  platform::ArgbImage cached, whole;
  for (int from = -1; from < 24; from += 5) {
    for (int to = 0; to < 24; ++to) {
      SCOPED_TRACE(std::to_string(from) + " -> " + std::to_string(to));
      view.hoveredField = from;
      painter.Draw(view, cached);
      view.hoveredField = to;
      painter.Draw(view, cached);
      render::DrawWheel(view, whole);
      ASSERT_EQ(DifferingPixels(cached, whole), 0);
    }
  }
}

// The engine's own wheel window, on the fake platform with this renderer,
// through the changes a user makes: after each, the window shows what a
// whole drawing of the overlay's state shows.
TEST(WheelLayer, TheWheelWindowFollowsReloadsListsWheelsAndHover) {
  fake::Reset();
  TempDir dir;
  WritePng(dir / "icons" / "i.png", QColor(240, 200, 60));
  std::string fields;
  for (int i = 0; i < 24; ++i)
    fields += std::string(i ? "," : "") + R"({"name":"F)" + std::to_string(i) +
              R"(","icon":"icons/i.png","steps":[{"key":"a"}]})";
  dir.Write("default.json",
            R"({"wheels":[{"name":"Jeden","actions":[)" + fields +
                R"(]},{"name":"Dwa","actions":[{"name":"X","steps":[{"key":"b"}]}]}]})");
  dir.Write("config.json", R"({"voiceEnabled": false, "segmentColor": "#3498DB"})");
  auto engine = std::make_unique<Engine>(fake::Clock(), dir.path());
  ASSERT_TRUE(engine->Start());
  auto move = [&](int dx, int dy) {
    fake::CurrentSink()->OnRawMouse(dx, dy, false);
    fake::AdvanceTime(15);
  };
  auto shown = [&] {
    platform::ArgbImage whole;
    render::DrawWheel(engine->Overlay().CurrentWheelView(), whole);
    return DifferingPixels(fake::OverlayImage(platform::OverlayKind::kWheel), whole);
  };
  auto use = [&] { return engine->Overlay().WheelPainterState().LastLayerUse(); };

  // Drawn at start, before the first show: showing only copies.
  engine->ShowWheel();
  EXPECT_EQ(use(), Use::kKept);
  EXPECT_EQ(shown(), 0);
  move(15, -130);  // into field 0
  EXPECT_EQ(engine->Overlay().Cursor().hover().field, 0);
  EXPECT_EQ(shown(), 0);
  move(3, 0);
  EXPECT_EQ(use(), Use::kKept);
  EXPECT_EQ(shown(), 0);

  const auto& hover = [&] { return engine->Overlay().Cursor().hover(); };
  struct Step {
    const char* what;
    std::function<void()> change;
    std::function<bool()> reached;  // the step did what it says
  };
  auto always = [] { return true; };
  const Step steps[] = {
      {"settings reloaded with another segment colour",
       [&] {
         dir.Write("config.json", R"({"voiceEnabled": false, "segmentColor": "#C0392B"})");
         engine->Reload();
       },
       [&] {
         return engine->CurrentSettings().segmentColor == Rgb{0xC0, 0x39, 0x2B};
       }},
      {"back onto a field", [&] { move(15 - engine->Overlay().Cursor().x() + 294, 0); },
       [&] { return hover().field == 0; }},
      {"the next wheel", [&] { fake::CurrentSink()->OnMessage(WM_OVL_COMMAND, 3, 0); },
       [&] { return engine->CurrentWheelIndex() == 1; }},
      {"onto the previous arrow",
       [&] { move(32 - engine->Overlay().Cursor().x(), 230 - engine->Overlay().Cursor().y()); },
       [&] { return hover().arrow == 0; }},
      {"onto the next arrow", [&] { move(556 - engine->Overlay().Cursor().x(), 0); },
       [&] { return hover().arrow == 1; }},
      {"a click on it: the other wheel",
       [&] { fake::CurrentSink()->OnMessage(WM_OVL_WHEELCLICK, 0, 0); },
       [&] { return engine->CurrentWheelIndex() == 0 && hover().arrow == 1; }},
      {"onto the minimise button",
       [&] { move(294 - engine->Overlay().Cursor().x(), 488 - engine->Overlay().Cursor().y()); },
       [&] { return hover().buttons[1]; }},
      {"onto the phone button", [&] { move(76, 0); }, [&] { return hover().buttons[2]; }},
      {"another wheel list",
       [&] {
         const auto file = dir.Write(
             "other.json",
             R"({"wheels":[{"name":"Inne","actions":[{"name":"Q","color":"#00FF00","steps":[{"key":"q"}]},)"
             R"({"name":"W","steps":[{"key":"w"}]}]}]})");
         ASSERT_TRUE(engine->ActivateWheelFile(file));
       },
       [&] { return engine->CurrentWheels().front().name == u"Inne"; }},
      {"hidden and shown again",
       [&] {
         engine->HideWheel();
         engine->ShowWheel();
       },
       always},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    ASSERT_TRUE(engine->WheelVisible());
    EXPECT_TRUE(step.reached());
    EXPECT_EQ(shown(), 0);
  }
  engine->Stop();
  fake::ForgetSink(&engine->Events());
}

}  // namespace
}  // namespace velmor
