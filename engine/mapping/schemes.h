#pragma once

// Schemes: named copies of map.json and devmap.json under profiles, the
// marker of the scheme last saved or loaded, and the older per-device store
// that is only listed. Every path is built from a cleaned name, so nothing
// outside `profiles` is ever written or deleted.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace velmor::mapping {

// The cleaned name, or empty when nothing usable is left (also for names
// the file system keeps for devices, such as "con" or "lpt1", and for names
// no path can hold, such as one with an unpaired surrogate).
std::u16string SchemeFolderName(std::u16string_view name);

// Copies the live files into profiles/<name>; a live file that does not
// exist removes the scheme's copy; the marker names the scheme. The three
// change as one set (file_set.h). False for an unusable name or when the
// set could not be written; then nothing changed.
bool SaveScheme(const std::filesystem::path& dir, std::u16string_view name);

enum class SchemeLoad { NoSuchScheme, Loaded, Incomplete };
// Copies the scheme's files over the live ones (a copy that does not exist
// removes the live file) and names it in the marker, as one set. The
// caller reloads the rules afterwards. Incomplete: nothing changed.
SchemeLoad CopySchemeToLive(const std::filesystem::path& dir, std::u16string_view name);

// Deletes the scheme's two files and its folder when nothing else is left;
// empties the marker when it names this scheme. False for an unusable name
// or when a file that exists could not be removed.
bool DeleteScheme(const std::filesystem::path& dir, std::u16string_view name);

// Subfolders of profiles in enumeration order, without names beginning
// with "_" or ".".
std::vector<std::u16string> ListSchemes(const std::filesystem::path& dir);

// The marker's text: at most its first 511 bytes, without trailing line
// ends and spaces. A marker that is no regular file reads as no scheme.
std::u16string ReadActiveScheme(const std::filesystem::path& dir);
// The same from the marker's bytes.
std::u16string ActiveSchemeText(std::string_view bytes);
bool WriteActiveScheme(const std::filesystem::path& dir, std::u16string_view name);

// The lines of the schemes folder: "folder|name\t[label] name".
std::u16string AllSchemesListing(const std::filesystem::path& dir);

}  // namespace velmor::mapping
