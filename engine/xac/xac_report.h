#pragma once

// The adaptive controller's input reports turned into what they mean:
// button and stick-direction events, in the order the reader acts on them,
// and the sticks' values. Portable and free of I/O: the reader thread, the
// configuration checker and the fuzz target all feed the same parser.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velmor::xac {

inline constexpr std::size_t kMaxReportBytes = 64;
inline constexpr std::uint8_t kReportType = 0x20;
// A stick direction counts strictly beyond this; a trigger strictly above it.
inline constexpr int kStickThreshold = 16384;
inline constexpr int kTriggerThreshold = 0x4000;

// Source indices: buttons 1..16 (equal to the virtual pad's control ids),
// stick directions 17..24.
inline constexpr int kFirstDirection = 17;
inline constexpr int kLastIndex = 24;

// "btn1".."btn16", "lsl", "lsr", "lsu", "lsd", "rsl", "rsr", "rsu", "rsd";
// "" out of range.
std::u16string SourceName(int index);
// The XInput mask of button 1..16; 0 for anything else.
std::uint32_t PadMask(int button);

// The left stick rotated by `angle` radians, each value clamped to the
// 16-bit range and truncated toward zero.
struct Stick {
  int x = 0, y = 0;
  bool operator==(const Stick&) const = default;
};
Stick Rotate(Stick s, double angle);

// The angle that turns a raw left stick pushed to (x, y) straight up;
// nothing when the push is shorter than 8000.
std::optional<double> CalibrationAngle(int x, int y);

// One thing a report raised, in the order raised.
struct Item {
  enum class Kind {
    Button,     // index 1..16
    Direction,  // index 17..24
    LeftStick,  // the left stick's direction events have been raised; its
                // (rotated) value is `stick`
    RightStick,
  };
  Kind kind = Kind::Button;
  int index = 0;
  bool down = false;
  Stick stick;
};

struct Parsed {
  bool ignored = false;  // shorter than 6 bytes or of another type
  std::vector<Item> items;
  // Present when the report carried the left stick (not for the first
  // usable report, which only primes).
  std::optional<Stick> leftRaw, leftRotated;
};

class ReportParser {
 public:
  // Reads one report against the last usable one; bytes past 64 are not
  // looked at. A report shorter than the last keeps the last one's later
  // bytes, so its missing fields raise nothing when a longer one follows.
  Parsed Feed(const std::uint8_t* data, std::size_t size, double angle);
  void Reset();

 private:
  std::array<std::uint8_t, kMaxReportBytes> last_{};
  bool primed_ = false;
};

}  // namespace velmor::xac
