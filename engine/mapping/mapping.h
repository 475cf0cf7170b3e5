#pragma once

// The live mapping rules: the tables loaded from the program directory, the
// dispatch of global and per-device input through the gesture state
// machine, the input capture the rules need, device learning and the device
// list. The engine's main window feeds it on the GUI thread; other threads
// may dispatch too. One engine owns one `Mapping`.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "engine/core/clock.h"
#include "engine/core/load_report.h"
#include "engine/core/step_runner.h"
#include "engine/mapping/gestures.h"
#include "engine/mapping/map_rules.h"
#include "engine/platform/event_queue.h"

namespace velmor::mapping {

// What mapping tells, or asks of, the rest of the engine.
class MappingEvents {
 public:
  // A scheme was saved or deleted: voice commands follow the schemes.
  virtual void SchemesChanged() = 0;
  virtual bool XacConnected() = 0;         // the taken-over adaptive controller
  virtual bool VirtualPadConnected() = 0;  // the virtual Xbox 360 pad

 protected:
  ~MappingEvents() = default;
};

class Mapping {
 public:
  // Targets go out through `steps`; gesture times come from `clock`.
  Mapping(Clock& clock, StepRunner& steps, MappingEvents& events);
  Mapping(const Mapping&) = delete;
  Mapping& operator=(const Mapping&) = delete;

  // Rebuild the tables from map.json / devmap.json in `dir`, dropping the
  // gesture states of the table they replace (and releasing what those hold).
  void LoadMapRules(const std::filesystem::path& dir, LoadReport* report = nullptr);
  void LoadDeviceRules(const std::filesystem::path& dir, LoadReport* report = nullptr);
  // Sets (target set) or removes one global rule in memory; false when the
  // source does not parse. The capture follows through WM_OVL_REHOOK.
  bool SetGlobalRule(std::u16string_view src, const RuleTarget& target);

  std::size_t GlobalRuleCount();
  std::size_t DeviceRuleCount();

  // Whether DispatchGlobalInput would swallow `code` now: mapping is on, a
  // rule of any gesture names the code (a left or right Shift, Ctrl or Alt
  // also answers to a rule on the generic key) and, for a mouse button, the
  // foreground window is not this program's. Any thread; takes only the rule
  // table's lock, so a low-level hook can ask it and return at once.
  bool WouldSwallowGlobal(std::uint32_t code);
  // A key (vk) or mouse button (0x10000000 + button) of any keyboard or
  // mouse, or a pad button (0x20000000 + mask), through the gesture state
  // machine; true when it is swallowed. A left or right Shift, Ctrl or Alt
  // acts on the rules of its own side, else on those of the generic key, and
  // stands in for itself when a gesture gives the source back.
  bool DispatchGlobalInput(std::uint32_t code, bool down);
  // The release of a global source while the wheel has the keyboard and
  // mouse: it still ends a gesture under way, so a target that went down
  // before the wheel showed comes up with its source. True (swallowed) when
  // the source had a gesture state; false leaves the release alone.
  bool EndGlobalGesture(std::uint32_t code);
  // Whether the source has a gesture under way; any thread (the input
  // thread asks it while the wheel shows).
  bool InGlobalGesture(std::uint32_t code);
  // A button of one device. Never swallowed. While learning is armed the
  // first press is learned instead.
  void DispatchDeviceInput(const std::u16string& device, const std::u16string& display,
                           const std::u16string& source, SourceKind kind, std::uint32_t index,
                           bool down);
  // Whether a rule of any gesture names this device's pad source `index`.
  bool HasDevicePadRule(const std::u16string& device, std::uint32_t index);
  // Whether a global pad rule of any gesture names a button of `mask`.
  bool HasGlobalPadRule(std::uint32_t mask);
  // A raw-input event from the platform, with its names worked out.
  void OnDeviceEvent(const platform::DeviceInput& input);

  void GestureTick();  // timer 7007
  void ClearGestureStates(std::u16string_view prefix);

  // Disabling releases every target once; enabling again only lets new
  // dispatches through.
  void SetMappingEnabled(bool enabled);
  bool MappingEnabled() const;

  void SetGestureTiming(int mapDoubleMs, int mapHoldMs);
  GestureTiming CurrentGestureTiming() const;

  // Installs or removes keyboard and mouse capture and the pad polling timer
  // to match the global rules, and starts the gesture timer for a gesture
  // that another thread dispatched. GUI thread.
  void UpdateCapture();
  void PadPollTick();  // timer 7005
  // The mask-change step of pad polling: dispatches every pad source whose
  // fully pressed state differs between the two masks, in table order.
  void DispatchPadMaskChange(std::uint32_t oldMask, std::uint32_t newMask);

  // Scheme switch on the GUI thread: copies the scheme over the live files
  // and reloads.
  void LoadScheme(const std::filesystem::path& dir, std::u16string_view name);
  // Saving (the copies and the marker as one set) and deleting a scheme;
  // the events hear of a success.
  bool SaveScheme(const std::filesystem::path& dir, std::u16string_view name);
  bool DeleteScheme(const std::filesystem::path& dir, std::u16string_view name);

  // Learning: arms it and returns whether it was armed; the learned text is
  // "device\tdisplay\tsource", or "" while nothing was learned.
  bool DevLearnStart();
  std::u16string DevLearned();

  // The device list: "device\tdisplay\tkind" lines.
  std::u16string InputDeviceList();

  // Engine stop: states cleared, capture removed, timers killed.
  void StopMapping();

 private:
  bool HasRulesLocked(std::uint32_t code) const;
  std::optional<std::uint32_t> RuleCodeLocked(std::uint32_t code) const;
  std::uint32_t Now();
  void Perform(const std::vector<GestureAction>& actions);
  void StartGestureTimerLocked(bool deadlineSet);
  void Resolve(const std::u16string& key, const RuleSet& rules, bool down);

  Clock& clock_;
  StepRunner& steps_;
  MappingEvents& events_;

  // Three locks, never held together; targets are pressed after leaving them.
  std::mutex globalLock_;
  std::mutex deviceLock_;
  std::mutex gestureLock_;

  GlobalRuleTable global_;       // under globalLock_
  DeviceRuleList device_;        // under deviceLock_
  GestureTable gestures_;        // under gestureLock_
  bool gestureTimerOn_ = false;  // under gestureLock_
  // The engine's GUI thread, which owns its timers; taken at every capture
  // update, which runs there.
  std::atomic<std::thread::id> guiThread_{};

  std::atomic<bool> disabled_{false};
  std::atomic<int> mapDouble_{300};
  std::atomic<int> mapHold_{400};

  struct Learned {
    std::u16string device, display, source;
  };
  std::atomic<bool> learnArmed_{false};
  Learned learned_;  // under deviceLock_

  // Pad polling (GUI thread).
  enum class PadLibrary { Unknown, Present, Absent };
  PadLibrary padLibrary_ = PadLibrary::Unknown;
  bool padPolling_ = false;
  std::uint32_t padMask_ = 0;
};

}  // namespace velmor::mapping
