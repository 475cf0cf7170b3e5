#pragma once

// Where wide text meets the file system. The engine's text is UTF-16 and may
// carry anything a user or another program typed, a lone surrogate
// included; std::filesystem throws on such text. Every wide string that
// becomes a path goes through WideToPath, and every path that becomes text
// goes through PathToWide, so no conversion can throw.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace velmor {

// The path named by `wide`, or nothing when the text cannot name a file:
// empty, holding a NUL (the system would stop reading the name there and
// open another file) or an unpaired surrogate (no file system spells it
// the same on every platform). Refusing is deliberate: replacing the
// character would quietly name a different file.
std::optional<std::filesystem::path> WideToPath(std::u16string_view wide);

// A path as engine text. Bytes that are not UTF-8 (a Linux file name) become
// U+FFFD; never throws.
std::u16string PathToWide(const std::filesystem::path& path);
std::string PathToUtf8(const std::filesystem::path& path);

// The path another process sent for activation: UTF-16 units in the
// machine's byte order, whole units only, trailing NULs dropped. Nothing
// when the bytes do not make a usable path.
std::optional<std::filesystem::path> PathFromUtf16Bytes(const void* data, std::size_t bytes);

}  // namespace velmor
