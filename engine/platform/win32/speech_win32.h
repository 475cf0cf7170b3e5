#pragma once

// The Windows speech output's pieces that tests reach on their own. COM
// must be initialised on the calling thread.

#include <sapi.h>

#include <optional>
#include <string>
#include <vector>

namespace velmor::platform::win32 {

// The "Language" attribute of every installed SAPI voice in enumeration
// order (nothing for a voice without one); the tokens themselves are handed
// to the caller, who releases them, when `tokens` is given.
std::vector<std::optional<std::u16string>> VoiceLanguages(
    std::vector<ISpObjectToken*>* tokens = nullptr);

// The clipboard's Unicode text; empty when it holds none or is busy.
std::u16string ReadClipboardText();

}  // namespace velmor::platform::win32
