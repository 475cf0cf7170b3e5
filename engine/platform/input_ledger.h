#pragma once

// What the engine has pressed and not yet released, as the backend sent it:
// keys by the code the backend used (a virtual key on Windows, an X keycode
// on X11) with the extended flag of the press, and mouse buttons by number.
//
// Every exit path reads it to let go of what the engine holds: an ordinary
// stop, a signal, a console close and a crash handler. So it is lock-free and
// allocation-free (plain atomics), and safe to read from a handler running
// while another thread is stopped anywhere.

#include <atomic>
#include <cstdint>

namespace velmor::platform {

class InputLedger {
 public:
  static constexpr int kKeys = 256;
  static constexpr int kButtons = 8;

  void Key(std::uint32_t code, bool extended, bool down) {
    if (code >= kKeys) return;
    keys_[code].store(down ? static_cast<std::uint8_t>(kDown | (extended ? kExtended : 0)) : 0,
                      std::memory_order_relaxed);
  }
  void Button(int button, bool down) {
    if (button < 0 || button >= kButtons) return;
    buttons_[button].store(down ? kDown : 0, std::memory_order_relaxed);
  }

  bool KeyDown(std::uint32_t code) const {
    return code < kKeys && (keys_[code].load(std::memory_order_relaxed) & kDown) != 0;
  }
  // The extended flag the key went down with; false when it is not down.
  bool KeyDownExtended(std::uint32_t code) const {
    return code < kKeys && keys_[code].load(std::memory_order_relaxed) == (kDown | kExtended);
  }
  bool ButtonDown(int button) const {
    return button >= 0 && button < kButtons &&
           buttons_[button].load(std::memory_order_relaxed) != 0;
  }
  bool Empty() const {
    for (const auto& k : keys_)
      if (k.load(std::memory_order_relaxed)) return false;
    for (const auto& b : buttons_)
      if (b.load(std::memory_order_relaxed)) return false;
    return true;
  }

  // Calls key(code, extended) for every key down and button(number) for
  // every button down, clearing each entry first, so that two exit paths
  // racing each other release a key once.
  template <typename KeyFn, typename ButtonFn>
  void TakeAll(KeyFn key, ButtonFn button) {
    for (int code = 0; code < kKeys; ++code) {
      const std::uint8_t v = keys_[code].exchange(0, std::memory_order_relaxed);
      if (v & kDown) key(static_cast<std::uint32_t>(code), (v & kExtended) != 0);
    }
    for (int b = 0; b < kButtons; ++b)
      if (buttons_[b].exchange(0, std::memory_order_relaxed)) button(b);
  }

 private:
  static constexpr std::uint8_t kDown = 1;
  static constexpr std::uint8_t kExtended = 2;
  std::atomic<std::uint8_t> keys_[kKeys] = {};
  std::atomic<std::uint8_t> buttons_[kButtons] = {};
};

static_assert(std::atomic<std::uint8_t>::is_always_lock_free);

}  // namespace velmor::platform
