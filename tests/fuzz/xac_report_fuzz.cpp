// The controller's reports as the parser reads them: any bytes, cut into
// reports by a leading length byte each, under an angle taken from the
// first byte. Every event names a source in range and, after a source's
// first event (the priming report raises none, so its state starts
// unknown), changes its state: no press of what is down, no release of
// what is up. The sticks stay in 16 bits.

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <numbers>

#include "engine/xac/xac_report.h"

namespace {
void Require(bool ok) {
  if (!ok) __builtin_trap();
}
bool InRange(velmor::xac::Stick s) {
  return s.x >= -32768 && s.x <= 32767 && s.y >= -32768 && s.y <= 32767;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velmor::xac;
  if (size == 0) return 0;
  double angle = (data[0] - 128) * std::numbers::pi / 64;
  if (data[0] == 0xFF) angle = std::numeric_limits<double>::quiet_NaN();
  if (data[0] == 0xFE) angle = std::numeric_limits<double>::infinity();
  ReportParser parser;
  std::array<int, kLastIndex + 1> state;  // -1 unknown, else down
  state.fill(-1);
  std::size_t at = 1;
  while (at < size) {
    const std::size_t length = std::min<std::size_t>(data[at], size - at - 1);
    const Parsed p = parser.Feed(data + at + 1, length, angle);
    at += 1 + length;
    Require(!p.ignored || p.items.empty());
    Require(p.leftRaw.has_value() == p.leftRotated.has_value());
    if (p.leftRotated) Require(InRange(*p.leftRotated) && InRange(*p.leftRaw));
    for (const Item& item : p.items) {
      if (item.kind == Item::Kind::Button || item.kind == Item::Kind::Direction) {
        Require(item.index >= 1 && item.index <= kLastIndex);
        Require((item.kind == Item::Kind::Button) == (item.index <= 16));
        int& known = state[static_cast<std::size_t>(item.index)];
        Require(known != static_cast<int>(item.down));
        known = item.down ? 1 : 0;
        Require(!SourceName(item.index).empty());
      } else {
        Require(InRange(item.stick));
      }
    }
  }
  return 0;
}
