/*
 * Two command handlers turn command-line words into calls on the xac report parser and
 * calibration, and write the results as text. RunXacReport reads every option and hex report
 * first, and stops the whole command at the first bad word. It then feeds the reports in order
 * through one ReportParser, so any state the parser keeps between Feed calls carries from one
 * report to the next. It prints one line per report, or a single JSON object with --json.
 * RunXacCalibrate reads two raw axis values and prints the angle CalibrationAngle derives from
 * them; both commands return 2 on bad input and append the reason to err.
 */
#include "tools/velmor-check/xac_check.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/core/text.h"
#include "engine/xac/xac_report.h"
#include "tools/velmor-check/json_writer.h"

namespace velmor::check {

namespace {

constexpr const char* kXacUsage =
    "usage: velmor-check xac-report [--angle RAD] [--json] HEX...\n"
    "       velmor-check xac-calibrate X Y\n";

// Gives the value 0..15 of one hex digit of either case, and -1 for any other character, which the
// caller treats as failure.
int Hexit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A report's bytes as hex digits; spaces between bytes are allowed.
std::optional<std::vector<std::uint8_t>> ParseHex(const std::string& text) {
  std::vector<std::uint8_t> bytes;
  // The first digit of a byte still waiting for its second, or -1 when none is pending; a space is
  // skipped only while nothing is pending, so "0a 1F" gives {0x0A, 0x1F} but "0 a" fails.
  int high = -1;
  for (char c : text) {
    if (c == ' ' && high < 0) continue;
    const int v = Hexit(c);
    if (v < 0) return std::nullopt;
    if (high < 0) {
      high = v;
    } else {
      bytes.push_back(static_cast<std::uint8_t>(high * 16 + v));
      high = -1;
    }
  }
  // An odd number of digits, such as "abc", leaves a half byte and is rejected; an empty string
  // passes as a report of no bytes.
  if (high >= 0) return std::nullopt;
  return bytes;
}

std::optional<double> ParseDouble(const std::string& text) {
  double v = 0;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, v);
  // The whole word must be consumed, so "1.5x" fails; from_chars also reads "inf" and "nan", which
  // isfinite then turns away.
  if (ec != std::errc() || p != end || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<int> ParseAxis(const std::string& text) {
  int v = 0;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, v);
  // Only values in the signed 16-bit range are accepted.
  if (ec != std::errc() || p != end || v < -32768 || v > 32767) return std::nullopt;
  return v;
}

std::string StickText(xac::Stick s) {
  return std::to_string(s.x) + "," + std::to_string(s.y);
}

}  // namespace

int RunXacReport(const std::vector<std::string>& args, std::string& out, std::string& err) {
  double angle = 0;
  bool json = false;
  std::vector<std::vector<std::uint8_t>> reports;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--json") {
      json = true;
    } else if (args[i] == "--angle") {
      // When --angle is the last word there is no value, and that case counts as an error; the ++i
      // consumes the value so it is not also read as a hex report.
      const auto a = i + 1 < args.size() ? ParseDouble(args[++i]) : std::nullopt;
      if (!a) {
        err += "velmor-check: --angle needs a finite number of radians\n";
        err += kXacUsage;
        return 2;
      }
      angle = *a;
    } else {
      auto bytes = ParseHex(args[i]);
      if (!bytes) {
        err += "velmor-check: not a report in hex: " + args[i] + "\n";
        return 2;
      }
      reports.push_back(std::move(*bytes));
    }
  }
  if (reports.empty()) {
    err += kXacUsage;
    return 2;
  }

  xac::ReportParser parser;
  JsonWriter w;
  // The JSON shape is {"reports":[{"events":[{"name","index","down"}...], optional "ignored",
  // "left" and "leftRotated" as [x,y]}...]}, built by matching Begin and End calls.
  if (json) w.BeginObject().Key("reports").BeginArray();
  for (std::size_t n = 0; n < reports.size(); ++n) {
    const auto& bytes = reports[n];
    const xac::Parsed p = parser.Feed(bytes.data(), bytes.size(), angle);
    std::string line = "report " + std::to_string(n + 1) + ":";
    if (json) w.BeginObject().Key("events").BeginArray();
    bool any = false;
    for (const xac::Item& item : p.items) {
      // Only button and direction items are shown; items of any other kind are skipped.
      if (item.kind != xac::Item::Kind::Button && item.kind != xac::Item::Kind::Direction) continue;
      const std::u16string name = xac::SourceName(item.index);
      if (json) {
        w.BeginObject().Key("name").String(std::u16string_view(name));
        w.Key("index").Int(item.index).Key("down").Bool(item.down).EndObject();
      }
      line += (any ? ", " : " ") + WideToUtf8(name) + (item.down ? " down" : " up");
      any = true;
    }
    if (json) w.EndArray();
    // An ignored report is marked "ignored" whether or not it had events, and "no events" is
    // written only for a report that was not ignored.
    if (p.ignored) {
      line += " ignored";
      if (json) w.Key("ignored").Bool(true);
    } else if (!any) {
      line += " no events";
    }
    if (p.leftRaw) {
      line += "; left " + StickText(*p.leftRaw) + " rotated " + StickText(*p.leftRotated);
      if (json) {
        w.Key("left").BeginArray().Int(p.leftRaw->x).Int(p.leftRaw->y).EndArray();
        w.Key("leftRotated").BeginArray().Int(p.leftRotated->x).Int(p.leftRotated->y).EndArray();
      }
    }
    if (json) w.EndObject();
    if (!json) out += line + "\n";
  }
  // Closes the "reports" array and the outer object, which were opened before the loop.
  if (json) out += w.EndArray().EndObject().str() + "\n";
  return 0;
}

int RunXacCalibrate(const std::vector<std::string>& args, std::string& out, std::string& err) {
  // Exactly two words must follow the command name; any other count leaves both values empty and
  // leads to the usage message.
  const auto x = args.size() == 3 ? ParseAxis(args[1]) : std::nullopt;
  const auto y = args.size() == 3 ? ParseAxis(args[2]) : std::nullopt;
  if (!x || !y) {
    err += "velmor-check: xac-calibrate needs the raw left stick X and Y (-32768..32767)\n";
    err += kXacUsage;
    return 2;
  }
  const auto angle = xac::CalibrationAngle(*x, *y);
  // Exit code 1 tells a stick pushed too short apart from bad input, which exits with 2.
  if (!angle) {
    out += "the stick is not pushed far enough to calibrate (its length is below 8000)\n";
    return 1;
  }
  char buf[32];
  // The angle is printed with six decimals, for example 0.785398, and the result is passed back
  // with --angle.
  std::snprintf(buf, sizeof buf, "%.6f\n", *angle);
  out += buf;
  return 0;
}

}  // namespace velmor::check
