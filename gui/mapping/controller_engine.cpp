/*
 * Implements the controller interface by passing each call straight to the engine's C functions,
 * turning their integer results into bools (any non-zero value is true) and the passthrough bool
 * into 1 or 0. EngineController returns one function-local static instance, built on its first
 * call, so every caller gets the same object.
 */
#include "gui/mapping/controller_engine.h"

#include "engine/host/overlay_api.h"

namespace velmor::gui {

namespace {

class OverlayController final : public ControllerEngine {
 public:
  bool vpadInstalled() override { return OverlayVpadInstalled() != 0; }
  void installVpad() override { OverlayInstallVpad(); }
  bool xacDetected() override { return OverlayXacDetected() != 0; }
  bool xacConnected() override { return OverlayXacConnected() != 0; }
  void xacStart() override { OverlayXacStart(); }
  bool xacTakeover() override { return OverlayXacTakeover() != 0; }
  bool xacRestore() override { return OverlayXacRestore() != 0; }
  void xacPassthrough(bool enabled) override { OverlayXacPassthrough(enabled ? 1 : 0); }
  void xacStickPos(int* x, int* y) override { OverlayXacStickPos(x, y); }
  bool xacCalibrateForward() override { return OverlayXacCalibrateForward() != 0; }
  double xacAngle() override { return OverlayXacGetAngle(); }
  void xacSetAngle(double radians) override { OverlayXacSetAngle(radians); }
};

}  // namespace

ControllerEngine& EngineController() {
  static OverlayController engine;
  return engine;
}

}  // namespace velmor::gui
