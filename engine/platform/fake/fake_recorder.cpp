/*
 * Keeps the fake backend's virtual clock, the shared state, and the event log that every fake
 * effect writes to. The clock is one process-wide atomic, and it moves only when something sleeps
 * on it or sets it. RecordLocked stamps each log line with the clock's current value. Reset first
 * puts the speech, page-element, phone and adaptive-controller fakes back, and forgets sent input.
 * It then clears the shared State under its lock and leaves the voice fake alone. Events returns a
 * copy of the log, and its filtered overload matches the word after the time stamp.
 */
#include <atomic>
#include <cstring>

#include "engine/platform/fake/fake_platform.h"
#include "engine/platform/fake/fake_state.h"

namespace velmor::platform::fake {

namespace {
// Atomic, so reading the time needs no lock, even from threads that also sleep on the clock.
std::atomic<std::int64_t> g_now{0};
}  // namespace

std::int64_t FakeClock::NowMs() {
  return g_now.load();
}
void FakeClock::SleepMs(std::int64_t ms) {
  // A sleep of zero or a negative time leaves the clock where it is.
  if (ms > 0) g_now.fetch_add(ms);
}
void FakeClock::Set(std::int64_t ms) {
  g_now.store(ms);
}

FakeClock& Clock() {
  static FakeClock clock;
  return clock;
}

State& GetState() {
  static State state;
  return state;
}

void RecordLocked(State& s, const std::string& text) {
  s.events.push_back("@" + std::to_string(g_now.load()) + " " + text);
}

void Reset() {
  ForgetSentInput();
  ResetSpeech();
  ResetPageElements();
  ResetPhone();
  ResetXac();
  State& s = GetState();
  std::lock_guard lock(s.mutex);
  g_now.store(0);
  s.events.clear();
  std::memset(s.keys, 0, sizeof s.keys);
  s.cursor = {};
  s.windows.clear();
  s.foreground = 0;
  s.queue.clear();
  s.timers.clear();
  s.quit = false;
  for (auto& o : s.overlays) {
    const bool created = o.created;  // windows live as long as the process
    o = {};
    o.created = created;
  }
  s.windowInfo.clear();
  s.monitors = {Rect{0, 0, 1920, 1080}};
  s.fullScreen = false;
  s.hotkeyTaken = false;
  s.hotkeyRegistered = false;
  s.toggleHookButton = kNoButton;
  s.toggleHookInstalled = false;
  s.blockingHook = false;
  s.blockingToggleButton = kNoButton;
  s.clipped = false;
  s.steeringHook = false;
  s.cursorsHidden = false;
  s.padLibrary = true;
  for (auto& p : s.pads) p = {};
  s.onScreenKeyboard = true;
  s.padLibraryLoads = 0;
  s.capturedKeys.clear();
  s.capturedButtons = 0;
  s.ownWindows.clear();
  s.devices.clear();
  s.vpadDriver = true;
  s.vpadPlugFails = false;
  s.vpadInstaller = false;
  s.vpadPlugged = 0;
  s.hidingAvailable = false;
  s.hidingInstaller = false;
}

std::vector<std::string> Events() {
  State& s = GetState();
  std::lock_guard lock(s.mutex);
  return s.events;
}

std::vector<std::string> Events(std::initializer_list<const char*> kinds) {
  std::vector<std::string> out;
  for (const auto& e : Events()) {
    // The first space ends the "@time" stamp, so rest begins with the kind word.
    auto space = e.find(' ');
    std::string rest = e.substr(space + 1);
    for (const char* k : kinds) {
      std::size_t n = std::strlen(k);
      // Matches a whole word only. "key" picks "@0 key down vk=41" and a line that is just "key",
      // but not a line whose kind is "keyboard".
      if (rest.compare(0, n, k) == 0 && (rest.size() == n || rest[n] == ' ')) {
        out.push_back(e);
        break;
      }
    }
  }
  return out;
}

void ClearEvents() {
  State& s = GetState();
  std::lock_guard lock(s.mutex);
  s.events.clear();
}

}  // namespace velmor::platform::fake
