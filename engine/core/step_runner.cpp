#include "engine/core/step_runner.h"

#include <chrono>
#include <system_error>

#include "engine/core/engine_messages.h"
#include "engine/core/text.h"
#include "engine/platform/event_queue.h"
#include "engine/platform/input.h"

namespace velmor {

namespace {

// Virtual codes of the mouse buttons by button number.
constexpr int kMouseVks[] = {1, 2, 4, 5, 6};

void PostHeldKeysChanged() {
  platform::PostEngineMessage(WM_OVL_HELDKEYS);
}

}  // namespace

StepRunner::StepRunner(Clock& clock, MessagePayloads& payloads, StepEffects& effects)
    : clock_(clock), payloads_(payloads), effects_(effects) {}

StepRunner::~StepRunner() {
  // A worker reads this runner to its last step, so it is waited for; the
  // wait ends at once on a virtual clock, and after a stop (the seal) a
  // field only sleeps and releases.
  WaitForFieldsIdle(60000);
  std::lock_guard lock(workersMutex_);
  for (auto& w : workers_) {
    if (w.ended->load()) {
      w.thread.join();
    } else {
      w.thread.detach();
    }
  }
}

void StepRunner::Sleep(std::int64_t ms) {
  if (ms > 0) clock_.SleepMs(ms);
}

void StepRunner::ExecuteStep(const Step& step) {
  const KeySpec& key = step.key;
  switch (step.kind) {
    case StepKind::Click: {
      const int n = step.value < 1 ? 1 : step.value;
      for (int i = 0; i < n; ++i) {
        if (i > 0) Sleep(KeyHoldMs());
        PressKey(key, true);
        Sleep(KeyHoldMs());
        PressKey(key, false);
      }
      break;
    }
    case StepKind::Hold:
      PressKey(key, true);
      if (step.value > 0) {
        Sleep(step.value);
        PressKey(key, false);
      } else {
        held_.Insert(HeldKeyId(key), HeldKeyLabel(key));
        PostHeldKeysChanged();
      }
      break;
    case StepKind::Release:
      PressKey(key, false);
      held_.Remove(HeldKeyId(key));
      PostHeldKeysChanged();
      break;
    case StepKind::Toggle: {
      const bool press = held_.Toggle(HeldKeyId(key), HeldKeyLabel(key));
      PressKey(key, press);
      PostHeldKeysChanged();
      break;
    }
    case StepKind::Open:
      platform::ShellOpen(step.text);
      break;
    case StepKind::ReadSelection:
      effects_.ReadSelection();
      break;
    case StepKind::ReleaseAll:
      ReleaseAll();
      break;
    case StepKind::Call:
      effects_.PlaceCall(step.text);
      break;
    case StepKind::Wheel:
      if (auto index = effects_.FindWheel(step.text))
        platform::PostEngineMessage(WM_OVL_SELECTWHEEL, *index);
      break;
    case StepKind::Map:
      effects_.ToggleMapRule(step.text, step.key);
      break;
    case StepKind::Profile:
      // The main window takes the name out of the box by its number.
      platform::PostEngineMessage(WM_OVL_SCHEME, payloads_.Put(step.text));
      break;
    case StepKind::Wait:
      Sleep(step.value);
      break;
  }
}

void StepRunner::FieldDone() {
  std::lock_guard lock(runningMutex_);
  if (--running_ == 0) runningIdle_.notify_all();
}

void StepRunner::SetTimings(int keyHoldMs, int sendDelayMs) {
  keyHold_.store(keyHoldMs);
  sendDelay_.store(sendDelayMs);
}
int StepRunner::KeyHoldMs() const {
  return keyHold_.load();
}
int StepRunner::SendDelayMs() const {
  return sendDelay_.load();
}

void StepRunner::RunFieldNow(const WheelAction& field, std::int64_t startPauseMs) {
  Sleep(startPauseMs);
  for (std::size_t i = 0; i < field.steps.size(); ++i) {
    if (i > 0 && field.delay > 0) Sleep(field.delay);
    ExecuteStep(field.steps[i]);
  }
}

// Joins the workers that have ended; the caller holds the workers' lock.
void StepRunner::ReapEndedWorkers() {
  for (auto it = workers_.begin(); it != workers_.end();) {
    if (it->ended->load()) {
      it->thread.join();
      it = workers_.erase(it);
    } else {
      ++it;
    }
  }
}

bool StepRunner::RunField(const WheelAction& field, std::int64_t startPauseMs) {
  if (field.steps.empty()) return true;
  {
    std::lock_guard lock(runningMutex_);
    ++running_;
  }
  try {
    std::lock_guard lock(workersMutex_);
    ReapEndedWorkers();
    auto ended = std::make_shared<std::atomic<bool>>(false);
    std::thread t([this, copy = field, startPauseMs, ended] {
      RunFieldNow(copy, startPauseMs);
      ended->store(true);
      FieldDone();
    });
    workers_.push_back({std::move(t), std::move(ended)});
  } catch (const std::system_error&) {
    // No thread: the field does not run, and nothing else is disturbed.
    FieldDone();
    return false;
  }
  return true;
}

bool StepRunner::ClickMouse(int button, int count, std::int64_t startPauseMs) {
  // A field of one click step: the same worker, pauses and seal as a
  // field's click.
  Step click;
  click.kind = StepKind::Click;
  click.key.valid = true;
  click.key.isMouse = true;
  click.key.mouseButton = button;
  click.value = count;
  WheelAction field;
  field.steps.push_back(std::move(click));
  return RunField(field, startPauseMs);
}

void StepRunner::PressKey(const KeySpec& k, bool down) {
  if (!k.valid || k.offTarget) return;
  if (down && sealed_.load()) return;
  if (k.wheelTarget) {
    if (down) platform::PostEngineMessage(kWmHotkey, 1);
    return;
  }
  if (k.steerTarget) {
    if (down) platform::PostEngineMessage(WM_OVL_STEER);
    return;
  }
  if (k.sequence) {
    if (down) {
      WheelAction list;
      list.steps = *k.sequence;
      list.delay = k.sequenceDelay;
      RunField(list, SendDelayMs());
    }
    return;
  }
  if (k.vpad) {
    effects_.VpadControl(k.vpad, down);
    return;
  }
  if (k.isMouse) {
    platform::SendMouseButton(k.mouseButton, !down);
    return;
  }
  platform::SendKey(k.vk, k.extended, !down);
}

void StepRunner::ReleaseHeldTable() {
  std::vector<HeldKey> held = held_.TakeAll();
  PostHeldKeysChanged();
  for (const auto& h : held) {
    if (h.id & 0x20000u) {
      effects_.VpadControl(static_cast<int>(h.id & 0xFFFFu), false);
    } else if (h.id & 0x10000u) {
      platform::SendMouseButton(static_cast<int>(h.id & 0xFFFFu), true);
    } else {
      // The backend gives a key the engine pressed the flags of that press.
      const auto vk = static_cast<std::uint16_t>(h.id);
      platform::SendKey(vk, KeyForVk(vk).extended, true);
    }
  }
}

void StepRunner::ReleaseAll() {
  ReleaseHeldTable();
  for (int vk = 8; vk <= 254; ++vk) {
    // A key down that the engine did not press goes up with its own
    // extended flag: the arrow's release without it is the keypad digit's.
    const auto v = static_cast<std::uint16_t>(vk);
    if (platform::IsKeyDown(vk)) platform::SendKey(v, KeyForVk(v).extended, true);
  }
  for (int b = 0; b < 5; ++b)
    if (platform::IsKeyDown(kMouseVks[b])) platform::SendMouseButton(b, true);
}

void StepRunner::SealInputAndReleaseHeld() {
  sealed_.store(true);
  ReleaseHeldTable();
  platform::ReleaseEngineInput();
}

std::size_t StepRunner::RunningFieldCount() const {
  std::lock_guard lock(runningMutex_);
  return running_;
}

bool StepRunner::WaitForFieldsIdle(std::int64_t timeoutMs) {
  std::unique_lock lock(runningMutex_);
  return runningIdle_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                               [this] { return running_ == 0; });
}

}  // namespace velmor
