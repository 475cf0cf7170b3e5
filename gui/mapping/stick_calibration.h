#pragma once

// The adaptive controller's stick, drawn live, and the dialog that turns
// its reading so that the stick's "forward" is up, whatever way the stick
// is mounted. The angle is kept in config.json as "xacStickAngle".

#include <QDialog>
#include <QWidget>

class QLabel;
class QPushButton;
class QTimer;

namespace velmor::gui {

class ControllerEngine;

// A circle with cross-hairs, the forward marker at the top and the stick's
// position as a point on a line from the centre.
class StickView : public QWidget {
  Q_OBJECT
 public:
  explicit StickView(QWidget* parent = nullptr);

  // In the controller's axis range, ±32768 full scale, y positive up.
  void setPosition(int x, int y);
  int stickX() const { return x_; }
  int stickY() const { return y_; }

  // The position as screen readers hear it: percent of full deflection,
  // "x 0, y 100" for the stick fully forward.
  static QString describe(int x, int y);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int x_ = 0;
  int y_ = 0;
};

// Non-modal, deleted when closed. Polls the stick every 40 ms while open.
class StickCalibrationDialog : public QDialog {
  Q_OBJECT
 public:
  explicit StickCalibrationDialog(ControllerEngine& engine, QWidget* parent = nullptr);

  StickView* stickView() const { return view_; }
  QLabel* statusLabel() const { return status_; }
  QPushButton* calibrateButton() const { return calibrate_; }
  QPushButton* resetButton() const { return reset_; }
  QPushButton* closeButton() const { return close_; }
  QTimer* pollTimer() const { return poll_; }

 public slots:
  // One reading of the stick into the view (the 40 ms timer's tick).
  void poll();
  // "Kalibruj przód": the current deflection becomes forward.
  void calibrateForward();
  // "Reset": no rotation.
  void resetAngle();

 private:
  // Stores the angle in config.json; a file that cannot be read or written
  // is told to the user and left as it was.
  void storeAngle(double radians);

  ControllerEngine& engine_;
  StickView* view_ = nullptr;
  QLabel* status_ = nullptr;
  QPushButton* calibrate_ = nullptr;
  QPushButton* reset_ = nullptr;
  QPushButton* close_ = nullptr;
  QTimer* poll_ = nullptr;
};

}  // namespace velmor::gui
