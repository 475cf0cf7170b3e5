/*
 * A mutex-guarded map from held-key identity to label, kept sorted by identity, which callers add
 * to, remove from, flip, copy or empty in one step.
 */
#include "engine/core/held_keys.h"

namespace velmor {

void HeldKeys::Insert(std::uint32_t id, std::u16string label) {
  std::lock_guard lock(mutex_);
  table_[id] = std::move(label);
}

void HeldKeys::Remove(std::uint32_t id) {
  std::lock_guard lock(mutex_);
  table_.erase(id);
}

bool HeldKeys::Toggle(std::uint32_t id, std::u16string label) {
  std::lock_guard lock(mutex_);
  auto it = table_.find(id);
  if (it == table_.end()) {
    table_.emplace(id, std::move(label));
    return true;
  }
  table_.erase(it);
  return false;
}

std::vector<HeldKey> HeldKeys::TakeAll() {
  std::map<std::uint32_t, std::u16string> taken;
  {
    std::lock_guard lock(mutex_);
    // Swapping under the lock empties the table in one step; the vector is then built after the
    // lock is released.
    taken.swap(table_);
  }
  std::vector<HeldKey> out;
  out.reserve(taken.size());
  for (auto& [id, label] : taken) out.push_back({id, std::move(label)});
  return out;
}

std::vector<HeldKey> HeldKeys::Snapshot() const {
  std::lock_guard lock(mutex_);
  std::vector<HeldKey> out;
  for (const auto& [id, label] : table_) out.push_back({id, label});
  return out;
}

}  // namespace velmor
