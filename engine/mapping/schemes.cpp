/*
 * Keeps named copies of the two live rule files under a profiles folder, copies a named set back
 * over the live files, and tracks the active name in a marker file. Every name passes through
 * SchemeFolderName before a path is made from it. Saving and loading stage both files plus the
 * _active.txt marker in one FileSetChange and commit them together. Deleting removes files one at
 * a time and clears the marker when it named the deleted scheme. The listings walk folders and
 * skip hidden or underscore-prefixed entries.
 */
#include "engine/mapping/schemes.h"

#include <array>
#include <optional>
#include <system_error>

#include "engine/core/atomic_file.h"
#include "engine/core/file_read.h"
#include "engine/core/file_set.h"
#include "engine/core/path_text.h"
#include "engine/core/text.h"
#include "engine/mapping/map_rules.h"

namespace velmor::mapping {

namespace fs = std::filesystem;

namespace {

// The files each scheme holds, staged in this order.
constexpr std::array<const char*, 2> kRuleFiles = {"map.json", "devmap.json"};

fs::path Profiles(const fs::path& dir) {
  return dir / "profiles";
}

// Nothing when the name cannot be turned into a path.
std::optional<fs::path> SchemeDir(const fs::path& dir, const std::u16string& clean) {
  const auto name = WideToPath(clean);
  if (!name) return std::nullopt;
  return Profiles(dir) / *name;
}

bool IsReservedDeviceName(std::u16string_view name) {
  // A device name stays reserved with any extension ("con.txt").
  const std::u16string stem = ToLower(name.substr(0, name.find(u'.')));
  static constexpr std::array<std::u16string_view, 4> kPlain = {u"con", u"prn", u"aux", u"nul"};
  for (auto n : kPlain)
    if (stem == n) return true;
  if (stem.size() == 4 && (stem.rfind(u"com", 0) == 0 || stem.rfind(u"lpt", 0) == 0) &&
      stem[3] >= u'1' && stem[3] <= u'9')
    return true;
  return false;
}

bool IsDirectory(const fs::directory_entry& e) {
  // The error_code overload makes an entry that cannot be inspected count as not a directory
  // instead of throwing.
  std::error_code ec;
  return e.is_directory(ec);
}

}  // namespace

std::u16string SchemeFolderName(std::u16string_view name) {
  // Empty means unusable: a reserved device name, or a name WideToPath rejects. Every entry point
  // below refuses an empty result.
  std::u16string clean = SanitizeSchemeName(name);
  if (IsReservedDeviceName(clean) || !WideToPath(clean)) return {};
  return clean;
}

namespace {

// Adds to `change` what makes `to` a copy of `from`: the bytes of `from`,
// or the removal of `to` when `from` does not exist. False when `from`
// exists but cannot be read: then the set is not to be made at all.
bool MirrorInto(FileSetChange& change, const fs::path& from, const std::string& to) {
  FileBytes file = ReadFileBytes(from);
  if (file.error == FileReadError::Missing) {
    change.Remove(to);
    return true;
  }
  if (!file.ok()) return false;
  change.Write(to, std::move(file.bytes));
  return true;
}

// Builds a target relative to dir, e.g. scheme "race" and map.json give "profiles/race/map.json".
std::string SchemeTarget(const std::u16string& clean, const char* file) {
  return "profiles/" + WideToUtf8(clean) + "/" + file;
}

constexpr const char* kMarkerTarget = "profiles/_active.txt";

}  // namespace

bool SaveScheme(const fs::path& dir, std::u16string_view name) {
  const std::u16string clean = SchemeFolderName(name);
  if (clean.empty()) return false;
  // Both copies and the marker change together, or none of them does.
  FileSetChange change(dir);
  // A missing live file removes the scheme's copy, so the saved scheme matches the live files
  // exactly. The marker then names the saved scheme.
  for (const char* file : kRuleFiles)
    if (!MirrorInto(change, dir / file, SchemeTarget(clean, file))) return false;
  change.Write(kMarkerTarget, WideToUtf8(clean));
  return change.Commit();
}

SchemeLoad CopySchemeToLive(const fs::path& dir, std::u16string_view name) {
  const std::u16string clean = SchemeFolderName(name);
  if (clean.empty()) return SchemeLoad::NoSuchScheme;
  const auto schemeDir = SchemeDir(dir, clean);
  if (!schemeDir) return SchemeLoad::NoSuchScheme;
  const fs::path& source = *schemeDir;
  std::error_code ec;
  if (!fs::is_directory(source, ec)) return SchemeLoad::NoSuchScheme;
  // The live files and the marker change together: a switch cut short
  // never leaves one scheme's map.json beside another's devmap.json.
  FileSetChange change(dir);
  // Mirrors in the other direction: a file absent from the scheme removes the live one.
  // NoSuchScheme covers a bad name or a missing folder; Incomplete covers a failed read or commit.
  for (const char* file : kRuleFiles)
    if (!MirrorInto(change, source / file, file)) return SchemeLoad::Incomplete;
  change.Write(kMarkerTarget, WideToUtf8(clean));
  return change.Commit() ? SchemeLoad::Loaded : SchemeLoad::Incomplete;
}

bool DeleteScheme(const fs::path& dir, std::u16string_view name) {
  const std::u16string clean = SchemeFolderName(name);
  if (clean.empty()) return false;
  const auto schemeDir = SchemeDir(dir, clean);
  if (!schemeDir) return false;
  const fs::path& target = *schemeDir;
  std::error_code ec;
  bool ok = true;
  // Not one change set: files go one at a time, and ok turns false when any still exists after its
  // removal.
  for (const char* file : kRuleFiles) {
    fs::remove(target / file, ec);
    if (fs::exists(target / file, ec)) ok = false;
  }
  fs::remove(target, ec);  // only when empty; other files keep the folder
  // The write comes before && ok, so the marker is cleared even when a file removal failed.
  if (ReadActiveScheme(dir) == clean) ok = WriteActiveScheme(dir, u"") && ok;
  return ok;
}

std::vector<std::u16string> ListSchemes(const fs::path& dir) {
  std::vector<std::u16string> out;
  std::error_code ec;
  // A missing profiles folder sets ec and gives an empty list; a failed increment ends the walk
  // early.
  for (fs::directory_iterator it(Profiles(dir), ec), end; !ec && it != end; it.increment(ec)) {
    if (!IsDirectory(*it)) continue;
    std::u16string n = PathToWide(it->path().filename());
    if (n.empty() || n[0] == u'_' || n[0] == u'.') continue;
    out.push_back(std::move(n));
  }
  return out;
}

std::u16string ReadActiveScheme(const fs::path& dir) {
  // Only the first 511 bytes of the marker are read.
  const FileBytes file = ReadFileHead(Profiles(dir) / "_active.txt", 511);
  return ActiveSchemeText(file.bytes);
}

std::u16string ActiveSchemeText(std::string_view bytes) {
  std::u16string text = Utf8ToWide(bytes);
  // Trailing CR, LF and spaces are trimmed, e.g. "race\r\n" gives "race"; leading ones stay.
  while (!text.empty() && (text.back() == u'\r' || text.back() == u'\n' || text.back() == u' '))
    text.pop_back();
  return text;
}

bool WriteActiveScheme(const fs::path& dir, std::u16string_view name) {
  std::error_code ec;
  // Creates the profiles folder when it is absent, so the marker can be written.
  fs::create_directories(Profiles(dir), ec);
  return WriteFileAtomically(Profiles(dir) / "_active.txt", WideToUtf8(name));
}

std::u16string AllSchemesListing(const fs::path& dir) {
  std::u16string out;
  std::error_code ec;
  // Each line is "folder|name\t[label] name" for a .json file inside a subfolder of dir/schemes.
  // The global and xac folders get fixed labels, and other folders use their own name.
  for (fs::directory_iterator it(dir / "schemes", ec), end; !ec && it != end; it.increment(ec)) {
    if (!IsDirectory(*it)) continue;
    const std::u16string folder = PathToWide(it->path().filename());
    if (folder.empty() || folder[0] == u'.') continue;
    const std::u16string label = folder == u"global" ? u"Globalne"
                                 : folder == u"xac"  ? u"XAC"
                                                     : folder;
    std::error_code ec2;
    for (fs::directory_iterator f(it->path(), ec2), fend; !ec2 && f != fend; f.increment(ec2)) {
      const std::u16string file = PathToWide(f->path().filename());
      // The size check leaves at least one character before the extension, so n[0] below is valid:
      // "a.json" passes and ".json" does not. The extension is compared in lowercase.
      if (file.size() < 6 || ToLower(file.substr(file.size() - 5)) != u".json") continue;
      const std::u16string n = file.substr(0, file.size() - 5);
      if (n[0] == u'_') continue;
      if (!out.empty()) out += u'\n';
      out += folder + u"|" + n + u"\t[" + label + u"] " + n;
    }
  }
  return out;
}

}  // namespace velmor::mapping
