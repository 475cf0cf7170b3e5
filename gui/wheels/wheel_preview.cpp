/*
 * Paints a wheel of count_ pie segments, numbered clockwise from twelve o'clock, in either a
 * plain-label mode (setLabels) or a field mode (setWheel) that adds colours, icons, a centre title
 * and an optional trailing add segment. paintEvent records the wheel's square and centre size in
 * square_ and centre_. mousePressEvent hit-tests against those recorded values, so clicks map onto
 * what was last drawn. Keyboard moves and setHighlight go through describeHighlight, which keeps
 * the accessible description in step with the lit segment.
 */
#include "gui/wheels/wheel_preview.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "gui/shell/program_dir.h"
#include "gui/shell/themes.h"

namespace velmor::gui {

namespace {

// Every count is clamped to 1..kMaxSegments, so 360.0 / count_ never divides by zero.
constexpr int kMaxSegments = 24;

// Degrees run clockwise from three o'clock because widget y grows downward, so -90 is straight up;
// on a 200-wide square, share 0.66 puts the point 66 pixels from the centre.
QPointF Anchor(const QRectF& square, double radiusShare, double degrees) {
  const double r = radiusShare * square.width() / 2;
  const double a = degrees * std::numbers::pi / 180.0;
  return square.center() + QPointF(r * std::cos(a), r * std::sin(a));
}

QFont Sized(const QFont& base, double points, bool bold = false) {
  QFont f(base);
  f.setPointSizeF(points);
  if (bold) f.setWeight(QFont::Bold);
  return f;
}

// Loaded once per file and kept in the pixmap cache; a missing or
// undecodable file gives a null pixmap and nothing is drawn.
QPixmap Icon(const QString& relative) {
  // The full path is the cache key, so the same relative icon under another program directory is
  // cached separately.
  const QString path = ProgramDir() + QLatin1Char('/') + relative;
  QPixmap pixmap;
  if (!QPixmapCache::find(path, &pixmap)) {
    pixmap.load(path);
    QPixmapCache::insert(path, pixmap);
  }
  return pixmap;
}

}  // namespace

WheelPreview::WheelPreview(QWidget* parent) : QWidget(parent) {
  setMinimumSize(160, 160);
}

void WheelPreview::setLabels(const QStringList& labels) {
  rich_ = false;
  interactive_ = false;
  labels_ = labels;
  fields_.clear();
  title_.clear();
  // An empty label list still yields one segment.
  count_ = std::clamp(static_cast<int>(labels.size()), 1, kMaxSegments);
  setCursor(Qt::ArrowCursor);
  setFocusPolicy(Qt::NoFocus);
  update();
}

void WheelPreview::setHighlight(int index) {
  highlight_ = index;
  describeHighlight();
  update();
}

void WheelPreview::describeHighlight() {
  QString text;
  if (rich_ && highlight_ >= 0 && highlight_ < fields_.size())
    text = fields_[highlight_].name;
  else if (rich_ && interactive_ && highlight_ == fields_.size())
    text = tr("Dodaj +");
  else if (!rich_ && highlight_ >= 0 && highlight_ < labels_.size())
    text = labels_[highlight_];
  // Returning early keeps an unchanged description from raising another accessibility event.
  if (text == accessibleDescription()) return;
  setAccessibleDescription(text);
  // Only a focused preview announces the change, as that is the one a screen reader is following.
  if (hasFocus()) {
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
  }
}

void WheelPreview::keyPressEvent(QKeyEvent* event) {
  if (!interactive_) {
    QWidget::keyPressEvent(event);
    return;
  }
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
      // Wraps backwards: with 5 segments, from 0 or from no highlight (-1) it goes to 4.
      setHighlight(highlight_ <= 0 ? count_ - 1 : highlight_ - 1);
      return;
    case Qt::Key_Right:
    case Qt::Key_Down:
      setHighlight(highlight_ < 0 || highlight_ >= count_ - 1 ? 0 : highlight_ + 1);
      return;
    case Qt::Key_Home:
      setHighlight(0);
      return;
    case Qt::Key_End:
      setHighlight(count_ - 1);
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      // count_ includes the add segment, so Enter on it emits fields_.size().
      if (highlight_ >= 0 && highlight_ < count_) emit segmentClicked(highlight_);
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

void WheelPreview::setSegmentCount(int n) {
  count_ = std::clamp(n, 1, kMaxSegments);
  update();
}

void WheelPreview::setWheel(const QString& title, const QList<FieldModel>& fields,
                            bool interactive) {
  rich_ = true;
  interactive_ = interactive;
  title_ = title;
  fields_ = fields;
  labels_.clear();
  // Interactive wheels get one extra segment for adding; 3 fields give 4 segments, while 0 fields
  // non-interactive still give 1.
  count_ = std::clamp(static_cast<int>(fields.size()) + (interactive ? 1 : 0), 1, kMaxSegments);
  setCursor(interactive ? Qt::PointingHandCursor : Qt::ArrowCursor);
  setFocusPolicy(interactive ? Qt::StrongFocus : Qt::NoFocus);
  describeHighlight();
  update();
}

void WheelPreview::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const Palette& palette = PaletteFor(CurrentThemeKey());
  // s is the shorter side; taking 12 off leaves a 6-pixel margin that the focus ring, drawn 4
  // pixels outside the square, fits into.
  const double s = std::min(width(), height());
  const double side = s - 12;
  square_ = QRectF((width() - side) / 2, (height() - side) / 2, side, side);
  const double step = 360.0 / count_;
  const int addIndex = rich_ && interactive_ ? static_cast<int>(fields_.size()) : -1;
  // In plain mode with no labels, segment 1 is lit whatever highlight_ holds.
  const int lit = !rich_ && labels_.isEmpty() ? 1 : highlight_;

  for (int i = 0; i < count_; ++i) {
    // Qt pie angles are sixteenths of a degree counter-clockwise from three o'clock; starting at
    // 90 and using a negative span draws each segment clockwise from the top, so with 4 segments
    // segment 1 starts at 0 and spans -1440.
    const int start = qRound((90 - i * step) * 16);
    const int span = qRound(-step * 16);
    if (i == addIndex) {
      QPen pen(palette.accent, 1.6, Qt::DashLine);
      p.setPen(pen);
      p.setBrush(palette.surface);
      p.drawPie(square_, start, span);
      continue;
    }
    QColor fill = i == lit ? palette.highlight : palette.segment;
    // A field's own colour replaces the palette fill, and unlit segments take alpha 170 so the lit
    // one stands out.
    if (rich_ && i < fields_.size() && fields_[i].colour.isValid()) {
      fill = fields_[i].colour;
      fill.setAlpha(i == lit ? 255 : 170);
    }
    p.setPen(QPen(palette.accent, 1.4, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    p.setBrush(fill);
    p.drawPie(square_, start, span);
  }

  if (rich_) {
    const QFont labelFont = Sized(font(), std::max(s / 34, 6.5));
    const int iconSize = std::max(static_cast<int>(s / 9.5), 14);
    for (int i = 0; i < count_; ++i) {
      // Labels and icons sit at 0.66 of the radius on each segment's middle angle, which matches
      // the pie start angles above.
      const QPointF a = Anchor(square_, 0.66, (i + 0.5) * step - 90);
      if (i == addIndex) {
        p.setFont(Sized(font(), std::max(s / 26, 8.0), true));
        p.setPen(palette.accent);
        const double w = s / 2.5;
        p.drawText(QRectF(a.x() - w / 2, a.y() - 14, w, 28), Qt::AlignCenter, tr("Dodaj +"));
        continue;
      }
      if (i >= fields_.size()) continue;
      const FieldModel& f = fields_[i];
      bool withIcon = false;
      if (!f.icon.isEmpty()) {
        const QPixmap icon = Icon(f.icon);
        if (!icon.isNull()) {
          withIcon = true;
          // With a name below it, the icon is lifted 6 pixels so the text fits underneath.
          const double up = f.name.isEmpty() ? 0 : 6;
          p.drawPixmap(
              QRectF(a.x() - iconSize / 2.0, a.y() - iconSize / 2.0 - up, iconSize, iconSize), icon,
              QRectF(icon.rect()));
        }
      }
      if (!f.name.isEmpty()) {
        p.setFont(labelFont);
        p.setPen(palette.text);
        const QString text = QFontMetricsF(labelFont).elidedText(f.name, Qt::ElideRight, s / 3.4);
        const double top = withIcon ? a.y() + iconSize / 2.0 - 4 : a.y() - 11;
        p.drawText(QRectF(a.x() - s / 6, top, s / 3, 22), Qt::AlignCenter, text);
      }
    }
  }

  // centre_ holds the disc's diameter (0.22 * s) while the drawn radius is 0.11 * s;
  // mousePressEvent halves centre_ to test against that radius.
  centre_ = 0.22 * s;
  p.setPen(Qt::NoPen);
  p.setBrush(palette.surface);
  p.drawEllipse(square_.center(), 0.11 * s, 0.11 * s);

  if (rich_ && !title_.isEmpty()) {
    const QFont f = Sized(font(), std::max(s / 30, 7.0), true);
    p.setFont(f);
    p.setPen(palette.text);
    const QString text = QFontMetricsF(f).elidedText(title_, Qt::ElideRight, 1.4 * 0.22 * s);
    const QPointF c = square_.center();
    p.drawText(QRectF(c.x() - 0.22 * s, c.y() - 12, 0.44 * s, 24), Qt::AlignCenter, text);
  }
  if (!rich_) {
    const QFont f = Sized(font(), std::max(s / 30, 7.0));
    p.setFont(f);
    p.setPen(palette.text);
    for (int i = 0; i < labels_.size() && i < count_; ++i) {
      const QPointF a = Anchor(square_, 0.68, (i + 0.5) * step - 90);
      const QString text = QFontMetricsF(f).elidedText(labels_[i], Qt::ElideRight, s / 3.2);
      p.drawText(QRectF(a.x() - s / 6, a.y() - 12, s / 3, 24), Qt::AlignCenter, text);
    }
  }
  if (hasFocus()) {
    // Where the keyboard is: a dashed ring round the wheel.
    QPen ring(palette.accent, 2, Qt::DashLine);
    p.setPen(ring);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(square_.adjusted(-4, -4, 4, 4));
  }
}

void WheelPreview::mousePressEvent(QMouseEvent* event) {
  if (!interactive_ || event->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(event);
    return;
  }
  const QPointF c = square_.center();
  const double dx = event->position().x() - c.x();
  const double dy = event->position().y() - c.y();
  const double d = std::hypot(dx, dy);
  // Clicks outside the ring or on the centre disc select nothing.
  if (d > square_.width() / 2 || d < centre_ / 2) return;
  // Converts the mathematical angle into degrees clockwise from the top: a click straight right
  // gives atan2 0, so angle 90, which is segment 1 of 4.
  double angle = 90 - std::atan2(-dy, dx) * 180.0 / std::numbers::pi;
  angle = std::fmod(angle, 360.0);
  if (angle < 0) angle += 360.0;
  const double step = 360.0 / count_;
  // The clamp keeps a floating-point result at the very edge inside 0..count_-1.
  const int segment = std::clamp(static_cast<int>(std::floor(angle / step)), 0, count_ - 1);
  emit segmentClicked(segment);
}

}  // namespace velmor::gui
