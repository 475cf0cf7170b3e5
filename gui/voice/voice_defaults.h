#pragma once

// The voice commands shipped in voice-default.json join the user's
// voice.json once each: run at start-up, before the engine reads its files.
// A default the user deleted is not added again ("voiceDefaultsSeen" in
// config.json remembers every default offered), and one the user has under
// the same name is never doubled.

namespace velmor::gui {

// The number of commands added.
int MergeVoiceDefaults();

}  // namespace velmor::gui
