#include "engine/host/overlay_api.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/engine_messages.h"
#include "engine/core/messages.h"
#include "engine/core/path_text.h"
#include "engine/core/text.h"
#include "engine/host/engine.h"
#include "engine/host/process_engine.h"
#include "engine/mapping/map_rules.h"
#include "engine/mapping/schemes.h"
#include "engine/platform/audio_capture.h"
#include "engine/platform/device_hiding.h"
#include "engine/platform/event_queue.h"
#include "engine/platform/overlay_input.h"
#include "engine/platform/program_dir.h"

namespace {

using velmor::Engine;

// The one engine of the process. The flat exports carry no handle, the OS
// gives a process one main window class, one set of low-level hooks and one
// toggle hotkey, and the GUI starts the engine once: so the exports drive a
// single instance, made by the first start. It is never destroyed: a host
// may return from main with fields still running on its workers, which must
// not outlive the object they read. GUI thread only.
Engine* g_engine = nullptr;

// The settings a language index is taken from before the engine starts.
const velmor::EngineSettings& SettingsOrDefaults() {
  static const velmor::EngineSettings defaults;
  return g_engine ? g_engine->CurrentSettings() : defaults;
}

// Every export catches everything: nothing may unwind into a C caller.
template <typename F, typename R>
R Guarded(F&& f, R onFailure) noexcept {
  try {
    return f();
  } catch (...) {
    return onFailure;
  }
}

std::u16string FromC(const OverlayChar* s) {
  return s ? std::u16string(s) : std::u16string();
}

template <typename F>
void GuardedVoid(F&& f) noexcept {
  try {
    f();
  } catch (...) {
  }
}

// A returned string lives in its export's own buffer until that export is
// called again. The buffers are the C API's own, one per export and process
// as the exports are; they hold no engine state.
template <typename F>
const OverlayChar* GuardedText(std::u16string& buffer, F&& f) noexcept {
  try {
    buffer = f();
    return buffer.c_str();
  } catch (...) {
    return u"";
  }
}

std::u16string Joined(const std::vector<std::u16string>& names) {
  std::u16string out;
  for (const auto& n : names) {
    if (!out.empty()) out += u'\n';
    out += n;
  }
  return out;
}

}  // namespace

extern "C" {

int OverlayEngineStart(void) {
  return Guarded(
      [] {
        // Once per process: a second start, also after a stop, does nothing.
        if (g_engine) return 1;
        // Real time; the clock holds no state, so one for the process does.
        static velmor::SteadyClock clock;
        g_engine = new Engine(clock, velmor::platform::ProgramDirectory());
        // A host that returns from main without stopping the engine still
        // stops the recogniser thread before the statics it uses go away.
        std::atexit([] {
          g_engine->Voice().Shutdown();
          g_engine->Speech().StopThread();
        });
        return g_engine->Start() ? 1 : 0;
      },
      0);
}

int OverlayEngineStop(void) {
  return Guarded([] { return g_engine ? g_engine->Stop() : 0; }, 0);
}

void OverlayReloadConfig(void) {
  GuardedVoid([] {
    if (g_engine) g_engine->Reload();
  });
}

int OverlayActivateWheelFile(const OverlayChar* path) {
  if (!path) return 0;
  return Guarded(
      [&] {
        const auto file = velmor::WideToPath(FromC(path));
        return g_engine && file && g_engine->ActivateWheelFile(*file) ? 1 : 0;
      },
      0);
}

void OverlayToggleWheel(void) {
  GuardedVoid([] {
    if (g_engine) g_engine->ToggleWheel();
  });
}

int OverlayIsWheelVisible(void) {
  return g_engine && g_engine->WheelVisible() ? 1 : 0;
}

int64_t OverlayWheelCount(void) {
  return g_engine ? static_cast<int64_t>(g_engine->CurrentWheels().size()) : 0;
}

const OverlayChar* OverlayWheelsSnapshotJson(void) {
  static std::u16string buffer;  // overwritten by the next call
  return Guarded(
      [] {
        buffer = g_engine ? g_engine->WheelsSnapshotJson() : std::u16string();
        return buffer.c_str();
      },
      u"");
}

/* Gaze. */

const OverlayChar* OverlayGazeStatus(void) {
  static std::u16string buffer;
  return GuardedText(buffer, [] {
    // Before the start gaze is off, as a stopped engine's is.
    if (g_engine) return g_engine->GazeStatusText();
    return std::u16string(
        velmor::EngineMessageText(velmor::EngineMessage::GazeDisabled,
                                  velmor::EngineLanguageIndex(SettingsOrDefaults().language)));
  });
}

/* Mapping rules and schemes. */

void OverlayReloadMapRules(void) {
  GuardedVoid([] {
    if (!g_engine) return;
    g_engine->Mapping().LoadMapRules(g_engine->Directory());
    g_engine->Mapping().UpdateCapture();
  });
}

void OverlayReloadDevRules(void) {
  GuardedVoid([] {
    if (g_engine) g_engine->Mapping().LoadDeviceRules(g_engine->Directory());
  });
}

int OverlayMappingCount(void) {
  return Guarded(
      [] { return g_engine ? static_cast<int>(g_engine->Mapping().GlobalRuleCount()) : 0; }, 0);
}

const OverlayChar* OverlayRuleProblem(const OverlayChar* device, const OverlayChar* src,
                                      const OverlayChar* to, const OverlayChar* steps) {
  static std::u16string buffer;
  return GuardedText(buffer, [&] {
    return velmor::Utf8ToWide(
        velmor::mapping::RuleProblem(FromC(device), FromC(src), FromC(to), FromC(steps)));
  });
}

int OverlayDevRuleCount(void) {
  return Guarded(
      [] { return g_engine ? static_cast<int>(g_engine->Mapping().DeviceRuleCount()) : 0; }, 0);
}

int OverlaySaveMapProfile(const OverlayChar* name) {
  return Guarded(
      [&] {
        // The copies and the marker are written as one set.
        return g_engine && g_engine->Mapping().SaveScheme(g_engine->Directory(), FromC(name)) ? 1
                                                                                              : 0;
      },
      0);
}

int OverlayLoadMapProfile(const OverlayChar* name) {
  if (!name || !*name) return 0;
  return Guarded(
      [&] {
        if (!g_engine) return 0;
        // The main window takes the name out of the box by its number.
        velmor::platform::PostEngineMessage(velmor::WM_OVL_SCHEME,
                                            g_engine->Payloads().Put(FromC(name)));
        return 1;
      },
      0);
}

int OverlayDeleteMapProfile(const OverlayChar* name) {
  return Guarded(
      [&] {
        return g_engine && g_engine->Mapping().DeleteScheme(g_engine->Directory(), FromC(name)) ? 1
                                                                                                : 0;
      },
      0);
}

const OverlayChar* OverlayMapProfiles(void) {
  static std::u16string buffer;
  return GuardedText(buffer, [] {
    return g_engine ? Joined(velmor::mapping::ListSchemes(g_engine->Directory()))
                    : std::u16string();
  });
}

const OverlayChar* OverlayCurrentMapProfile(void) {
  static std::u16string buffer;
  return GuardedText(buffer, [] {
    return g_engine ? velmor::mapping::ReadActiveScheme(g_engine->Directory()) : std::u16string();
  });
}

const OverlayChar* OverlayAllSchemes(void) {
  static std::u16string buffer;
  return GuardedText(buffer, [] {
    return g_engine ? velmor::mapping::AllSchemesListing(g_engine->Directory()) : std::u16string();
  });
}

void OverlaySetMappingEnabled(int enabled) {
  GuardedVoid([&] {
    if (g_engine) g_engine->Mapping().SetMappingEnabled(enabled != 0);
  });
}

int OverlayMappingEnabled(void) {
  // Enabled until someone disables it, the engine started or not.
  return !g_engine || g_engine->Mapping().MappingEnabled() ? 1 : 0;
}

const OverlayChar* OverlayInputDevices(void) {
  static std::u16string buffer;
  return GuardedText(
      buffer, [] { return g_engine ? g_engine->Mapping().InputDeviceList() : std::u16string(); });
}

int OverlayDevLearnStart(void) {
  return Guarded([] { return g_engine && g_engine->Mapping().DevLearnStart() ? 1 : 0; }, 0);
}

const OverlayChar* OverlayDevLearned(void) {
  static std::u16string buffer;
  return GuardedText(buffer,
                     [] { return g_engine ? g_engine->Mapping().DevLearned() : std::u16string(); });
}

/* Virtual pad and device hiding. */

int OverlayVpadInstalled(void) {
  return Guarded([] { return g_engine ? g_engine->Vpad().Installed() : 0; }, 0);
}

void OverlayInstallVpad(void) {
  GuardedVoid([] {
    if (g_engine) g_engine->Vpad().InstallDriver(g_engine->Directory());
  });
}

int OverlayHidHideInstalled(void) {
  return Guarded([] { return velmor::platform::DeviceHidingAvailable() ? 1 : 0; }, 0);
}

void OverlayInstallHidHide(void) {
  GuardedVoid([] {
    velmor::platform::StartDeviceHidingInstaller(g_engine ? g_engine->Directory()
                                                          : velmor::platform::ProgramDirectory());
  });
}

int OverlayPadState(int index, uint32_t* buttons) {
  if (buttons) *buttons = 0;
  return Guarded(
      [index, buttons] {
        if (!velmor::platform::LoadPadLibrary()) return -1;
        const velmor::platform::PadState s = velmor::platform::ReadPad(index);
        if (!s.connected) return 0;
        std::uint32_t mask = s.buttons;
        if (s.leftTrigger > 120) mask |= 0x10000;
        if (s.rightTrigger > 120) mask |= 0x20000;
        if (buttons) *buttons = mask;
        return 1;
      },
      0);
}

int OverlayHideDevice(const OverlayChar* devicePath, int hide) {
  if (!devicePath || !*devicePath) return 0;
  return Guarded([&] { return velmor::platform::HideDevice(FromC(devicePath), hide != 0) ? 1 : 0; },
                 0);
}

/* Adaptive controller. */

int OverlayXacDetected(void) {
  return Guarded([] { return g_engine ? g_engine->XacDetected() : 0; }, 0);
}

int OverlayXacTakeover(void) {
  return Guarded([] { return g_engine ? g_engine->XacTakeover() : 0; }, 0);
}

int OverlayXacRestore(void) {
  return Guarded([] { return g_engine ? g_engine->XacRestore() : 0; }, 0);
}

intptr_t OverlayXacStart(void) {
  return Guarded([] { return g_engine ? g_engine->Xac().Start() : std::intptr_t{0}; },
                 std::intptr_t{0});
}

void OverlayXacStop(void) {
  GuardedVoid([] {
    if (g_engine) g_engine->Xac().Stop();
  });
}

int OverlayXacConnected(void) {
  return Guarded([] { return g_engine && g_engine->Xac().Connected() ? 1 : 0; }, 0);
}

int OverlayXacPassthrough(int enabled) {
  return Guarded([&] { return g_engine ? g_engine->Xac().SetPassthrough(enabled) : 0; }, 0);
}

void OverlayXacStickPos(int* x, int* y) {
  GuardedVoid([&] {
    const velmor::xac::Stick s = g_engine ? g_engine->Xac().RotatedStick() : velmor::xac::Stick{};
    if (x) *x = s.x;
    if (y) *y = s.y;
  });
}

double OverlayXacGetAngle(void) {
  return Guarded([] { return g_engine ? g_engine->Xac().Angle() : 0.0; }, 0.0);
}

void OverlayXacSetAngle(double radians) {
  GuardedVoid([&] {
    if (g_engine) g_engine->Xac().SetAngle(radians);
  });
}

int OverlayXacCalibrateForward(void) {
  return Guarded([] { return g_engine && g_engine->Xac().CalibrateForward() ? 1 : 0; }, 0);
}

/* Voice. */

void OverlayRefreshVoice(void) {
  GuardedVoid([] {
    if (g_engine) g_engine->RefreshVoice();
  });
}

int OverlayVoicePhraseCount(void) {
  return Guarded([] { return g_engine ? static_cast<int>(g_engine->Voice().PhraseCount()) : 0; },
                 0);
}

int OverlayVoiceWordKnown(const OverlayChar* word) {
  if (!word || !*word) return -1;
  return Guarded([&] { return g_engine ? g_engine->Voice().WordKnown(word) : -1; }, -1);
}

int OverlayVoiceDictEnsure(const OverlayChar* name) {
  return Guarded([&] { return g_engine ? g_engine->Voice().DictEnsure(FromC(name)) : 0; }, 0);
}

const OverlayChar* OverlayVoiceStatus(void) {
  static std::u16string buffer;
  return GuardedText(buffer, [] {
    const int language = velmor::EngineLanguageIndex(SettingsOrDefaults().language);
    // Before the start voice is off, as a stopped engine's is.
    return g_engine ? g_engine->Voice().StatusText(language)
                    : std::u16string(velmor::EngineMessageText(velmor::EngineMessage::VoiceDisabled,
                                                               language));
  });
}

const OverlayChar* OverlayAudioInputDevices(void) {
  static std::u16string buffer;
  return GuardedText(buffer, [] { return Joined(velmor::platform::AudioInputDevices()); });
}

const OverlayChar* OverlayAudioOutputDevices(void) {
  static std::u16string buffer;
  return GuardedText(buffer, [] { return Joined(velmor::platform::AudioOutputDevices()); });
}

void OverlayTtsSpeak(const OverlayChar* text) {
  if (!text || !*text) return;
  GuardedVoid([text] {
    if (g_engine) g_engine->Speech().Say(text);
  });
}

int OverlayTtsStop(void) {
  return Guarded([] { return g_engine ? g_engine->Speech().StopSpeaking() : 0; }, 0);
}

}  // extern "C"

namespace velmor {

Engine* ProcessEngine() {
  return g_engine;
}

}  // namespace velmor
