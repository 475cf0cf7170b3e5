#pragma once

// The engine as one object: it owns every subsystem and its state, wires
// them to each other through their small interfaces, and is the receiver of
// its main window's messages and timers. Start, stop, reload, activation and
// the wheel's shown state live here. The C API (overlay_api.h) drives one
// instance per process; tests build as many as they like on the fake
// backend.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/message_payloads.h"
#include "engine/core/settings.h"
#include "engine/core/step_runner.h"
#include "engine/display/gaze.h"
#include "engine/display/gaze_sample.h"
#include "engine/display/overlay.h"
#include "engine/mapping/mapping.h"
#include "engine/platform/desktop.h"
#include "engine/platform/event_queue.h"
#include "engine/platform/speech_output.h"
#include "engine/speech/phone.h"
#include "engine/speech/speech.h"
#include "engine/voice/voice.h"
#include "engine/vpad/vpad.h"
#include "engine/xac/xac_reader.h"

namespace velmor {

class Engine final : private StepEffects,
                     private mapping::MappingEvents,
                     private overlay::OverlayHost,
                     private voice::VoiceHost,
                     private speech::SpeechHost,
                     private platform::EngineEvents,
                     private xac::XacSink {
 public:
  // `clock` must outlive the engine. `programDir` is the folder of its
  // configuration. Speech goes to `speechOutput`, by default the backend's.
  Engine(Clock& clock, std::filesystem::path programDir,
         std::unique_ptr<platform::SpeechOutput> speechOutput = nullptr);
  // Stops the engine when it runs, then waits for its threads. The
  // platform's queue keeps the receiver it was given, so a host destroys an
  // engine only after its loop has ended (the fake's tests forget it).
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Loads the configuration, makes the main window (the event queue, whose
  // receiver this engine becomes), the overlay windows and the capture, and
  // starts voice. Once: a second call (also after a stop) does nothing and
  // returns true.
  bool Start();
  // Everything the engine holds is let go: voice stopped, gestures
  // released, the overlay's hooks and timers removed, the held keys
  // released and further presses sealed off. 1 when it was running.
  int Stop();
  bool Running() const { return running_; }
  // Whether the start made the engine's main window (its event queue); a
  // host without it receives no message, timer or hotkey.
  bool HostReady() const { return queueStarted_; }
  void Reload();

  // Replaces the wheel list from a wheel file when it yields a wheel with
  // fields; otherwise keeps the current list and returns false.
  bool ActivateWheelFile(const std::filesystem::path& path);
  // Copy-data activation: UTF-16 path bytes, trailing zero characters
  // removed. False (and nothing changed) for a payload that is not one.
  bool ActivateFromCopyData(const void* data, std::size_t bytes);

  // The wheel's shown state and the focus record taken when it was shown.
  void ShowWheel();
  void HideWheel();
  bool WheelVisible() const override;
  void ToggleWheel();  // hidden: show; shown: hide and give focus back
  // Gives the cursor and the foreground back as they were when the wheel
  // was shown, once.
  void RestoreFocus() override;
  // The focus record taken when the wheel shows, and its cursor alone
  // given back (the minimise button leaves the focus where it is).
  void RememberFocus() override;
  void RestoreCursorOnly() override;

  // The current wheel list (GUI thread).
  const WheelList& CurrentWheels() override { return config_.wheels; }
  std::size_t CurrentWheelIndex() override { return config_.currentWheel; }
  const EngineSettings& CurrentSettings() override { return config_.settings; }
  const ToggleKey& CurrentToggleKey() override { return config_.toggle; }
  void SetCurrentWheelIndex(std::size_t index) override;
  const std::filesystem::path& Directory() override { return dir_; }

  // The compact JSON of the wheel list the GUI's preview reads.
  std::u16string WheelsSnapshotJson();
  // Runs a field of the current list as the run-field message does; out of
  // range indices do nothing.
  void RunFieldByIndex(std::uintptr_t wheel, std::intptr_t field);

  // What the status cards show: the gaze status, and the voice status with
  // the phrase count ("%1 · fraz: %2"), in the settings' language.
  std::u16string GazeStatusText();
  std::u16string VoiceStatusLine();

  // The adaptive controller taken over from the system: 1 while it is read
  // or when a controller the program can open is there; the driver switch
  // (blocking, then detection); the restore (the reader stopped and the
  // pad unplugged first; 1 when the restore was started).
  int XacDetected();
  int XacTakeover();
  int XacRestore();

  // Voice commands follow a change of wheels or schemes.
  void RefreshVoice();

  // Set by the headless host: a copy-data request with the quit tag ends its
  // loop.
  void SetQuitOnCopyDataRequest(bool enabled) { quitOnCopyData_ = enabled; }

  // The subsystems, for the C API, hosts and tests.
  StepRunner& Steps() { return steps_; }
  mapping::Mapping& Mapping() { return mapping_; }
  overlay::Overlay& Overlay() { return overlay_; }
  voice::Voice& Voice() { return voice_; }
  speech::Speech& Speech() { return speech_; }
  vpad::Vpad& Vpad() { return vpad_; }
  phone::Phone& Phone() { return phone_; }
  xac::XacReader& Xac() { return xac_; }
  MessagePayloads& Payloads() { return payloads_; }
  GazeSample& Gaze() { return gaze_; }
  gaze::GazeTracker& GazeThread() { return gazeTracker_; }
  Clock& EngineClock() { return clock_; }
  // The receiver of the main window's messages (what the platform's queue
  // delivers to).
  platform::EngineEvents& Events() { return *this; }

 private:
  struct FocusRecord {
    platform::Point cursor;
    platform::WindowId window = 0;
    bool pending = false;
  };

  void LoadSettings();
  // Starts the gaze thread with the current settings (unless one is held).
  void StartGaze();
  void InstallWheels(WheelList wheels);
  void HideWheelAndRestoreFocus();
  void RunEngineCommand(std::uintptr_t code);
  // Hides the grid, then clicks `button` `count` times at the cursor on a
  // worker, after a pause that lets the grid window go.
  void ClickAt(int button, int count);
  // A number command: 101..199 clicks element n while the page elements
  // show, else narrows the grid; 301..399 and 501..599 double and right
  // click element n.
  void NumberCommand(std::uint32_t code);
  // Element n: the cursor to its centre, then ClickAt.
  void ClickElement(int n, int button, int count);

  // StepEffects
  void ReadSelection() override;
  void PlaceCall(const std::u16string& number) override;
  void ToggleMapRule(const std::u16string& source, const KeySpec& target) override;
  void VpadControl(int code, bool down) override;
  std::optional<std::size_t> FindWheel(const std::u16string& name) override;
  // MappingEvents
  void SchemesChanged() override;
  bool XacConnected() override;
  bool VirtualPadConnected() override;
  // OverlayHost and VoiceHost
  void RunFieldAfterSendDelay(const WheelAction& field) override;
  void Speak(const std::u16string& text) override;
  void StartPhoneMirror() override;
  std::vector<std::u16string> SchemeNames(const std::filesystem::path& dir) override;
  // EngineEvents: the main window
  void OnMessage(std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam) override;
  void OnTimer(std::uint32_t id) override;
  void OnRawMouse(int dx, int dy, bool leftDown) override;
  bool DecideCapturedInput(std::uint32_t code, bool down) override;
  void OnCapturedInput(std::uint32_t code, bool down) override;
  void OnDeviceInput(const platform::DeviceInput& input) override;
  void OnCopyData(std::uintptr_t tag, const void* data, std::size_t bytes) override;
  std::u16string OnRequest(const void* data, std::size_t bytes) override;
  void OnHotkey(int id) override;
  // XacSink: the controller's input, on its reader thread
  bool HasDeviceRule(int index) override;
  void DeviceInput(const std::u16string& source, int index, bool down) override;
  bool HasGlobalPadRule(std::uint32_t mask) override;
  void PadMaskChanged(std::uint32_t oldMask, std::uint32_t newMask) override;
  void VpadConnect() override;
  void VpadButton(int id, bool down) override;
  void VpadAxis(int axis, std::int16_t value) override;
  void VpadDisconnect() override;

  Clock& clock_;
  std::filesystem::path dir_;

  bool started_ = false;
  bool running_ = false;
  bool quitOnCopyData_ = false;
  bool queueStarted_ = false;
  // Worker threads look wheels up by name while the GUI thread may replace
  // the list, so the list itself is guarded; everything else here is
  // GUI-thread state.
  mutable std::mutex wheelsMutex_;
  EngineConfig config_;
  FocusRecord focus_;

  // The subsystems, in the order they are built; they are destroyed in
  // reverse (voice's thread first, the step runner's workers last).
  MessagePayloads payloads_;
  GazeSample gaze_;
  // Before the step runner: its workers may still release pad buttons.
  vpad::Vpad vpad_;
  gaze::GazeTracker gazeTracker_;
  StepRunner steps_;
  mapping::Mapping mapping_;
  overlay::Overlay overlay_;
  voice::Voice voice_;
  speech::Speech speech_;
  phone::Phone phone_;
  // Last: its reader thread feeds mapping and the pad, so it goes first.
  std::unique_ptr<platform::XacUsb> xacUsb_;
  xac::XacReader xac_;
};

}  // namespace velmor
