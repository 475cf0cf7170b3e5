/*
 * Joins a program and its arguments into one Windows command line. The program is always quoted;
 * an argument is quoted only when it is empty or holds a space, tab or quote.
 */
#include "engine/platform/phone_tools.h"

namespace velmor::platform {

namespace {

// The quoting the C runtime's argument parser undoes.
void AppendQuoted(std::u16string& out, const std::u16string& arg) {
  out += u'"';
  std::size_t backslashes = 0;
  for (char16_t c : arg) {
    if (c == u'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes before a quote are doubled, plus one to escape the quote: two become five.
    if (c == u'"') backslashes = backslashes * 2 + 1;
    out.append(backslashes, u'\\');
    backslashes = 0;
    out += c;
  }
  // Trailing backslashes are doubled so the closing quote is not escaped.
  out.append(backslashes * 2, u'\\');
  out += u'"';
}

}  // namespace

std::u16string WindowsCommandLine(const std::u16string& program,
                                  const std::vector<std::u16string>& args) {
  std::u16string out;
  AppendQuoted(out, program);
  for (const auto& a : args) {
    out += u' ';
    if (!a.empty() && a.find_first_of(u" \t\"") == std::u16string::npos) {
      out += a;
    } else {
      AppendQuoted(out, a);
    }
  }
  return out;
}

}  // namespace velmor::platform
