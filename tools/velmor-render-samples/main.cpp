// velmor-render-samples OUTDIR: draws the overlay windows in the states a
// user sees them and writes each as a PNG, alone and over a grey checker so
// the translucent parts show.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/overlay_renderer.h"
#include "tools/velmor-render-samples/argb_qimage.h"

namespace {

namespace fs = std::filesystem;
using velmor::Rgb;
using velmor::Wheel;
using velmor::WheelAction;
using velmor::platform::ArgbImage;
using velmor::tools::ToQImage;

// Writes two PNGs for each drawing: the premultiplied image as it is, and the same image painted
// over a checker of 16-pixel grey squares. If the first save fails, the second is not tried.
bool Save(const ArgbImage& img, const fs::path& dir, const std::string& name) {
  const QImage picture = ToQImage(img, QImage::Format_ARGB32_Premultiplied);
  QImage over(picture.size(), QImage::Format_RGB32);
  QPainter p(&over);
  // A square's shade alternates with ((x+y)/16)%2: the square at 16,0 gives 1 and is dark, the one
  // at 16,16 gives 0 and is light.
  for (int y = 0; y < over.height(); y += 16)
    for (int x = 0; x < over.width(); x += 16)
      p.fillRect(x, y, 16, 16, ((x + y) / 16) % 2 ? QColor(96, 96, 96) : QColor(140, 140, 140));
  p.drawImage(0, 0, picture);
  p.end();
  return picture.save(QString::fromStdString((dir / (name + ".png")).string())) &&
         over.save(QString::fromStdString((dir / (name + "-over-grey.png")).string()));
}

// Every fifth field (i%5==4) has no name, so unlabelled slices appear. Fields at even indices get
// the icon. Every third field gets palette[i%6], which can only be entries 0 or 3, because i is
// then a multiple of 3.
Wheel MakeWheel(int n, bool icons, bool colours) {
  static const Rgb palette[] = {{0xE7, 0x4C, 0x3C}, {0x2E, 0xCC, 0x71}, {0xF1, 0xC4, 0x0F},
                                {0x9B, 0x59, 0xB6}, {0x1A, 0xBC, 0x9C}, {0xE6, 0x7E, 0x22}};
  Wheel w;
  w.name = u"Próbka";
  for (int i = 0; i < n; ++i) {
    WheelAction f;
    const std::string name = i % 5 == 4 ? "" : "Pole " + std::to_string(i + 1);
    // Widens each char on its own, which holds only for the ASCII names built here.
    f.name = std::u16string(name.begin(), name.end());
    // The path is relative; it resolves against view.programDir, which is set to the output folder
    // where main writes the icon.
    if (icons && i % 2 == 0) f.icon = u"icons/sample.png";
    if (colours && i % 3 == 0) {
      f.color = palette[i % 6];
      f.hasColor = true;
    }
    w.fields.push_back(f);
  }
  return w;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: velmor-render-samples OUTDIR\n", stderr);
    return 2;
  }
  // A platform the user has chosen is kept; otherwise Qt runs offscreen, so no display is needed.
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QGuiApplication app(argc, argv);
  const fs::path out = argv[1];
  // The icons folder must exist before the icon below is saved into it.
  fs::create_directories(out / "icons");
  {
    // A small two-colour icon, as a user's would be.
    QImage icon(64, 64, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(255, 220, 80));
    p.setPen(QPen(QColor(60, 40, 0), 4));
    p.drawEllipse(6, 6, 52, 52);
    p.end();
    icon.save(QString::fromStdString((out / "icons" / "sample.png").string()));
  }
  bool ok = true;
  ArgbImage img;
  velmor::render::WheelView view;
  view.programDir = out;
  struct Variant {
    const char* name;
    int fields;
    bool icons, colours;
    int hovered;
    std::size_t wheels;
    double dwell;
  };
  const Variant variants[] = {
      {"wheel-1", 1, false, false, -1, 1, 0},      {"wheel-6", 6, false, true, 2, 1, 0},
      {"wheel-8-icons", 8, true, true, 0, 1, 0},   {"wheel-8-plain", 8, false, false, -1, 1, 0},
      {"wheel-24-icons", 24, true, true, 5, 3, 0}, {"wheel-6-dwell", 6, true, false, 1, 2, 0.6},
  };
  for (const auto& v : variants) {
    const Wheel w = MakeWheel(v.fields, v.icons, v.colours);
    // The view points at w, which lives only for this iteration; that works because DrawWheel uses
    // it within the same iteration.
    view.wheel = &w;
    view.wheelCount = v.wheels;
    // With more than one wheel, the second wheel is shown and its arrow 1 is drawn hovered.
    view.wheelIndex = v.wheels > 1 ? 1 : 0;
    view.hoveredField = v.hovered;
    view.hoveredArrow = v.wheels > 1 ? 1 : -1;
    view.hoveredButtons[1] = v.hovered >= 0;
    view.dwellProgress = v.dwell;
    // Without a hovered field, the cursor sits at 294,230, the wheel's centre in its window as the
    // image check takes it.
    view.cursorX = v.hovered >= 0 ? 380 : 294;
    view.cursorY = v.hovered >= 0 ? 150 : 230;
    velmor::render::DrawWheel(view, img);
    ok &= Save(img, out, v.name);
  }
  // The segment colours the palettes give, and the default.
  const Rgb segments[] = {{0x34, 0x98, 0xDB}, {0xE6, 0xF1, 0xFB}, {0x1B, 0x23, 0x40},
                          {0x2C, 0x2F, 0x38}, {0xE8, 0xE8, 0xE8}, {0x00, 0x00, 0x00},
                          {0xDC, 0xEB, 0xFA}, {0x2F, 0x3B, 0x4A}};
  const Wheel eight = MakeWheel(8, false, false);
  for (const Rgb& c : segments) {
    // The view is reset so that hover, dwell and wheel index from the last variant do not carry
    // over; programDir must then be set again.
    view = {};
    view.wheel = &eight;
    view.wheelCount = 2;
    view.segmentColor = c;
    view.hoveredField = 3;
    view.programDir = out;
    velmor::render::DrawWheel(view, img);
    char name[32];
    // The file name is the colour in hex, for example {0x34,0x98,0xDB} gives "segment-3498DB".
    std::snprintf(name, sizeof name, "segment-%02X%02X%02X", c.r, c.g, c.b);
    ok &= Save(img, out, name);
  }
  for (bool hovering : {false, true}) {
    velmor::render::DrawLauncher({64, hovering, hovering ? 0.4 : 0}, img);
    ok &= Save(img, out, hovering ? "launcher-hover" : "launcher");
  }
  velmor::render::DrawToast(u"pokaż koło · 93%", img);
  ok &= Save(img, out, "toast");
  velmor::render::DrawHeldKeysBar(u"Wciśnięte:   Shift   W", img);
  ok &= Save(img, out, "held-keys-bar");
  // ok is false if any drawing failed to save, and the exit code is then 1.
  std::printf("%s\n", ok ? "samples written" : "some samples could not be written");
  return ok ? 0 : 1;
}
