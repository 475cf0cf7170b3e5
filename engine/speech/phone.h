#pragma once

// The Android phone: the screen mirror, and calls placed, answered and
// ended through the debug bridge. Every tool started gets a waiter that
// watches it for 15 s and shows the failure toast when it ends with an
// error in that time. One engine owns one `Phone`.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/message_payloads.h"
#include "engine/platform/phone_tools.h"

namespace velmor::phone {

// How long a waiter watches a started tool, and how long the engine's stop
// waits for the bridge's "kill-server".
inline constexpr std::int64_t kWatchMs = 15000;
inline constexpr std::int64_t kKillServerWaitMs = 3000;

// The mirror's arguments for the `phoneKeyboard` setting: "uhid" and "raw"
// have their own keyboard options, anything else types text.
std::vector<std::u16string> MirrorArguments(const std::u16string& keyboard);
// The digits, "+", "*" and "#" of a phone number, in order, with "#" as
// "%23"; nothing when none of them is there.
std::optional<std::u16string> EncodeNumber(const std::u16string& number);
// The bridge's arguments that place a call to an encoded number.
std::vector<std::u16string> CallArguments(const std::u16string& encoded);
std::vector<std::u16string> AnswerArguments();
std::vector<std::u16string> HangUpArguments();

struct PhoneSettings {
  std::filesystem::path dir;  // the program folder
  std::u16string keyboard = u"text";
  int language = 0;  // engine language index of the failure text
};

class Phone {
 public:
  // Failure toasts reach the main window through `payloads`; waiters
  // watch through `clock`.
  Phone(Clock& clock, MessagePayloads& payloads, std::unique_ptr<platform::PhoneTools> tools);
  // Shutdown.
  ~Phone();
  Phone(const Phone&) = delete;
  Phone& operator=(const Phone&) = delete;

  void SetSettings(PhoneSettings settings);

  // Starts the mirror; a missing mirror, or one that cannot start, shows
  // the failure toast. GUI thread.
  void StartMirror();
  // Starts the bridge with `args`; without a bridge, nothing. Any thread.
  void RunAdb(const std::vector<std::u16string>& args);
  void PlaceCall(const std::u16string& number);
  void Answer() { RunAdb(AnswerArguments()); }
  void HangUp() { RunAdb(HangUpArguments()); }

  // The engine's stop: the program's own bridge stops its server (waited
  // for at most 3000 ms), then the waiters stop watching and end.
  void Stop();

  // Waiters still watching (for tests).
  std::size_t Watching() const;

 private:
  struct Waiters;
  PhoneSettings CopySettings() const;
  void Watch(std::unique_ptr<platform::ToolProcess> process);
  void ShowFailure();

  Clock& clock_;
  MessagePayloads& payloads_;
  std::unique_ptr<platform::PhoneTools> tools_;
  mutable std::mutex settingsLock_;
  PhoneSettings settings_;  // under settingsLock_
  std::shared_ptr<Waiters> waiters_;
};

}  // namespace velmor::phone
