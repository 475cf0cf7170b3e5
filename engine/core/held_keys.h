#pragma once

// The keys, buttons and pad controls the engine holds down for the user
// (hold steps without a time, toggles), ordered by held-key identity. Shown
// by the held-keys bar; emptied by "release all".

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace velmor {

struct HeldKey {
  std::uint32_t id;
  std::u16string label;
};

// Every member locks the table's own mutex; none sends input or posts while
// holding it.
class HeldKeys {
 public:
  void Insert(std::uint32_t id, std::u16string label);
  void Remove(std::uint32_t id);
  // Inserts when absent (returns true: press), removes when present (false:
  // release), in one step under the lock.
  bool Toggle(std::uint32_t id, std::u16string label);
  // Takes every entry out, in identity order, leaving the table empty.
  std::vector<HeldKey> TakeAll();
  std::vector<HeldKey> Snapshot() const;

 private:
  mutable std::mutex mutex_;
  std::map<std::uint32_t, std::u16string> table_;
};

}  // namespace velmor
