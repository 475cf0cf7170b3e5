// velmor-wheel-image-check PROGRAM_DIR SCREENSHOT X Y [OUT_DIR]
//
// Checks a wheel as another build shows it on screen (the Windows program
// under Wine) against this build's drawing of the same configuration: the
// wheel window's top-left corner is at X,Y in SCREENSHOT, and PROGRAM_DIR
// holds the config.json and default.json it was drawn from. The wheel is
// drawn here as the engine draws it on opening (wheel 0, nothing hovered,
// the cursor at its start in the middle), once whole and once each without
// the labels and without the cursor; the pixels where those differ are
// where a label or the cursor is. For every field with a label, and for the
// cursor, most of those pixels on screen must be nearer the whole drawing
// than the one without, and the cursor's outline must be dark on screen: a
// wheel of flat slices, a missing label or a missing cursor fails. Wine shows a layered window's
// premultiplied colours as they are, without blending them over what lies behind (and leaves out
// the fully transparent pixels): those colours are what is compared, on the
// pixels at least half opaque in both drawings.
//
// With OUT_DIR, the drawing and the screen's crop are written there as
// wheel-reference.png and wheel-screen.png. Prints one line per check and
// "wheel image matches" when all pass; exits 1 otherwise, 2 on bad input.

#include <QGuiApplication>
#include <QImage>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/settings.h"
#include "engine/render/overlay_renderer.h"
#include "tools/velmor-render-samples/argb_qimage.h"

namespace {

namespace fs = std::filesystem;
using velmor::platform::ArgbImage;
using velmor::tools::ToQImage;

constexpr int kCentreX = 294, kCentreY = 230;  // the wheel's centre in its window

int Distance(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
         std::abs(qBlue(a) - qBlue(b));
}

// The share of the pixels where `whole` and `without` differ clearly that
// are nearer `whole` on `screen`, among those `keep` accepts.
template <typename Keep>
double Agreement(const QImage& whole, const QImage& without, const QImage& screen, Keep keep,
                 int* counted) {
  int n = 0, near = 0;
  for (int y = 0; y < whole.height(); ++y)
    for (int x = 0; x < whole.width(); ++x) {
      const QRgb w = whole.pixel(x, y), o = without.pixel(x, y);
      if (qAlpha(w) < 128 || qAlpha(o) < 128 || Distance(w, o) < 96 || !keep(x, y)) continue;
      ++n;
      const QRgb s = screen.pixel(x, y);
      if (Distance(s, w) < Distance(s, o)) ++near;
    }
  *counted = n;
  return n ? double(near) / n : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5 && argc != 6) {
    std::fputs("usage: velmor-wheel-image-check PROGRAM_DIR SCREENSHOT X Y [OUT_DIR]\n", stderr);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const fs::path dir = argv[1];
  const int left = std::atoi(argv[3]), top = std::atoi(argv[4]);
  if (!fs::is_regular_file(dir / "config.json") || !fs::is_regular_file(dir / "default.json")) {
    std::fprintf(stderr, "%s holds no config.json and default.json\n", argv[1]);
    return 2;
  }
  velmor::EngineConfig config;
  velmor::LoadEngineSettings(dir, config);
  if (config.wheels.empty()) {
    std::fputs("no wheel to draw\n", stderr);
    return 2;
  }
  const QImage shot(QString::fromLocal8Bit(argv[2]));
  if (shot.isNull()) {
    std::fprintf(stderr, "cannot read %s\n", argv[2]);
    return 2;
  }

  velmor::Wheel wheel = config.wheels[0];
  velmor::render::WheelView view;
  view.wheel = &wheel;
  view.wheelCount = config.wheels.size();
  view.segmentColor = config.settings.segmentColor;
  view.programDir = dir;
  ArgbImage img;
  velmor::render::DrawWheel(view, img);
  const QImage whole = ToQImage(img, QImage::Format_ARGB32);
  const QImage screen =
      shot.copy(left, top, whole.width(), whole.height()).convertToFormat(QImage::Format_ARGB32);
  view.cursorX = view.cursorY = -1000;
  velmor::render::DrawWheel(view, img);
  const QImage noCursor = ToQImage(img, QImage::Format_ARGB32);
  velmor::Wheel unlabelled = wheel;
  for (auto& f : unlabelled.fields) f.name.clear();
  view.wheel = &unlabelled;
  velmor::render::DrawWheel(view, img);
  const QImage noLabels = ToQImage(img, QImage::Format_ARGB32);

  if (argc == 6) {
    fs::create_directories(argv[5]);
    QImage drawn = whole;
    drawn.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
    drawn.save(QString::fromStdString((fs::path(argv[5]) / "wheel-reference.png").string()));
    screen.save(QString::fromStdString((fs::path(argv[5]) / "wheel-screen.png").string()));
  }

  bool ok = true;
  const auto report = [&](const std::string& what, double share, int pixels) {
    // A few pixels of difference are anti-aliasing, not a drawing.
    const bool pass = pixels >= 20 && share >= 0.6;
    std::printf("%-12s %5d pixels, %3.0f%% as drawn here: %s\n", what.c_str(), pixels, share * 100,
                pass ? "ok" : "FAILED");
    ok &= pass;
  };
  // A label is drawn in its slice: pixels are assigned by their angle from
  // the centre, clockwise from the top as the slices are.
  const std::size_t n = wheel.fields.size();
  const auto sliceOf = [&](int x, int y) {
    double a = std::atan2(double(x - kCentreX), double(kCentreY - y));
    if (a < 0) a += 2 * std::numbers::pi;
    return std::size_t(a / (2 * std::numbers::pi) * double(n)) % n;
  };
  for (std::size_t i = 0; i < n; ++i) {
    if (wheel.fields[i].name.empty()) continue;
    int pixels = 0;
    const double share = Agreement(
        whole, noLabels, screen, [&](int x, int y) { return sliceOf(x, y) == i; }, &pixels);
    report("label " + std::to_string(i + 1), share, pixels);
  }
  // The cursor lies over the centre hole, where nothing is drawn without
  // it and the screen shows what is behind the window: its dark outline
  // must be there, whatever that is.
  int pixels = 0, near = 0;
  for (int y = 0; y < whole.height(); ++y)
    for (int x = 0; x < whole.width(); ++x) {
      const QRgb w = whole.pixel(x, y), o = noCursor.pixel(x, y);
      if (qAlpha(w) < 128 || qRed(w) + qGreen(w) + qBlue(w) >= 192) continue;
      if (qAlpha(o) >= 128 && Distance(w, o) < 96) continue;
      ++pixels;
      if (Distance(screen.pixel(x, y), w) < 192) ++near;
    }
  report("cursor", pixels ? double(near) / pixels : 0, pixels);
  std::puts(ok ? "wheel image matches" : "wheel image differs");
  return ok ? 0 : 1;
}
