#include "engine/platform/xac_commands.h"

namespace velmor::platform::xac {

namespace {

bool HasQuote(const std::u16string& s) {
  return s.find(u'"') != std::u16string::npos;
}

}  // namespace

std::u16string TakeoverFolder(const std::u16string& tempPath) {
  return tempPath + u"velmor_xacdrv";
}

std::optional<std::u16string> TakeoverParameters(const std::u16string& folder) {
  // The tool splits its command line with the C runtime's rules, where a
  // backslash before the closing quote would escape it.
  if (folder.empty() || HasQuote(folder) || folder.back() == u'\\') return std::nullopt;
  std::u16string out = u"-n \"";
  out += kDriverDeviceName;
  out += u"\" -v 0x045E -p 0x0B0A -t 0 -d \"";
  out += folder;
  out += u"\" --silent";
  return out;
}

std::u16string RestoreScriptPath(const std::u16string& programDir) {
  std::u16string path = programDir;
  // A folder at the root of a drive ("C:\") already ends in one.
  if (!path.empty() && path.back() != u'\\' && path.back() != u'/') path += u'\\';
  return path + kRestoreScript;
}

std::optional<std::u16string> RestoreParameters(const std::u16string& programDir) {
  if (HasQuote(programDir)) return std::nullopt;
  return u"-ExecutionPolicy Bypass -NoProfile -WindowStyle Hidden -File \"" +
         RestoreScriptPath(programDir) + u"\"";
}

std::vector<std::u16string> SplitMultiString(std::u16string_view value) {
  std::vector<std::u16string> out;
  while (!value.empty()) {
    const std::size_t end = value.find(u'\0');
    const std::u16string_view item = value.substr(0, end);
    if (item.empty()) break;
    out.emplace_back(item);
    if (end == std::u16string_view::npos) break;
    value.remove_prefix(end + 1);
  }
  return out;
}

bool IsControllerInterfacePath(std::u16string_view path) {
  if (path.size() <= 16) return false;
  std::u16string lower(path);
  for (char16_t& c : lower)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return lower.find(u"vid_045e&pid_0b0a") != std::u16string::npos;
}

}  // namespace velmor::platform::xac
