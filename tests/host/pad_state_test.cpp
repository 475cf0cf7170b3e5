// The pad reading the Settings page's toggle-key capture polls: the
// engine's own pad source with the triggers folded into the buttons word.

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/host/overlay_api.h"
#include "engine/platform/fake/fake_platform.h"

namespace velmor {
namespace {

TEST(OverlayPadState, ButtonsAndTriggersInOneWord) {
  platform::fake::Reset();
  platform::fake::SetPadLibrary(true);
  platform::PadState pad;
  pad.connected = true;
  pad.buttons = 0x1000 | 0x0008;  // a, right
  pad.leftTrigger = 120;          // not above the threshold
  pad.rightTrigger = 121;
  platform::fake::SetPad(1, pad);

  std::uint32_t buttons = 0xdead;
  EXPECT_EQ(OverlayPadState(0, &buttons), 0);
  EXPECT_EQ(buttons, 0u);
  EXPECT_EQ(OverlayPadState(1, &buttons), 1);
  EXPECT_EQ(buttons, 0x1000u | 0x0008u | 0x20000u);
  pad.leftTrigger = 255;
  pad.rightTrigger = 0;
  pad.buttons = 0;
  platform::fake::SetPad(1, pad);
  EXPECT_EQ(OverlayPadState(1, &buttons), 1);
  EXPECT_EQ(buttons, 0x10000u);
  EXPECT_EQ(OverlayPadState(7, &buttons), 0);
  EXPECT_EQ(OverlayPadState(1, nullptr), 1);
}

TEST(OverlayPadState, NoPadLibrary) {
  platform::fake::Reset();
  platform::fake::SetPadLibrary(false);
  std::uint32_t buttons = 7;
  EXPECT_EQ(OverlayPadState(0, &buttons), -1);
  EXPECT_EQ(buttons, 0u);
}

}  // namespace
}  // namespace velmor
