/*
 * Runs the overlay's windows on the GUI thread: the wheel, the launcher button, the toast, the
 * held-keys bar and the toggle key. Start creates the windows and installs the toggle key.
 * ShowWheel takes the mouse with a blocking hook, a cursor clip, hidden cursors and a 15 ms tick.
 * Each OnWheelTick feeds time, gaze and screen data to the WheelCursor, which decides hover
 * speech, redraws and clicks. A click is posted as WM_OVL_WHEELCLICK and handled by OnWheelClick,
 * which hit-tests the cursor and usually hides the wheel. HideWheel gives the mouse back and draws
 * the next show's image ahead of time; visible_ gates nearly every method.
 */
#include "engine/display/overlay.h"

#include <atomic>
#include <set>
#include <vector>

#include "engine/core/atomic_file.h"
#include "engine/core/engine_messages.h"
#include "engine/core/json_reader.h"
#include "engine/core/messages.h"
#include "engine/core/text.h"
#include "engine/display/overlay_placement.h"
#include "engine/platform/event_queue.h"
#include "engine/platform/input.h"
#include "engine/platform/overlay_input.h"
#include "engine/platform/overlay_window.h"
#include "engine/render/overlay_renderer.h"

namespace velmor::overlay {

namespace wg = wheel_geometry;
using platform::OverlayKind;

// The wheel and launcher ticks read time only through here, so the injected clock drives both.
std::int64_t Overlay::Now() {
  return clock_.NowMs();
}

// The toggle key's mouse button as the platform numbers buttons.
int Overlay::ToggleMouseButton() {
  const ToggleKey& t = host_.CurrentToggleKey();
  // Keyboard and pad toggle keys give kNoButton.
  if (t.kind != ToggleKey::Kind::Mouse) return platform::kNoButton;
  return t.mouseButton + 1;  // mmb 1 → middle 2, mb4 2 → X1 3, mb5 3 → X2 4
}

const Wheel* Overlay::CurrentWheel() {
  const WheelList& wheels = host_.CurrentWheels();
  if (wheels.empty()) return nullptr;
  // An index beyond a shorter list falls back to wheel 0 rather than reading past the end; an
  // empty list gives nullptr, which the callers here check before use.
  std::size_t i = host_.CurrentWheelIndex();
  return &wheels[i < wheels.size() ? i : 0];
}

int Overlay::FieldCount() {
  const Wheel* w = CurrentWheel();
  // With no wheel, the field count passed to the cursor and the hit test is 1, not 0.
  return w ? static_cast<int>(w->fields.size()) : 1;
}

int Overlay::WheelCount() {
  return static_cast<int>(host_.CurrentWheels().size());
}

void Overlay::HoverSpeech() {
  const auto& s = host_.CurrentSettings();
  const auto& hover = cursor_.hover();
  const Wheel* w = CurrentWheel();
  // Nothing is spoken with read-aloud off, with no field hovered (negative index), or when the
  // hovered index is beyond the current wheel.
  if (!s.readAloud || hover.field < 0 || !w ||
      static_cast<std::size_t>(hover.field) >= w->fields.size())
    return;
  const WheelAction& f = w->fields[static_cast<std::size_t>(hover.field)];
  // The spoken text falls back from the field's name to its voice text to its 1-based position:
  // field index 2 with both empty is read as "3".
  std::u16string text = !f.name.empty()    ? f.name
                        : !f.voice.empty() ? f.voice
                                           : Utf8ToWide(std::to_string(hover.field + 1));
  host_.Speak(text);
}

namespace {

platform::WindowId ToastAnchorWindow() {
  // The toast and the bar go on the monitor of the foreground window; with
  // none, on the primary one.
  return platform::ForegroundWindow();
}

}  // namespace

void Overlay::DrawLauncherNow() {
  render::LauncherView v;
  v.size = launcher_.size();
  v.hovering = launcher_.hovering();
  // The progress is sampled at this moment, so each redraw shows the dwell as it stands at that
  // tick.
  v.hoverProgress = launcher_.HoverProgress(Now());
  render::DrawLauncher(v, launcherImage_);
  platform::ShowOverlay(OverlayKind::kLauncher, launcher_.pos(), launcherImage_);
}

namespace {

void ReleaseMouse() {
  // Everything that holds the user's mouse, in the order it was taken back
  // from them; each call is harmless when nothing is held.
  platform::KillEngineTimer(kTimerWheelTick);
  if (platform::SystemCursorsHidden()) platform::RestoreSystemCursors();
  platform::FreeCursorClip();
  platform::RemoveBlockingMouseHook();
}

}  // namespace

Overlay::Overlay(Clock& clock, const HeldKeys& held, const GazeSample& gaze, OverlayHost& host)
    : clock_(clock), held_(held), gaze_(gaze), host_(host) {}

void Overlay::Start() {
  // A cursor hidden by a run that ended without restoring it comes back,
  // and a crash of this one gives the mouse back too.
  platform::RestoreSystemCursors();
  platform::ReleaseInputOnCrash();
  platform::CreateOverlayWindow(OverlayKind::kWheel);
  platform::RegisterRawMouseInput();
  platform::CreateOverlayWindow(OverlayKind::kGrid);
  platform::CreateOverlayWindow(OverlayKind::kLauncher);
  // The launcher is placed right after its window exists; it may read launcher.pos and show at
  // once.
  PlaceLauncher();
  platform::CreateOverlayWindow(OverlayKind::kToast);
  platform::CreateOverlayWindow(OverlayKind::kHeldKeysBar);
  // warn is true only here, so a hotkey that cannot be registered brings up the warning box at
  // start but not on a reload.
  InstallToggleKey(true);
  // The first show would otherwise bring up the fonts and draw the whole
  // wheel while the user waits for it.
  PrepareWheelImage();
}

void Overlay::Stop() {
  if (visible_) HideWheel();
  grid_.Hide();
  elements_.Hide();
  ReleaseMouse();
  platform::KillEngineTimer(kTimerLauncher);
  platform::KillEngineTimer(kTimerPadToggle);
  platform::KillEngineTimer(kTimerMinimiseCheck);
  // The three toggle-key registrations InstallToggleKey may have made (the pad timer above, the
  // mouse hook and the hotkey) are all undone.
  platform::RemoveToggleMouseHook();
  platform::UnregisterRawMouseInput();
  platform::UnregisterToggleHotkey();
}

void Overlay::Reload() {
  InstallToggleKey(false);
  PlaceLauncher();
  UpdateHeldKeysBar();
  // Runs last, so the redraw or the prepared image uses the settings just loaded, segment colour
  // included.
  WheelListChanged();
}

void Overlay::WheelListChanged() {
  // The painter compares the layer with every view; dropping it here as
  // well costs one drawing per change and leaves nothing to chance.
  wheelPainter_.Invalidate();
  // The hover's indices belong to the old list and may name fields that no longer exist.
  cursor_.ClearHover();
  if (visible_) {
    cursor_.Rehit(FieldCount(), WheelCount());
    DrawWheel();
  } else {
    // While hidden, the image for the next show is drawn instead.
    PrepareWheelImage();
  }
}

void Overlay::PrepareWheelImage() {
  // Only while hidden; a shown wheel's image is DrawWheel's.
  if (visible_ || !CurrentWheel()) return;
  render::WheelView v = CurrentWheelView();
  // Whatever the cursor held last, the view is cleared to no hover, the cursor at the geometry's
  // centre and zero dwell.
  v.hoveredField = -1;
  v.hoveredArrow = -1;
  for (bool& b : v.hoveredButtons) b = false;
  v.cursorX = static_cast<int>(wg::kCentreX);
  v.cursorY = static_cast<int>(wg::kCentreY);
  v.dwellProgress = 0;
  // The window's image too: the first show then neither allocates it nor
  // touches its pages for the first time.
  wheelPainter_.Draw(v, wheelImage_);
}

void Overlay::InstallToggleKey(bool warn) {
  // Every kind's registration is torn down first, so switching kinds leaves only the new one
  // installed.
  platform::UnregisterToggleHotkey();
  platform::KillEngineTimer(kTimerPadToggle);
  platform::RemoveToggleMouseHook();
  const ToggleKey& t = host_.CurrentToggleKey();
  switch (t.kind) {
    case ToggleKey::Kind::Keyboard:
      // Only the keyboard kind reports failure; the warning names the toggle key from the
      // settings, in the engine's language.
      if (!platform::RegisterToggleHotkey(t.mods, t.key.vk) && warn) {
        const auto& s = host_.CurrentSettings();
        platform::ShowWarningBox(u"Velmor",
                                 FormatEngineMessage(EngineMessage::HotkeyFailed,
                                                     EngineLanguageIndex(s.language), s.toggleKey));
      }
      break;
    case ToggleKey::Kind::Mouse:
      platform::InstallToggleMouseHook(ToggleMouseButton());
      break;
    case ToggleKey::Kind::Pad:
      // Without the pad library, nothing is installed and no pad polling starts.
      if (platform::LoadPadLibrary()) {
        padToggle_.Forget();
        platform::SetEngineTimer(kTimerPadToggle, 40);
      }
      break;
  }
}

void Overlay::ShowWheel() {
  if (visible_) return;
  // Sampled once per show; it decides below whether the focus is taken.
  fullScreenAtShow_ = platform::FullScreenProgramRunning();

  platform::KillEngineTimer(kTimerLauncher);
  platform::HideOverlay(OverlayKind::kLauncher);
  launcher_.OnWheelShown();

  // The focus record is taken before the wheel or TakeFocusForWheel changes anything, so
  // RestoreFocus returns to the window and cursor the user had.
  host_.RememberFocus();
  // One cursor sample both picks the monitor the wheel is centred on and is the point the cursor
  // is clipped to.
  const platform::Point cursorAt = platform::CursorPos();
  windowPos_ = CentredTopLeft(platform::MonitorAt(cursorAt), wg::kWindowWidth, wg::kWindowHeight);
  cursor_.Reset();
  // Set before DrawWheel, which draws nothing while hidden.
  visible_ = true;
  DrawWheel();

  const platform::WindowId fg = platform::ForegroundWindow();
  // Focus is taken only with the setting on, a foreground window present, no full-screen program
  // at show time, and the window's process not already marked as one that minimises.
  if (host_.CurrentSettings().takeFocus && fg && !fullScreenAtShow_ &&
      !noFocusProcesses_.count(platform::WindowProcess(fg))) {
    platform::TakeFocusForWheel();
    focusTakenFrom_ = fg;
    // 250 ms later, OnMinimiseCheck looks at whether the window lost to the wheel has minimised.
    platform::SetEngineTimer(kTimerMinimiseCheck, 250);
  }

  // The mouse is taken only once the wheel is drawn: hook, clip, hidden cursors, then the 15 ms
  // tick that moves the wheel's own cursor.
  platform::InstallBlockingMouseHook(ToggleMouseButton());
  platform::ClipCursorTo(cursorAt);
  platform::HideSystemCursors();
  platform::SetEngineTimer(kTimerWheelTick, 15);
}

void Overlay::HideWheel() {
  // The tick stops and the mouse is given back before the window goes.
  ReleaseMouse();
  platform::HideOverlay(OverlayKind::kWheel);
  // Cleared before PlaceLauncher and PrepareWheelImage, both of which do nothing while it is true.
  visible_ = false;
  cursor_.ClearHover();
  PlaceLauncher();
  // Back to the layer of the next show while nobody waits for it.
  PrepareWheelImage();
}

bool Overlay::WheelVisible() const {
  return visible_;
}

render::WheelView Overlay::CurrentWheelView() {
  render::WheelView v;
  v.wheel = CurrentWheel();
  // Same fallback to 0 as CurrentWheel, so the index always matches the wheel drawn.
  v.wheelIndex =
      host_.CurrentWheelIndex() < host_.CurrentWheels().size() ? host_.CurrentWheelIndex() : 0;
  v.wheelCount = host_.CurrentWheels().size();
  v.segmentColor = host_.CurrentSettings().segmentColor;
  const auto& hover = cursor_.hover();
  v.hoveredField = hover.field;
  v.hoveredArrow = hover.arrow;
  for (int b = 0; b < 3; ++b) v.hoveredButtons[b] = hover.buttons[b];
  v.cursorX = cursor_.x();
  v.cursorY = cursor_.y();
  v.dwellProgress = cursor_.dwellProgress();
  v.programDir = host_.Directory();
  return v;
}

void Overlay::DrawWheel() {
  if (!visible_ || !CurrentWheel()) return;
  wheelPainter_.Draw(CurrentWheelView(), wheelImage_);
  platform::ShowOverlay(OverlayKind::kWheel, windowPos_, wheelImage_);
}

void Overlay::OnWheelTick() {
  if (!visible_) return;
  const auto& settings = host_.CurrentSettings();
  WheelTickInput in;
  in.now = Now();
  in.fields = FieldCount();
  in.wheelCount = WheelCount();
  in.gazeEnabled = settings.gazeEnabled;
  in.gazeDwellMs = settings.gazeDwell;
  const GazeSample& g = gaze_;
  in.gaze = {g.state.load(), g.x.load(), g.y.load(), g.timeMs.load()};
  const platform::Rect primary = platform::PrimaryMonitor();
  in.screenWidth = primary.Width();
  in.screenHeight = primary.Height();
  in.windowLeft = windowPos_.x;
  in.windowTop = windowPos_.y;

  const WheelTickResult r = cursor_.Tick(in);
  if (r.hoverChanged) HoverSpeech();
  if (r.redraw) DrawWheel();
  // Posted rather than handled here, so the click runs through OnWheelClick in queue order with
  // clicks from raw input and the Click command.
  if (r.click) platform::PostEngineMessage(WM_OVL_WHEELCLICK);
}

void Overlay::OnWheelClick() {
  if (!visible_) return;
  // The hit is taken afresh at the cursor's position when the message is handled, not from the
  // hover.
  const wg::Hit hit = wg::HitTest(cursor_.x(), cursor_.y(), FieldCount(), WheelCount());
  // Button 0 opens the on-screen keyboard, button 1 toggles minimising windows, and button 2
  // starts the phone mirror; each hides the wheel first.
  if (hit.buttons[0]) {
    HideWheel();
    host_.RestoreFocus();
    platform::OpenOnScreenKeyboard();
  } else if (hit.buttons[1]) {
    HideWheel();
    // Only the cursor goes back: the focus record's window is not brought forward, since windows
    // are about to be minimised or restored.
    host_.RestoreCursorOnly();
    // Restore only what is still minimised: a window the user brought back
    // and maximised meanwhile keeps its size.
    bool anyStillMinimised = false;
    for (auto w : minimised_)
      if (platform::WindowMinimised(w)) anyStillMinimised = true;
    // A second press restores what the first minimised; if none of those is still minimised, the
    // press minimises afresh.
    if (anyStillMinimised) {
      // Restored in the reverse of the order they were minimised.
      for (auto it = minimised_.rbegin(); it != minimised_.rend(); ++it)
        if (platform::WindowMinimised(*it)) platform::RestoreWindow(*it);
      minimised_.clear();
    } else {
      minimised_.clear();
      for (auto w : platform::MinimisableWindows()) {
        platform::MinimiseWindow(w);
        minimised_.push_back(w);
      }
    }
  } else if (hit.buttons[2]) {
    HideWheel();
    host_.RestoreFocus();
    host_.StartPhoneMirror();
  } else if (hit.arrow >= 0) {
    const std::size_t n = host_.CurrentWheels().size();
    // arrow 1 steps forward and any other arrow steps back: with 3 wheels at index 0, back gives
    // (0 + 2) % 3 = 2. With one wheel nothing changes.
    if (n > 1)
      host_.SetCurrentWheelIndex((host_.CurrentWheelIndex() + (hit.arrow == 1 ? 1 : n - 1)) % n);
    // The wheel stays shown; only the hover is recomputed for the new wheel's counts and redrawn.
    cursor_.Rehit(FieldCount(), WheelCount());
    DrawWheel();
  } else if (hit.field >= 0) {
    const Wheel* w = CurrentWheel();
    // A field index beyond the wheel does nothing and leaves the wheel shown.
    if (!w || static_cast<std::size_t>(hit.field) >= w->fields.size()) return;
    // Taken by value before HideWheel and RestoreFocus run, so the action run does not depend on
    // the wheel pointer afterwards.
    WheelAction field = w->fields[static_cast<std::size_t>(hit.field)];
    HideWheel();
    host_.RestoreFocus();
    host_.RunFieldAfterSendDelay(field);
  }
}

void Overlay::OnRawMouse(int dx, int dy, bool leftDown) {
  if (!visible_) return;
  // Zero motion is not passed to the cursor.
  if (dx || dy) cursor_.AddMotion(dx, dy);
  // The blocking hook reports the same press; a second click would turn
  // two pages at an arrow. Raw input clicks only when no hook holds the
  // mouse.
  if (leftDown && !platform::BlockingMouseHookInstalled())
    platform::PostEngineMessage(WM_OVL_WHEELCLICK);
}

void Overlay::OnMinimiseCheck() {
  // A one-shot check: the timer is killed before anything else.
  platform::KillEngineTimer(kTimerMinimiseCheck);
  const platform::WindowId w = focusTakenFrom_;
  // Cleared so a later show without taking focus finds nothing to check.
  focusTakenFrom_ = 0;
  // A game that minimises when it loses the focus is never given the
  // wheel's focus again.
  if (w && platform::WindowMinimised(w)) {
    noFocusProcesses_.insert(platform::WindowProcess(w));
    platform::RestoreWindow(w);
  }
}

void Overlay::OnPadToggleTick() {
  const std::uint32_t mask = host_.CurrentToggleKey().padMask;
  // Each of four pad slots is read every 40 ms; a slot for which Update reports the toggle posts
  // hotkey 1, which the engine's OnHotkey turns into ToggleWheel.
  for (int i = 0; i < 4; ++i) {
    if (padToggle_.Update(i, PadToggleState(platform::ReadPad(i)), mask))
      platform::PostEngineMessage(kWmHotkey, 1);
  }
}

void Overlay::PlaceLauncher() {
  const auto& settings = host_.CurrentSettings();
  // With the launcher disabled or the wheel shown, the launcher's timer stops and its window
  // hides.
  if (!settings.launcherEnabled || visible_) {
    platform::KillEngineTimer(kTimerLauncher);
    platform::HideOverlay(OverlayKind::kLauncher);
    return;
  }
  platform::Point p = launcher_.pos();
  // A position stored in launcher.pos replaces the current one; a missing or unparsable file keeps
  // the current one.
  if (auto text = ReadTextFile(host_.Directory() / "launcher.pos"))
    if (auto stored = ParseLauncherPos(WideToUtf8(*text))) p = *stored;
  launcher_.Place(p, settings.launcherSize, platform::VirtualScreen());
  DrawLauncherNow();
  platform::SetEngineTimer(kTimerLauncher, 50);
}

void Overlay::OnLauncherTick() {
  if (!host_.CurrentSettings().launcherEnabled || visible_) return;
  const LauncherTickResult r = launcher_.Tick(Now(), platform::CursorPos(), platform::IsKeyDown(1),
                                              platform::VirtualScreen());
  // Written atomically so a crash mid-write cannot leave a half-written launcher.pos for the next
  // PlaceLauncher to parse.
  if (r.savePos)
    WriteFileAtomically(host_.Directory() / "launcher.pos", FormatLauncherPos(launcher_.pos()));
  if (r.showWheel) {
    ShowWheel();
    // Nothing more is drawn: ShowWheel has just hidden the launcher and stopped its timer.
    return;
  }
  if (r.redraw || r.move) DrawLauncherNow();
}

void Overlay::ShowToast(const std::u16string& text) {
  const auto& settings = host_.CurrentSettings();
  // No toast without its window, with empty text, with toasts off, or over a full-screen program.
  if (!platform::OverlayWindow(OverlayKind::kToast) || text.empty() || !settings.voiceToast ||
      platform::FullScreenProgramRunning())
    return;
  platform::ArgbImage image;
  render::DrawToast(text, image);
  const bool bottom = settings.voiceToastPos == u"bottom";
  // The bar counts as sharing the edge only while shown and with the same position string as the
  // toast, so ToastTopLeft can keep the two apart.
  const bool barSameEdge = barShown_ && settings.heldKeysPos == settings.voiceToastPos;
  const platform::Point at = ToastTopLeft(platform::MonitorOfWindow(ToastAnchorWindow()),
                                          image.width, bottom, barSameEdge);
  platform::ShowOverlay(OverlayKind::kToast, at, image);
  platform::SetEngineTimer(kTimerToast, static_cast<std::uint32_t>(kToastLifeMs));
}

void Overlay::OnToastTimer() {
  // One-shot: the toast hides once per show.
  platform::KillEngineTimer(kTimerToast);
  platform::HideOverlay(OverlayKind::kToast);
}

void Overlay::UpdateHeldKeysBar() {
  const auto& settings = host_.CurrentSettings();
  std::u16string labels;
  for (const HeldKey& k : held_.Snapshot()) {
    // Labels are joined by three spaces, e.g. "Ctrl   Shift".
    if (!labels.empty()) labels += u"   ";
    labels += k.label;
  }
  // The bar goes away with no keys held, with the bar switched off, or over a full-screen program.
  if (labels.empty() || !settings.heldKeysShow || platform::FullScreenProgramRunning()) {
    // The window is hidden only when shown, and barShown_ ends false either way, which ShowToast
    // reads.
    if (barShown_) platform::HideOverlay(OverlayKind::kHeldKeysBar);
    barShown_ = false;
    return;
  }
  const std::u16string text =
      std::u16string(EngineMessageText(EngineMessage::HeldKeysPrefix,
                                       EngineLanguageIndex(settings.language))) +
      labels;
  platform::ArgbImage image;
  render::DrawHeldKeysBar(text, image);
  const platform::Point at = HeldKeysBarTopLeft(platform::MonitorOfWindow(ToastAnchorWindow()),
                                                image.width, settings.heldKeysPos == u"bottom");
  platform::ShowOverlay(OverlayKind::kHeldKeysBar, at, image);
  barShown_ = true;
}

}  // namespace velmor::overlay
