// The controller's reports through the parser the reader uses: which
// fields each length carries, the thresholds, the bit tables, rotation and
// clamping, and a shorter report between longer ones.

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "engine/xac/xac_report.h"

namespace velmor::xac {
namespace {

// A report from its fields, cut to `length` bytes.
struct Fields {
  // b4 and b5 are the button bytes at offsets 4 and 5, lt and rt the triggers at 6 and 8, and the
  // four stick axes follow at 10 to 16, all little-endian. The default length of 18 is a full
  // report, and type 0x20 is the one the parser accepts (0x21 is ignored in the cases below).
  std::uint8_t b4 = 0, b5 = 0;
  std::uint16_t lt = 0, rt = 0;
  std::int16_t lx = 0, ly = 0, rx = 0, ry = 0;
  std::size_t length = 18;
  std::uint8_t type = 0x20;
};

std::vector<std::uint8_t> Bytes(const Fields& f) {
  // The buffer is built at least 18 bytes long so every write lands in range, then cut to the
  // wanted length; a length of 6 keeps only the type byte, bytes 1 to 3 and the two button bytes.
  std::vector<std::uint8_t> b(std::max<std::size_t>(f.length, 18), 0);
  // Little-endian: 0x4001 stores 0x01 at `at` and 0x40 at `at + 1`.
  auto put = [&](std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
  };
  b[0] = f.type;
  b[4] = f.b4;
  b[5] = f.b5;
  put(6, f.lt);
  put(8, f.rt);
  // Signed axes go in as two's complement, so -30000 is written as 0x8AD0 (35536).
  put(10, static_cast<std::uint16_t>(f.lx));
  put(12, static_cast<std::uint16_t>(f.ly));
  put(14, static_cast<std::uint16_t>(f.rx));
  put(16, static_cast<std::uint16_t>(f.ry));
  // Longer lengths pad with zeros past byte 17; shorter ones drop the trailing fields.
  b.resize(f.length);
  return b;
}

// "btn1+ lsl- L(0,32767) R(0,0)", or "ignored".
std::string Describe(const Parsed& p) {
  // An ignored report prints only "ignored", whatever items it may carry.
  if (p.ignored) return "ignored";
  std::string out;
  for (const Item& i : p.items) {
    if (!out.empty()) out += ' ';
    char buf[40];
    switch (i.kind) {
      case Item::Kind::Button:
      case Item::Kind::Direction: {
        // Buttons and stick directions share one name table: 1 to 16 are buttons and 17 onward are
        // directions, as the naming test below checks.
        const std::u16string name = SourceName(i.index);
        // Copying char16_t to char one by one keeps the text only because every name in the table
        // is ASCII.
        out += std::string(name.begin(), name.end()) + (i.down ? "+" : "-");
        break;
      }
      case Item::Kind::LeftStick:
      case Item::Kind::RightStick:
        // Forty bytes hold "L(" plus two ints of at most six characters each and the closing
        // parenthesis.
        std::snprintf(buf, sizeof buf, "%c(%d,%d)", i.kind == Item::Kind::LeftStick ? 'L' : 'R',
                      i.stick.x, i.stick.y);
        out += buf;
        break;
    }
  }
  return out;
}

struct Case {
  const char* name;
  double angle;
  std::vector<Fields> reports;
  // There is one fewer expectation than reports, because report 0 only primes the parser; the loop
  // below asserts this.
  std::vector<std::string> expected;  // one per report after the first
};

// Each case feeds its reports in order to a fresh parser and compares the events of every report
// after the first with the expected text.
TEST(XacReport, SequencesRaiseTheirEventsInOrder) {
  const double quarter = std::numbers::pi / 2;
  const std::vector<Case> cases = {
      {"a report of 6 to 9 bytes carries buttons only",
       0,
       {{.length = 6}, {.b4 = 0x10, .lt = 0xFFFF, .lx = -30000, .length = 9}},
       {"btn1+"}},
      {"every bit of bytes 4 and 5, in table order",
       0,
       {{.length = 6}, {.b4 = 0xFC, .b5 = 0xFF, .length = 6}, {.length = 6}},
       {"btn8+ btn7+ btn1+ btn2+ btn3+ btn4+ btn11+ btn12+ btn13+ btn14+ btn5+ btn6+ btn9+ btn10+",
        "btn8- btn7- btn1- btn2- btn3- btn4- btn11- btn12- btn13- btn14- btn5- btn6- btn9- "
        "btn10-"}},
      {"the low bits of byte 4 and bytes 1 to 3 mean nothing",
       0,
       {{.length = 6}, {.b4 = 0x03, .length = 6}},
       {""}},
      {"10 bytes add the triggers, strictly above 0x4000",
       0,
       {{.length = 10},
        {.lt = 0x4000, .rt = 0x4001, .length = 10},
        {.lt = 0x4001, .rt = 0x4001, .length = 13},
        {.lt = 0, .rt = 0x4000, .length = 10}},
       {"btn16+", "btn15+", "btn15- btn16-"}},
      {"14 bytes add the left stick, strictly beyond 16384",
       0,
       {{.length = 14},
        {.lx = -16384, .ly = 16384, .length = 14},
        {.lx = -16385, .ly = 16385, .length = 17},
        {.lx = 16385, .ly = -16385, .length = 14}},
       {"L(-16384,16384)", "lsl+ lsu+ L(-16385,16385)", "lsl- lsr+ lsu- lsd+ L(16385,-16385)"}},
      {"18 bytes add the right stick, after the left",
       0,
       {{}, {.lx = 20000, .rx = -20000, .ry = 20000}},
       {"lsr+ L(20000,0) rsl+ rsu+ R(-20000,20000)"}},
      {"other types and short reports are ignored and change nothing",
       0,
       {{.length = 6}, {.b4 = 0x10, .length = 5}, {.b4 = 0x10, .type = 0x21}, {.b4 = 0x10}},
       {"ignored", "ignored", "btn1+ L(0,0) R(0,0)"}},
      {"the first usable report only primes",
       0,
       {{.b4 = 0x10, .lt = 0xFFFF, .lx = 30000}, {.b4 = 0x10, .lt = 0xFFFF, .lx = 30000}},
       {"L(30000,0) R(0,0)"}},
      {"a quarter turn makes a push to the right mean up",
       quarter,
       {{.length = 14}, {.lx = 32767, .length = 14}, {.length = 14}},
       {"lsu+ L(0,32767)", "lsu- L(0,0)"}},
      {"the rotated stick is clamped to 16 bits",
       std::numbers::pi / 4,
       {{.length = 14},
        {.lx = 32767, .ly = 32767, .length = 14},
        {.lx = -32768, .ly = -32768, .length = 14}},
       {"lsu+ L(0,32767)", "lsu- lsd+ L(0,-32768)"}},
      {"the right stick is never rotated",
       quarter,
       {{}, {.rx = 32767}},
       {"L(0,0) rsr+ R(32767,0)"}},
      {"a shorter report keeps the longer one's later bytes",
       0,
       {{.lt = 0xFFFF, .lx = -30000},
        {.b4 = 0x10, .length = 6},
        {.b4 = 0x10, .lt = 0xFFFF, .lx = -30000},
        {.length = 10}},
       {"btn1+", "L(-30000,0) R(0,0)", "btn1- btn15-"}},
      {"a report cut inside a field leaves that field as it was",
       0,
       {{.lx = -30000, .ry = 30000},
        {.lt = 0xFFFF, .lx = 0, .ry = 0, .length = 12},
        {.lt = 0xFFFF, .lx = 0, .ry = 0, .length = 17},
        {}},
       {"btn15+", "lsl- L(0,0)", "btn15- L(0,0) rsu- R(0,0)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new parser per case keeps one case's remembered bytes from leaking into the next.
    ReportParser parser;
    ASSERT_EQ(c.expected.size() + 1, c.reports.size());
    for (std::size_t i = 0; i < c.reports.size(); ++i) {
      const auto bytes = Bytes(c.reports[i]);
      const Parsed p = parser.Feed(bytes.data(), bytes.size(), c.angle);
      if (i == 0) {
        // The priming report yields no items and no raw stick, even when its fields are set, as
        // the "only primes" case shows with a pressed button and a pushed stick.
        EXPECT_EQ(Describe(p), "") << "the first report only primes";
        EXPECT_FALSE(p.leftRaw);
      } else {
        EXPECT_EQ(Describe(p), c.expected[i - 1]) << "report " << i;
      }
    }
  }
}

// A quarter turn maps a raw push to the right (32767, 0) to straight up (0, 32767); both the raw
// and the rotated stick are published.
TEST(XacReport, PublishesTheRawAndRotatedLeftStick) {
  ReportParser parser;
  const auto prime = Bytes({.length = 14});
  parser.Feed(prime.data(), prime.size(), std::numbers::pi / 2);
  const auto push = Bytes({.lx = 32767, .ly = 0, .length = 14});
  const Parsed p = parser.Feed(push.data(), push.size(), std::numbers::pi / 2);
  ASSERT_TRUE(p.leftRaw && p.leftRotated);
  EXPECT_EQ(*p.leftRaw, (Stick{32767, 0}));
  EXPECT_EQ(*p.leftRotated, (Stick{0, 32767}));
  const auto shortOne = Bytes({.length = 13});
  // A 13-byte report stops one byte short of the left stick's last axis (bytes 10 to 13), so no
  // raw stick is reported.
  EXPECT_FALSE(parser.Feed(shortOne.data(), shortOne.size(), 0).leftRaw);
}

TEST(XacReport, RotationTruncatesAndIgnoresAnAngleThatIsNoNumber) {
  // 1000·cos 30° is 866.03, truncated to 866; sin(pi/6) is slightly below 0.5 in double precision,
  // so 499.99… truncates to 499 rather than rounding to 500.
  EXPECT_EQ(Rotate({1000, 0}, std::numbers::pi / 6), (Stick{866, 499}));
  // Truncation goes toward zero, so the negative results are -866 and -499, not -867 and -500.
  EXPECT_EQ(Rotate({-1000, 0}, std::numbers::pi / 6), (Stick{-866, -499}));
  // An angle that is NaN or infinite leaves the stick exactly as given.
  EXPECT_EQ(Rotate({1234, -77}, std::numeric_limits<double>::quiet_NaN()), (Stick{1234, -77}));
  EXPECT_EQ(Rotate({1234, -77}, std::numeric_limits<double>::infinity()), (Stick{1234, -77}));
}

TEST(XacReport, NamesAndMasksFollowThePadLayout) {
  // Button numbers with their pad masks; 17 and 0 lie outside the sixteen buttons and map to mask
  // 0.
  const std::pair<int, std::uint32_t> masks[] = {
      {1, 0x1000},  {2, 0x2000},  {3, 0x4000},   {4, 0x8000},   {5, 0x0100},  {6, 0x0200},
      {7, 0x0020},  {8, 0x0010},  {9, 0x0040},   {10, 0x0080},  {11, 0x0001}, {12, 0x0002},
      {13, 0x0004}, {14, 0x0008}, {15, 0x10000}, {16, 0x20000}, {17, 0},      {0, 0}};
  for (auto [n, mask] : masks) EXPECT_EQ(PadMask(n), mask) << n;
  EXPECT_EQ(SourceName(1), u"btn1");
  EXPECT_EQ(SourceName(16), u"btn16");
  // Indices 17 to 24 name the stick directions, ending at rsd; 0 and 25 fall outside the table and
  // give an empty name.
  EXPECT_EQ(SourceName(17), u"lsl");
  EXPECT_EQ(SourceName(20), u"lsd");
  EXPECT_EQ(SourceName(24), u"rsd");
  EXPECT_EQ(SourceName(25), u"");
  EXPECT_EQ(SourceName(0), u"");
}

}  // namespace
}  // namespace velmor::xac
