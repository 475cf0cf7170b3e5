/*
 * Routes raw input through the live rule tables and the gesture state machine, then presses the
 * resulting targets through the step runner. Global sources are looked up in `global_` by code
 * with a gesture tag, and device sources in `device_` by device key, kind and index. Either way
 * the three gesture slots are copied into a RuleSet under that table's lock, and Resolve feeds
 * them to `gestures_` under `gestureLock_` with a key that starts "g|" or "d|". Targets are
 * pressed only after the lock is released. UpdateCapture, on the GUI thread, derives the keyboard,
 * mouse and pad capture from the global table and sets or kills the pad polling timer.
 */
#include "engine/mapping/mapping.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "engine/core/engine_messages.h"
#include "engine/core/json_reader.h"
#include "engine/core/text.h"
#include "engine/mapping/schemes.h"
#include "engine/platform/input_capture.h"
#include "engine/platform/modifier_keys.h"
#include "engine/platform/overlay_input.h"

namespace velmor::mapping {

namespace {

KeySpec ReplayTarget(std::uint32_t code);
std::u16string HexKey(std::uint32_t code);
char16_t KindLetter(SourceKind k);

}  // namespace

Mapping::Mapping(Clock& clock, StepRunner& steps, MappingEvents& events)
    : clock_(clock), steps_(steps), events_(events) {}

std::uint32_t Mapping::Now() {
  return static_cast<std::uint32_t>(clock_.NowMs());
}

// Presses or releases each target in order. Callers run it after dropping gestureLock_, so no step
// runner work happens under a lock.
void Mapping::Perform(const std::vector<GestureAction>& actions) {
  for (const auto& a : actions) steps_.PressKey(a.target, a.down);
}

// Called with gestureLock_ held. gestureTimerOn_ keeps a running timer from being set twice; only
// GestureTick and StopMapping clear it. Before the first UpdateCapture, guiThread_ holds a default
// id that matches no running thread, so every call takes the posting branch.
void Mapping::StartGestureTimerLocked(bool deadlineSet) {
  if (!deadlineSet || gestureTimerOn_) return;
  if (std::this_thread::get_id() == guiThread_.load()) {
    gestureTimerOn_ = true;
    platform::SetEngineTimer(kTimerGestures, 25);
  } else {
    // Timers belong to the GUI thread (the adaptive controller's reader
    // dispatches from its own): the capture update there starts it.
    platform::PostEngineMessage(WM_OVL_REHOOK);
  }
}

// The deadline and the timer flag are read and set under the same lock, and the actions are
// pressed once the lock is dropped.
void Mapping::Resolve(const std::u16string& key, const RuleSet& rules, bool down) {
  GestureResult r;
  {
    std::lock_guard lock(gestureLock_);
    r = gestures_.Resolve(key, rules, down, Now(), CurrentGestureTiming());
    StartGestureTimerLocked(r.deadlineSet);
  }
  Perform(r.actions);
}

namespace {

// Maps a global code back to what a gesture replays. A key code below kSourceMouse goes through
// KeyForVk, and a mouse code with an offset of 0 to 4 becomes a mouse KeySpec with that button.
// Any other code, pad codes included, returns a default-constructed KeySpec.
KeySpec ReplayTarget(std::uint32_t code) {
  if (code < kSourceMouse) {
    // A side reported by the hook is given back as that side: right Ctrl and
    // right Alt share their scan codes with the left ones but are extended,
    // as the name table says.
    return KeyForVk(static_cast<std::uint16_t>(code));
  }
  KeySpec k;
  if (code < kSourcePad && code - kSourceMouse <= 4) {
    k.isMouse = true;
    k.mouseButton = static_cast<int>(code - kSourceMouse);
    k.valid = true;
    k.name = MouseSourceName(code - kSourceMouse);
  }
  return k;
}

// Builds the gesture key of a global source: "g|" followed by eight uppercase hex digits, e.g.
// code 0x41 gives "g|00000041", which is 11 characters and fits the buffer. The fixed prefix is
// what ClearGestureStates(u"g|") selects.
std::u16string HexKey(std::uint32_t code) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "g|%08X", static_cast<unsigned>(code));
  return Utf8ToWide(buf);
}

// One letter per kind in device gesture keys, so the same index on one device's keyboard, mouse
// and pad keeps separate states. Any kind other than Keyboard or Mouse gives 'b'.
char16_t KindLetter(SourceKind k) {
  return k == SourceKind::Keyboard ? u'k' : k == SourceKind::Mouse ? u'm' : u'b';
}

}  // namespace

// Gets the releases for the states that Clear drops for this prefix, then presses them outside the
// lock.
void Mapping::ClearGestureStates(std::u16string_view prefix) {
  std::vector<GestureAction> releases;
  {
    std::lock_guard lock(gestureLock_);
    releases = gestures_.Clear(prefix);
  }
  Perform(releases);
}

// Global gesture states are cleared before the table changes, so no state runs on to a release
// under a rule that was replaced. The capture refresh is posted, not run here.
bool Mapping::SetGlobalRule(std::u16string_view src, const RuleTarget& target) {
  if (!ParseGlobalSource(src)) return false;
  ClearGestureStates(u"g|");
  {
    std::lock_guard lock(globalLock_);
    ApplyGlobalRule(global_, src, target);
  }
  platform::PostEngineMessage(WM_OVL_REHOOK);
  return true;
}

void Mapping::LoadMapRules(const std::filesystem::path& dir, LoadReport* report) {
  // The rules apply in file order as SetGlobalRule would apply them one by
  // one, but the table is swapped in whole and the capture follows once. A
  // missing or unreadable file gives an empty table.
  GlobalRuleTable fresh;
  // fresh is local, so the whole table is built without globalLock_ and the lock is held only for
  // the move.
  if (const auto text = ReadRuleFile(dir / "map.json", "map.json", report))
    for (const auto& rule : ReadGlobalRules(*text, report, "map.json"))
      ApplyGlobalRule(fresh, rule.src, rule.target);
  // Released before the swap, so every target held under the old table comes up.
  ClearGestureStates(u"g|");
  {
    std::lock_guard lock(globalLock_);
    global_ = std::move(fresh);
  }
  platform::PostEngineMessage(WM_OVL_REHOOK);
}

void Mapping::LoadDeviceRules(const std::filesystem::path& dir, LoadReport* report) {
  // Read before taking the lock: the file may be slow.
  const auto text = ReadRuleFile(dir / "devmap.json", "devmap.json", report);
  DeviceRuleList fresh = text ? ReadDeviceRules(*text, report, "devmap.json") : DeviceRuleList{};
  // Only device states are cleared, and global gestures keep running. No rehook is posted, because
  // UpdateCapture builds its capture from the global table alone.
  ClearGestureStates(u"d|");
  std::lock_guard lock(deviceLock_);
  device_ = std::move(fresh);
}

std::size_t Mapping::GlobalRuleCount() {
  std::lock_guard lock(globalLock_);
  return global_.size();
}

std::size_t Mapping::DeviceRuleCount() {
  std::lock_guard lock(deviceLock_);
  return device_.size();
}

// A code has rules when any of its three gesture-tagged ids is in the table, whether or not that
// id's target is set. DispatchGlobalInput checks the targets afterwards.
bool Mapping::HasRulesLocked(std::uint32_t code) const {
  for (Gesture g : {Gesture::Single, Gesture::Double, Gesture::Hold})
    if (global_.count(WithGesture(code, g))) return true;
  return false;
}

// The code whose rules act on `code`: its own, or for a left or right Shift,
// Ctrl or Alt without rules of its own those of the generic key, which is
// what a rule on "shift", "ctrl" or "alt" names. None when neither has rules.
std::optional<std::uint32_t> Mapping::RuleCodeLocked(std::uint32_t code) const {
  // Own rules win. With a rule on right Ctrl alone, right Ctrl uses only that rule while left Ctrl
  // falls back to the generic ctrl rule. The generic != code test skips a code that is already
  // generic, and mouse and pad codes never fall back.
  if (HasRulesLocked(code)) return code;
  if (code < kSourceMouse) {
    const std::uint32_t generic = platform::GenericModifierVk(static_cast<std::uint16_t>(code));
    if (generic != code && HasRulesLocked(generic)) return generic;
  }
  return std::nullopt;
}

// Repeats the checks of DispatchGlobalInput without touching gesture state. It does not look at
// whether the matched targets are set, which DispatchGlobalInput also tests.
bool Mapping::WouldSwallowGlobal(std::uint32_t code) {
  if (disabled_.load()) return false;
  // Mouse codes lie in [kSourceMouse, kSourcePad); they pass through while this program's own
  // window is in front.
  if (code >= kSourceMouse && code < kSourcePad && platform::ForegroundIsOwnProcess()) return false;
  std::lock_guard lock(globalLock_);
  return RuleCodeLocked(code).has_value();
}

// The rules are copied under globalLock_, and that lock is released before Resolve takes
// gestureLock_, so the two are never held together.
bool Mapping::DispatchGlobalInput(std::uint32_t code, bool down) {
  if (disabled_.load()) return false;
  if (code >= kSourceMouse && code < kSourcePad && platform::ForegroundIsOwnProcess()) return false;
  RuleSet rules;
  {
    std::lock_guard lock(globalLock_);
    const std::optional<std::uint32_t> ruleCode = RuleCodeLocked(code);
    if (!ruleCode) return false;
    // A gesture with no rule leaves its slot default-constructed.
    auto copy = [&](Gesture g, KeySpec& out) {
      auto it = global_.find(WithGesture(*ruleCode, g));
      if (it != global_.end()) out = it->second;
    };
    copy(Gesture::Single, rules.single);
    copy(Gesture::Double, rules.dbl);
    copy(Gesture::Hold, rules.hold);
  }
  if (!TargetSet(rules.single) && !TargetSet(rules.dbl) && !TargetSet(rules.hold)) return false;
  // Each side keeps a gesture of its own and replays as itself.
  rules.replay = ReplayTarget(code);
  // The key uses the incoming code, not ruleCode, so left and right sides resolving through one
  // generic rule keep separate gesture states.
  Resolve(HexKey(code), rules, down);
  return true;
}

bool Mapping::InGlobalGesture(std::uint32_t code) {
  // The key is built before locking, so the string work stays outside gestureLock_.
  const std::u16string key = HexKey(code);
  std::lock_guard lock(gestureLock_);
  return gestures_.PhaseOf(key).has_value();
}

bool Mapping::EndGlobalGesture(std::uint32_t code) {
  const std::u16string key = HexKey(code);
  GestureResult r;
  {
    std::lock_guard lock(gestureLock_);
    // Returns false without touching state when the source has no gesture under way, so an
    // unrelated release is left alone.
    if (!gestures_.PhaseOf(key)) return false;
    // The state keeps the rules of its first press; the ones passed here
    // are not read on a release.
    r = gestures_.Resolve(key, RuleSet{}, false, Now(), CurrentGestureTiming());
    StartGestureTimerLocked(r.deadlineSet);
  }
  Perform(r.actions);
  return true;
}

void Mapping::DispatchDeviceInput(const std::u16string& device, const std::u16string& display,
                                  const std::u16string& source, SourceKind kind,
                                  std::uint32_t index, bool down) {
  if (learnArmed_.load()) {
    // Only a press is learned, and only one: the exchange lets exactly one
    // of two devices pressed at once through.
    if (down && learnArmed_.exchange(false)) {
      std::lock_guard lock(deviceLock_);
      learned_ = {device, display, source};
    }
    // While learning is armed, every event, releases included, is consumed without dispatch.
    return;
  }
  // Events without a device name are dropped before any rule lookup.
  if (disabled_.load() || device.empty()) return;
  const std::u16string key = NormalizeDeviceKey(device);
  RuleSet rules;
  bool any = false;
  {
    std::lock_guard lock(deviceLock_);
    // Each matching rule overwrites its gesture slot, so among duplicates the last in list order
    // wins.
    auto collect = [&](std::uint32_t wanted) {
      for (const auto& r : device_) {
        if (r.kind != kind || r.index != wanted || r.device != key) continue;
        (r.gesture == Gesture::Single   ? rules.single
         : r.gesture == Gesture::Double ? rules.dbl
                                        : rules.hold) = r.target;
        any = true;
      }
    };
    collect(index);
    // A left or right Shift, Ctrl or Alt without rules of its own answers
    // to the rules of the generic key, as global rules do.
    if (!any && kind == SourceKind::Keyboard && index <= 0xFF) {
      const std::uint16_t generic = platform::GenericModifierVk(static_cast<std::uint16_t>(index));
      if (generic != index) collect(generic);
    }
  }
  if (!any) return;
  // E.g. device key K and keyboard index 65 give "d|K|k65"; the "d|" prefix is what
  // ClearGestureStates(u"d|") selects.
  std::u16string gestureKey = u"d|" + key + u"|";
  gestureKey += KindLetter(kind);
  gestureKey += Utf8ToWide(std::to_string(index));
  Resolve(gestureKey, rules, down);
}

// Matches on pad kind, index and normalized device key only; the rule's gesture is not looked at.
bool Mapping::HasDevicePadRule(const std::u16string& device, std::uint32_t index) {
  const std::u16string key = NormalizeDeviceKey(device);
  std::lock_guard lock(deviceLock_);
  for (const auto& r : device_)
    if (r.kind == SourceKind::Pad && r.index == index && r.device == key) return true;
  return false;
}

bool Mapping::HasGlobalPadRule(std::uint32_t mask) {
  std::lock_guard lock(globalLock_);
  for (const auto& [id, target] : global_) {
    const std::uint32_t code = WithoutGesture(id);
    // A pad code carries the kSourcePad flag, and its button bits are tested against mask. Any
    // overlapping bit counts, e.g. mask 0x3 matches a rule on button 0x2.
    if ((code & kSourcePad) && (code & kSourceCodeBits & mask)) return true;
  }
  return false;
}

void Mapping::OnDeviceEvent(const platform::DeviceInput& input) {
  // The kind is cast through int, so the platform enum is taken to share values with SourceKind.
  const auto kind = static_cast<SourceKind>(static_cast<int>(input.kind));
  DispatchDeviceInput(input.device, DeviceDisplayName(kind, input.device),
                      SourceName(kind, input.index), kind, input.index, input.down);
}

void Mapping::GestureTick() {
  GestureResult r;
  {
    std::lock_guard lock(gestureLock_);
    r = gestures_.Tick(Now(), CurrentGestureTiming());
    // Once no state has a deadline, the timer is killed under the same lock
    // StartGestureTimerLocked reads, so a later deadline sets it again.
    if (!gestures_.AnyDeadline() && gestureTimerOn_) {
      gestureTimerOn_ = false;
      platform::KillEngineTimer(kTimerGestures);
    }
  }
  Perform(r.actions);
}

void Mapping::SetMappingEnabled(bool enabled) {
  // Only the change from enabled to disabled clears anything. Disabling twice releases once, and
  // enabling returns at once.
  const bool wasDisabled = disabled_.exchange(!enabled);
  if (enabled || wasDisabled) return;
  // Sources held now will have their releases ignored, so what their
  // gestures hold is let go here rather than left down.
  ClearGestureStates(u"g|");
  ClearGestureStates(u"d|");
  steps_.ReleaseAll();
}

bool Mapping::MappingEnabled() const {
  return !disabled_.load();
}

void Mapping::SetGestureTiming(int mapDoubleMs, int mapHoldMs) {
  // Both values are atomics, and CurrentGestureTiming reads them on each resolve and tick, so
  // gestures under way pick up new values at their next step.
  mapDouble_ = mapDoubleMs;
  mapHold_ = mapHoldMs;
}

GestureTiming Mapping::CurrentGestureTiming() const {
  return {mapDouble_.load(), mapHold_.load(), steps_.KeyHoldMs()};
}

void Mapping::UpdateCapture() {
  // Recording the thread first lets StartGestureTimerLocked below set the timer directly for a
  // deadline that another thread started.
  guiThread_ = std::this_thread::get_id();
  {
    std::lock_guard lock(gestureLock_);
    StartGestureTimerLocked(gestures_.AnyDeadline());
  }
  std::vector<std::uint16_t> keys;
  std::uint32_t buttons = 0;
  bool pad = false;
  {
    std::lock_guard lock(globalLock_);
    std::set<std::uint16_t> seen;
    // Ids that differ only in gesture collapse to one code. Mouse buttons merge by OR into a bit
    // mask, and keys pass through the set, so each key code is captured once.
    for (const auto& [id, target] : global_) {
      const std::uint32_t code = WithoutGesture(id);
      if (code & kSourcePad) {
        pad = true;
      } else if (code & kSourceMouse) {
        // The button number is masked to 0..31 before shifting, e.g. button 3 sets bit 0x8.
        buttons |= 1u << ((code & kSourceCodeBits) & 31);
      } else if (seen.insert(static_cast<std::uint16_t>(code)).second) {
        keys.push_back(static_cast<std::uint16_t>(code));
      }
    }
  }
  platform::SetKeyboardCapture(keys);
  platform::SetMouseCapture(buttons);
  // The library is probed at most once; StopMapping resets the result to Unknown.
  if (pad && padLibrary_ == PadLibrary::Unknown)
    padLibrary_ = platform::LoadPadLibrary() ? PadLibrary::Present : PadLibrary::Absent;
  const bool poll = pad && padLibrary_ == PadLibrary::Present;
  // The timer is set or killed only when the polling state changes, with padPolling_ recording it.
  if (poll && !padPolling_) {
    platform::SetEngineTimer(kTimerPadRules, 40);
  } else if (!poll && padPolling_) {
    platform::KillEngineTimer(kTimerPadRules);
  }
  padPolling_ = poll;
}

void Mapping::DispatchPadMaskChange(std::uint32_t oldMask, std::uint32_t newMask) {
  std::vector<std::pair<std::uint32_t, bool>> changes;
  {
    // Changes are collected under globalLock_ and dispatched after leaving it, since
    // DispatchGlobalInput takes that non-recursive mutex itself.
    std::lock_guard lock(globalLock_);
    std::set<std::uint32_t> seen;
    for (const auto& [id, target] : global_) {
      const std::uint32_t code = WithoutGesture(id);
      if (!(code & kSourcePad)) continue;
      const std::uint32_t button = code & kSourceCodeBits;
      // Gesture variants share a button, so each button is compared once.
      if (!seen.insert(button).second) continue;
      // A rule button may hold several bits and counts as down only when all of them are set, e.g.
      // button 0x3 with mask 0x1 reads as up.
      const bool was = (oldMask & button) == button;
      const bool now = (newMask & button) == button;
      if (was != now) changes.emplace_back(button, now);
    }
  }
  for (const auto& [button, down] : changes) DispatchGlobalInput(kSourcePad + button, down);
}

void Mapping::PadPollTick() {
  std::uint32_t mask = 0;
  // Up to four pads are merged into one mask, so the same button held on two pads reads as one
  // press. Each trigger above 120 sets its own extra bit.
  for (int i = 0; i < 4; ++i) {
    const platform::PadState s = platform::ReadPad(i);
    if (!s.connected) continue;
    mask |= s.buttons;
    if (s.leftTrigger > 120) mask |= 0x10000;
    if (s.rightTrigger > 120) mask |= 0x20000;
  }
  // padMask_ is updated only after dispatch, which receives the old mask explicitly.
  if (mask == padMask_) return;
  DispatchPadMaskChange(padMask_, mask);
  padMask_ = mask;
}

void Mapping::LoadScheme(const std::filesystem::path& dir, std::u16string_view name) {
  const SchemeLoad r = CopySchemeToLive(dir, name);
  // Incomplete still reloads: the files were left as they were, and the tables follow whatever the
  // live files hold.
  if (r == SchemeLoad::NoSuchScheme) return;
  LoadMapRules(dir);
  LoadDeviceRules(dir);
  // Called directly because this runs on the GUI thread; the rehook LoadMapRules posted updates
  // again later.
  UpdateCapture();
  // The marker changed with the files; a scheme that did not arrive left
  // the files and the marker as they were.
}

bool Mapping::SaveScheme(const std::filesystem::path& dir, std::u16string_view name) {
  // The qualified name reaches the free function in schemes, not this method.
  if (!velmor::mapping::SaveScheme(dir, name)) return false;
  events_.SchemesChanged();
  return true;
}

bool Mapping::DeleteScheme(const std::filesystem::path& dir, std::u16string_view name) {
  if (!velmor::mapping::DeleteScheme(dir, name)) return false;
  events_.SchemesChanged();
  return true;
}

bool Mapping::DevLearnStart() {
  {
    std::lock_guard lock(deviceLock_);
    // Cleared before arming, so DevLearned cannot report a press from an earlier session. The
    // return value is the previous armed flag.
    learned_ = {};
  }
  return learnArmed_.exchange(true);
}

std::u16string Mapping::DevLearned() {
  std::lock_guard lock(deviceLock_);
  // An empty device field stands for nothing learned yet.
  if (learned_.device.empty()) return {};
  return learned_.device + u"\t" + learned_.display + u"\t" + learned_.source;
}

std::u16string Mapping::InputDeviceList() {
  // The global entry always comes first. Device names are lowercased before they are filtered and
  // listed.
  std::u16string out = u"global\tGlobalne (wszystkie klawiatury i myszy)\tglobal";
  if (events_.XacConnected()) out += u"\nxac\tXbox Adaptive Controller (przejęty)\tpad";
  const bool vpad = events_.VirtualPadConnected();
  for (const auto& d : platform::ListInputDevices()) {
    const std::u16string name = ToLower(d.name);
    // Names containing "root#" are skipped, and so are names holding the listed id string while a
    // virtual pad is connected.
    if (name.find(u"root#") != std::u16string::npos) continue;
    if (vpad && name.size() > 16 && name.find(u"vid_045e&pid_028e") != std::u16string::npos)
      continue;
    const auto kind = static_cast<SourceKind>(static_cast<int>(d.kind));
    out += u"\n" + name + u"\t" + DeviceDisplayName(kind, name) + u"\t" +
           (kind == SourceKind::Mouse      ? u"mouse"
            : kind == SourceKind::Keyboard ? u"kbd"
                                           : u"pad");
  }
  return out;
}

void Mapping::StopMapping() {
  // States are cleared first so held targets are released. The pad fields are reset so the next
  // UpdateCapture probes the library again and starts from an empty mask.
  ClearGestureStates(u"g|");
  ClearGestureStates(u"d|");
  platform::SetKeyboardCapture({});
  platform::SetMouseCapture(0);
  platform::KillEngineTimer(kTimerPadRules);
  padPolling_ = false;
  padMask_ = 0;
  padLibrary_ = PadLibrary::Unknown;
  // The gesture timer flag is read and reset under gestureLock_, like everywhere else it is
  // touched.
  std::lock_guard lock(gestureLock_);
  if (gestureTimerOn_) platform::KillEngineTimer(kTimerGestures);
  gestureTimerOn_ = false;
}

}  // namespace velmor::mapping
