#pragma once

// The offline wheel generator: a game's key list (lines such as
// "Skok = Spacja", "Jump - Space", "Space: Jump", or table rows
// "Jump | Space | …") turned into a wheel file on the user's machine, with no
// account and no service. Standard C++ only, so the checker runs it as the
// program does; the speech model's vocabulary comes in as callbacks.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmor::keylist {

// One understood line: the action as written and the keys to press, in the
// engine's key names ("ctrl", "s"); every key but the last is held while the
// last one is clicked.
struct Binding {
  std::string action;             // UTF-8, trimmed
  std::vector<std::string> keys;  // at least one
};

struct ParsedList {
  std::vector<Binding> bindings;
  // Lines with text that were not understood, in order (trimmed).
  std::vector<std::string> skipped;
  // Lines naming an action already bound (letter case aside): the first
  // binding wins.
  std::vector<std::string> duplicates;
};

// The engine key names of a key or a combination ("Ctrl+S", "Strzałka w
// górę", "LPM", "Left mouse button"); empty when any part is not a key.
std::optional<std::vector<std::string>> ParseKeyCombo(std::string_view text);

// Every line of `text` (UTF-8, a byte-order mark allowed).
ParsedList ParseKeyList(std::string_view text);

struct VocabularyCheck {
  // 1 when the speech model knows the lower-case word, 0 when it does not,
  // negative when no vocabulary is available (nothing is checked then).
  std::function<int(const std::string& word)> wordKnown;
  // Known words like an unknown one, best first; may be empty.
  std::function<std::vector<std::string>(const std::string& word)> suggest;
};

struct GeneratorOptions {
  // The engine's field limit per wheel; the bindings are spread evenly over
  // as few wheels as that allows.
  std::size_t fieldsPerWheel = 0;  // 0: the engine's limit
  // The name of wheel `n` (from 1); "Koło n" when not given.
  std::function<std::string(int n)> wheelName;
  // Without it, phrases are not checked.
  std::optional<VocabularyCheck> vocabulary;
};

struct GeneratedWheels {
  // The wheel file ("wheels" form), UTF-8, indented; empty when no line was
  // understood.
  std::string json;
  std::size_t fields = 0;
  std::size_t wheels = 0;
  std::vector<std::string> skipped;
  std::vector<std::string> duplicates;
  // True when the phrases were checked against the speech model.
  bool vocabularyChecked = false;
  // Unknown words left out of the phrases (each once), and those replaced by
  // a suggestion (word, replacement).
  std::vector<std::string> droppedWords;
  std::vector<std::pair<std::string, std::string>> replacedWords;
  // Fields that got no phrase: nothing was left of it, or an earlier field
  // had the same one.
  std::vector<std::string> withoutPhrase;
};

GeneratedWheels GenerateWheels(std::string_view text, const GeneratorOptions& options = {});

// The phrase for an action name: its words, lower-cased, joined by blanks.
std::string PhraseForAction(std::string_view action);

}  // namespace velmor::keylist
