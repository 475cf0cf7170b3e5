/*
 * Reads a free-form list of key bindings, one per line, and turns it into wheel definitions as
 * JSON. ParseKeyList splits the text into lines and hands each to ParseLine, which tries table
 * cells, separators, a trailing parenthesis and wide column gaps. FromCells and FromPair decide
 * which part is the key through ParseKeySide, ParseCombo and ParseOneKey, which map written names
 * through kSynonyms and check them with ResolveKeyName. GenerateWheels turns each action into a
 * spoken phrase, optionally checked against the caller's vocabulary callbacks, spreads the
 * bindings evenly over wheels and writes each key combination as hold, press and release steps.
 */
#include "tools/keylist/key_list_generator.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <unordered_set>

#include "engine/core/key_names.h"
#include "engine/core/text.h"
#include "engine/core/wheel_file.h"

namespace velmor::keylist {

namespace {

using Text = std::u16string;
using View = std::u16string_view;

// Letters and digits of any script; punctuation, symbols, arrows and
// blanks are not.
bool IsWordChar(char16_t c) {
  // Below 0x80, only digits and Latin letters count; every other ASCII character acts as a
  // separator.
  if (c < 0x80)
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
  // 0x80–0xBF are Latin-1 controls and symbols, while 0xD7 and 0xF7 are the multiplication and
  // division signs that sit among the Latin-1 letters.
  if (c < 0xC0 || c == 0xD7 || c == 0xF7) return false;
  if (c >= 0x2000 && c <= 0x2BFF) return false;  // punctuation, arrows, symbols
  // CJK symbols and punctuation.
  if (c >= 0x3000 && c <= 0x303F) return false;
  // CJK compatibility forms.
  if (c >= 0xFE30 && c <= 0xFE4F) return false;
  // Fullwidth punctuation from U+FF00 to U+FF0F; fullwidth digits and letters after it still
  // count.
  if (c >= 0xFF00 && c <= 0xFF0F) return false;
  // U+FEFF is the byte-order mark or zero-width no-break space.
  return c != 0xFEFF;
}

bool HasWordChar(View s) {
  return std::any_of(s.begin(), s.end(), IsWordChar);
}

// Trimmed, every run of blanks one space.
Text Simplify(View s) {
  // `blank` is set only after some output exists and the space is written only before the next
  // non-blank, so leading and trailing blanks vanish: "  a \t b " becomes "a b".
  Text out;
  bool blank = false;
  for (char16_t c : s) {
    if (IsWideSpace(c) || c == u'\t') {
      blank = !out.empty();
      continue;
    }
    if (blank) out += u' ';
    blank = false;
    out += c;
  }
  return out;
}

// Each separator character ends a part, so adjacent separators give empty parts: "ctrl++" yields
// "ctrl", "" and "", which ParseCombo then rejects. Empty input yields one empty part.
std::vector<Text> SplitAny(View s, View separators) {
  std::vector<Text> parts;
  Text part;
  for (char16_t c : s) {
    if (separators.find(c) != View::npos) {
      parts.push_back(Simplify(part));
      part.clear();
    } else {
      part += c;
    }
  }
  parts.push_back(Simplify(part));
  return parts;
}

// Splits at every occurrence of `word` (a whole separator such as " or ").
std::vector<Text> SplitText(View s, View word) {
  std::vector<Text> parts;
  std::size_t from = 0;
  // Pieces between the occurrences are simplified, and the piece after the last occurrence is
  // always added.
  for (std::size_t at; (at = s.find(word, from)) != View::npos; from = at + word.size())
    parts.push_back(Simplify(s.substr(from, at - from)));
  parts.push_back(Simplify(s.substr(from)));
  return parts;
}

// Names people write for keys, lower-case with single blanks, and the
// engine's name for each. Letters, digits and F1–F24 need no entry.
struct Synonym {
  // Compared with UTF-8 text already lower-cased and simplified; `engine` must still pass Usable
  // to be returned.
  const char* written;
  const char* engine;
};
// Scanned linearly by ParseOneKey and the first exact match wins; entries are lower-case with
// single blanks because the written text is normalised that way before matching.
constexpr Synonym kSynonyms[] = {
    {"spacja", "space"},
    {"spacji", "space"},
    {"space", "space"},
    {"spacebar", "space"},
    {"space bar", "space"},
    {"enter", "enter"},
    {"return", "enter"},
    {"↵", "enter"},
    {"tab", "tab"},
    {"tabulator", "tab"},
    {"esc", "esc"},
    {"escape", "esc"},
    {"backspace", "backspace"},
    {"bksp", "backspace"},
    {"shift", "shift"},
    {"lshift", "shift"},
    {"rshift", "shift"},
    {"left shift", "shift"},
    {"right shift", "shift"},
    {"lewy shift", "shift"},
    {"prawy shift", "shift"},
    {"ctrl", "ctrl"},
    {"control", "ctrl"},
    {"ctl", "ctrl"},
    {"lctrl", "ctrl"},
    {"rctrl", "ctrl"},
    {"left ctrl", "ctrl"},
    {"right ctrl", "ctrl"},
    {"lewy ctrl", "ctrl"},
    {"prawy ctrl", "ctrl"},
    {"left control", "ctrl"},
    {"right control", "ctrl"},
    {"alt", "alt"},
    {"lalt", "alt"},
    {"left alt", "alt"},
    {"lewy alt", "alt"},
    {"caps lock", "capslock"},
    {"capslock", "capslock"},
    {"caps", "capslock"},
    {"up", "up"},
    {"up arrow", "up"},
    {"arrow up", "up"},
    {"↑", "up"},
    {"strzałka w górę", "up"},
    {"strzałka do góry", "up"},
    {"strzałka góra", "up"},
    {"down", "down"},
    {"down arrow", "down"},
    {"arrow down", "down"},
    {"↓", "down"},
    {"strzałka w dół", "down"},
    {"strzałka dół", "down"},
    {"left", "left"},
    {"left arrow", "left"},
    {"arrow left", "left"},
    {"←", "left"},
    {"strzałka w lewo", "left"},
    {"strzałka lewo", "left"},
    {"right", "right"},
    {"right arrow", "right"},
    {"arrow right", "right"},
    {"→", "right"},
    {"strzałka w prawo", "right"},
    {"strzałka prawo", "right"},
    {"lpm", "lmb"},
    {"lmb", "lmb"},
    {"left mouse button", "lmb"},
    {"left mouse", "lmb"},
    {"left click", "lmb"},
    {"mouse 1", "lmb"},
    {"mouse1", "lmb"},
    {"lewy przycisk myszy", "lmb"},
    {"lewy przycisk myszki", "lmb"},
    {"lewy klik", "lmb"},
    {"ppm", "rmb"},
    {"rmb", "rmb"},
    {"right mouse button", "rmb"},
    {"right mouse", "rmb"},
    {"right click", "rmb"},
    {"mouse 2", "rmb"},
    {"mouse2", "rmb"},
    {"prawy przycisk myszy", "rmb"},
    {"prawy przycisk myszki", "rmb"},
    {"prawy klik", "rmb"},
    {"śpm", "mmb"},
    {"spm", "mmb"},
    {"mpm", "mmb"},
    {"mmb", "mmb"},
    {"middle mouse button", "mmb"},
    {"middle mouse", "mmb"},
    {"middle click", "mmb"},
    {"mouse 3", "mmb"},
    {"mouse3", "mmb"},
    {"mouse wheel click", "mmb"},
    {"środkowy przycisk myszy", "mmb"},
    {"środkowy przycisk myszki", "mmb"},
    {"wciśnięcie kółka", "mmb"},
    {"mouse 4", "mb4"},
    {"mouse4", "mb4"},
    {"mb4", "mb4"},
    {"mouse 5", "mb5"},
    {"mouse5", "mb5"},
    {"mb5", "mb5"},
    {"delete", "delete"},
    {"del", "delete"},
    {"insert", "insert"},
    {"ins", "insert"},
    {"home", "home"},
    {"end", "end"},
    {"page up", "pageup"},
    {"pageup", "pageup"},
    {"pgup", "pageup"},
    {"pg up", "pageup"},
    {"page down", "pagedown"},
    {"pagedown", "pagedown"},
    {"pgdn", "pagedown"},
    {"pg dn", "pagedown"},
    {"print screen", "printscreen"},
    {"printscreen", "printscreen"},
    {"prtsc", "printscreen"},
    {"prt sc", "printscreen"},
    {"win", "win"},
    {"windows", "win"},
};

// Accepts only names that resolve to a plain key or button: valid, with no wheel, steer or off
// target and vpad 0.
bool Usable(const std::string& engineName) {
  const KeySpec k = ResolveKeyName(Utf8ToWide(engineName));
  return k.valid && !k.wheelTarget && !k.steerTarget && !k.offTarget && k.vpad == 0;
}

// Brackets, quotes and the words "klawisz"/"key" around a key name.
Text StripKeyDecoration(Text s) {
  // Openers and closers pair by position, so '[' closes with ']' and '„' with '”'; the straight
  // quotes and backtick close with themselves.
  static const View kOpen = u"[<(„\"'`«";
  static const View kClose = u"]>)”\"'`»";
  // Peels matching pairs repeatedly, so "[<spacja>]" becomes "<spacja>" and then "spacja"; it
  // stops once fewer than two characters remain.
  for (bool changed = true; changed && s.size() >= 2;) {
    changed = false;
    const std::size_t open = kOpen.find(s.front());
    if (open != View::npos && s.back() == kClose[open]) {
      s = Simplify(View(s).substr(1, s.size() - 2));
      changed = true;
    }
  }
  // Each prefix is checked once, in this order, and is removed only if something follows it; the
  // text is already lower-case here.
  for (View prefix : {View(u"klawisz "), View(u"key "), View(u"przycisk ")})
    if (s.size() > prefix.size() && View(s).substr(0, prefix.size()) == prefix)
      s = s.substr(prefix.size());
  // "space key" becomes "space", and a bare "key" is left untouched because the size must exceed
  // 4.
  if (s.size() > 4 && View(s).substr(s.size() - 4) == u" key") s.resize(s.size() - 4);
  return s;
}

std::optional<std::string> ParseOneKey(View written) {
  // Simplifying and lower-casing come before stripping, so the decoration and synonym checks see
  // only lower-case text with single blanks.
  const Text s = StripKeyDecoration(ToLower(Simplify(written)));
  if (s.empty()) return std::nullopt;
  // A single Latin letter or digit is its own engine name and is not checked with Usable; a single
  // non-ASCII character such as "↑" goes on to the synonyms.
  if (s.size() == 1) {
    const char16_t c = s[0];
    if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
      return std::string(1, static_cast<char>(c));
  }
  const std::string utf8 = WideToUtf8(s);
  // A matched synonym whose engine name does not resolve ends the search with nothing, without
  // trying the F-key form.
  for (const Synonym& syn : kSynonyms)
    if (utf8 == syn.written)
      return Usable(syn.engine) ? std::optional<std::string>(syn.engine) : std::nullopt;
  // F1–F24.
  if (s.size() >= 2 && s.size() <= 3 && s[0] == u'f' &&
      std::all_of(s.begin() + 1, s.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; }) &&
      Usable(utf8))
    return utf8;
  return std::nullopt;
}

std::optional<std::vector<std::string>> ParseCombo(View written) {
  std::vector<std::string> keys;
  // "Ctrl + Shift + A" splits into "Ctrl", "Shift" and "A", giving ["ctrl", "shift", "a"]; any
  // part that is not a key rejects the whole combination.
  for (const Text& part : SplitAny(written, u"+")) {
    std::optional<std::string> key = ParseOneKey(part);
    if (!key) return std::nullopt;
    keys.push_back(*key);
  }
  if (keys.empty()) return std::nullopt;
  return keys;
}

// A key side may name alternatives ("W / Strzałka w górę", "E or F"): the
// first one that is a key.
std::optional<std::vector<std::string>> ParseKeySide(View written) {
  // The whole text is tried before any splitting, and separators are tried in list order; within a
  // split, the first part that parses wins, so "E or F" gives ["e"].
  if (auto whole = ParseCombo(written)) return whole;
  for (View separator : {View(u" / "), View(u"/"), View(u", "), View(u","), View(u" or "),
                         View(u" lub "), View(u" albo ")}) {
    if (written.find(separator) == View::npos) continue;
    for (const Text& part : SplitText(written, separator))
      if (auto keys = ParseCombo(part)) return keys;
  }
  return std::nullopt;
}

// The action as a field name: without list markers and stray punctuation at
// either end.
Text CleanAction(View written) {
  // Trims list markers and stray punctuation from both ends: "- Skok:" becomes "Skok".
  Text s = Simplify(written);
  static const View kTrim = u" :-–—=*•.,;|>";
  while (!s.empty() && kTrim.find(s.back()) != View::npos) s.pop_back();
  std::size_t start = 0;
  while (start < s.size() && kTrim.find(s[start]) != View::npos) ++start;
  return s.substr(start);
}

// Measured in UTF-16 units; longer text is not accepted as an action name.
constexpr std::size_t kLongestAction = 64;

bool UsableAction(const Text& action) {
  return !action.empty() && action.size() <= kLongestAction && HasWordChar(action);
}

// Leading list markers: "- ", "* ", "• ", "1. ", "2) ".
Text StripListMarker(Text s) {
  // A bullet needs its following space; the last marker is an en dash.
  for (View marker : {View(u"- "), View(u"* "), View(u"• "), View(u"– ")})
    if (View(s).substr(0, marker.size()) == marker) return Simplify(View(s).substr(marker.size()));
  // A numbered marker is digits, then '.' or ')', then a space and more text: "12) Skok = E"
  // becomes "Skok = E", while "1.Skok" is kept.
  std::size_t i = 0;
  while (i < s.size() && s[i] >= u'0' && s[i] <= u'9') ++i;
  if (i > 0 && i + 1 < s.size() && (s[i] == u'.' || s[i] == u')') && s[i + 1] == u' ')
    return Simplify(View(s).substr(i + 2));
  return s;
}

// Cells are read left to right; the first one that parses as keys becomes the key side, and the
// first usable action among the others becomes the name. A cell that fails as keys is tried as the
// action in the same pass, so "| Skok | Spacja |" gives action "Skok" and keys ["space"].
std::optional<Binding> FromCells(const std::vector<Text>& cells) {
  std::optional<std::vector<std::string>> keys;
  Text action;
  for (const Text& cell : cells) {
    if (cell.empty()) continue;
    if (!keys) {
      if (auto k = ParseKeySide(cell)) {
        keys = std::move(k);
        continue;
      }
    }
    if (action.empty()) {
      const Text a = CleanAction(cell);
      if (UsableAction(a)) action = a;
    }
  }
  if (!keys || action.empty()) return std::nullopt;
  return Binding{WideToUtf8(action), *keys};
}

std::optional<Binding> FromPair(View left, View right) {
  // Both sides are cleaned first, so trailing colons or bullets do not hide a key or empty an
  // action.
  const Text l = CleanAction(left), r = CleanAction(right);
  if (l.empty() || r.empty()) return std::nullopt;
  // The key is usually on the right ("Skok = Spacja"); "Spacja: Skok"
  // works because an action is seldom a key name.
  if (auto keys = ParseKeySide(r); keys && UsableAction(l)) return Binding{WideToUtf8(l), *keys};
  // Reached only when the right side is not keys or the left is not a usable action. When both
  // sides are keys, the first branch has already won: "E = F" names action "E" with key f.
  if (auto keys = ParseKeySide(l); keys && UsableAction(r)) return Binding{WideToUtf8(r), *keys};
  return std::nullopt;
}

std::optional<Binding> ParseLine(View raw) {
  // Columns: a table row as the page reduction writes it, tabs, or runs of
  // blanks in text copied from a document.
  if (raw.find(u'|') != View::npos || raw.find(u'\t') != View::npos) {
    // Both pipes and tabs split cells, and only the first cell can carry a list marker.
    std::vector<Text> cells = SplitAny(raw, u"|\t");
    if (!cells.empty()) cells.front() = StripListMarker(cells.front());
    if (auto b = FromCells(cells)) return b;
  }
  // Reached when the line has no column markers or its cells gave no binding.
  const Text line = StripListMarker(Simplify(raw));
  // Separators are tried in this order, and each splits at its first occurrence only. A separator
  // whose halves fail lets the next one try, and ':' comes last.
  for (View separator : {View(u" = "), View(u"="), View(u" – "), View(u" — "), View(u" - "),
                         View(u" -> "), View(u" → "), View(u":")}) {
    const std::size_t at = line.find(separator);
    if (at == Text::npos) continue;
    if (auto b = FromPair(View(line).substr(0, at), View(line).substr(at + separator.size())))
      return b;
  }
  // "Skok (Spacja)".
  if (!line.empty() && line.back() == u')') {
    const std::size_t open = line.rfind(u'(');
    if (open != Text::npos && open > 0)
      if (auto b = FromPair(View(line).substr(0, open),
                            View(line).substr(open + 1, line.size() - open - 2)))
        return b;
  }
  // Two blanks in the raw line count as a column gap; longer runs leave empty cells, which
  // FromCells skips.
  if (raw.find(u"  ") != View::npos) {
    const std::vector<Text> cells = SplitText(raw, u"  ");
    if (auto b = FromCells(cells)) return b;
  }
  return std::nullopt;
}

// Collects lower-cased runs of word characters: "Otwórz mapę!" gives "otwórz" and "mapę".
std::vector<Text> Words(View text) {
  std::vector<Text> words;
  Text word;
  for (char16_t c : text) {
    if (IsWordChar(c)) {
      word += ToLowerChar(c);
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

std::string Join(const std::vector<Text>& words) {
  Text out;
  for (const Text& w : words) {
    if (!out.empty()) out += u' ';
    out += w;
  }
  return WideToUtf8(out);
}

void AppendJsonString(std::string& out, const std::string& s) {
  out += '"';
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '"';
}

// [ctrl, shift, a] becomes hold ctrl, hold shift, a with no action, release shift, release ctrl.
// Keys must not be empty, which ParseCombo ensures.
std::string StepsJson(const std::vector<std::string>& keys) {
  std::vector<std::string> steps;
  auto step = [](const std::string& key, const char* action) {
    std::string s = "{ \"key\": ";
    AppendJsonString(s, key);
    if (action) s += std::string(", \"action\": \"") + action + "\"";
    return s + " }";
  };
  for (std::size_t i = 0; i + 1 < keys.size(); ++i) steps.push_back(step(keys[i], "hold"));
  steps.push_back(step(keys.back(), nullptr));
  // The post-decrement test counts down from size − 2 to 0 without wrapping the unsigned index.
  for (std::size_t i = keys.size() - 1; i-- > 0;) steps.push_back(step(keys[i], "release"));
  std::string out = "[ ";
  for (std::size_t i = 0; i < steps.size(); ++i) out += (i ? ", " : "") + steps[i];
  return out + " ]";
}

// A linear search keeps the first-seen order; it is meant for short lists.
template <typename T>
void AddOnce(std::vector<T>& list, const T& item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

}  // namespace

std::optional<std::vector<std::string>> ParseKeyCombo(std::string_view text) {
  return ParseCombo(Utf8ToWide(text));
}

std::string PhraseForAction(std::string_view action) {
  return Join(Words(Utf8ToWide(action)));
}

ParsedList ParseKeyList(std::string_view text) {
  // A leading UTF-8 byte-order mark is dropped before decoding.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  const Text all = Utf8ToWide(text);
  ParsedList result;
  std::unordered_set<Text> actions;
  std::size_t from = 0;
  // `<=` lets a last line without a newline be read; text ending in '\n' adds an empty last line,
  // which the word check skips.
  while (from <= all.size()) {
    std::size_t end = all.find(u'\n', from);
    if (end == Text::npos) end = all.size();
    View raw = View(all).substr(from, end - from);
    // Handles CRLF line ends.
    if (!raw.empty() && raw.back() == u'\r') raw.remove_suffix(1);
    from = end + 1;
    // Rules, blank lines and headings of dashes say nothing.
    if (!HasWordChar(raw)) continue;
    std::optional<Binding> binding = ParseLine(raw);
    if (!binding) {
      result.skipped.push_back(WideToUtf8(Simplify(raw)));
      continue;
    }
    // Actions are compared case-insensitively; the first binding is kept and later ones are listed
    // under the text they were written with.
    if (!actions.insert(ToLower(Utf8ToWide(binding->action))).second) {
      result.duplicates.push_back(binding->action);
      continue;
    }
    result.bindings.push_back(std::move(*binding));
  }
  return result;
}

GeneratedWheels GenerateWheels(std::string_view text, const GeneratorOptions& options) {
  ParsedList list = ParseKeyList(text);
  GeneratedWheels out;
  out.skipped = std::move(list.skipped);
  out.duplicates = std::move(list.duplicates);
  out.fields = list.bindings.size();
  if (list.bindings.empty()) return out;

  // Words are checked only when a vocabulary is given and it has a wordKnown callback.
  bool checking = options.vocabulary.has_value() && options.vocabulary->wordKnown;
  std::vector<std::string> phrases;
  std::unordered_set<std::string> usedPhrases;
  for (const Binding& b : list.bindings) {
    std::vector<Text> kept;
    for (const Text& word : Words(Utf8ToWide(b.action))) {
      if (!checking) {
        kept.push_back(word);
        continue;
      }
      const std::string w = WideToUtf8(word);
      // A negative result means there is no vocabulary, 1 means the word is known, and any other
      // value means it is unknown.
      const int known = options.vocabulary->wordKnown(w);
      if (known < 0) {
        // No vocabulary after all: the phrases stay unchecked.
        return GenerateWheels(
            text, GeneratorOptions{options.fieldsPerWheel, options.wheelName, std::nullopt});
      }
      if (known == 1) {
        kept.push_back(word);
        continue;
      }
      std::vector<std::string> suggestions;
      if (options.vocabulary->suggest) suggestions = options.vocabulary->suggest(w);
      // The first suggestion replaces the unknown word; a word with no suggestions is left out of
      // the phrase.
      if (!suggestions.empty()) {
        kept.push_back(Utf8ToWide(suggestions.front()));
        AddOnce(out.replacedWords, std::make_pair(w, suggestions.front()));
      } else {
        AddOnce(out.droppedWords, w);
      }
    }
    std::string phrase = Join(kept);
    // An empty or repeated phrase leaves the binding without a voice entry. The empty string is
    // still pushed so `phrases` stays aligned index for index with the bindings.
    if (phrase.empty() || !usedPhrases.insert(phrase).second) {
      out.withoutPhrase.push_back(b.action);
      phrase.clear();
    }
    phrases.push_back(phrase);
  }
  // Set only after the loop; the restart path returns its own result without checking.
  out.vocabularyChecked = checking;

  // A fieldsPerWheel of 0 means the global limit, and larger requests are clamped to it.
  const std::size_t limit = options.fieldsPerWheel
                                ? std::min(options.fieldsPerWheel, kWheelFieldLimit)
                                : kWheelFieldLimit;
  const std::size_t count = list.bindings.size();
  // Ceiling division; the early return above guarantees at least one binding, so `wheels` is never
  // 0. For example, 25 bindings with a limit of 12 make 3 wheels, with base 8 and extra 1, giving
  // sizes 9, 8 and 8.
  out.wheels = (count + limit - 1) / limit;
  const std::size_t base = count / out.wheels, extra = count % out.wheels;

  std::string json = "{\n  \"wheels\": [\n";
  std::size_t next = 0;
  for (std::size_t w = 0; w < out.wheels; ++w) {
    const int n = static_cast<int>(w) + 1;
    // Without a naming callback, wheels are named "Koło 1", "Koło 2" and so on, counting from 1.
    const std::string name = options.wheelName ? options.wheelName(n) : "Koło " + std::to_string(n);
    json += "    {\n      \"name\": ";
    AppendJsonString(json, name);
    json += ",\n      \"actions\": [\n";
    const std::size_t size = base + (w < extra ? 1 : 0);
    // `next` runs through the bindings across all wheels, and the sizes add up to `count`.
    for (std::size_t i = 0; i < size; ++i, ++next) {
      const Binding& b = list.bindings[next];
      json += "        { \"name\": ";
      AppendJsonString(json, b.action);
      if (!phrases[next].empty()) {
        json += ", \"voice\": ";
        AppendJsonString(json, phrases[next]);
      }
      json += ",\n          \"steps\": " + StepsJson(b.keys) + " }";
      // A comma follows each entry except the last in its wheel, keeping the JSON valid.
      json += i + 1 < size ? ",\n" : "\n";
    }
    json += "      ]\n    }";
    json += w + 1 < out.wheels ? ",\n" : "\n";
  }
  json += "  ]\n}\n";
  out.json = std::move(json);
  return out;
}

}  // namespace velmor::keylist
