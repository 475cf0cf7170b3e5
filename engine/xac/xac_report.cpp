/*
 * Decodes the controller's input reports into ordered events by comparing each one with the last
 * report kept. A report needs at least 6 bytes and type kReportType. Bytes 4 and 5 carry 14 button
 * bits, bytes 6 to 9 two little-endian triggers that become buttons 15 and 16 above
 * kTriggerThreshold, and bytes 10 to 17 the left and right sticks as signed 16-bit pairs. The left
 * stick is rotated by the calibration angle before its direction crossings are found. The first
 * report only primes the parser.
 */
#include "engine/xac/xac_report.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velmor::xac {

namespace {

// A bit's byte and mask in the report, and the button index it raises.
struct Bit {
  std::size_t byte;
  std::uint8_t mask;
  int button;
};
// The 14 button bits of bytes 4 and 5, in the order their events go out.
constexpr Bit kButtonBits[] = {
    {4, 0x04, 8}, {4, 0x08, 7},  {4, 0x10, 1},  {4, 0x20, 2},  {4, 0x40, 3},
    {4, 0x80, 4}, {5, 0x01, 11}, {5, 0x02, 12}, {5, 0x04, 13}, {5, 0x08, 14},
    {5, 0x10, 5}, {5, 0x20, 6},  {5, 0x40, 9},  {5, 0x80, 10},
};

// XInput masks of buttons 1..16.
constexpr std::uint32_t kMasks[] = {0x1000, 0x2000, 0x4000,  0x8000, 0x0100, 0x0200,
                                    0x0020, 0x0010, 0x0040,  0x0080, 0x0001, 0x0002,
                                    0x0004, 0x0008, 0x10000, 0x20000};

const char16_t* const kDirectionNames[] = {u"lsl", u"lsr", u"lsu", u"lsd",
                                           u"rsl", u"rsr", u"rsu", u"rsd"};

std::uint16_t U16(const std::uint8_t* b, std::size_t at) {
  // Little-endian: the bytes 0x34, 0x12 give 0x1234.
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
int I16(const std::uint8_t* b, std::size_t at) {
  // Through int16, so 0xFFFF reads as -1.
  return static_cast<std::int16_t>(U16(b, at));
}

// The four directions of a stick, left, right, up, down.
std::array<bool, 4> Directions(Stick s) {
  // Only values strictly past the threshold count, so a stick exactly at it is centred.
  return {s.x<-kStickThreshold, s.x> kStickThreshold, s.y > kStickThreshold,
          s.y < -kStickThreshold};
}

void StickItems(std::vector<Item>& items, Stick now, Stick last, int firstIndex, Item::Kind kind) {
  const auto a = Directions(now), b = Directions(last);
  for (int i = 0; i < 4; ++i)
    if (a[i] != b[i]) items.push_back({Item::Kind::Direction, firstIndex + i, a[i], {}});
  items.push_back({kind, 0, false, now});
}

int ClampAxis(double v) {
  if (!std::isfinite(v)) return 0;
  // Rotation can leave the 16-bit range: (32767, 32767) turned by 45° gives a y of about 46339,
  // clamped to 32767; NaN gives 0.
  return static_cast<int>(std::clamp(v, -32768.0, 32767.0));
}

}  // namespace

std::u16string SourceName(int index) {
  if (index >= 1 && index <= 16) {
    std::u16string s = u"btn";
    // Index 12, for example, gives "btn12".
    for (char c : std::to_string(index)) s += static_cast<char16_t>(c);
    return s;
  }
  if (index >= kFirstDirection && index <= kLastIndex)
    return kDirectionNames[index - kFirstDirection];
  return {};
}

std::uint32_t PadMask(int button) {
  return button >= 1 && button <= 16 ? kMasks[button - 1] : 0;
}

Stick Rotate(Stick s, double angle) {
  // A zero angle returns the values exactly, without floating-point rounding.
  if (angle == 0 || !std::isfinite(angle)) return s;
  const double c = std::cos(angle), n = std::sin(angle);
  return {ClampAxis(s.x * c - s.y * n), ClampAxis(s.x * n + s.y * c)};
}

std::optional<double> CalibrationAngle(int x, int y) {
  const std::int64_t lx = x, ly = y;
  // 64-bit squares, because two squared 16-bit values overflow a 32-bit int; a stick closer than
  // 8000 to the centre gives no angle.
  if (lx * lx + ly * ly < 64000000) return std::nullopt;
  // A stick pushed straight right (y 0) gives π/2, which Rotate turns to straight up: (x, 0)
  // becomes (0, x).
  return std::numbers::pi / 2 - std::atan2(static_cast<double>(y), static_cast<double>(x));
}

void ReportParser::Reset() {
  last_ = {};
  primed_ = false;
}

Parsed ReportParser::Feed(const std::uint8_t* data, std::size_t size, double angle) {
  Parsed out;
  size = std::min(size, kMaxReportBytes);
  // Short or foreign reports leave last_ untouched.
  if (size < 6 || data[0] != kReportType) {
    out.ignored = true;
    return out;
  }
  const std::uint8_t* last = last_.data();
  // The first report after Reset raises no events, so a button held at that moment is reported
  // only when it changes.
  if (primed_) {
    for (const Bit& bit : kButtonBits) {
      const bool now = (data[bit.byte] & bit.mask) != 0;
      if (now != ((last[bit.byte] & bit.mask) != 0))
        out.items.push_back({Item::Kind::Button, bit.button, now, {}});
    }
    if (size >= 10) {
      for (int t = 0; t < 2; ++t) {
        const std::size_t at = 6 + 2 * static_cast<std::size_t>(t);
        const bool now = U16(data, at) > kTriggerThreshold;
        if (now != (U16(last, at) > kTriggerThreshold))
          out.items.push_back({Item::Kind::Button, 15 + t, now, {}});
      }
    }
    if (size >= 14) {
      const Stick raw{I16(data, 10), I16(data, 12)};
      const Stick rotated = Rotate(raw, angle);
      out.leftRaw = raw;
      out.leftRotated = rotated;
      // The last report's left stick is rotated with the same angle as the new one before the two
      // are compared.
      StickItems(out.items, rotated, Rotate({I16(last, 10), I16(last, 12)}, angle), kFirstDirection,
                 Item::Kind::LeftStick);
    }
    if (size >= 18)
      StickItems(out.items, {I16(data, 14), I16(data, 16)}, {I16(last, 14), I16(last, 16)},
                 kFirstDirection + 4, Item::Kind::RightStick);
  }
  // Only the fields this report carried whole replace the last report's: a
  // report cut inside a field must not change a value no event was raised
  // for (a direction would stay held with nothing to release it).
  const std::size_t used = size < 10 ? 6 : size < 14 ? 10 : size < 18 ? 14 : size;
  std::copy(data, data + used, last_.begin());
  primed_ = true;
  return out;
}

}  // namespace velmor::xac
