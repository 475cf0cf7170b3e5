/*
 * Hands out numbered slots for texts under one mutex; Take removes a slot, so each number yields
 * its text once.
 */
#include "engine/core/message_payloads.h"

namespace velmor {

std::uintptr_t MessagePayloads::Put(std::u16string text) {
  std::lock_guard lock(mutex_);
  // Skips 0 when the counter wraps.
  if (++next_ == 0) ++next_;
  texts_[next_] = std::move(text);
  return next_;
}

std::optional<std::u16string> MessagePayloads::Take(std::uintptr_t id) {
  std::lock_guard lock(mutex_);
  auto it = texts_.find(id);
  if (it == texts_.end()) return std::nullopt;
  std::u16string text = std::move(it->second);
  texts_.erase(it);
  return text;
}

std::size_t MessagePayloads::Pending() const {
  std::lock_guard lock(mutex_);
  return texts_.size();
}

}  // namespace velmor
