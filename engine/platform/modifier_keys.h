#pragma once

// Shift, Ctrl and Alt have two sets of virtual keys: the generic ones
// (0x10-0x12) that key names and rules use, and one per side (0xA0-0xA5)
// that Windows' low-level hooks report. Portable, so the mapping rules and
// every backend pair them the same way.

#include <array>
#include <cstdint>

namespace velmor::platform {

inline constexpr std::uint16_t kVkShift = 0x10, kVkControl = 0x11, kVkAlt = 0x12;
inline constexpr std::uint16_t kVkLeftShift = 0xA0, kVkRightAlt = 0xA5;

// The generic key of a left or right Shift, Ctrl or Alt; any other key as it is.
constexpr std::uint16_t GenericModifierVk(std::uint16_t vk) {
  if (vk < kVkLeftShift || vk > kVkRightAlt) return vk;
  return static_cast<std::uint16_t>(kVkShift + (vk - kVkLeftShift) / 2);
}

// The left and right keys of a generic Shift, Ctrl or Alt, left first; for
// any other key that key alone, twice.
constexpr std::array<std::uint16_t, 2> SidesOfVk(std::uint16_t vk) {
  if (vk < kVkShift || vk > kVkAlt) return {vk, vk};
  const auto left = static_cast<std::uint16_t>(kVkLeftShift + 2 * (vk - kVkShift));
  return {left, static_cast<std::uint16_t>(left + 1)};
}

}  // namespace velmor::platform
