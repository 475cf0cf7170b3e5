#pragma once

// The two cards of the controller-side services: the virtual pad's driver,
// and the adaptive controller (taken over by the program or left as an
// ordinary pad, its passthrough and its stick calibration). The page that
// owns them places them.

#include <QFrame>
#include <thread>

class QCheckBox;
class QLabel;
class QPushButton;
class QTimer;

namespace velmor::gui {

class ControllerEngine;

// "Wirtualny kontroler (dla gier)": whether the bus driver of the virtual
// pad is installed, and its installer.
class VirtualControllerCard : public QFrame {
  Q_OBJECT
 public:
  explicit VirtualControllerCard(ControllerEngine& engine, QWidget* parent = nullptr);

  QLabel* statusLabel() const { return status_; }
  QPushButton* installButton() const { return install_; }
  // Refreshes the status once, 4 s after an install was started.
  QTimer* installTimer() const { return afterInstall_; }

 public slots:
  void refreshStatus();

 private:
  void install();

  ControllerEngine& engine_;
  QLabel* status_ = nullptr;
  QPushButton* install_ = nullptr;
  QTimer* afterInstall_ = nullptr;
};

// "Xbox Adaptive Controller (XAC)". The state shown is what the engine
// reported at the last refresh, every 1.5 s.
class XacCard : public QFrame {
  Q_OBJECT
 public:
  explicit XacCard(ControllerEngine& engine, QWidget* parent = nullptr);
  // Waits for a takeover still under way (also when the application quits,
  // before the engine is stopped): it ends by itself, and the engine must
  // not be stopped under it.
  ~XacCard() override;

  QLabel* statusLabel() const { return status_; }
  QPushButton* takeoverButton() const { return takeover_; }
  QPushButton* calibrateButton() const { return calibrate_; }
  QCheckBox* passthroughBox() const { return passthrough_; }
  QTimer* statusTimer() const { return statusTimer_; }
  // Refreshes the status once, 0.5 s after the box that follows a takeover
  // or a restore was closed.
  QTimer* settleTimer() const { return settle_; }
  bool takeoverRunning() const { return worker_.joinable(); }

 public slots:
  void refreshStatus();

 private:
  void switchMode();
  void startTakeover();
  void takeoverDone();
  void waitForTakeover();
  void openCalibration();

  ControllerEngine& engine_;
  bool detected_ = false;
  bool connected_ = false;
  QLabel* status_ = nullptr;
  QPushButton* takeover_ = nullptr;
  QPushButton* calibrate_ = nullptr;
  QCheckBox* passthrough_ = nullptr;
  QTimer* statusTimer_ = nullptr;
  QTimer* settle_ = nullptr;
  // The takeover, which waits for the elevated driver switch (minutes, when
  // the user leaves the system's question open), off the GUI thread.
  std::thread worker_;
};

}  // namespace velmor::gui
