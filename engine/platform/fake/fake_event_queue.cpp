/*
 * Queues posted messages and numbered timers in the shared fake state and delivers nothing until a
 * test calls PumpMessages or AdvanceTime. Pumping hands messages to the single sink in the order
 * they were posted. AdvanceTime moves the fake clock from one due timer to the next, delivering
 * each timer and then whatever its handler posted. The state's mutex guards the queue, the timers
 * and the sink, and it is released before any sink call so handlers can post, set timers or send
 * input again.
 */
#include <algorithm>
#include <cstdio>

#include "engine/platform/event_queue.h"
#include "engine/platform/fake/fake_platform.h"
#include "engine/platform/fake/fake_state.h"

namespace velmor::platform {

// Replaces any earlier sink, so the engine started last receives everything.
bool StartEventQueue(EngineEvents* sink) {
  auto& s = fake::GetState();
  std::lock_guard lock(s.mutex);
  s.sink = sink;
  return true;
}

void PostEngineMessage(std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam) {
  auto& s = fake::GetState();
  std::lock_guard lock(s.mutex);
  char buf[80];
  // Only msg and wParam are logged: msg 0x8001 with wParam 5 records "post 8001 5".
  std::snprintf(buf, sizeof buf, "post %04X %llu", msg, static_cast<unsigned long long>(wParam));
  fake::RecordLocked(s, buf);
  s.queue.push_back({msg, wParam, lParam});
}

void SetEngineTimer(std::uint32_t id, std::uint32_t periodMs) {
  auto& s = fake::GetState();
  std::lock_guard lock(s.mutex);
  // The timer falls due one period after the fake clock's now, and the order counter breaks ties
  // between equal due times. Setting an id again replaces its entry, which restarts the timer.
  s.timers[id] = {periodMs, fake::Clock().NowMs() + periodMs, s.timerOrder++};
}

void KillEngineTimer(std::uint32_t id) {
  auto& s = fake::GetState();
  std::lock_guard lock(s.mutex);
  s.timers.erase(id);
}

void RunEventLoop() {
  // The fake's loop is the test: it pumps until someone asks to quit.
  for (;;) {
    fake::PumpMessages();
    auto& s = fake::GetState();
    std::lock_guard lock(s.mutex);
    // The loop also returns when the queue is empty after a pump, so it ends without QuitEventLoop
    // once nothing is posted. Timers never fire here.
    if (s.quit || s.queue.empty()) return;
  }
}

void QuitEventLoop() {
  auto& s = fake::GetState();
  std::lock_guard lock(s.mutex);
  s.quit = true;
}

std::string HostUnavailableReason() {
  return {};
}

bool SendCopyDataToRunningEngine(std::uintptr_t, const void*, std::size_t) {
  return false;
}
bool PostToRunningEngine(std::uint32_t, std::uintptr_t, std::intptr_t) {
  return false;
}
std::optional<std::u16string> RequestRunningEngine(const std::u16string&) {
  return std::nullopt;
}

namespace fake {

// Returns how many messages were delivered, counting those that handlers posted during the pump.
std::size_t PumpMessages() {
  auto& s = GetState();
  std::size_t n = 0;
  for (;;) {
    PostedMessage m;
    EngineEvents* sink;
    {
      std::lock_guard lock(s.mutex);
      if (s.queue.empty()) return n;
      m = s.queue.front();
      // The message is removed before delivery, so anything its handler posts lands behind the
      // messages already queued.
      s.queue.erase(s.queue.begin());
      sink = s.sink;
    }
    // Delivered without the lock: the handler may post, send input or set timers.
    if (sink) sink->OnMessage(m.msg, m.wParam, m.lParam);
    ++n;
  }
}

std::size_t AdvanceTime(std::int64_t ms) {
  auto& s = GetState();
  const std::int64_t target = Clock().NowMs() + ms;
  std::size_t n = PumpMessages();
  for (;;) {
    std::uint32_t id = 0;
    EngineEvents* sink;
    {
      std::lock_guard lock(s.mutex);
      auto next = std::min_element(s.timers.begin(), s.timers.end(), [](auto& a, auto& b) {
        return a.second.due != b.second.due ? a.second.due < b.second.due
                                            : a.second.order < b.second.order;
      });
      // Picks the earliest due timer, choosing the one set first on a tie, and stops once no timer
      // is due by the target.
      if (next == s.timers.end() || next->second.due > target) break;
      id = next->first;
      // The clock jumps forward to the due time and never goes back. The timer is then
      // rescheduled, with a period of 0 treated as 1 ms so it cannot fire forever at one instant.
      // Example: period 100 set at now 0, advanced by 250, fires at 100 and 200 and the clock ends
      // at 250.
      if (next->second.due > Clock().NowMs()) Clock().Set(next->second.due);
      next->second.due += std::max<std::uint32_t>(next->second.period, 1);
      RecordLocked(s, "timer " + std::to_string(id));
      sink = s.sink;
    }
    if (sink) sink->OnTimer(id);
    ++n;
    // Messages posted by the timer's handler are delivered before the next timer is picked.
    n += PumpMessages();
  }
  if (Clock().NowMs() < target) Clock().Set(target);
  return n + PumpMessages();
}

std::vector<QueuedMessage> QueuedMessages() {
  auto& s = GetState();
  std::lock_guard lock(s.mutex);
  std::vector<QueuedMessage> out;
  for (const auto& m : s.queue) out.push_back({m.msg, m.wParam, m.lParam});
  return out;
}

std::size_t PendingMessages() {
  auto& s = GetState();
  std::lock_guard lock(s.mutex);
  return s.queue.size();
}

std::optional<std::uint32_t> TimerPeriod(std::uint32_t id) {
  auto& s = GetState();
  std::lock_guard lock(s.mutex);
  auto it = s.timers.find(id);
  if (it == s.timers.end()) return std::nullopt;
  return it->second.period;
}

EngineEvents* CurrentSink() {
  auto& s = GetState();
  std::lock_guard lock(s.mutex);
  return s.sink;
}

// Clears the sink only when it is the one given, so a sink started later is kept.
void ForgetSink(EngineEvents* sink) {
  auto& s = GetState();
  std::lock_guard lock(s.mutex);
  if (s.sink == sink) s.sink = nullptr;
}

void DeliverCopyData(std::uintptr_t tag, const void* data, std::size_t bytes) {
  EngineEvents* sink;
  {
    auto& s = GetState();
    std::lock_guard lock(s.mutex);
    sink = s.sink;
  }
  if (sink) sink->OnCopyData(tag, data, bytes);
}

std::optional<std::u16string> DeliverRequest(const void* data, std::size_t bytes) {
  EngineEvents* sink;
  {
    auto& s = GetState();
    std::lock_guard lock(s.mutex);
    sink = s.sink;
  }
  if (!sink) return std::nullopt;
  // Nothing when no sink is set; otherwise the sink's reply, which is empty by default.
  return sink->OnRequest(data, bytes);
}

}  // namespace fake
}  // namespace velmor::platform
