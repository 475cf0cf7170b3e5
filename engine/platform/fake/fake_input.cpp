/*
 * Records every key and mouse button sent in the event log and in the fake key table, and also
 * notes it in a process-wide InputLedger. The ledger lets ReleaseEngineInput send the matching
 * releases for whatever the engine still holds. IsKeyDown reads the same table, which tests may
 * also set directly.
 */
#include <cstdio>

#include "engine/core/text.h"
#include "engine/platform/fake/fake_platform.h"
#include "engine/platform/fake/fake_state.h"
#include "engine/platform/input.h"
#include "engine/platform/input_ledger.h"
#include "engine/platform/scan_codes.h"

namespace velmor::platform {

namespace {
// Mouse buttons 0..4 map to these names and to the key-table slots 1, 2, 4, 5 and 6 that IsKeyDown
// reads.
const char* kButtonNames[] = {"left", "right", "middle", "x1", "x2"};
const int kButtonVks[] = {1, 2, 4, 5, 6};
}  // namespace

namespace {
// What the engine holds, as the real backends keep it: process-wide, like
// the rest of the fake's desktop (one desktop per process).
InputLedger g_ledger;
}  // namespace

void fake::ForgetSentInput() {
  // Empties the ledger without logging anything or changing the key table.
  g_ledger.TakeAll([](std::uint32_t, bool) {}, [](int) {});
}

void SendKey(std::uint16_t vk, bool extended, bool up) {
  // A release takes the extended flag of the held press from the ledger, so the down and up lines
  // log the same flag.
  if (up && g_ledger.KeyDown(vk)) extended = g_ledger.KeyDownExtended(vk);
  g_ledger.Key(vk, extended, !up);
  auto& s = fake::GetState();
  std::lock_guard lock(s.mutex);
  char buf[64];
  std::snprintf(buf, sizeof buf, "key %s vk=%02X sc=%02X%s", up ? "up" : "down", vk,
                UsScanCodeForVk(vk), extended ? " ext" : "");
  fake::RecordLocked(s, buf);
  // Codes of 256 and above are logged and kept in the ledger but have no slot in the key table.
  if (vk < 256) s.keys[vk] = !up;
}

void SendMouseButton(int button, bool up) {
  if (button < 0 || button > 4) return;
  g_ledger.Button(button, !up);
  auto& s = fake::GetState();
  std::lock_guard lock(s.mutex);
  fake::RecordLocked(s, std::string("mouse ") + (up ? "up " : "down ") + kButtonNames[button]);
  s.keys[kButtonVks[button]] = !up;
}

void ReleaseEngineInput() {
  // Logs each held key and button as released and clears it in the table. The lock is taken once
  // per callback, not around the whole walk of the ledger.
  g_ledger.TakeAll(
      [](std::uint32_t vk, bool extended) {
        auto& s = fake::GetState();
        std::lock_guard lock(s.mutex);
        char buf[64];
        std::snprintf(buf, sizeof buf, "key up vk=%02X sc=%02X%s", static_cast<unsigned>(vk),
                      UsScanCodeForVk(static_cast<std::uint16_t>(vk)), extended ? " ext" : "");
        fake::RecordLocked(s, buf);
        s.keys[vk] = false;
      },
      [](int button) {
        auto& s = fake::GetState();
        std::lock_guard lock(s.mutex);
        fake::RecordLocked(s, std::string("mouse up ") + kButtonNames[button]);
        s.keys[kButtonVks[button]] = false;
      });
}

bool EngineInputHeld() {
  return !g_ledger.Empty();
}

bool IsKeyDown(int vk) {
  if (vk < 0 || vk > 255) return false;
  auto& s = fake::GetState();
  std::lock_guard lock(s.mutex);
  return s.keys[vk];
}

void ShellOpen(const std::u16string& target) {
  auto& s = fake::GetState();
  std::lock_guard lock(s.mutex);
  fake::RecordLocked(s, "open " + WideToUtf8(target));
}

void fake::SetKeyDown(int vk, bool down) {
  if (vk < 0 || vk > 255) return;
  auto& s = GetState();
  std::lock_guard lock(s.mutex);
  s.keys[vk] = down;
}

}  // namespace velmor::platform
