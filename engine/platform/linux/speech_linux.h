#pragma once

// The Linux speech output's pieces that tests reach on their own.

#include <filesystem>
#include <string>

#include "engine/platform/desktop.h"

namespace velmor::platform::linux_backend {

// The espeak-ng voice for an engine language, empty for one it does not
// know (the default voice then speaks).
std::string EspeakVoice(const std::u16string& language);

// Has espeak-ng write `text` as a WAV file. False when the program is
// missing or fails.
bool SynthesiseWithEspeak(const std::u16string& text, const std::u16string& language,
                          const std::filesystem::path& wav);

// The accessible name of the element at a screen point through the
// accessibility bus; empty when there is none or the bus cannot be reached.
std::u16string AccessibleNameAt(Point p);

// The X11 CLIPBOARD's text, asked for on a connection of its own; empty
// when there is none or its owner does not answer within a second.
std::u16string ReadClipboard();

}  // namespace velmor::platform::linux_backend
