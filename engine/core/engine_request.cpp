/*
 * Turns the UTF-16 bytes another process sends into one checked request, and builds the matching
 * request texts for the sending side. Parsing strips trailing zero units, then matches the exact
 * word status or the prefix command or say. Every failure returns a request of kind kInvalid that
 * carries its reason.
 */
#include "engine/core/engine_request.h"

#include <cstring>
#include <string_view>

#include "engine/core/text.h"

namespace velmor {

namespace {

constexpr std::u16string_view kCommandWord = u"command ";
constexpr std::u16string_view kStatusWord = u"status";
constexpr std::u16string_view kSayWord = u"say ";

EngineRequest Invalid(std::string why) {
  EngineRequest r;
  r.error = std::move(why);
  return r;
}

}  // namespace

// The first range holds the 19 listed commands; the others are the click, double-click and
// right-click bases plus 1..99, so 300 + 7 = 307 is a double click on cell 7.
bool IsEngineCommandCode(std::uint64_t code) {
  return (code >= 1 && code <= 19) || (code >= 101 && code <= 199) ||
         (code >= 301 && code <= 399) || (code >= 501 && code <= 599);
}

EngineRequest ParseEngineRequest(const void* data, std::size_t bytes) {
  if (!data || bytes == 0) return Invalid("empty request");
  if (bytes % 2 != 0) return Invalid("not UTF-16 text");
  // The unit count is checked before anything is copied, so at most 4096 units are allocated.
  if (bytes / 2 > kMaxRequestUnits) return Invalid("request too long");
  std::u16string text(bytes / 2, u'\0');
  std::memcpy(text.data(), data, bytes);
  while (!text.empty() && text.back() == u'\0') text.pop_back();
  const std::u16string_view t = text;
  if (t == kStatusWord) {
    EngineRequest r;
    r.kind = EngineRequestKind::kStatus;
    return r;
  }
  if (t.substr(0, kCommandWord.size()) == kCommandWord) {
    const std::u16string_view digits = t.substr(kCommandWord.size());
    // Nine digits at most keep n below 10^9, so the sum cannot overflow before the range check. A
    // leading zero still parses: "command 07" is command 7.
    if (digits.empty() || digits.size() > 9) return Invalid("no command number");
    std::uint64_t n = 0;
    for (char16_t c : digits) {
      if (c < u'0' || c > u'9') return Invalid("no command number");
      n = n * 10 + static_cast<std::uint64_t>(c - u'0');
    }
    if (!IsEngineCommandCode(n)) return Invalid(std::to_string(n) + " is no engine command");
    EngineRequest r;
    r.kind = EngineRequestKind::kCommand;
    r.command = static_cast<std::uint32_t>(n);
    return r;
  }
  if (t.substr(0, kSayWord.size()) == kSayWord) {
    // Only an empty remainder is refused; a text made only of spaces is kept as it is.
    if (t.size() == kSayWord.size()) return Invalid("nothing to say");
    EngineRequest r;
    r.kind = EngineRequestKind::kSay;
    r.text = std::u16string(t.substr(kSayWord.size()));
    return r;
  }
  return Invalid("unknown request");
}

std::u16string CommandRequestText(std::uint32_t code) {
  return std::u16string(kCommandWord) + Utf8ToWide(std::to_string(code));
}

std::u16string StatusRequestText() {
  return std::u16string(kStatusWord);
}

std::u16string SayRequestText(const std::u16string& text) {
  return std::u16string(kSayWord) + text;
}

}  // namespace velmor
