/*
 * Shows a stick's live position and lets the user turn its reading so that forward points up.
 * StickCalibrationDialog asks ControllerEngine for the stick position every 40 ms and hands it to
 * StickView. StickView draws a ring, cross-hairs, a green forward marker and the stick point, and
 * keeps an accessible description in percent. Calibrating asks the engine to take the current
 * deflection as forward and, on success, stores the engine's angle in the settings file. Reset
 * sets the angle to zero in both the engine and the file.
 */
#include "gui/mapping/stick_calibration.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyleOptionFocusRect>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "gui/mapping/controller_engine.h"
#include "gui/shell/style_hooks.h"
#include "gui/voice/settings_file.h"

namespace velmor::gui {

namespace {

// Axis values are scaled against this, so ±32768 lands on the ring and reads as ±100 %.
constexpr double kFullScale = 32768.0;
constexpr int kPollMs = 40;

const QColor kRing(120, 130, 140);
const QColor kCrossHairs(90, 100, 110);
const QColor kForward(46, 204, 113);
const QColor kStick(45, 212, 191);

// Rounded to the nearest percent: 16384 gives 50 and -32768 gives -100.
int Percent(int value) {
  return static_cast<int>(std::lround(value * 100.0 / kFullScale));
}

}  // namespace

StickView::StickView(QWidget* parent) : QWidget(parent) {
  setMinimumSize(240, 240);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  // Reachable by Tab, so that a screen reader can tell where the stick is.
  setFocusPolicy(Qt::TabFocus);
  setAccessibleName(tr("Położenie joysticka"));
  setAccessibleDescription(describe(x_, y_));
}

QString StickView::describe(int x, int y) {
  return tr("x %1, y %2").arg(Percent(x)).arg(Percent(y));
}

void StickView::setPosition(int x, int y) {
  if (x == x_ && y == y_) return;
  const QString before = describe(x_, y_);
  x_ = x;
  y_ = y;
  // Screen readers hear of a change only when the spoken position changes,
  // not on every small tremble of the stick.
  const QString after = describe(x_, y_);
  // Moving x from 100 to 150 reads 0 % both times (0.31 and 0.46), so no event is sent, though the
  // view still repaints.
  if (after != before) {
    setAccessibleDescription(after);
    // Not every Qt tells the accessibility bridge of the new description
    // itself; one more notice of the same change does no harm.
    QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
  }
  update();
}

QSize StickView::sizeHint() const {
  return {240, 240};
}

QSize StickView::minimumSizeHint() const {
  return {240, 240};
}

void StickView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF c(width() / 2.0, height() / 2.0);
  // The 14 px margin leaves room for the forward triangle, which rises 10 px above the ring.
  const double r = std::min(width(), height()) / 2.0 - 14;

  p.setPen(QPen(kRing, 2));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(c, r, r);

  p.setPen(QPen(kCrossHairs, 1, Qt::DashLine));
  p.drawLine(QPointF(c.x() - r, c.y()), QPointF(c.x() + r, c.y()));
  p.drawLine(QPointF(c.x(), c.y() - r), QPointF(c.x(), c.y() + r));

  QPainterPath forward;
  forward.moveTo(c.x(), c.y() - r - 10);
  forward.lineTo(c.x() - 7, c.y() - r + 4);
  forward.lineTo(c.x() + 7, c.y() - r + 4);
  forward.closeSubpath();
  p.fillPath(forward, kForward);

  // y is inverted, so a positive y is drawn above the centre; full scale lands on the ring.
  const QPointF point(c.x() + x_ / kFullScale * r, c.y() - y_ / kFullScale * r);
  p.setPen(QPen(kStick, 2));
  p.drawLine(c, point);
  p.setPen(Qt::NoPen);
  p.setBrush(kStick);
  p.drawEllipse(point, 8, 8);

  if (hasFocus()) {
    QStyleOptionFocusRect option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, this);
  }
}

StickCalibrationDialog::StickCalibrationDialog(ControllerEngine& engine, QWidget* parent)
    : QDialog(parent), engine_(engine) {
  // Closing deletes the dialog, so no pointer to it may be used after close.
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  setWindowTitle(tr("Kalibracja joysticka"));

  auto* layout = new QVBoxLayout(this);
  auto* help = new QLabel(
      tr("Zielony trójkąt u góry to kierunek 'przód / góra'. Wychyl joystick maksymalnie DO "
         "PRZODU, przytrzymaj i kliknij 'Kalibruj przód' — program obróci odczyt tak, by przód "
         "pokrywał się z górą."),
      this);
  help->setWordWrap(true);
  layout->addWidget(help);

  view_ = new StickView(this);
  layout->addWidget(view_, 1, Qt::AlignHCenter);

  status_ = RoleLabel(QString(), "ok", this);
  status_->setWordWrap(true);
  status_->setObjectName(QStringLiteral("calibrationStatus"));
  layout->addWidget(status_);

  auto* buttons = new QHBoxLayout;
  calibrate_ = new QPushButton(tr("Kalibruj przód"), this);
  reset_ = new QPushButton(tr("Reset"), this);
  close_ = new QPushButton(tr("Zamknij"), this);
  buttons->addWidget(calibrate_);
  buttons->addWidget(reset_);
  buttons->addStretch(1);
  buttons->addWidget(close_);
  layout->addLayout(buttons);

  connect(calibrate_, &QPushButton::clicked, this, &StickCalibrationDialog::calibrateForward);
  connect(reset_, &QPushButton::clicked, this, &StickCalibrationDialog::resetAngle);
  connect(close_, &QPushButton::clicked, this, &QDialog::close);

  // 320 × 420, or what the theme's text needs (the large themes wrap the
  // help into more lines and widen the buttons).
  ensurePolished();
  const int width = std::max(320, minimumSizeHint().width());
  const int height =
      std::max({420, minimumSizeHint().height(), layout->totalHeightForWidth(width)});
  resize(width, height);

  poll_ = new QTimer(this);
  poll_->setInterval(kPollMs);
  connect(poll_, &QTimer::timeout, this, &StickCalibrationDialog::poll);
  poll_->start();
  // An immediate poll, so the view shows the stick before the first 40 ms tick.
  poll();
}

void StickCalibrationDialog::poll() {
  int x = 0;
  int y = 0;
  // x and y start at 0, the centre, before the engine fills them.
  engine_.xacStickPos(&x, &y);
  view_->setPosition(x, y);
}

void StickCalibrationDialog::calibrateForward() {
  // On failure nothing is stored, and the user is asked to push further forward.
  if (!engine_.xacCalibrateForward()) {
    status_->setText(tr("Wychyl joystick mocniej do przodu i spróbuj ponownie."));
    return;
  }
  // Stores the angle the engine now reports, so the settings file matches the engine.
  storeAngle(engine_.xacAngle());
  status_->setText(tr("Skalibrowano — przód = góra."));
}

void StickCalibrationDialog::resetAngle() {
  engine_.xacSetAngle(0.0);
  storeAngle(0.0);
  status_->setText(tr("Kalibracja wyzerowana."));
}

void StickCalibrationDialog::storeAngle(double radians) {
  // The engine already holds the angle by now, from xacCalibrateForward or xacSetAngle, which is
  // why the file change is passed with EngineReload::Keep.
  ChangeSettingsFile(
      this,
      [radians](QJsonObject& settings) {
        settings.insert(QStringLiteral("xacStickAngle"), radians);
      },
      EngineReload::Keep);
}

}  // namespace velmor::gui
