#pragma once

// Running a field: a worker thread per field turns its steps into
// synthesized input and a few engine actions, with every pause taken from
// the engine's clock.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/clock.h"
#include "engine/core/held_keys.h"
#include "engine/core/key_names.h"
#include "engine/core/message_payloads.h"
#include "engine/core/wheel_file.h"

namespace velmor {

// What a step asks of other subsystems; the engine wires it. Called on the
// field's worker thread.
class StepEffects {
 public:
  virtual void ReadSelection() = 0;                          // read the selection aloud
  virtual void PlaceCall(const std::u16string& number) = 0;  // phone call
  virtual void ToggleMapRule(const std::u16string& source, const KeySpec& target) = 0;  // "map"
  virtual void VpadControl(int code, bool down) = 0;  // virtual pad control
  // The index of the first wheel of the current list with this name
  // (compared lower-cased).
  virtual std::optional<std::size_t> FindWheel(const std::u16string& name) = 0;

 protected:
  ~StepEffects() = default;
};

class StepRunner {
 public:
  // The box takes the texts of profile steps to the main window.
  StepRunner(Clock& clock, MessagePayloads& payloads, StepEffects& effects);
  // Waits for the fields still running (their pauses are the clock's) and
  // joins their workers.
  ~StepRunner();
  StepRunner(const StepRunner&) = delete;
  StepRunner& operator=(const StepRunner&) = delete;

  // The timings read at the moment of use; the settings load sets them.
  void SetTimings(int keyHoldMs, int sendDelayMs);
  int KeyHoldMs() const;
  int SendDelayMs() const;

  // Starts a worker for a copy of `field`; returns at once. A field without
  // steps is not started. False when no thread could be created (the field
  // is not run).
  bool RunField(const WheelAction& field, std::int64_t startPauseMs);
  // Clicks a mouse button (0 left, 1 right, 2 middle, 3 X1, 4 X2) `count`
  // times at wherever the cursor is, on a worker after `startPauseMs`: each
  // click after the first waits the key hold, then down, key hold, up.
  bool ClickMouse(int button, int count, std::int64_t startPauseMs);
  // Runs one field on the calling thread, start pause included; what the
  // worker does.
  void RunFieldNow(const WheelAction& field, std::int64_t startPauseMs);

  // The press/release primitive for every key, button and target. Any thread.
  void PressKey(const KeySpec& key, bool down);

  // Releases everything held: the held-keys table, then every key and mouse
  // button the system reports down.
  void ReleaseAll();

  // Engine stop: from now on no press goes out (fields still running only
  // release), and the held-keys table and every key and button the engine
  // still has down go up. The user's own keys are left as they are.
  void SealInputAndReleaseHeld();

  // Workers still running, and a wait (in real time) until none is. For
  // tests and for a host that must not exit under a running field.
  std::size_t RunningFieldCount() const;
  bool WaitForFieldsIdle(std::int64_t timeoutMs);

  HeldKeys& Held() { return held_; }
  const HeldKeys& Held() const { return held_; }

 private:
  void Sleep(std::int64_t ms);
  void ExecuteStep(const Step& step);
  void FieldDone();
  void ReapEndedWorkers();
  void ReleaseHeldTable();

  Clock& clock_;
  MessagePayloads& payloads_;
  StepEffects& effects_;
  HeldKeys held_;

  std::atomic<int> keyHold_{60};
  std::atomic<int> sendDelay_{250};
  // Set at engine stop: fields still running send no new press after it, so
  // the release at stop is the last word on what is down.
  std::atomic<bool> sealed_{false};

  mutable std::mutex runningMutex_;
  std::condition_variable runningIdle_;
  std::size_t running_ = 0;  // under runningMutex_

  // Workers are joined once they have ended rather than detached when they
  // start: with mingw-w64's threads a thread detached before it has begun
  // running may start without its state (seen under Wine under load).
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> ended;
  };
  std::mutex workersMutex_;
  std::list<Worker> workers_;  // under workersMutex_
};

}  // namespace velmor
