/*
 * Exposes engine, gaze, mapping-scheme and voice functions to C callers through extern "C"
 * exports. Most exports run their work inside Guarded, GuardedVoid or GuardedText, which turn any
 * exception into a fixed failure value, so results are plain ints and UTF-16 pointers. Text
 * results live in a static buffer owned by each export and are replaced on its next call. Loading
 * a scheme is not done on the caller's thread: the name goes into the engine's payload box and
 * only its number is posted to the main window.
 */
#include "engine/core/overlay_api.h"

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/engine_messages.h"
#include "engine/core/message_payloads.h"
#include "engine/core/messages.h"
#include "engine/core/path_text.h"
#include "engine/display/gaze_sample.h"
#include "engine/mapping/mapping.h"
#include "engine/mapping/schemes.h"
#include "engine/platform/audio_capture.h"
#include "engine/platform/event_queue.h"
#include "engine/voice/voice.h"

namespace {

// Every export catches everything: nothing may unwind into a C caller.
template <typename F, typename R>
R Guarded(F&& f, R onFailure) noexcept {
  // R is fixed by onFailure, so f's result must convert to it; void work is wrapped to return 0 or
  // goes through GuardedVoid.
  try {
    return f();
  } catch (...) {
    return onFailure;
  }
}

std::u16string FromC(const OverlayChar* s) {
  // A null pointer becomes an empty string; a non-null one must end with a 0 unit.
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
// called again.
template <typename F>
const OverlayChar* GuardedText(std::u16string& buffer, F&& f) noexcept {
  try {
    buffer = f();
    return buffer.c_str();
  } catch (...) {
    // On failure the empty literal is returned, which needs no buffer.
    return u"";
  }
}

std::u16string Joined(const std::vector<std::u16string>& names) {
  // Names are separated by a line feed with none after the last; no names give an empty text.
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
  return Guarded([] { return velmor::EngineStart() ? 1 : 0; }, 0);
}

int OverlayEngineStop(void) {
  // EngineStop's result is passed on as it is, not mapped to 0 or 1.
  return Guarded([] { return velmor::EngineStop(); }, 0);
}

void OverlayReloadConfig(void) {
  Guarded(
      [] {
        velmor::EngineReload();
        return 0;
      },
      0);
}

int OverlayActivateWheelFile(const OverlayChar* path) {
  // A null path is refused before any work; a path WideToPath cannot convert also gives 0.
  if (!path) return 0;
  return Guarded(
      [&] {
        const auto file = velmor::WideToPath(FromC(path));
        return file && velmor::EngineActivateWheelFile(*file) ? 1 : 0;
      },
      0);
}

void OverlayToggleWheel(void) {
  Guarded(
      [] {
        velmor::ToggleWheel();
        return 0;
      },
      0);
}

int OverlayIsWheelVisible(void) {
  return velmor::WheelVisible() ? 1 : 0;
}

int64_t OverlayWheelCount(void) {
  return static_cast<int64_t>(velmor::CurrentWheels().size());
}

const OverlayChar* OverlayWheelsSnapshotJson(void) {
  static std::u16string buffer;  // overwritten by the next call
  return Guarded(
      [] {
        // On success the static buffer holds the text until the next call; on failure an empty
        // literal is returned.
        buffer = velmor::WheelsSnapshotJson();
        return buffer.c_str();
      },
      u"");
}

/* Gaze. */

const OverlayChar* OverlayGazeStatus(void) {
  static std::u16string buffer;
  return GuardedText(buffer, [] {
    // One message per gaze state; the state is 0 (disabled) until a gaze
    // thread runs, so this answers before the engine starts as well.
    static constexpr velmor::EngineMessage kTexts[] = {
        velmor::EngineMessage::GazeDisabled,       velmor::EngineMessage::GazeSearching,
        velmor::EngineMessage::GazeLibraryMissing, velmor::EngineMessage::GazeNoDevice,
        velmor::EngineMessage::GazeActive,         velmor::EngineMessage::InitError,
    };
    const int s = velmor::SharedGaze().state.load();
    // A state outside 0 to 5 shows the first text; e.g. 7 gives GazeDisabled's message, in the
    // language the settings name.
    return std::u16string(
        velmor::EngineMessageText(kTexts[s >= 0 && s <= 5 ? s : 0],
                                  velmor::EngineLanguageIndex(velmor::CurrentSettings().language)));
  });
}

/* Mapping rules and schemes. */

void OverlayReloadMapRules(void) {
  GuardedVoid([] {
    velmor::mapping::LoadMapRules(velmor::EngineDirectory());
    // Capture is updated after the rules are loaded, so it sees the new set.
    velmor::mapping::UpdateCapture();
  });
}

void OverlayReloadDevRules(void) {
  GuardedVoid([] { velmor::mapping::LoadDeviceRules(velmor::EngineDirectory()); });
}

int OverlayMappingCount(void) {
  return Guarded([] { return static_cast<int>(velmor::mapping::GlobalRuleCount()); }, 0);
}

int OverlayDevRuleCount(void) {
  return Guarded([] { return static_cast<int>(velmor::mapping::DeviceRuleCount()); }, 0);
}

int OverlaySaveMapProfile(const OverlayChar* name) {
  return Guarded(
      [&] {
        // A null name is not refused here; it reaches SaveScheme as an empty string, unlike in
        // OverlayLoadMapProfile.
        const auto& dir = velmor::EngineDirectory();
        // The copies and the marker are written as one set.
        if (!velmor::mapping::SaveScheme(dir, FromC(name))) return 0;
        // The hook runs only when it is set and only after a save that succeeded.
        if (auto& hook = velmor::mapping::Hooks().schemesChanged) hook();
        return 1;
      },
      0);
}

int OverlayLoadMapProfile(const OverlayChar* name) {
  if (!name || !*name) return 0;
  // Returns 1 once the number is posted; the scheme loads later, on the main window, and the text
  // waits in the box until then.
  return Guarded(
      [&] {
        // The main window takes the name out of the box by its number.
        velmor::platform::PostEngineMessage(velmor::WM_OVL_SCHEME,
                                            velmor::EnginePayloads().Put(FromC(name)));
        return 1;
      },
      0);
}

int OverlayDeleteMapProfile(const OverlayChar* name) {
  return Guarded(
      [&] {
        // Same order as saving: the hook runs only after a successful delete.
        if (!velmor::mapping::DeleteScheme(velmor::EngineDirectory(), FromC(name))) return 0;
        if (auto& hook = velmor::mapping::Hooks().schemesChanged) hook();
        return 1;
      },
      0);
}

const OverlayChar* OverlayMapProfiles(void) {
  static std::u16string buffer;
  return GuardedText(
      buffer, [] { return Joined(velmor::mapping::ListSchemes(velmor::EngineDirectory())); });
}

const OverlayChar* OverlayCurrentMapProfile(void) {
  static std::u16string buffer;
  return GuardedText(buffer,
                     [] { return velmor::mapping::ReadActiveScheme(velmor::EngineDirectory()); });
}

const OverlayChar* OverlayAllSchemes(void) {
  static std::u16string buffer;
  return GuardedText(buffer,
                     [] { return velmor::mapping::AllSchemesListing(velmor::EngineDirectory()); });
}

void OverlaySetMappingEnabled(int enabled) {
  // Any nonzero value enables.
  GuardedVoid([&] { velmor::mapping::SetMappingEnabled(enabled != 0); });
}

int OverlayMappingEnabled(void) {
  return velmor::mapping::MappingEnabled() ? 1 : 0;
}

const OverlayChar* OverlayInputDevices(void) {
  static std::u16string buffer;
  return GuardedText(buffer, [] { return velmor::mapping::InputDeviceList(); });
}

int OverlayDevLearnStart(void) {
  return Guarded([] { return velmor::mapping::DevLearnStart() ? 1 : 0; }, 0);
}

const OverlayChar* OverlayDevLearned(void) {
  static std::u16string buffer;
  return GuardedText(buffer, [] { return velmor::mapping::DevLearned(); });
}

/* Voice. */

void OverlayRefreshVoice(void) {
  GuardedVoid([] {
    velmor::voice::BuildGlobalVoiceActions();
    velmor::voice::BuildPhraseTable(velmor::CurrentWheels());
  });
}

int OverlayVoicePhraseCount(void) {
  return Guarded([] { return static_cast<int>(velmor::voice::PhraseCount()); }, 0);
}

int OverlayVoiceWordKnown(const OverlayChar* word) {
  if (!word || !*word) return -1;
  // A null or empty word gives -1, the same value as a failure inside.
  return Guarded([&] { return velmor::voice::WordKnown(word); }, -1);
}

// A null name becomes an empty string.
int OverlayVoiceDictEnsure(const OverlayChar* name) {
  return Guarded([&] { return velmor::voice::DictEnsure(FromC(name)); }, 0);
}

const OverlayChar* OverlayVoiceStatus(void) {
  static std::u16string buffer;
  return GuardedText(buffer, [] {
    // The status text is in the language the current settings name.
    return velmor::voice::StatusText(
        velmor::EngineLanguageIndex(velmor::CurrentSettings().language));
  });
}

const OverlayChar* OverlayAudioInputDevices(void) {
  static std::u16string buffer;
  // Device names come back one per line, as Joined builds them.
  return GuardedText(buffer, [] { return Joined(velmor::platform::AudioInputDevices()); });
}

const OverlayChar* OverlayAudioOutputDevices(void) {
  static std::u16string buffer;
  return GuardedText(buffer, [] { return Joined(velmor::platform::AudioOutputDevices()); });
}

}  // extern "C"
