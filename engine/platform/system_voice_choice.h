#pragma once

// How the Windows backend picks its system voice, kept portable so that
// every build tests it: the engine language names a hexadecimal language
// id, and the first installed voice whose "Language" attribute holds it
// speaks; otherwise the system's default voice stays.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace velmor::platform {

// The language id for an engine language ("pl" → "415"), empty for one
// outside the table.
std::u16string SystemVoiceLanguageId(const std::u16string& language);

// The index of the first voice whose Language attribute, lower-cased,
// contains `id`; nothing for an empty id or no such voice. A voice without
// the attribute is given as nothing.
std::optional<std::size_t> FirstVoiceForLanguage(
    const std::u16string& id, const std::vector<std::optional<std::u16string>>& voiceLanguages);

}  // namespace velmor::platform
