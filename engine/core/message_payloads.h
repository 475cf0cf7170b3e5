#pragma once

// Texts handed to the engine's main window with a posted message. The
// message carries a number, never an address: the main window's messages
// can come from any process (PostMessage on Windows, the host socket on
// X11), and a made-up number finds nothing here, where a made-up pointer
// would be followed. Each engine owns one box for its main window; the box owns every text until it
// is taken; what is never taken (a message the queue could not deliver) goes with the box.

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace velmor {

class MessagePayloads {
 public:
  // Any thread. Never 0.
  std::uintptr_t Put(std::u16string text);
  // The text stored under `id`, removed from the box; nothing for an id
  // that was never given out or was taken already.
  std::optional<std::u16string> Take(std::uintptr_t id);
  std::size_t Pending() const;

 private:
  mutable std::mutex mutex_;
  std::uintptr_t next_ = 0;
  std::map<std::uintptr_t, std::u16string> texts_;
};

}  // namespace velmor
