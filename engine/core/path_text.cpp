/*
 * Converts between the engine's UTF-16 text and std::filesystem paths. Text reaches a path only
 * after UsableAsPath screens it. A path's native string becomes UTF-16 either by UTF-8 decoding
 * (char paths) or unit by unit. Raw activation bytes are copied into UTF-16 units, trailing NULs
 * are trimmed, and the result ends in WideToPath.
 */
#include "engine/core/path_text.h"

#include <cstring>
#include <system_error>
#include <type_traits>

#include "engine/core/text.h"

namespace velmor {

namespace {

bool UsableAsPath(std::u16string_view w) {
  if (w.empty()) return false;
  for (std::size_t i = 0; i < w.size(); ++i) {
    const char16_t c = w[i];
    if (c == u'\0') return false;
    if (c >= 0xD800 && c <= 0xDBFF) {
      // A high surrogate passes only with a low one right after it, and the pair is then skipped.
      // So U+D83D U+DE00 passes, while U+D83D at the end or before 'a' fails.
      if (i + 1 >= w.size() || w[i + 1] < 0xDC00 || w[i + 1] > 0xDFFF) return false;
      ++i;
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      return false;
    }
  }
  return true;
}

// Linux paths are bytes (UTF-8 by convention), Windows paths UTF-16 units.
template <typename Native>
std::u16string NativeToWide(const Native& native) {
  if constexpr (std::is_same_v<typename Native::value_type, char>)
    return Utf8ToWide(native);
  else
    return std::u16string(native.begin(), native.end());
}

}  // namespace

std::optional<std::filesystem::path> WideToPath(std::u16string_view wide) {
  if (!UsableAsPath(wide)) return std::nullopt;
  try {
    return std::filesystem::path(std::u16string(wide));
  } catch (const std::system_error&) {
    // Checked above; kept so a converter stricter than ours refuses too.
    return std::nullopt;
  }
}

std::u16string PathToWide(const std::filesystem::path& path) {
  return NativeToWide(path.native());
}

std::string PathToUtf8(const std::filesystem::path& path) {
  return WideToUtf8(PathToWide(path));
}

std::optional<std::filesystem::path> PathFromUtf16Bytes(const void* data, std::size_t bytes) {
  // An odd count cannot hold whole units, so 5 bytes is refused rather than cut to 4.
  if (!data || bytes < 2 || bytes % 2 != 0) return std::nullopt;
  std::u16string text(bytes / 2, u'\0');
  std::memcpy(text.data(), data, bytes);
  while (!text.empty() && text.back() == u'\0') text.pop_back();
  return WideToPath(text);
}

}  // namespace velmor
