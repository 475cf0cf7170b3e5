#pragma once

// The overlay's windows on the GUI thread: the wheel (show, hide, tick,
// click, draw), the launcher button, the toast and the held-keys bar, and
// the toggle key. The engine's main window hands its messages and timers
// here; nothing but WheelVisible is called from another thread.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/held_keys.h"
#include "engine/core/settings.h"
#include "engine/core/wheel_file.h"
#include "engine/display/click_grid.h"
#include "engine/display/gaze_sample.h"
#include "engine/display/launcher.h"
#include "engine/display/overlay_placement.h"
#include "engine/display/page_elements.h"
#include "engine/display/wheel_cursor.h"
#include "engine/platform/argb_image.h"
#include "engine/platform/desktop.h"
#include "engine/render/overlay_renderer.h"

namespace velmor::overlay {

// What the overlay reads and asks of the rest of the engine. GUI thread.
class OverlayHost {
 public:
  // The current wheel list and settings; they stay put until the GUI thread
  // replaces them.
  virtual const WheelList& CurrentWheels() = 0;
  virtual std::size_t CurrentWheelIndex() = 0;
  virtual void SetCurrentWheelIndex(std::size_t index) = 0;
  virtual const EngineSettings& CurrentSettings() = 0;
  virtual const ToggleKey& CurrentToggleKey() = 0;
  virtual const std::filesystem::path& Directory() = 0;
  // The focus record taken when the wheel shows, given back whole or only
  // its cursor.
  virtual void RememberFocus() = 0;
  virtual void RestoreFocus() = 0;
  virtual void RestoreCursorOnly() = 0;
  // Runs a field after the send delay.
  virtual void RunFieldAfterSendDelay(const WheelAction& field) = 0;
  virtual void Speak(const std::u16string& text) = 0;  // queue a text for read-aloud
  virtual void StartPhoneMirror() = 0;

 protected:
  ~OverlayHost() = default;
};

class Overlay {
 public:
  Overlay(Clock& clock, const HeldKeys& held, const GazeSample& gaze, OverlayHost& host);
  Overlay(const Overlay&) = delete;
  Overlay& operator=(const Overlay&) = delete;

  // Engine start: cursors restored, the overlay windows created, raw mouse
  // input registered, the launcher placed, the toggle key installed (with
  // the warning box when it cannot be registered).
  void Start();
  // Engine stop: the wheel hidden, hooks, grabs and timers of the overlay
  // released, the hotkey unregistered. The windows stay.
  void Stop();
  // After a settings reload: toggle key (silently), launcher, bar, and the
  // wheel redrawn when shown.
  void Reload();
  // The wheel list was replaced: wheel 0 current (already set by the
  // caller), hover cleared, redrawn when shown.
  void WheelListChanged();

  void InstallToggleKey(bool warn);

  void ShowWheel();
  void HideWheel();
  bool WheelVisible() const;  // any thread
  void DrawWheel();

  void OnWheelTick();
  void OnWheelClick();
  void OnRawMouse(int dx, int dy, bool leftDown);
  void OnMinimiseCheck();
  void OnPadToggleTick();

  void PlaceLauncher();
  void OnLauncherTick();

  void ShowToast(const std::u16string& text);
  void OnToastTimer();
  void UpdateHeldKeysBar();

  // The click grid (its window is made at start and hidden at stop).
  ClickGrid& Grid() { return grid_; }
  // The page elements, drawn in the grid's window.
  PageElements& Elements() { return elements_; }

  // What the wheel window shows now (GUI thread); its wheel pointer is good
  // until the list changes.
  render::WheelView CurrentWheelView();

  // For tests and benchmarks.
  const WheelCursor& Cursor() const { return cursor_; }
  const render::WheelPainter& WheelPainterState() const { return wheelPainter_; }
  const Launcher& LauncherState() const { return launcher_; }
  platform::Point WheelWindowPos() const { return windowPos_; }
  bool HeldKeysBarShown() const { return barShown_; }

 private:
  std::int64_t Now();
  int ToggleMouseButton();
  const Wheel* CurrentWheel();
  int FieldCount();
  int WheelCount();
  void HoverSpeech();
  void DrawLauncherNow();
  // The layer of the next show (no hover) drawn while the wheel is hidden.
  void PrepareWheelImage();

  Clock& clock_;
  const HeldKeys& held_;
  const GazeSample& gaze_;
  OverlayHost& host_;

  // Read from other threads too (voice results, the mapping rules).
  std::atomic<bool> visible_{false};
  bool fullScreenAtShow_ = false;
  platform::Point windowPos_;
  WheelCursor cursor_;
  render::WheelPainter wheelPainter_;
  platform::ArgbImage wheelImage_;

  // The window the wheel took the focus from, checked by timer 7004.
  platform::WindowId focusTakenFrom_ = 0;
  std::set<std::uint32_t> noFocusProcesses_;
  std::vector<platform::WindowId> minimised_;

  Launcher launcher_;
  platform::ArgbImage launcherImage_;

  bool barShown_ = false;
  PadToggle padToggle_;

  ClickGrid grid_;
  PageElements elements_;
};

}  // namespace velmor::overlay
