/*
 * Maps an engine language name to a hexadecimal id through a fixed table, then returns the index
 * of the first voice whose Language attribute, ASCII-lower-cased, contains that id as a substring.
 */
#include "engine/platform/system_voice_choice.h"

namespace velmor::platform {

std::u16string SystemVoiceLanguageId(const std::u16string& language) {
  static const std::pair<const char16_t*, const char16_t*> kIds[] = {
      {u"pl", u"415"},    {u"en", u"409"}, {u"de", u"407"}, {u"es", u"40a"},
      {u"fr", u"40c"},    {u"it", u"410"}, {u"uk", u"422"}, {u"ru", u"419"},
      {u"zh_CN", u"804"}, {u"ko", u"412"}, {u"ja", u"411"},
  };
  for (const auto& [lang, id] : kIds)
    if (language == lang) return id;
  return {};
}

std::optional<std::size_t> FirstVoiceForLanguage(
    const std::u16string& id, const std::vector<std::optional<std::u16string>>& voiceLanguages) {
  if (id.empty()) return std::nullopt;
  for (std::size_t i = 0; i < voiceLanguages.size(); ++i) {
    if (!voiceLanguages[i]) continue;
    std::u16string lower = *voiceLanguages[i];
    // Only A to Z are lowered, so an attribute reading "40A" still matches the table's "40a".
    for (auto& c : lower)
      if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    if (lower.find(id) != std::u16string::npos) return i;
  }
  return std::nullopt;
}

}  // namespace velmor::platform
