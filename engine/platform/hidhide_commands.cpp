/*
 * Builds what the HidHide tool is asked to do as plain strings: its path, the device name it
 * expects, the three argument lists, and the Windows command line for each list. Commands refuses
 * any path holding a double quote, which lets CommandLine quote with AppendQuoted and leave bare
 * options to PlainOption without ever escaping a quote inside an argument.
 */
#include "engine/platform/hidhide_commands.h"

namespace velmor::platform::hidhide {

namespace {

bool HasQuote(const std::u16string& s) {
  return s.find(u'"') != std::u16string::npos;
}

// "--dev-hide" and its like go bare; paths are always quoted.
bool PlainOption(const std::u16string& s) {
  // At least one character after the dashes and no blank, so "--" alone or "--a b" is quoted like
  // a path.
  if (s.size() < 3 || s.compare(0, 2, u"--") != 0) return false;
  for (char16_t c : s)
    if (c == u' ' || c == u'\t') return false;
  return true;
}

void AppendQuoted(std::u16string& out, const std::u16string& arg) {
  out += u'"';
  out += arg;
  // Backslashes right before the closing quote would escape it.
  std::size_t trailing = 0;
  while (trailing < arg.size() && arg[arg.size() - 1 - trailing] == u'\\') ++trailing;
  out.append(trailing, u'\\');
  out += u'"';
}

}  // namespace

std::u16string ToolPath(const std::u16string& programFiles) {
  return programFiles + u"\\Nefarius Software Solutions\\HidHide\\x64\\HidHideCLI.exe";
}

std::u16string ToolDevicePath(const std::u16string& devicePath) {
  if (devicePath.compare(0, 4, u"\\\\?\\") == 0) return u"\\??\\" + devicePath.substr(4);
  return devicePath;
}

std::optional<std::vector<std::vector<std::u16string>>> Commands(const std::u16string& exePath,
                                                                 const std::u16string& devicePath,
                                                                 bool hide) {
  // Both paths are checked before any list is built, so a caller gets all three commands or none.
  if (HasQuote(exePath) || HasQuote(devicePath)) return std::nullopt;
  return std::vector<std::vector<std::u16string>>{
      {u"--app-reg", exePath},
      {hide ? u"--dev-hide" : u"--dev-unhide", ToolDevicePath(devicePath)},
      {hide ? u"--cloak-on" : u"--cloak-off"},
  };
}

std::u16string CommandLine(const std::u16string& program, const std::vector<std::u16string>& args) {
  std::u16string out;
  AppendQuoted(out, program);
  for (const std::u16string& a : args) {
    out += u' ';
    if (PlainOption(a))
      out += a;
    else
      AppendQuoted(out, a);
  }
  return out;
}

}  // namespace velmor::platform::hidhide
