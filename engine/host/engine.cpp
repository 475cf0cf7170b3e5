#include "engine/host/engine.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/core/engine_messages.h"
#include "engine/core/engine_request.h"
#include "engine/core/file_set.h"
#include "engine/core/messages.h"
#include "engine/core/path_text.h"
#include "engine/core/text.h"
#include "engine/mapping/schemes.h"
#include "engine/platform/input.h"
#include "engine/platform/input_capture.h"

namespace velmor {

namespace {

constexpr int kLeftButton = 0;
constexpr int kRightButton = 1;
// Between a click command and its click: the grid window is gone by then.
constexpr std::int64_t kClickPauseMs = 60;
// After the driver switch ends.
constexpr std::int64_t kXacSettleMs = 1500;
const std::u16string kXacDevice = u"xac";
const std::u16string kXacDisplay = u"Xbox Adaptive Controller (przejęty)";

}  // namespace

Engine::Engine(Clock& clock, std::filesystem::path programDir,
               std::unique_ptr<platform::SpeechOutput> speechOutput)
    : clock_(clock),
      dir_(std::move(programDir)),
      vpad_(platform::CreateVirtualPadBus()),
      gazeTracker_(clock_, gaze_),
      steps_(clock_, payloads_, *this),
      mapping_(clock_, steps_, *this),
      overlay_(clock_, steps_.Held(), gaze_, *this),
      voice_(clock_, payloads_, *this),
      speech_(clock_, *this,
              speechOutput ? std::move(speechOutput) : platform::CreateSpeechOutput()),
      phone_(clock_, payloads_, platform::CreatePhoneTools()),
      xacUsb_(platform::CreateXacUsb()),
      xac_(clock_, *xacUsb_, *this) {}

Engine::~Engine() {
  Stop();
}

void Engine::InstallWheels(WheelList wheels) {
  std::lock_guard lock(wheelsMutex_);
  config_.wheels = std::move(wheels);
  config_.currentWheel = 0;
}

std::optional<std::size_t> Engine::FindWheel(const std::u16string& name) {
  const std::u16string wanted = ToLower(name);
  std::lock_guard lock(wheelsMutex_);
  const auto& wheels = config_.wheels;
  for (std::size_t i = 0; i < wheels.size(); ++i)
    if (ToLower(wheels[i].name) == wanted) return i;
  return std::nullopt;
}

void Engine::LoadSettings() {
  EngineConfig fresh;
  {
    std::lock_guard lock(wheelsMutex_);
    fresh.settings = config_.settings;  // a reload keeps what the file leaves out
  }
  LoadEngineSettings(dir_, fresh);
  steps_.SetTimings(fresh.settings.keyHold, fresh.settings.sendDelay);
  mapping_.SetGestureTiming(fresh.settings.mapDouble, fresh.settings.mapHold);
  vpad_.SetSteeringSettings(
      {fresh.settings.steerSens, fresh.settings.steerCurve, fresh.settings.steerAxis});
  mapping_.LoadMapRules(dir_);
  mapping_.LoadDeviceRules(dir_);
  xac_.SetAngle(fresh.settings.xacStickAngle);
  voice_.SetVoiceSettings(fresh.settings, dir_);
  voice_.BuildGlobalVoiceActions();
  speech::SpeechSettings speech;
  speech.dir = dir_;
  speech.readAloud = fresh.settings.readAloud;
  speech.readAloudDwell = fresh.settings.readAloudDwell;
  speech.voiceGender = fresh.settings.readVoiceGender;
  speech.volume = fresh.settings.readVolume;
  speech.outputDevice = fresh.settings.audioOutDevice;
  speech.language = fresh.settings.language;
  speech_.SetSettings(std::move(speech));
  phone::PhoneSettings phone;
  phone.dir = dir_;
  phone.keyboard = fresh.settings.phoneKeyboard;
  phone.language = EngineLanguageIndex(fresh.settings.language);
  phone_.SetSettings(std::move(phone));
  std::lock_guard lock(wheelsMutex_);
  config_ = std::move(fresh);
}

void Engine::HideWheelAndRestoreFocus() {
  if (WheelVisible()) {
    HideWheel();
    RestoreFocus();
  }
}

void Engine::RunEngineCommand(std::uintptr_t code) {
  if (code > 0xFFFFFFFFu) return;
  switch (static_cast<EngineCommand>(code)) {
    case EngineCommand::ShowWheel:
      if (!WheelVisible()) ShowWheel();
      break;
    case EngineCommand::HideWheel:
      HideWheelAndRestoreFocus();
      break;
    case EngineCommand::NextWheel:
    case EngineCommand::PreviousWheel: {
      const std::size_t n = config_.wheels.size();
      const bool next = static_cast<EngineCommand>(code) == EngineCommand::NextWheel;
      if (WheelVisible() && n > 1) {
        SetCurrentWheelIndex((config_.currentWheel + (next ? 1 : n - 1)) % n);
        overlay_.WheelListChanged();
      }
      break;
    }
    case EngineCommand::ShowGrid:
      overlay_.Elements().HideWindow();
      overlay_.Grid().Show(CurrentSettings().segmentColor);
      break;
    case EngineCommand::ShowElements:
    case EngineCommand::ShowElementsBrowser:
      if (overlay_.Elements().Busy()) break;
      overlay_.Grid().Hide();
      overlay_.Elements().Start(static_cast<EngineCommand>(code) ==
                                EngineCommand::ShowElementsBrowser);
      break;
    case EngineCommand::HideElements:
      overlay_.Elements().Hide();
      break;
    case EngineCommand::HideGrid:
      overlay_.Grid().Hide();
      break;
    case EngineCommand::Click:
      // Shown, the wheel's virtual cursor is where the user points.
      if (WheelVisible()) {
        platform::PostEngineMessage(WM_OVL_WHEELCLICK);
      } else {
        ClickAt(kLeftButton, 1);
      }
      break;
    case EngineCommand::DoubleClick:
      ClickAt(kLeftButton, 2);
      break;
    case EngineCommand::RightClick:
      ClickAt(kRightButton, 1);
      break;
    case EngineCommand::OnScreenKeyboard:
      HideWheelAndRestoreFocus();
      platform::OpenOnScreenKeyboard();
      break;
    case EngineCommand::PhoneMirror:
      if (WheelVisible()) HideWheel();
      phone_.StartMirror();
      break;
    case EngineCommand::PhoneAnswer:
      phone_.Answer();
      break;
    case EngineCommand::PhoneHangUp:
      phone_.HangUp();
      break;
    case EngineCommand::ReadSelection:
      speech_.StartReadSelection();
      break;
    case EngineCommand::StopSpeaking:
      speech_.StopSpeaking();
      break;
    case EngineCommand::ReleaseAll:
      steps_.ReleaseAll();
      break;
    default:
      // The numbers of the grid's cells and the page elements.
      NumberCommand(static_cast<std::uint32_t>(code));
      break;
  }
}

void Engine::NumberCommand(std::uint32_t code) {
  auto number = [code](std::uint32_t base) -> int {
    return code > base && code < base + 100 ? static_cast<int>(code - base) : 0;
  };
  if (int n = number(kCommandClickNumber)) {
    if (overlay_.Elements().Shown()) {
      ClickElement(n, kLeftButton, 1);
    } else {
      overlay_.Grid().Narrow(n, CurrentSettings().segmentColor);
    }
  } else if (int d = number(kCommandDoubleClickNumber)) {
    ClickElement(d, kLeftButton, 2);
  } else if (int r = number(kCommandRightClickNumber)) {
    ClickElement(r, kRightButton, 1);
  }
}

void Engine::ClickElement(int n, int button, int count) {
  const auto centre = overlay_.Elements().Take(n);
  if (!centre) return;
  platform::SetCursorPos(*centre);
  ClickAt(button, count);
}

void Engine::ClickAt(int button, int count) {
  overlay_.Grid().Hide();
  steps_.ClickMouse(button, count, kClickPauseMs);
}

// ---- the main window ---------------------------------------------------------

void Engine::OnMessage(std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam) {
  switch (msg) {
    case kWmHotkey:
      OnHotkey(static_cast<int>(wParam));
      break;
    case WM_OVL_RUNFIELD:
      RunFieldByIndex(wParam, lParam);
      break;
    case WM_OVL_SELECTWHEEL:
      if (wParam < config_.wheels.size()) {
        SetCurrentWheelIndex(wParam);
        overlay_.WheelListChanged();
      }
      break;
    case WM_OVL_COMMAND:
      RunEngineCommand(wParam);
      break;
    case WM_OVL_WHEELCLICK:
      overlay_.OnWheelClick();
      break;
    case WM_OVL_HELDKEYS:
      overlay_.UpdateHeldKeysBar();
      break;
    // The text comes out of the box by its number (wParam); a number that
    // names nothing, from another process or a repeated message, does
    // nothing.
    case WM_OVL_TOAST:
      if (auto text = payloads_.Take(wParam)) overlay_.ShowToast(*text);
      break;
    case WM_OVL_SCHEME:
      if (auto name = payloads_.Take(wParam)) mapping_.LoadScheme(dir_, *name);
      break;
    case WM_OVL_ELEMENTS:
      // The scan's number; its result stays in the elements' own box.
      if (overlay_.Elements().TakeResult(wParam)) {
        overlay_.Grid().Hide();
        overlay_.Elements().ShowTaken(CurrentSettings().segmentColor);
      }
      break;
    case WM_OVL_RUNCOMMAND:
      voice_.RunGlobalAction(wParam);
      break;
    case WM_OVL_REHOOK:
      mapping_.UpdateCapture();
      break;
    case WM_OVL_VPADSYNC:
      vpad_.StartResend();
      break;
    case WM_OVL_STEER:
      if (running_) vpad_.ToggleSteering();
      break;
    default:
      break;
  }
}

void Engine::OnTimer(std::uint32_t id) {
  switch (id) {
    case kTimerWheelTick:
      overlay_.OnWheelTick();
      break;
    case kTimerPadToggle:
      overlay_.OnPadToggleTick();
      break;
    case kTimerLauncher:
      overlay_.OnLauncherTick();
      break;
    case kTimerToast:
      overlay_.OnToastTimer();
      break;
    case kTimerMinimiseCheck:
      overlay_.OnMinimiseCheck();
      break;
    case kTimerPadRules:
      mapping_.PadPollTick();
      break;
    case kTimerGestures:
      mapping_.GestureTick();
      break;
    case kTimerVpadSync:
      vpad_.ResendTick();
      break;
    case kTimerElementsLimit:
      overlay_.Elements().OnTimeLimit();
      break;
    default:
      break;
  }
}

void Engine::OnRawMouse(int dx, int dy, bool leftDown) {
  overlay_.OnRawMouse(dx, dy, leftDown);
  // While the wheel is shown the motion is its cursor's.
  if (!WheelVisible()) vpad_.OnSteerMotion(dx);
}

bool Engine::DecideCapturedInput(std::uint32_t code, bool down) {
  // The wheel takes the keyboard and mouse while it is shown; only the
  // release of a source whose gesture began before it showed is still
  // taken, to end that gesture, or its target would stay down for good.
  if (WheelVisible()) return !down && mapping_.InGlobalGesture(code);
  return mapping_.WouldSwallowGlobal(code);
}

void Engine::OnCapturedInput(std::uint32_t code, bool down) {
  if (!down && mapping_.EndGlobalGesture(code)) return;
  mapping_.DispatchGlobalInput(code, down);
}

void Engine::OnDeviceInput(const platform::DeviceInput& input) {
  // Mouse presses belong to the wheel while it shows; releases still end
  // what a press before it began (a release without a gesture does nothing).
  if (input.kind == platform::DeviceKind::Mouse && WheelVisible() && input.down) return;
  mapping_.OnDeviceEvent(input);
}

void Engine::OnCopyData(std::uintptr_t tag, const void* data, std::size_t bytes) {
  if (tag == kCopyDataActivate) {
    ActivateFromCopyData(data, bytes);
  } else if (tag == kCopyDataQuit && quitOnCopyData_) {
    platform::QuitEventLoop();
  }
}

std::u16string Engine::OnRequest(const void* data, std::size_t bytes) {
  const EngineRequest request = ParseEngineRequest(data, bytes);
  switch (request.kind) {
    case EngineRequestKind::kCommand:
      // Queued as a recognised voice command's code is, so it runs after
      // everything posted before it.
      platform::PostEngineMessage(WM_OVL_COMMAND, request.command);
      return kRequestOk;
    case EngineRequestKind::kStatus:
      return GazeStatusText() + u'\n' + VoiceStatusLine();
    case EngineRequestKind::kSay:
      speech_.Say(request.text);
      return kRequestOk;
    case EngineRequestKind::kInvalid:
      break;
  }
  return kRequestRefusedPrefix + Utf8ToWide(request.error);
}

std::u16string Engine::GazeStatusText() {
  // One message per gaze state; 0 (disabled) until a gaze thread runs.
  static constexpr EngineMessage kTexts[] = {
      EngineMessage::GazeDisabled, EngineMessage::GazeSearching, EngineMessage::GazeLibraryMissing,
      EngineMessage::GazeNoDevice, EngineMessage::GazeActive,    EngineMessage::InitError,
  };
  const int s = gaze_.state.load();
  return std::u16string(EngineMessageText(kTexts[s >= 0 && s <= 5 ? s : 0],
                                          EngineLanguageIndex(CurrentSettings().language)));
}

std::u16string Engine::VoiceStatusLine() {
  const int language = EngineLanguageIndex(CurrentSettings().language);
  return voice_.StatusText(language) + u" · fraz: " +
         Utf8ToWide(std::to_string(voice_.PhraseCount()));
}

void Engine::OnHotkey(int id) {
  if (id == 1) ToggleWheel();
}

// ---- what the subsystems ask of each other -------------------------------------

void Engine::ReadSelection() {
  speech_.ReadSelection();
}
void Engine::PlaceCall(const std::u16string& number) {
  phone_.PlaceCall(number);
}
void Engine::ToggleMapRule(const std::u16string& source, const KeySpec& target) {
  mapping_.SetGlobalRule(source, target);
}
void Engine::VpadControl(int code, bool down) {
  vpad_.Button(code, down);
}
void Engine::SchemesChanged() {
  RefreshVoice();
}
bool Engine::XacConnected() {
  return xac_.Connected();
}
bool Engine::VirtualPadConnected() {
  return vpad_.Connected();
}
void Engine::RunFieldAfterSendDelay(const WheelAction& field) {
  steps_.RunField(field, steps_.SendDelayMs());
}
void Engine::Speak(const std::u16string& text) {
  speech_.Say(text);
}
void Engine::StartPhoneMirror() {
  phone_.StartMirror();
}
std::vector<std::u16string> Engine::SchemeNames(const std::filesystem::path& dir) {
  return mapping::ListSchemes(dir);
}

// ---- life ----------------------------------------------------------------------

bool Engine::Start() {
  if (started_) return true;
  started_ = true;
  speech_.StartThread();
  // A scheme switch or save cut short by a crash or a kill is finished
  // (or dropped) before any of its files is read.
  RecoverFileSet(dir_);
  LoadSettings();
  queueStarted_ = platform::StartEventQueue(this);
  overlay_.Start();
  mapping_.UpdateCapture();
  if (CurrentSettings().gazeEnabled) {
    StartGaze();
  } else {
    gaze_.state = kGazeDisabled;
  }
  voice_.BuildPhraseTable(CurrentWheels());
  if (CurrentSettings().voiceEnabled) voice_.StartRecogniser();
  running_ = true;
  return true;
}

int Engine::XacDetected() {
  // An open controller is not offered to a second opener (Windows), so
  // detection alone would deny the controller being read.
  if (xac_.Connected()) return 1;
  return xacUsb_->FindDevice().empty() ? 0 : 1;
}

int Engine::XacTakeover() {
  if (!xacUsb_->RunTakeover(dir_)) return 0;
  // The new driver settles before detection asks for it.
  clock_.SleepMs(kXacSettleMs);
  return XacDetected();
}

int Engine::XacRestore() {
  xac_.Stop();  // the device handle closed, the pad unplugged
  return xacUsb_->RunRestore(dir_) ? 1 : 0;
}

bool Engine::HasDeviceRule(int index) {
  return mapping_.HasDevicePadRule(kXacDevice, static_cast<std::uint32_t>(index));
}

void Engine::DeviceInput(const std::u16string& source, int index, bool down) {
  mapping_.DispatchDeviceInput(kXacDevice, kXacDisplay, source, mapping::SourceKind::Pad,
                               static_cast<std::uint32_t>(index), down);
}

bool Engine::HasGlobalPadRule(std::uint32_t mask) {
  return mapping_.HasGlobalPadRule(mask);
}

void Engine::PadMaskChanged(std::uint32_t oldMask, std::uint32_t newMask) {
  mapping_.DispatchPadMaskChange(oldMask, newMask);
}

void Engine::VpadConnect() {
  vpad_.Connect();
}
void Engine::VpadButton(int id, bool down) {
  vpad_.Button(id, down);
}
void Engine::VpadAxis(int axis, std::int16_t value) {
  vpad_.Axis(axis, value);
}
void Engine::VpadDisconnect() {
  vpad_.Disconnect();
}

int Engine::Stop() {
  if (!running_) return 0;
  // The program's own bridge stops the server its calls started.
  phone_.Stop();
  voice_.Shutdown();
  gazeTracker_.Stop();
  gaze_.state = kGazeDisabled;
  speech_.StopThread();
  // The controller's reader lets go of what it pressed while mapping and
  // the pad still take it; the pad is unplugged below.
  xac_.StopThread();
  vpad_.StopSteering();    // the mouse let go and the steering axis centred
  mapping_.StopMapping();  // gestures under way let go of their targets
  overlay_.Stop();
  platform::StopInputCapture();
  steps_.SealInputAndReleaseHeld();
  // After the releases above reached it: the pad is unplugged, and a field
  // still running cannot plug it in again.
  vpad_.Shutdown();
  running_ = false;
  return 1;
}

void Engine::Reload() {
  if (!running_) return;
  LoadSettings();
  overlay_.Reload();
  // A thread that ended with an error is held until gaze is switched off,
  // so only an off-and-on starts the search again.
  if (!CurrentSettings().gazeEnabled && gazeTracker_.Held()) {
    gazeTracker_.Stop();
    gaze_.state = kGazeDisabled;
  } else if (CurrentSettings().gazeEnabled && !gazeTracker_.Held()) {
    StartGaze();
  }
  voice_.BuildPhraseTable(CurrentWheels());
  voice_.ApplyVoiceSettings();
}

void Engine::StartGaze() {
  gaze::GazeSettings settings;
  settings.dir = dir_;
  settings.dllPath = CurrentSettings().gazeDllPath;
  gazeTracker_.Start(std::move(settings));
}

void Engine::RefreshVoice() {
  voice_.BuildGlobalVoiceActions();
  voice_.BuildPhraseTable(CurrentWheels());
}

bool Engine::ActivateWheelFile(const std::filesystem::path& path) {
  WheelList wheels;
  LoadWheelFile(path, wheels, kWheelFieldLimit);
  if (wheels.empty()) return false;  // the reader keeps only wheels with fields
  InstallWheels(std::move(wheels));
  overlay_.WheelListChanged();
  // Field phrases name wheels and fields by index: they follow the list.
  voice_.BuildPhraseTable(CurrentWheels());
  return true;
}

bool Engine::ActivateFromCopyData(const void* data, std::size_t bytes) {
  // Another process's bytes: a path that cannot be one keeps the wheels.
  const auto path = PathFromUtf16Bytes(data, bytes);
  return path && ActivateWheelFile(*path);
}

void Engine::ShowWheel() {
  overlay_.ShowWheel();
}

void Engine::HideWheel() {
  if (overlay_.WheelVisible()) overlay_.HideWheel();
}

bool Engine::WheelVisible() const {
  return overlay_.WheelVisible();
}

void Engine::RememberFocus() {
  focus_.cursor = platform::CursorPos();
  focus_.window = platform::ForegroundWindow();
  focus_.pending = true;
}

void Engine::RestoreCursorOnly() {
  if (!focus_.pending) return;
  focus_.pending = false;
  platform::SetCursorPos(focus_.cursor);
}

void Engine::ToggleWheel() {
  if (!WheelVisible()) {
    ShowWheel();
  } else {
    HideWheel();
    RestoreFocus();
  }
}

void Engine::RestoreFocus() {
  auto& f = focus_;
  if (!f.pending) return;
  f.pending = false;
  platform::SetCursorPos(f.cursor);
  if (f.window && platform::WindowExists(f.window) && platform::ForegroundWindow() != f.window)
    platform::BringToForeground(f.window);
}

void Engine::SetCurrentWheelIndex(std::size_t index) {
  std::lock_guard lock(wheelsMutex_);
  if (index < config_.wheels.size()) config_.currentWheel = index;
}

void Engine::RunFieldByIndex(std::uintptr_t wheel, std::intptr_t field) {
  WheelAction copy;
  {
    std::lock_guard lock(wheelsMutex_);
    const auto& wheels = config_.wheels;
    if (wheel >= wheels.size() || field < 0 ||
        static_cast<std::size_t>(field) >= wheels[wheel].fields.size())
      return;
    copy = wheels[wheel].fields[static_cast<std::size_t>(field)];
  }
  const bool wasVisible = WheelVisible();
  if (wasVisible) {
    HideWheel();
    RestoreFocus();
  }
  steps_.RunField(copy, wasVisible ? steps_.SendDelayMs() : 100);
}

std::u16string Engine::WheelsSnapshotJson() {
  auto escaped = [](std::u16string& out, const std::u16string& s) {
    for (char16_t c : s) {
      if (c == u'\n') {
        out += u"\\n";
        continue;
      }
      if (c == u'"' || c == u'\\') out += u'\\';
      out += c;
    }
  };
  std::u16string out = u"{\"wheels\":[";
  std::lock_guard lock(wheelsMutex_);
  const auto& wheels = config_.wheels;
  for (std::size_t w = 0; w < wheels.size(); ++w) {
    if (w) out += u',';
    out += u"{\"name\":\"";
    escaped(out, wheels[w].name);
    out += u"\",\"actions\":[";
    const auto& fields = wheels[w].fields;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (i) out += u',';
      out += u"{\"name\":\"";
      escaped(out, fields[i].name);
      out += u"\",\"icon\":\"";
      escaped(out, fields[i].icon);
      out += u"\",\"color\":\"";
      if (fields[i].hasColor) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "#%02X%02X%02X", fields[i].color.r, fields[i].color.g,
                      fields[i].color.b);
        out += Utf8ToWide(buf);
      }
      out += u"\"}";
    }
    out += u"]}";
  }
  out += u"]}";
  return out;
}

}  // namespace velmor
