#pragma once

// What the controller cards and the stick calibration ask of the engine:
// the virtual pad's driver and the adaptive controller. Tests give their
// own.

namespace velmor::gui {

class ControllerEngine {
 public:
  virtual ~ControllerEngine() = default;

  // The virtual pad's bus driver.
  virtual bool vpadInstalled() = 0;
  // Starts the driver's installer and returns without waiting for it.
  virtual void installVpad() = 0;

  // The adaptive controller is present in the program's driver mode.
  virtual bool xacDetected() = 0;
  // The program is reading it.
  virtual bool xacConnected() = 0;
  // Starts reading a detected controller.
  virtual void xacStart() = 0;
  // Switches the controller to the program's driver and waits for the
  // elevated switch to end: it may block for minutes, so the cards call it
  // on a thread of its own. True when the controller is detected afterwards.
  virtual bool xacTakeover() = 0;
  // Stops reading and starts the script that gives the controller back to
  // the system; true when the script was started.
  virtual bool xacRestore() = 0;
  // Whether unmapped inputs go on as an ordinary (virtual) pad.
  virtual void xacPassthrough(bool enabled) = 0;

  // The stick after the current rotation, ±32768 full scale, y up.
  virtual void xacStickPos(int* x, int* y) = 0;
  // Takes the current deflection as forward; false when it is too weak.
  virtual bool xacCalibrateForward() = 0;
  // The stick's rotation in radians.
  virtual double xacAngle() = 0;
  virtual void xacSetAngle(double radians) = 0;
};

// The running engine, through its C interface.
ControllerEngine& EngineController();

}  // namespace velmor::gui
