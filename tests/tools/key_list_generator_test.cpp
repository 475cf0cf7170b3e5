// The offline wheel generator on key lists people really paste: every list
// becomes a wheel file the engine loads without a complaint, and what could
// not be used is said, not lost.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/load_report.h"
#include "engine/core/text.h"
#include "engine/core/wheel_file.h"
#include "support/temp_dir.h"
#include "tools/keylist/key_list_generator.h"
#include "tools/velmor-check/check.h"

namespace velmor {
namespace {

using keylist::GeneratedWheels;
using keylist::GenerateWheels;
using keylist::ParseKeyCombo;
using keylist::ParseKeyList;
using Keys = std::vector<std::string>;

// The generated text as the engine loads it; fails the test on any problem.
WheelList Load(const GeneratedWheels& g) {
  WheelList wheels;
  LoadReport report;
  // Uses the engine's own field limit; any LoadProblem fails the test with the JSON attached, and
  // the wheels are returned even then so the caller's checks still run.
  EXPECT_TRUE(LoadWheelText(g.json, wheels, kWheelFieldLimit, &report, "generated")) << g.json;
  for (const LoadProblem& p : report.problems()) ADD_FAILURE() << p.message << "\n" << g.json;
  return wheels;
}

// "hold ctrl, click s, release ctrl" for a field's steps.
std::string Steps(const WheelAction& field) {
  std::string out;
  for (const Step& s : field.steps) {
    if (!out.empty()) out += ", ";
    // Kinds other than Hold and Release print as click; key names are lower-cased so expectations
    // need not follow the engine's capitalisation.
    out += s.kind == StepKind::Hold ? "hold " : s.kind == StepKind::Release ? "release " : "click ";
    out += WideToUtf8(ToLower(s.key.name));
  }
  return out;
}

// Each written form must give exactly these key names in this order: names in both languages and
// any case, a bracketed letter, a leading word before the key, and '+' combinations with or
// without spaces.
TEST(KeyListGenerator, NamesKeysInBothLanguages) {
  const struct {
    const char* written;
    Keys keys;
  } cases[] = {
      {"Spacja", {"space"}},
      {"SPACE", {"space"}},
      {"Shift", {"shift"}},
      {"Lewy Ctrl", {"ctrl"}},
      {"Alt", {"alt"}},
      {"Tab", {"tab"}},
      {"Enter", {"enter"}},
      {"Esc", {"esc"}},
      {"F1", {"f1"}},
      {"f12", {"f12"}},
      {"E", {"e"}},
      {"[Q]", {"q"}},
      {"7", {"7"}},
      {"Strzałka w górę", {"up"}},
      {"Down arrow", {"down"}},
      {"LPM", {"lmb"}},
      {"PPM", {"rmb"}},
      {"ŚPM", {"mmb"}},
      {"Left mouse button", {"lmb"}},
      {"Right Mouse Button", {"rmb"}},
      {"Mouse 4", {"mb4"}},
      {"Ctrl+S", {"ctrl", "s"}},
      {"ctrl + shift + E", {"ctrl", "shift", "e"}},
      {"Shift+LPM", {"shift", "lmb"}},
      {"klawisz Spacja", {"space"}},
      {"Page Up", {"pageup"}},
  };
  for (const auto& c : cases) {
    const auto keys = ParseKeyCombo(c.written);
    ASSERT_TRUE(keys.has_value()) << c.written;
    EXPECT_EQ(*keys, c.keys) << c.written;
  }
  // Words, half combinations, the engine's special targets and keys it
  // does not have are not keys.
  for (const char* notKey :
       {"Skok", "Ctrl+", "Ctrl+Skok", "F25", "koło", "nic", "vpad:a", "", "+", "-"})
    EXPECT_FALSE(ParseKeyCombo(notKey).has_value()) << notKey;
}

// One list mixing '=', ':', ' - ', an en dash and parentheses as separators, a key-first line ('E:
// Użyj'), bullet and number prefixes, CRLF and LF endings, a dashed rule, prose and a repeated
// action.
TEST(KeyListGenerator, ReadsPolishAndEnglishLists) {
  const char* list =
      "\xEF\xBB\xBF"
      "Sterowanie:\r\n"
      "Skok = Spacja\r\n"
      "- Bieg = Shift\r\n"
      "Kucnij: Ctrl\r\n"
      "Strzał - LPM\r\n"
      "Celowanie – PPM\r\n"
      "E: Użyj\r\n"
      "Zapisz grę (F5)\r\n"
      "1. Mapa = M\r\n"
      "Jump - Space\n"
      "Reload: R\n"
      "Quick save = Ctrl+S\n"
      "Look up = Up arrow\n"
      "---------------\n"
      "Press any key to continue, good luck!\n"
      "skok = W\n";
  // Bindings keep list order; the header and prose lines are skipped, the dashed rule appears in
  // neither list, and 'skok = W' repeats 'Skok' in another case, so it goes to duplicates and the
  // first key stays.
  const keylist::ParsedList parsed = ParseKeyList(list);
  std::vector<std::string> got;
  for (const auto& b : parsed.bindings) {
    std::string keys;
    for (const auto& k : b.keys) keys += (keys.empty() ? "" : "+") + k;
    got.push_back(b.action + " → " + keys);
  }
  EXPECT_EQ(got, (std::vector<std::string>{"Skok → space", "Bieg → shift", "Kucnij → ctrl",
                                           "Strzał → lmb", "Celowanie → rmb", "Użyj → e",
                                           "Zapisz grę → f5", "Mapa → m", "Jump → space",
                                           "Reload → r", "Quick save → ctrl+s", "Look up → up"}));
  EXPECT_EQ(parsed.skipped,
            (std::vector<std::string>{"Sterowanie:", "Press any key to continue, good luck!"}));
  EXPECT_EQ(parsed.duplicates, std::vector<std::string>{"skok"});

  // Generating from the same text gives one wheel with the 12 bindings in order: fields[6] is
  // 'Zapisz grę' with a lower-cased phrase, fields[10] is Ctrl+S, and fields[3] is the LPM
  // binding.
  const GeneratedWheels g = GenerateWheels(list);
  const WheelList wheels = Load(g);
  ASSERT_EQ(wheels.size(), 1u);
  EXPECT_EQ(WideToUtf8(wheels[0].name), "Koło 1");
  ASSERT_EQ(wheels[0].fields.size(), 12u);
  EXPECT_EQ(WideToUtf8(wheels[0].fields[6].name), "Zapisz grę");
  EXPECT_EQ(WideToUtf8(wheels[0].fields[6].voice), "zapisz grę");
  EXPECT_EQ(Steps(wheels[0].fields[10]), "hold ctrl, click s, release ctrl");
  EXPECT_EQ(Steps(wheels[0].fields[3]), "click lmb");
  EXPECT_EQ(g.skipped.size(), 2u);
  // The default options carry no vocabulary, so no phrase was checked.
  EXPECT_FALSE(g.vocabularyChecked);
}

// Cells are split on ' | ': a row with the key first ('Spacja | Skok z rozbiegu') is read the
// other way round, only the first key of 'I / Tab' is kept, and the third column is not used. The
// title and header rows go to skipped; the '| --- |' row does not.
TEST(KeyListGenerator, ReadsTableRowsFromAPage) {
  // What the page reduction makes of an HTML table: cells joined by " | ".
  const char* page =
      "Klawiszologia gry Przykład\n"
      "Akcja | Klawisz | Alternatywa |\n"
      "Skok | Spacja | |\n"
      "Strzał | LPM | Ctrl |\n"
      "Ekwipunek | I / Tab |\n"
      "| --- | --- |\n"
      "Spacja | Skok z rozbiegu |\n"
      "Menu | Esc |\n";
  const GeneratedWheels g = GenerateWheels(page);
  const WheelList wheels = Load(g);
  ASSERT_EQ(wheels.size(), 1u);
  std::vector<std::string> got;
  for (const WheelAction& f : wheels[0].fields) got.push_back(WideToUtf8(f.name) + ": " + Steps(f));
  EXPECT_EQ(
      got, (std::vector<std::string>{"Skok: click space", "Strzał: click lmb", "Ekwipunek: click i",
                                     "Skok z rozbiegu: click space", "Menu: click esc"}));
  EXPECT_EQ(g.skipped, (std::vector<std::string>{"Klawiszologia gry Przykład",
                                                 "Akcja | Klawisz | Alternatywa |"}));
}

TEST(KeyListGenerator, SpreadsLongListsOverWheelsWithinTheLimit) {
  // Thirty lines as 'word n = key', where word is words[i % 6] and n is i / 6; the keys run a, b,
  // c and so on.
  std::string list;
  const char* words[] = {"alfa", "bravo", "charlie", "delta", "echo", "foxtrot"};
  for (int i = 0; i < 30; ++i)
    list += std::string(words[i % 6]) + " " + std::to_string(i / 6) + " = " +
            std::string(1, static_cast<char>('a' + i % 26)) + "\n";
  keylist::GeneratorOptions options;
  // wheelName gets each wheel's number counting from 1, as 'Wheel 2' for the second shows.
  options.wheelName = [](int n) { return "Wheel " + std::to_string(n); };
  const GeneratedWheels g = GenerateWheels(list, options);
  const WheelList wheels = Load(g);
  ASSERT_EQ(wheels.size(), 2u);
  // By default the 30 fields split into two wheels of 15. wheels[1].fields[0] is binding 15
  // counting from 0: words[15 % 6] is 'delta' and 15 / 6 is 2, giving 'delta 2'.
  EXPECT_EQ(wheels[0].fields.size(), 15u);
  EXPECT_EQ(wheels[1].fields.size(), 15u);
  EXPECT_EQ(WideToUtf8(wheels[1].name), "Wheel 2");
  EXPECT_EQ(WideToUtf8(wheels[1].fields[0].voice), "delta 2");

  options.fieldsPerWheel = 8;
  // With 8 per wheel, 30 fields take four wheels, as 30 / 8 rounded up is 4.
  EXPECT_EQ(Load(GenerateWheels(list, options)).size(), 4u);
  // More than the engine allows is still the engine's limit.
  options.fieldsPerWheel = 100;
  // Capped at the engine's limit, 30 fields still fill two wheels.
  EXPECT_EQ(Load(GenerateWheels(list, options)).size(), 2u);
}

// wordKnown answers 1 or 0 per word and suggest offers replacements for 'kucnij' only. Traced:
// 'zzz' is unknown and dropped, leaving 'szybki bieg'; 'kucnij' is unknown and becomes its
// suggestion 'kucki'; 'xyzzy' has no suggestion and is dropped; 'Skok!!' comes out as 'skok',
// which the first field already says.
TEST(KeyListGenerator, ChecksPhrasesWithTheSpeechModel) {
  const std::set<std::string> known = {"skok", "bieg", "kucki", "mapa", "szybki"};
  keylist::VocabularyCheck vocabulary;
  vocabulary.wordKnown = [&](const std::string& w) { return known.count(w) ? 1 : 0; };
  vocabulary.suggest = [](const std::string& w) {
    return w == "kucnij" ? std::vector<std::string>{"kucki", "przysiad"}
                         : std::vector<std::string>{};
  };
  keylist::GeneratorOptions options;
  options.vocabulary = vocabulary;
  const char* list =
      "Skok = Spacja\n"
      "Szybki bieg zzz = Shift\n"
      "Kucnij = Ctrl\n"
      "Xyzzy = X\n"
      "Skok!! = K\n"
      "Mapa = M\n";
  const GeneratedWheels g = GenerateWheels(list, options);
  const WheelList wheels = Load(g);
  ASSERT_EQ(wheels.size(), 1u);
  std::vector<std::string> voices;
  for (const WheelAction& f : wheels[0].fields) voices.push_back(WideToUtf8(f.voice));
  // "xyzzy" leaves nothing, the second "skok" would say what the first
  // says: both fields keep their keys and lose the phrase.
  EXPECT_EQ(voices, (std::vector<std::string>{"skok", "szybki bieg", "kucki", "", "", "mapa"}));
  EXPECT_TRUE(g.vocabularyChecked);
  // Dropped words are listed in line order, and withoutPhrase names the actions as written.
  EXPECT_EQ(g.droppedWords, (std::vector<std::string>{"zzz", "xyzzy"}));
  ASSERT_EQ(g.replacedWords.size(), 1u);
  EXPECT_EQ(g.replacedWords[0].second, "kucki");
  EXPECT_EQ(g.withoutPhrase, (std::vector<std::string>{"Xyzzy", "Skok!!"}));

  // No vocabulary loaded: every phrase as written, nothing reported.
  vocabulary.wordKnown = [](const std::string&) { return -1; };
  options.vocabulary = vocabulary;
  const GeneratedWheels unchecked = GenerateWheels(list, options);
  EXPECT_FALSE(unchecked.vocabularyChecked);
  EXPECT_TRUE(unchecked.droppedWords.empty());
  // fields[3] is the Xyzzy line, which the checked run left without a phrase.
  EXPECT_EQ(WideToUtf8(Load(unchecked)[0].fields[3].voice), "xyzzy");
}

// Two prose lines and a quoted pair with an empty key give no binding; json then stays empty
// instead of holding an empty wheel, and all three lines count as skipped. Empty input also gives
// no json.
TEST(KeyListGenerator, NothingUnderstoodGivesNoFile) {
  const GeneratedWheels g =
      GenerateWheels("To jest zwykły tekst.\nBez klawiszy.\n\"quoted\" = \"\"\n");
  EXPECT_TRUE(g.json.empty());
  EXPECT_EQ(g.skipped.size(), 3u);
  EXPECT_TRUE(GenerateWheels("").json.empty());
}

// The generate command through RunCheck: exit 0 when every line was used, 1 when some were skipped
// (err names the skipped line), 2 when no binding was found, the file cannot be read or no path
// was given.
TEST(KeyListGenerator, CheckerGeneratesFromAFile) {
  test::TempDir dir;
  const auto clean = dir.Write("clean.txt", "Skok = Spacja\nStrzał = LPM\n");
  const auto lossy = dir.Write("lossy.txt", "Skok = Spacja\nnonsense line\n");
  const auto empty = dir.Write("empty.txt", "nothing here\n");
  struct {
    std::vector<std::string> args;
    int rc;
    std::size_t fields;
    const char* said;
  } cases[] = {
      {{"generate", clean.string()}, 0, 2, "2 fields in 1 wheel"},
      {{"generate", lossy.string()}, 1, 1, "nonsense line"},
      {{"generate", empty.string()}, 2, 0, "no key binding"},
      {{"generate", (dir / "missing.txt").string()}, 2, 0, "cannot read"},
      {{"generate"}, 2, 0, "usage"},
  };
  for (const auto& c : cases) {
    std::string out, err;
    EXPECT_EQ(check::RunCheck(c.args, dir.path(), out, err), c.rc) << err;
    EXPECT_NE(err.find(c.said), std::string::npos) << err;
    WheelList wheels;
    if (c.fields) {
      ASSERT_TRUE(LoadWheelText(out, wheels, kWheelFieldLimit));
      EXPECT_EQ(wheels[0].fields.size(), c.fields);
    } else {
      EXPECT_TRUE(out.empty());
    }
  }
}

}  // namespace
}  // namespace velmor
