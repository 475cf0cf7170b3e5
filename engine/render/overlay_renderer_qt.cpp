// The overlay drawn with QPainter straight into the window's pixel buffer.

#include "engine/render/overlay_renderer.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRegion>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "engine/core/file_read.h"
#include "engine/core/path_text.h"
#include "engine/display/wheel_geometry.h"
#include "engine/render/overlay_style.h"

namespace velmor::render {

namespace wg = wheel_geometry;

namespace {

// QFont needs a QGuiApplication. The headless engine host has none, so the
// first drawing brings up one on the offscreen platform and keeps it for the
// life of the process; a host with its own application keeps using that.
void EnsureGuiApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  static char name[] = "velmor";
  static char platformFlag[] = "-platform";
  static char platform[] = "offscreen";
  static char* argv[] = {name, platformFlag, platform, nullptr};
  // An explicit QT_QPA_PLATFORM is the user's choice; otherwise no display
  // server is needed just to draw into memory.
  static int argc = qEnvironmentVariableIsSet("QT_QPA_PLATFORM") ? 1 : 3;
  static QGuiApplication* app = new QGuiApplication(argc, argv);
  (void)app;
}

const QString& UiFamily() {
  static const QString family = [] {
    const QStringList preferred = {QStringLiteral("Segoe UI"), QStringLiteral("DejaVu Sans"),
                                   QStringLiteral("Liberation Sans"), QStringLiteral("Noto Sans")};
    const QStringList installed = QFontDatabase::families();
    for (const QString& f : preferred)
      if (installed.contains(f, Qt::CaseInsensitive)) return f;
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
  }();
  return family;
}

QFont PixelFont(int pixels, bool bold) {
  QFont font(UiFamily());
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

QFont PointFont(double points) {
  QFont font(UiFamily());
  font.setPointSizeF(points);
  font.setBold(true);
  return font;
}

QColor Colour(const Rgb& c, int alpha) {
  return QColor(c.r, c.g, c.b, alpha);
}

QColor White(int alpha) {
  return QColor(255, 255, 255, alpha);
}

QRectF ToRectF(const RectI& r) {
  return QRectF(r.x, r.y, r.w, r.h);
}

// GDI+ angles run clockwise from 3 o'clock in degrees; Qt's run the other
// way in sixteenths.
int QtAngle(double clockwiseDegrees) {
  return static_cast<int>(std::lround(-clockwiseDegrees * 16));
}

// Point sizes are measured and drawn at 96 dots per inch, whatever screen
// the process has, so the window sizes do not depend on where it runs.
constexpr int kDotsPerMeter96 = 3780;

// Wraps the image's pixels: ArgbImage has exactly the layout of
// Format_ARGB32_Premultiplied, so QPainter draws into the window buffer.
QImage Wrap(platform::ArgbImage& out) {
  QImage image(reinterpret_cast<uchar*>(out.pixels.data()), out.width, out.height,
               static_cast<qsizetype>(out.width) * 4, QImage::Format_ARGB32_Premultiplied);
  image.setDotsPerMeterX(kDotsPerMeter96);
  image.setDotsPerMeterY(kDotsPerMeter96);
  return image;
}

// Decoded icons by the file they came from, failures included (a null image),
// already scaled to the size they are drawn at.
std::map<std::u16string, QImage>& IconCache() {
  static std::map<std::u16string, QImage> cache;
  return cache;
}
unsigned g_iconGeneration = 0;

// ---- what a part of the wheel may touch ----
//
// Boxes around everything a part draws, antialiasing and pen included, in
// window pixels. A part whose box misses the area being redrawn is left
// out: it cannot change a pixel there.

constexpr double kBoxMargin = 3;
constexpr double kPi = 3.14159265358979323846;

QRectF Grown(const QRectF& r, double by = kBoxMargin) {
  return r.adjusted(-by, -by, by, by);
}

// The box of the ring's sector of field i of n between two radii.
QRectF SectorBox(int i, int n, double inner, double outer) {
  if (n <= 1) return QRectF(wg::kCentreX - outer, wg::kCentreY - outer, 2 * outer, 2 * outer);
  const double start = wg::SliceStartDegrees(i, n);
  const double end = start + wg::SliceSweepDegrees(n);
  double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
  auto add = [&](double degrees, double radius) {
    const double a = degrees * kPi / 180;
    const double x = wg::kCentreX + radius * std::cos(a), y = wg::kCentreY + radius * std::sin(a);
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  };
  for (double r : {inner, outer}) {
    add(start, r);
    add(end, r);
  }
  // Where the arc crosses an axis it bulges past its ends.
  for (int k = static_cast<int>(std::ceil(start / 90)); k * 90.0 <= end; ++k) add(k * 90.0, outer);
  return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// The slice as drawn, seam from the centre and outline included.
QRectF SliceBox(int i, int n) {
  return Grown(SectorBox(i, n, 0, wg::kRing.w / 2.0) | QRectF(wg::kCentreX, wg::kCentreY, 0, 0));
}

double DegreesOf(double x, double y) {
  return std::atan2(y - wg::kCentreY, x - wg::kCentreX) * 180 / kPi;
}

// Whether slice i of n, outline included, can touch a pixel of `area`. The
// outline reaches kBoxMargin pixels past the slice's edges, a wider angle
// the closer to the centre; a box around the centre meets every slice.
bool SliceTouches(int i, int n, const QRectF& area) {
  if (!SliceBox(i, n).intersects(area)) return false;
  if (n <= 1 || area.contains(QPointF(wg::kCentreX, wg::kCentreY))) return true;
  const double nearestX = std::clamp(wg::kCentreX, area.left(), area.right());
  const double nearestY = std::clamp(wg::kCentreY, area.top(), area.bottom());
  const double nearest = std::hypot(nearestX - wg::kCentreX, nearestY - wg::kCentreY);
  if (nearest <= kBoxMargin) return true;
  // The area's angles as seen from the centre: a box that leaves the
  // centre out spans the angles between its corners.
  const double middle = DegreesOf(area.center().x(), area.center().y());
  double low = 0, high = 0;
  for (QPointF c : {area.topLeft(), area.topRight(), area.bottomLeft(), area.bottomRight()}) {
    double d = std::remainder(DegreesOf(c.x(), c.y()) - middle, 360.0);
    low = std::min(low, d);
    high = std::max(high, d);
  }
  const double pad = std::asin(std::min(1.0, kBoxMargin / nearest)) * 180 / kPi;
  const double start = wg::SliceStartDegrees(i, n) - pad;
  const double sweep = wg::SliceSweepDegrees(n) + 2 * pad;
  // Where the slice starts, measured from the area's lowest angle.
  const double from = std::remainder(start - (middle + low), 360.0);
  const double span = high - low;
  return (from <= span && from + sweep >= 0) || (from + 360 <= span) || (from + sweep - 360 >= 0);
}

QRectF LabelBox(const WheelAction& field, int i, int n) {
  const wg::PointD c = wg::LabelCentre(i, n);
  QRectF box(c.x - style::kLabelBoxWidth / 2.0, c.y - style::kLabelBoxHeight / 2.0,
             style::kLabelBoxWidth, style::kLabelBoxHeight);
  if (!field.icon.empty()) {
    // With an icon: the icon raised above the centre and the name below it.
    const double half = style::kIconSize / 2.0;
    box |= QRectF(c.x - half, c.y - style::kIconRaise - half, style::kIconSize, style::kIconSize);
    box |= QRectF(c.x - style::kLabelBoxWidth / 2.0, c.y + style::kIconNameTop,
                  style::kLabelBoxWidth, style::kIconNameHeight);
  }
  return Grown(box, kBoxMargin + style::kShadowOffset);
}

// Whole pixels around a box, inside the window.
QRect PixelsOf(const QRectF& r) {
  const QRect window(0, 0, wg::kWindowWidth, wg::kWindowHeight);
  const int left = static_cast<int>(std::floor(r.left())),
            top = static_cast<int>(std::floor(r.top()));
  const int right = static_cast<int>(std::ceil(r.right())),
            bottom = static_cast<int>(std::ceil(r.bottom()));
  return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)).intersected(window);
}

// The part of the window being drawn, as boxes.
using Areas = std::vector<QRectF>;

bool Meets(const QRectF& box, const Areas& areas) {
  for (const QRectF& a : areas)
    if (box.intersects(a)) return true;
  return false;
}

const QImage& Icon(const std::u16string& iconText, const std::filesystem::path& programDir) {
  const std::filesystem::path path = ResolveIconPath(iconText, programDir);
  const std::u16string file = PathToWide(path);
  auto& cache = IconCache();
  auto it = cache.find(file);
  if (it != cache.end()) return it->second;
  // Read through the engine's reader, not QImage's own: an icon name that is
  // a pipe must not stall the drawing, nor a huge file fill memory.
  QImage decoded;
  if (!path.empty())
    if (const FileBytes bytes = ReadFileBytes(path); bytes.ok())
      decoded.loadFromData(reinterpret_cast<const uchar*>(bytes.bytes.data()),
                           static_cast<int>(bytes.bytes.size()));
  QImage scaled;
  if (!decoded.isNull())
    scaled = decoded
                 .scaled(style::kIconSize, style::kIconSize, Qt::IgnoreAspectRatio,
                         Qt::SmoothTransformation)
                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
  return cache.emplace(file, std::move(scaled)).first->second;
}

// Text with the labels' drop shadow.
void ShadowedText(QPainter& p, const QRectF& box, const QString& text, bool hovered) {
  constexpr int flags = Qt::AlignCenter | Qt::TextWordWrap;
  p.setPen(QColor(0, 0, 0, hovered ? style::kShadowAlphaHovered : style::kShadowAlpha));
  p.drawText(box.translated(style::kShadowOffset, style::kShadowOffset), flags, text);
  p.setPen(White(hovered ? style::kLabelAlphaHovered : style::kLabelAlpha));
  p.drawText(box, flags, text);
}

// What the hover of field i changes: its slice outside the hole (the hole
// is cleared over it, but not quite at its antialiased rim), in bands from
// the hole to the rim so that each box is narrow as seen from the centre,
// and the ink of its label.
std::vector<QRectF> FieldHoverBoxes(const WheelView& view, int i) {
  const auto& fields = view.wheel->fields;
  const int n = static_cast<int>(fields.size());
  std::vector<QRectF> boxes;
  constexpr double kBands[] = {wg::kHole.w / 2.0 - kBoxMargin, 70, 110, 160, wg::kRing.w / 2.0};
  for (std::size_t b = 0; b + 1 < std::size(kBands); ++b)
    boxes.push_back(Grown(SectorBox(i, n, kBands[b], kBands[b + 1])));
  const WheelAction& field = fields[static_cast<std::size_t>(i)];
  const wg::PointD c = wg::LabelCentre(i, n);
  constexpr int flags = Qt::AlignCenter | Qt::TextWordWrap;
  const double inkMargin = kBoxMargin + 1 + style::kShadowOffset;
  const QImage* icon = nullptr;
  if (!field.icon.empty()) {
    const QImage& decoded = Icon(field.icon, view.programDir);
    if (!decoded.isNull()) icon = &decoded;
  }
  if (icon) {
    const double raise = field.name.empty() ? 0 : style::kIconRaise;
    const double half = style::kIconSize / 2.0;
    boxes.push_back(
        Grown(QRectF(c.x - half, c.y - raise - half, style::kIconSize, style::kIconSize)));
    if (!field.name.empty()) {
      const QRectF box(c.x - style::kLabelBoxWidth / 2.0, c.y + style::kIconNameTop,
                       style::kLabelBoxWidth, style::kIconNameHeight);
      const QRectF ink = QFontMetricsF(PixelFont(style::kIconNamePixels, true))
                             .boundingRect(box, flags, QString::fromStdU16String(field.name));
      boxes.push_back(Grown(ink, inkMargin) & Grown(box, inkMargin));
    }
  } else {
    const QString text =
        field.name.empty() ? QString::number(i + 1) : QString::fromStdU16String(field.name);
    const QRectF box(c.x - style::kLabelBoxWidth / 2.0, c.y - style::kLabelBoxHeight / 2.0,
                     style::kLabelBoxWidth, style::kLabelBoxHeight);
    const QRectF ink = QFontMetricsF(PixelFont(LabelPixelSize(fields.size()), true))
                           .boundingRect(box, flags, text);
    boxes.push_back(Grown(ink, inkMargin) & Grown(box, inkMargin));
  }
  return boxes;
}

// The outline of slice i of n, as filled and stroked.
QPainterPath SlicePath(int i, int n) {
  const QRectF ring = ToRectF(wg::kRing);
  QPainterPath path;
  if (n == 1) {
    // A single field is the whole ring, with no seam from the centre.
    path.addEllipse(ring);
    return path;
  }
  // The arc as a polygon, a point every degree (less than a hundredth of a
  // pixel from the circle): stroking it costs a fraction of stroking the
  // curve.
  path.moveTo(ring.center());
  const double start = wg::SliceStartDegrees(i, n), sweep = wg::SliceSweepDegrees(n);
  const int steps = std::max(2, static_cast<int>(std::ceil(sweep)));
  const double radius = ring.width() / 2;
  for (int k = 0; k <= steps; ++k) {
    const double a = (start + sweep * k / steps) * kPi / 180;
    path.lineTo(ring.center().x() + radius * std::cos(a), ring.center().y() + radius * std::sin(a));
  }
  path.closeSubpath();
  return path;
}

// A slice's fill or outline drawn once into an image of its own, at a whole
// pixel offset, and from then on blended in: antialiased paths are what
// drawing the wheel costs, and a hover change would otherwise draw several
// of them again. Every drawing of the wheel uses the same images.
struct Sprite {
  QPoint at;
  QImage image;
};

Sprite MakeSprite(int i, int n, const QBrush& fill, const QPen& outline) {
  const QRect box = SliceBox(i, n).toAlignedRect();
  Sprite s{box.topLeft(), QImage(box.size(), QImage::Format_ARGB32_Premultiplied)};
  s.image.fill(Qt::transparent);
  QPainter p(&s.image);
  p.setRenderHints(QPainter::Antialiasing);
  p.translate(-box.topLeft());
  p.setPen(outline);
  p.setBrush(fill);
  p.drawPath(SlicePath(i, n));
  return s;
}

// Outlines by field count, slice and hover; fills by those and the colour
// too (a few wheels' worth are kept).
const Sprite& OutlineSprite(int i, int n, bool hovered) {
  static std::map<std::tuple<int, int, bool>, Sprite> cache;
  if (cache.size() > 200) cache.clear();
  auto key = std::make_tuple(n, i, hovered);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  QPen pen(White(hovered ? style::kOutlineAlphaHovered : style::kOutlineAlpha),
           style::kSliceOutlineWidth);
  return cache.emplace(key, MakeSprite(i, n, Qt::NoBrush, pen)).first->second;
}

const Sprite& FillSprite(int i, int n, const Rgb& colour, bool hovered) {
  static std::map<std::tuple<int, int, bool, int>, Sprite> cache;
  if (cache.size() > 400) cache.clear();
  auto key = std::make_tuple(n, i, hovered, colour.r << 16 | colour.g << 8 | colour.b);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  const QBrush brush(Colour(colour, hovered ? style::kSliceAlphaHovered : style::kSliceAlpha));
  return cache.emplace(key, MakeSprite(i, n, brush, Qt::NoPen)).first->second;
}

// `area`: the part of the window being drawn; what cannot touch it is left
// out.
void DrawSlices(QPainter& p, const WheelView& view, const Areas& area) {
  const auto& fields = view.wheel->fields;
  const int n = static_cast<int>(fields.size());
  std::vector<bool> touches(fields.size());
  for (int i = 0; i < n; ++i)
    for (const QRectF& a : area)
      if (SliceTouches(i, n, a)) touches[static_cast<std::size_t>(i)] = true;
  auto blend = [&](const Sprite& s) { p.drawImage(s.at, s.image); };
  for (int i = 0; i < n; ++i) {
    if (!touches[static_cast<std::size_t>(i)]) continue;
    blend(FillSprite(i, n,
                     style::FieldColor(fields[static_cast<std::size_t>(i)], view.segmentColor),
                     i == view.hoveredField));
  }
  // Outlines after every fill so each seam is whole; the hovered one last so
  // its brighter edge is not covered by its neighbours'.
  for (int i = 0; i < n; ++i)
    if (i != view.hoveredField && touches[static_cast<std::size_t>(i)])
      blend(OutlineSprite(i, n, false));
  if (view.hoveredField >= 0 && view.hoveredField < n &&
      touches[static_cast<std::size_t>(view.hoveredField)])
    blend(OutlineSprite(view.hoveredField, n, true));
}

void DrawLabels(QPainter& p, const WheelView& view, const Areas& area) {
  const auto& fields = view.wheel->fields;
  const int n = static_cast<int>(fields.size());
  const QFont labelFont = PixelFont(LabelPixelSize(fields.size()), true);
  const QFont iconNameFont = PixelFont(style::kIconNamePixels, true);
  for (int i = 0; i < n; ++i) {
    const WheelAction& field = fields[static_cast<std::size_t>(i)];
    if (!Meets(LabelBox(field, i, n), area)) continue;
    const bool hovered = i == view.hoveredField;
    const wg::PointD c = wg::LabelCentre(i, n);
    const QImage* icon = nullptr;
    if (!field.icon.empty()) {
      const QImage& decoded = Icon(field.icon, view.programDir);
      if (!decoded.isNull()) icon = &decoded;
    }
    if (icon != nullptr) {
      const double raise = field.name.empty() ? 0 : style::kIconRaise;
      const double half = style::kIconSize / 2.0;
      p.setOpacity(hovered ? 1.0 : style::kIconOpacity);
      p.drawImage(QRectF(c.x - half, c.y - raise - half, style::kIconSize, style::kIconSize),
                  *icon);
      p.setOpacity(1.0);
      if (!field.name.empty()) {
        p.setFont(iconNameFont);
        ShadowedText(p,
                     QRectF(c.x - style::kLabelBoxWidth / 2.0, c.y + style::kIconNameTop,
                            style::kLabelBoxWidth, style::kIconNameHeight),
                     QString::fromStdU16String(field.name), hovered);
      }
      continue;
    }
    const QString text =
        field.name.empty() ? QString::number(i + 1) : QString::fromStdU16String(field.name);
    p.setFont(labelFont);
    ShadowedText(p,
                 QRectF(c.x - style::kLabelBoxWidth / 2.0, c.y - style::kLabelBoxHeight / 2.0,
                        style::kLabelBoxWidth, style::kLabelBoxHeight),
                 text, hovered);
  }
}

void DrawPaging(QPainter& p, const WheelView& view, const Areas& area) {
  if (Meets(Grown(ToRectF(wg::kPageText)), area)) {
    p.setFont(PixelFont(style::kPageTextPixels, true));
    p.setPen(White(style::kPageTextAlpha));
    p.drawText(ToRectF(wg::kPageText), Qt::AlignCenter,
               QStringLiteral("%1/%2").arg(view.wheelIndex + 1).arg(view.wheelCount));
  }
  // Triangles point away from the wheel: previous to the left, next to the right.
  static const QPointF kTriangles[2][3] = {{{40, 214}, {40, 246}, {22, 230}},
                                           {{548, 214}, {548, 246}, {566, 230}}};
  for (int a = 0; a < 2; ++a) {
    if (!Meets(Grown(ToRectF(wg::kArrows[a])), area)) continue;
    const bool hovered = view.hoveredArrow == a;
    p.setPen(QPen(White(hovered ? style::kOutlineAlphaHovered : style::kOutlineAlpha),
                  style::kControlOutlineWidth));
    p.setBrush(Colour(view.segmentColor, hovered ? style::kSliceAlphaHovered : style::kSliceAlpha));
    p.drawRect(ToRectF(wg::kArrows[a]));
    p.setPen(Qt::NoPen);
    p.setBrush(White(hovered ? style::kGlyphAlphaHovered : style::kGlyphAlpha));
    p.drawPolygon(kTriangles[a], 3);
  }
}

// The button icons are line drawings centred on their button.
void KeyboardIcon(QPainter& p, QPointF c, const QColor& colour) {
  p.setPen(QPen(colour, 1.6));
  p.setBrush(Qt::NoBrush);
  const QRectF body(c.x() - 17, c.y() - 11, 34, 22);
  p.drawRoundedRect(body, 2.5, 2.5);
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  constexpr double kKey = 3.6, kGap = 2.5;
  const double left = c.x() - (5 * kKey + 4 * kGap) / 2;
  for (int row = 0; row < 2; ++row)
    for (int k = 0; k < 5; ++k)
      p.drawRect(
          QRectF(left + k * (kKey + kGap), body.top() + 3.5 + row * (kKey + 2.2), kKey, kKey));
  p.drawRect(QRectF(c.x() - 9, body.bottom() - 6, 18, 2.8));
}

void MinimiseIcon(QPainter& p, QPointF c, const QColor& colour) {
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawRect(QRectF(c.x() - 1.5, c.y() - 13, 3, 9));
  const QPointF triangle[3] = {{c.x() - 8, c.y() - 5}, {c.x() + 8, c.y() - 5}, {c.x(), c.y() + 4}};
  p.drawPolygon(triangle, 3);
  p.drawRoundedRect(QRectF(c.x() - 12, c.y() + 8, 24, 3.2), 1.2, 1.2);
}

void PhoneIcon(QPainter& p, QPointF c, const QColor& colour) {
  p.setPen(QPen(colour, 1.6));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(c.x() - 7.5, c.y() - 13, 15, 26), 3, 3);
  p.setPen(QPen(colour, 1.6, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(c.x() - 2.5, c.y() - 9), QPointF(c.x() + 2.5, c.y() - 9));
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawEllipse(QPointF(c.x(), c.y() + 8.5), 1.6, 1.6);
}

void DrawButtons(QPainter& p, const WheelView& view, const Areas& area) {
  using IconFn = void (*)(QPainter&, QPointF, const QColor&);
  static constexpr IconFn kIcons[3] = {KeyboardIcon, MinimiseIcon, PhoneIcon};
  for (int b = 0; b < 3; ++b) {
    const bool hovered = view.hoveredButtons[b];
    const QRectF r = ToRectF(wg::kButtons[b]);
    if (!Meets(Grown(r), area)) continue;
    p.setPen(QPen(White(hovered ? style::kOutlineAlphaHovered : style::kOutlineAlpha),
                  style::kControlOutlineWidth));
    p.setBrush(Colour(view.segmentColor, hovered ? style::kSliceAlphaHovered : style::kSliceAlpha));
    p.drawRoundedRect(r, style::kButtonCornerRadius, style::kButtonCornerRadius);
    kIcons[b](p, r.center(), White(hovered ? style::kGlyphAlphaHovered : style::kGlyphAlpha));
  }
}

void DrawCursor(QPainter& p, const WheelView& view) {
  const double x = view.cursorX, y = view.cursorY;
  const QPointF arrow[7] = {
      {x, y},          {x, y + 23},     {x + 5.5, y + 18.5}, {x + 9.5, y + 27}, {x + 13, y + 25.5},
      {x + 9, y + 17}, {x + 16, y + 17}};
  p.setPen(QPen(Qt::black, 1.5));
  p.setBrush(Qt::white);
  p.drawPolygon(arrow, 7);

  if (view.dwellProgress <= style::kDwellMinimum) return;
  const double r = style::kDwellDiameter / 2;
  const QRectF circle(x - r, y - r, style::kDwellDiameter, style::kDwellDiameter);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(White(style::kDwellTrackAlpha), style::kDwellPenWidth));
  p.drawEllipse(circle);
  p.setPen(QPen(White(style::kDwellArcAlpha), style::kDwellPenWidth));
  p.drawArc(circle, QtAngle(-90), QtAngle(std::min(view.dwellProgress, 1.0) * 360));
}

// A rounded panel with one line of centred text: the toast and the bar.
void DrawTextPanel(const std::u16string& text, double points, int padding, int height,
                   double cornerRadius, std::uint32_t fill, std::uint32_t outline,
                   std::uint32_t textColour, platform::ArgbImage& out) {
  EnsureGuiApplication();
  const QString qtext = QString::fromStdU16String(text);
  const QFont font = PointFont(points);
  // Measured against a 96-dpi image, the same the text is drawn on.
  platform::ArgbImage probe;
  probe.Reset(1, 1);
  QImage probeImage = Wrap(probe);
  const double textWidth = QFontMetricsF(font, &probeImage).horizontalAdvance(qtext);
  out.Reset(static_cast<int>(std::ceil(textWidth)) + padding, height);
  QImage image = Wrap(out);
  QPainter p(&image);
  p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  p.setPen(QPen(QColor::fromRgba(outline), 2));
  p.setBrush(QColor::fromRgba(fill));
  p.drawRoundedRect(QRectF(0, 0, out.width - 1, height - 1), cornerRadius, cornerRadius);
  p.setFont(font);
  p.setPen(QColor::fromRgba(textColour));
  p.drawText(QRectF(0, 0, out.width, height), Qt::AlignCenter | Qt::TextSingleLine, qtext);
}

}  // namespace

bool DrawsForReal() {
  return true;
}

namespace {

void SetWheelHints(QPainter& p) {
  p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                   QPainter::SmoothPixmapTransform);
}

// Everything but the cursor, within `clip` (the whole window when null):
// cleared there first, then every part that can touch it, in the one order
// the whole window is drawn in. Clipping to whole pixels leaves each pixel
// inside as the whole drawing makes it.
void PaintStaticLayer(QImage& image, const WheelView& view, const std::vector<QRect>* clip) {
  QPainter p(&image);
  SetWheelHints(p);
  Areas area;
  if (clip) {
    QRegion region;
    for (const QRect& r : *clip) {
      region += r;
      area.push_back(QRectF(r));
    }
    p.setClipRegion(region);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& r : *clip) p.fillRect(r, Qt::transparent);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  } else {
    area.push_back(QRectF(image.rect()));
  }
  if (view.wheel != nullptr && !view.wheel->fields.empty()) {
    DrawSlices(p, view, area);
    DrawLabels(p, view, area);
  }

  p.setCompositionMode(QPainter::CompositionMode_Clear);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  p.drawEllipse(ToRectF(wg::kHole));
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);

  if (view.wheelCount > 1) DrawPaging(p, view, area);
  if (view.wheel != nullptr && !view.wheel->name.empty() &&
      Meets(Grown(ToRectF(wg::kWheelName)), area)) {
    p.setFont(PixelFont(style::kWheelNamePixels, false));
    p.setPen(White(style::kWheelNameAlpha));
    p.drawText(ToRectF(wg::kWheelName), Qt::AlignCenter,
               QString::fromStdU16String(view.wheel->name));
  }
  DrawButtons(p, view, area);
}

void PaintCursor(QImage& image, const WheelView& view) {
  QPainter p(&image);
  SetWheelHints(p);
  DrawCursor(p, view);
}

// The parts of the layer whose look the hover change from `was` to `view`
// alters.
std::vector<QRect> HoverChangeAreas(const WheelPainter::LayerKey& was, const WheelView& view) {
  std::vector<QRect> areas;
  const int n = view.wheel ? static_cast<int>(view.wheel->fields.size()) : 0;
  if (was.hoveredField != view.hoveredField) {
    for (int f : {was.hoveredField, view.hoveredField})
      if (f >= 0 && f < n)
        for (const QRectF& box : FieldHoverBoxes(view, f)) areas.push_back(PixelsOf(box));
  }
  if (was.hoveredArrow != view.hoveredArrow) {
    for (int a : {was.hoveredArrow, view.hoveredArrow})
      if (a == 0 || a == 1) areas.push_back(PixelsOf(Grown(ToRectF(wg::kArrows[a]))));
  }
  for (int b = 0; b < 3; ++b)
    if (was.hoveredButtons[b] != view.hoveredButtons[b])
      areas.push_back(PixelsOf(Grown(ToRectF(wg::kButtons[b]))));
  return areas;
}

}  // namespace

void DrawWheel(const WheelView& view, platform::ArgbImage& out) {
  EnsureGuiApplication();
  out.Reset(wg::kWindowWidth, wg::kWindowHeight);
  QImage image = Wrap(out);
  PaintStaticLayer(image, view, nullptr);
  PaintCursor(image, view);
}

struct WheelPainter::Layer {
  platform::ArgbImage pixels;
};

WheelPainter::WheelPainter() : layer_(std::make_unique<Layer>()) {}
WheelPainter::~WheelPainter() = default;

void WheelPainter::Invalidate() {
  valid_ = false;
}

void WheelPainter::Update(const WheelView& view) {
  EnsureGuiApplication();
  if (!valid_ || !key_.SameContentAs(view)) {
    layer_->pixels.Reset(wg::kWindowWidth, wg::kWindowHeight);
    QImage image = Wrap(layer_->pixels);
    PaintStaticLayer(image, view, nullptr);
    key_ = LayerKey::Of(view);
    valid_ = true;
    lastUse_ = LayerUse::kRebuilt;
    return;
  }
  if (key_.SameHoverAs(view)) {
    lastUse_ = LayerUse::kKept;
    return;
  }
  QImage image = Wrap(layer_->pixels);
  std::vector<QRect> areas = HoverChangeAreas(key_, view);
  std::erase_if(areas, [](const QRect& r) { return r.isEmpty(); });
  // One pass over all of them: a slice between two of them is drawn once.
  if (!areas.empty()) PaintStaticLayer(image, view, &areas);
  key_.hoveredField = view.hoveredField;
  key_.hoveredArrow = view.hoveredArrow;
  for (int b = 0; b < 3; ++b) key_.hoveredButtons[b] = view.hoveredButtons[b];
  lastUse_ = LayerUse::kHoverRedrawn;
}

void WheelPainter::Prepare(const WheelView& view) {
  Update(view);
}

void WheelPainter::Draw(const WheelView& view, platform::ArgbImage& out) {
  Update(view);
  if (out.width != wg::kWindowWidth || out.height != wg::kWindowHeight) {
    out = layer_->pixels;
  } else {
    std::copy(layer_->pixels.pixels.begin(), layer_->pixels.pixels.end(), out.pixels.begin());
  }
  QImage image = Wrap(out);
  PaintCursor(image, view);
}

unsigned IconGeneration() {
  return g_iconGeneration;
}

void DrawLauncher(const LauncherView& view, platform::ArgbImage& out) {
  EnsureGuiApplication();
  const int s = view.size;
  out.Reset(s, s);
  if (s <= 0) return;
  QImage image = Wrap(out);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const bool hover = view.hovering;
  const QColor fill = QColor::fromRgba(hover ? style::kLauncherFillHover : style::kLauncherFill);

  const double corner = 0.36 * s / 2;
  p.setPen(
      QPen(QColor::fromRgba(hover ? style::kLauncherOutlineHover : style::kLauncherOutline), 2));
  p.setBrush(fill);
  p.drawRoundedRect(QRectF(1, 1, s - 2, s - 2), corner, corner);

  const double inset = 0.22 * s;
  const double ringSize = s - 2 * inset;
  const QRectF ring(inset, inset, ringSize, ringSize);
  p.setPen(Qt::NoPen);
  for (int k = 0; k < 6; ++k) {
    const std::uint32_t colour =
        k % 2 == 0 ? (hover ? style::kLauncherEvenSlicesHover : style::kLauncherEvenSlices)[k / 2]
                   : (hover ? style::kLauncherOddSliceHover : style::kLauncherOddSlice);
    p.setBrush(QColor::fromRgba(colour));
    p.drawPie(ring, QtAngle(-90 + 60 * k), QtAngle(60));
  }
  const double disc = 0.34 * ringSize;
  p.setBrush(fill);
  p.drawEllipse(QRectF((s - disc) / 2, (s - disc) / 2, disc, disc));

  if (hover) {
    const double sweep = std::clamp(view.hoverProgress, 0.0, 1.0) * 360;
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor::fromRgba(style::kLauncherProgress), 3));
    p.drawArc(QRectF(3.5, 3.5, s - 7, s - 7), QtAngle(-90), QtAngle(sweep));
  }
}

void DrawToast(const std::u16string& text, platform::ArgbImage& out) {
  DrawTextPanel(text, style::kToastPoints, style::kToastPadding, style::kToastHeight,
                style::kToastCornerRadius, style::kToastFill, style::kToastOutline,
                style::kToastText, out);
}

void DrawHeldKeysBar(const std::u16string& text, platform::ArgbImage& out) {
  DrawTextPanel(text, style::kBarPoints, style::kBarPadding, style::kBarHeight,
                style::kBarCornerRadius, style::kBarFill, style::kBarOutline, style::kBarText, out);
}

void DrawGrid(const GridView& view, platform::ArgbImage& out) {
  EnsureGuiApplication();
  out.Reset(view.width, view.height);
  if (view.width <= 0 || view.height <= 0) return;
  const int k = view.columns < 1 ? 1 : view.columns;
  const double cw = static_cast<double>(view.width) / k;
  const double ch = static_cast<double>(view.height) / k;
  QImage image = Wrap(out);
  QPainter p(&image);
  p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  p.setFont(PixelFont(GridNumberPixels(cw, ch), true));
  const QPen outline(White(style::kGridOutlineAlpha), style::kGridOutlineWidth);
  const QColor fill = Colour(view.segmentColor, style::kGridCellAlpha);
  const QColor shadow(0, 0, 0, style::kGridShadowAlpha);
  const QColor number = White(style::kGridNumberAlpha);
  const double offset = style::kGridShadowOffset;
  for (int row = 0; row < k; ++row) {
    for (int col = 0; col < k; ++col) {
      const QRectF cell(col * cw, row * ch, cw, ch);
      p.fillRect(cell, fill);
      p.setPen(outline);
      p.setBrush(Qt::NoBrush);
      p.drawRect(cell);
      const QString text = QString::number(row * k + col + 1);
      p.setPen(shadow);
      p.drawText(cell.translated(offset, offset), Qt::AlignCenter | Qt::TextSingleLine, text);
      p.setPen(number);
      p.drawText(cell, Qt::AlignCenter | Qt::TextSingleLine, text);
    }
  }
}

void DrawElements(const ElementsView& view, platform::ArgbImage& out) {
  EnsureGuiApplication();
  out.Reset(view.width, view.height);
  if (view.width <= 0 || view.height <= 0) return;
  QImage image = Wrap(out);
  QPainter p(&image);
  p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  p.setFont(PixelFont(style::kElementBadgePixels, true));
  const QColor fill = Colour(view.segmentColor, style::kElementFillAlpha);
  const QPen outline(Colour(view.segmentColor, style::kElementOutlineAlpha),
                     style::kElementOutlineWidth);
  const QColor badge = Colour(view.segmentColor, style::kElementBadgeAlpha);
  int number = 0;
  for (const platform::Rect& r : view.rects) {
    ++number;
    const QRectF box(r.left, r.top, r.Width(), r.Height());
    p.fillRect(box, fill);
    p.setPen(outline);
    p.setBrush(Qt::NoBrush);
    p.drawRect(box);
    const QRectF badgeBox(r.left, r.top, ElementBadgeWidth(number), style::kElementBadgeHeight);
    p.fillRect(badgeBox, badge);
    p.setPen(White(255));
    p.drawText(badgeBox, Qt::AlignCenter | Qt::TextSingleLine, QString::number(number));
  }
}

void ClearIconCache() {
  IconCache().clear();
  ++g_iconGeneration;
}

}  // namespace velmor::render
