// velmor-check driven in-process: what it reports for files users really
// write, its exit codes, and that --json is one object a program can read.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/json_reader.h"
#include "engine/core/text.h"
#include "support/temp_dir.h"
#include "tools/velmor-check/check.h"

namespace velmor {
namespace {

// rc is -1 until a run sets it; json is filled only when Run is asked for JSON output.
struct Result {
  int rc = -1;
  std::string out, err;
  JsonValue json;  // parsed when --json was given
};

class CheckTest : public testing::Test {
 protected:
  // Runs the checker in-process on this test's folder. With json true, the default, '--json' goes
  // after the given arguments and the test fails unless stdout parses as one JSON document; pass
  // false to read the plain text.
  Result Run(std::vector<std::string> args, bool json = true) {
    Result r;
    if (json) args.push_back("--json");
    r.rc = check::RunCheck(args, dir_.path(), r.out, r.err);
    if (json) {
      EXPECT_TRUE(ParseJsonDocument(Utf8ToWide(r.out), r.json)) << r.out;
    }
    return r;
  }

  // The messages of every problem about `file`, as "path: message".
  static std::vector<std::string> Problems(const Result& r, const std::string& file) {
    // Reads the top-level 'problems' array, returning nothing when it is absent, and keeps those
    // whose file equals `file` exactly, as the bare names 'config.json' or 'game.json' the tests
    // pass.
    std::vector<std::string> out;
    const JsonValue* list = r.json.Find(u"problems");
    if (!list) return out;
    for (const auto& p : list->array) {
      if (WideToUtf8(p.Find(u"file")->string) != file) continue;
      out.push_back(WideToUtf8(p.Find(u"path")->string) + ": " +
                    WideToUtf8(p.Find(u"message")->string));
    }
    return out;
  }

  static bool Has(const std::vector<std::string>& problems, const std::string& needle) {
    // A substring test, so a case can pin the start of a message and leave the rest free.
    for (const auto& p : problems)
      if (p.find(needle) != std::string::npos) return true;
    return false;
  }

  // One folder per test, so first-run files made by one test never reach another.
  test::TempDir dir_;
};

TEST_F(CheckTest, FreshDirectoryCreatesFirstRunFilesAndLoadsCleanly) {
  // A run on an empty folder creates three files and reports the built-in defaults, exit 0.
  Result r = Run({});
  EXPECT_EQ(r.rc, 0) << r.out;
  const JsonValue* created = r.json.Find(u"created");
  ASSERT_TRUE(created && created->IsArray());
  EXPECT_EQ(created->array.size(), 3u);

  const JsonValue* settings = r.json.Find(u"settings");
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->Find(u"segmentColor")->string, u"#3498DB");
  EXPECT_EQ(settings->Find(u"sendDelay")->number, 250);
  const JsonValue* toggle = settings->Find(u"toggle");
  EXPECT_EQ(toggle->Find(u"kind")->string, u"keyboard");
  EXPECT_EQ(toggle->Find(u"vk")->number, 0x58);
  EXPECT_TRUE(toggle->Find(u"valid")->boolean);

  const JsonValue* wheels = r.json.Find(u"wheels");
  ASSERT_EQ(wheels->array.size(), 1u);
  const JsonValue& fields = *wheels->array[0].Find(u"fields");
  ASSERT_EQ(fields.array.size(), 8u);
  const JsonValue& step = fields.array[7].Find(u"steps")->array.at(0);
  EXPECT_EQ(step.Find(u"kind")->string, u"click");
  EXPECT_EQ(step.Find(u"key")->Find(u"vk")->number, 0x38);
  // -1 in mouse means no mouse button, as every non-mouse name in the key command cases also
  // shows.
  EXPECT_EQ(step.Find(u"key")->Find(u"mouse")->number, -1);

  const JsonValue* voice = r.json.Find(u"voice");
  ASSERT_EQ(voice->array.size(), 1u);
  EXPECT_EQ(voice->array[0].Find(u"steps")->array.size(), 3u);

  // A second run finds the files in place and creates nothing.
  Result again = Run({});
  EXPECT_EQ(again.rc, 0);
  EXPECT_TRUE(again.json.Find(u"created")->array.empty());
}

TEST_F(CheckTest, SettingsThatTheEngineChangesAreReported) {
  // Traced: sendDelay 2500 is lowered to 2000, and the later 5 is not used since the result stays
  // 2000; 'foo+x' keeps only 'x'; steerSens 1.0 is rejected and 150 is used; '#abc' falls back to
  // the default #3498DB. Exit 1.
  dir_.Write("config.json",
             R"({"sendDelay": 2500, "toggleKey": "foo+x", "steerSens": 1.0,
                 "readVoiceGender": "F", "segmentColor": "#abc", "keyHold": "100",
                 "sendDelay": 5, "voiceDefaultsSeen": []})");
  Result r = Run({});
  EXPECT_EQ(r.rc, 1);
  const JsonValue* s = r.json.Find(u"settings");
  EXPECT_EQ(s->Find(u"sendDelay")->number, 2000);
  EXPECT_EQ(s->Find(u"toggleKey")->string, u"x");
  EXPECT_EQ(s->Find(u"steerSens")->number, 150);
  EXPECT_EQ(s->Find(u"segmentColor")->string, u"#3498DB");

  auto p = Problems(r, "config.json");
  EXPECT_TRUE(Has(p, "sendDelay: 2500 became 2000"));
  EXPECT_TRUE(Has(p, "toggleKey: \"foo+x\" is not a key"));
  EXPECT_TRUE(Has(p, "steerSens: 1 is not greater than 1"));
  EXPECT_TRUE(Has(p, "readVoiceGender: \"F\" is not"));
  EXPECT_TRUE(Has(p, "segmentColor: \"#abc\" is not #RRGGBB"));
  EXPECT_TRUE(Has(p, "keyHold: is a string, expected a number"));
  EXPECT_TRUE(Has(p, "sendDelay: appears again"));
  // The GUI's own keys live in the same file: a note, not a problem.
  EXPECT_TRUE(Has(p, "voiceDefaultsSeen: not an engine setting"));
}

TEST_F(CheckTest, UnknownKeysAloneKeepExitZero) {
  // An unknown key ('theme') is only a note, so exit stays 0; ctrl+shift+f5 resolves to mods 6
  // with vk 0x74.
  dir_.Write("config.json", R"({"toggleKey": "ctrl+shift+f5", "theme": "dark"})");
  Result r = Run({});
  EXPECT_EQ(r.rc, 0) << r.out;
  const JsonValue* t = r.json.Find(u"settings")->Find(u"toggle");
  EXPECT_EQ(t->Find(u"mods")->number, 6);
  EXPECT_EQ(t->Find(u"vk")->number, 0x74);
}

TEST_F(CheckTest, BrokenConfigIsUnusableAndDefaultsStay) {
  // The trailing comma makes the file invalid JSON: exit 2, and sendDelay keeps the default 250,
  // not the 100 written.
  dir_.Write("config.json", R"({"sendDelay": 100,})");
  Result r = Run({});
  EXPECT_EQ(r.rc, 2);
  EXPECT_EQ(r.json.Find(u"settings")->Find(u"sendDelay")->number, 250);
  EXPECT_TRUE(Has(Problems(r, "config.json"), "not valid JSON"));
}

TEST_F(CheckTest, WheelFileProblemsCarryTheirJsonPath) {
  // Six steps in the first action: 'foo' and the empty 'open' are dropped, 'tap' is warned about
  // but its step kept, the wait is cut to 60000 and the value to 100, so four steps remain.
  auto wheel = dir_.Write("game.json", R"({"wheels": [
    "not a wheel",
    {"name": "Walka", "actions": [
      {"name": "Atak", "steps": [{"key": "space"}, {"key": "foo"}, {"key": "x", "action": "tap"},
                                 {"open": ""}, {"wait": 90000}, {"key": "a", "value": 500}]},
      {"keys": ["a", 5, true], "color": "red", "delay": -10}
    ]}
  ]})");
  Result r = Run({wheel.string()});
  EXPECT_EQ(r.rc, 1);
  auto p = Problems(r, "game.json");
  EXPECT_TRUE(Has(p, "wheels[0]: the wheel is a string, not an object; skipped"));
  EXPECT_TRUE(Has(p, "wheels[1].actions[0].steps[1]: key \"foo\" is not a key name; step dropped"));
  EXPECT_TRUE(Has(p, "wheels[1].actions[0].steps[2].action: action \"tap\" is not an action word"));
  EXPECT_TRUE(Has(p, "wheels[1].actions[0].steps[3]: \"open\" is empty; step dropped"));
  EXPECT_TRUE(Has(p, "wheels[1].actions[0].steps[4].wait: wait 90000 ms became 60000"));
  EXPECT_TRUE(Has(p, "wheels[1].actions[0].steps[5].value: value 500 became 100"));
  EXPECT_TRUE(Has(p, "wheels[1].actions[1].keys[2]: key is true/false, not a name; dropped"));
  EXPECT_TRUE(Has(p, "wheels[1].actions[1].color: colour \"red\" is not #RRGGBB"));
  EXPECT_TRUE(Has(p, "wheels[1].actions[1].delay: delay -10 became 0"));

  // The wheel as the engine holds it: the second wheels element, four steps kept.
  const JsonValue* wheels = r.json.Find(u"wheels");
  ASSERT_EQ(wheels->array.size(), 2u);  // default.json's and game.json's
  const JsonValue& game = wheels->array[1];
  EXPECT_EQ(game.Find(u"name")->string, u"Walka");
  const auto& steps = game.Find(u"fields")->array[0].Find(u"steps")->array;
  ASSERT_EQ(steps.size(), 4u);
  // steps[1] is the 'x' step, still a click after its bad action word; steps[2] is the shortened
  // wait.
  EXPECT_EQ(steps[1].Find(u"kind")->string, u"click");
  EXPECT_EQ(steps[2].Find(u"kind")->string, u"wait");
  EXPECT_EQ(steps[2].Find(u"value")->number, 60000);
}

TEST_F(CheckTest, UnreadableWheelFileIsExitTwo) {
  // A missing file and one whose top level is an array both exit 2.
  Result missing = Run({(dir_ / "nope.json").string()});
  EXPECT_EQ(missing.rc, 2);
  EXPECT_TRUE(Has(Problems(missing, "nope.json"), "cannot be read"));

  auto array = dir_.Write("array.json", "[1, 2]");
  Result notObject = Run({array.string()});
  EXPECT_EQ(notObject.rc, 2);
}

TEST_F(CheckTest, RuleFilesNothingCanBeReadFromAreExitTwo) {
  struct Case {
    const char* file;
    std::string bytes;
    const char* reason;
  };
  // Binary bytes and plain text that is not JSON both give 'no rules', and so does JSON that is
  // not an object with a rules array; the length argument keeps embedded NUL bytes, which a plain
  // C-string constructor would cut off.
  const Case cases[] = {
      {"devmap.json", std::string("\x89PNG\r\n\x1a\n\0\0\xff\xfe", 12), "not valid JSON; no rules"},
      {"devmap.json", "device: xac, src: lsl", "not valid JSON; no rules"},
      {"devmap.json", "[1, 2]", "not an object with a \"rules\" array; no rules"},
      {"map.json", std::string("\0\x01\x02\xff", 4), "not valid JSON; no rules"},
      {"map.json", "rules: f5 -> a", "not valid JSON; no rules"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.bytes);
    // A new folder per case, not dir_, so only one rules file is present; hence RunCheck is called
    // directly rather than through Run.
    test::TempDir fresh;
    fresh.Write(c.file, c.bytes);
    Result r;
    r.rc = check::RunCheck({"--json"}, fresh.path(), r.out, r.err);
    ASSERT_TRUE(ParseJsonDocument(Utf8ToWide(r.out), r.json)) << r.out;
    EXPECT_EQ(r.rc, 2);
    EXPECT_TRUE(Has(Problems(r, c.file), c.reason)) << r.out;
  }
}

TEST_F(CheckTest, DevmapTextThatIsNotTheFormatButYieldsRulesIsExitOne) {
  // Cut off in the middle of its second rule: the scanner still finds the
  // first, and the user must hear that the rest may be gone.
  dir_.Write("devmap.json", R"({"rules":[{"device":"xac","src":"lsl","to":"space"},{"device":"xa)");
  // Exit 1, not 2: one rule survives, and the rules output lists it.
  Result r = Run({});
  EXPECT_EQ(r.rc, 1) << r.out;
  EXPECT_TRUE(Has(Problems(r, "devmap.json"), "not valid JSON; 1 rule was found by scanning"))
      << r.out;
  EXPECT_EQ(r.json.Find(u"rules")->array.size(), 1u);
}

// folder: a directory where the file should be; huge: an empty file grown by resize_file; fifo: a
// named pipe, skipped where MakeFifo returns false. Every case must exit 2 and name the reason;
// the devmap fifo case checks only 'not a file'.
TEST_F(CheckTest, FilesThatAreNotFilesOrTooLargeAreNamedWithTheReason) {
  namespace fs = std::filesystem;
  struct Case {
    const char* file;
    const char* kind;  // "folder", "fifo" or "huge"
    const char* reason;
  };
  const Case cases[] = {
      {"devmap.json", "folder",
       "cannot be read (is a folder, pipe or device, not a file); no rules"},
      {"map.json", "huge", "cannot be read (is larger than 16 MB); no rules"},
      {"devmap.json", "fifo", "not a file"},
      {"config.json", "fifo",
       "cannot be read (is a folder, pipe or device, not a file); no setting"},
      {"voice.json", "huge", "cannot be read (is larger than 16 MB); no wheel"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.kind);
    test::TempDir fresh;
    const fs::path p = fresh / c.file;
    if (std::string(c.kind) == "folder") {
      fs::create_directory(p);
    } else if (std::string(c.kind) == "huge") {
      fresh.Write(c.file, "");
      // 100 × 1024 × 1024 bytes, well over the 16 MB the message names; Write first makes the
      // empty file that resize_file needs.
      fs::resize_file(p, 100u * 1024 * 1024);
    } else if (!test::MakeFifo(p)) {
      continue;  // no FIFOs on this system
    }
    Result r;
    r.rc = check::RunCheck({"--json"}, fresh.path(), r.out, r.err);
    ASSERT_TRUE(ParseJsonDocument(Utf8ToWide(r.out), r.json)) << r.out;
    EXPECT_EQ(r.rc, 2);
    EXPECT_TRUE(Has(Problems(r, c.file), c.reason)) << r.out;
  }
}

TEST_F(CheckTest, WheelsOverTheLimitAreCut) {
  // One wheel of thirty 'a' actions: exit 1, the problem names 30 and 24, and the wheel at index
  // 1, after default.json's, keeps 24 fields.
  std::string text = R"({"actions": [)";
  for (int i = 0; i < 30; ++i) text += std::string(i ? "," : "") + R"({"key": "a"})";
  text += "]}";
  auto wheel = dir_.Write("long.json", text);
  Result r = Run({wheel.string()});
  EXPECT_EQ(r.rc, 1);
  EXPECT_TRUE(Has(Problems(r, "long.json"), "the wheel has 30 fields; only the first 24 are kept"));
  EXPECT_EQ(r.json.Find(u"wheels")->array[1].Find(u"fields")->array.size(), 24u);
}

TEST_F(CheckTest, DefaultWheelFallbackIsReported) {
  // An empty actions list falls back to one empty wheel of six fields and is reported as a
  // problem, exit 1.
  dir_.Write("default.json", R"({"actions": []})");
  Result r = Run({});
  EXPECT_EQ(r.rc, 1);
  const auto& wheels = r.json.Find(u"wheels")->array;
  ASSERT_EQ(wheels.size(), 1u);
  EXPECT_EQ(wheels[0].Find(u"fields")->array.size(), 6u);
  EXPECT_TRUE(Has(Problems(r, "default.json"), "one empty wheel of six fields"));
}

TEST_F(CheckTest, KeyCommandPrintsTheResolvedRecord) {
  struct Case {
    const char* name;
    int rc;
    int vk;
    int mouse;
    int vpad;
    const char* target;
  };
  // Names are trimmed (' Enter ') and matched in any case ('MB4'); 'Koło' and 'nic' carry targets
  // instead of keys; 'f25' is no key, exit 1 with valid false and zero vk.
  const Case cases[] = {
      {" Enter ", 0, 0x0D, -1, 0, ""}, {"MB4", 0, 0, 3, 0, ""},     {"vpad:LT", 0, 0, -1, 15, ""},
      {"Koło", 0, 0, -1, 0, "wheel"},  {"nic", 0, 0, -1, 0, "off"}, {"f25", 1, 0, -1, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Result r = Run({"key", c.name});
    EXPECT_EQ(r.rc, c.rc);
    EXPECT_EQ(r.json.Find(u"valid")->boolean, c.rc == 0);
    EXPECT_EQ(r.json.Find(u"vk")->number, c.vk);
    EXPECT_EQ(r.json.Find(u"mouse")->number, c.mouse);
    EXPECT_EQ(r.json.Find(u"vpad")->number, c.vpad);
    EXPECT_EQ(r.json.Find(u"target")->string, Utf8ToWide(c.target));
  }
  Result text = Run({"key", "pageup"}, false);
  // Plain text prints the name, vk in hex and 'extended' for this key.
  EXPECT_EQ(text.out, "\"pageup\" vk 0x21 extended\n");
}

TEST_F(CheckTest, TextOutputListsEveryStepOnItsOwnLine) {
  // Plain text on first-run files: the toggle key line, each step on its own line with its index,
  // and 'no problems'.
  Result r = Run({}, false);
  EXPECT_EQ(r.rc, 0);
  EXPECT_NE(r.out.find("toggle key: keyboard \"x\" vk 0x58"), std::string::npos);
  EXPECT_NE(r.out.find("step 0: hold (until released) \"alt\" vk 0x12"), std::string::npos);
  EXPECT_NE(r.out.find("no problems"), std::string::npos);
}

TEST_F(CheckTest, RuleFilesListWhatTheEngineKeepsAndWhy) {
  // 'F5  X2' (two spaces) becomes vk 0x74 with a double gesture, 'pad:foo' is dropped with a
  // problem, and the steps rule shows its step count. In devmap.json 'btn65' is refused and 'XAC'
  // is listed lower-cased; map rules show 'global' as their device.
  dir_.Write("map.json", R"({"rules":[{"src":"F5  X2","to":"b"},{"src":"pad:foo","to":"a"},
                                      {"src":"mb4 hold","steps":[{"key":"a"}]}]})");
  dir_.Write("devmap.json", R"({"rules":[{"device":"\\\\?\\HID#VID_046D&PID_C077#1",
                                         "src":"btn65","to":"a"},
                                        {"device":"XAC","src":"lsl","to":"space"}]})");
  Result r = Run({});
  EXPECT_EQ(r.rc, 1);
  const JsonValue* rules = r.json.Find(u"rules");
  ASSERT_TRUE(rules && rules->IsArray());
  std::vector<std::string> lines;
  for (const auto& rule : rules->array)
    lines.push_back(WideToUtf8(rule.Find(u"device")->string + u" " + rule.Find(u"src")->string +
                               u" " + rule.Find(u"gesture")->string + u" " +
                               rule.Find(u"target")->string));
  EXPECT_EQ(lines,
            (std::vector<std::string>{"global vk 0x74 double \"b\"", "global mb4 hold steps (1)",
                                      "xac lsl single \"space\""}));
  EXPECT_TRUE(Has(Problems(r, "map.json"), "rules[1].src: source \"pad:foo\""));
  EXPECT_TRUE(Has(Problems(r, "devmap.json"), "\"btn65\" is not a device source"));
}

TEST_F(CheckTest, SimulatePrintsTheGestureTimeline) {
  dir_.Write("map.json", R"({"rules":[{"src":"f5","to":"a"},{"src":"f5 hold","to":"c"}]})");
  // Events without '@' keep the last time. Traced: f5 down at 0 and up at 100 fires 'a' at 100;
  // down again at 500 and held past hold 400 fires 'c' at 500 + 400 = 900, released with the key
  // at 1000; f6 has no rule and is passed on at 1000.
  Result r =
      Run({"simulate", "down:f5", "@100", "up:f5", "@500", "down:f5", "@1000", "up:f5", "down:f6"},
          false);
  ASSERT_EQ(r.rc, 0) << r.err;
  EXPECT_EQ(r.out,
            "timing: double 300 ms, hold 400 ms, tap 60 ms\n"
            "@100 press \"a\"\n@175 release \"a\"\n"
            "@900 press \"c\"\n@1000 release \"c\"\n"
            "@1000 down f6: no rule, passed on\n");
  std::string out, err;
  // Time going backwards, an unknown event word and an unknown key each exit 2.
  EXPECT_EQ(check::RunCheck({"simulate", "@20", "@10"}, dir_.path(), out, err), 2);
  EXPECT_EQ(check::RunCheck({"simulate", "press:f5"}, dir_.path(), out, err), 2);
  EXPECT_EQ(check::RunCheck({"simulate", "down:nosuchkey"}, dir_.path(), out, err), 2);
}

TEST_F(CheckTest, SimulateTellsTheSidesOfAModifierAsTheEngineDoes) {
  // Right Shift has a rule of its own; right Ctrl answers to the generic
  // Ctrl rule; right Alt has none.
  dir_.Write("map.json", R"({"rules":[{"src":"shift2","to":"f5"},{"src":"ctrl","to":"x"}]})");
  // All events after '@100' happen at 100; down:rshift then up:shift2 act as one press and
  // release, as do down:ctrl2 then up:rctrl.
  Result r = Run({"simulate", "down:rshift", "@50", "up:shift2", "@100", "down:ctrl2", "up:rctrl",
                  "down:alt2"},
                 false);
  ASSERT_EQ(r.rc, 0) << r.err;
  EXPECT_EQ(r.out,
            "timing: double 300 ms, hold 400 ms, tap 60 ms\n"
            "@0 press \"f5\"\n@50 release \"f5\"\n"
            "@100 press \"x\"\n@100 release \"x\"\n"
            "@100 down alt2: no rule, passed on\n");
}

TEST_F(CheckTest, GrammarPrintsThePhraseTableTheEngineBuilds) {
  dir_.Write("config.json", R"({"language": "de"})");  // no German model: English
  Run({});                                             // first-run files
  // The Race profile folder adds 'schemat race', last in the table with wheel -2.
  std::filesystem::create_directories(dir_ / "profiles" / "Race");
  Result r = Run({"grammar"});
  ASSERT_EQ(r.rc, 0) << r.err;
  EXPECT_EQ(r.json.Find(u"language")->string, u"en");
  EXPECT_EQ(r.json.Find(u"model")->string, u"vosk-model-small-en-us-0.15");
  const auto& phrases = r.json.Find(u"phrases")->array;
  // More than 26 + 3 × 99 = 323 phrases.
  ASSERT_GT(phrases.size(), 26u + 3u * 99u);
  EXPECT_EQ(phrases[0].Find(u"text")->string, u"show wheel");
  EXPECT_EQ(phrases.back().Find(u"text")->string, u"schemat race");
  EXPECT_EQ(phrases.back().Find(u"wheel")->number, -2);
  const std::u16string grammar = r.json.Find(u"grammar")->string;
  // The grammar is one JSON array text: it starts with 'show wheel' and ends with 'schemat race'
  // then '[unk]'.
  EXPECT_EQ(grammar.rfind(u"[\"show wheel\",", 0), 0u);
  EXPECT_NE(grammar.find(u",\"schemat race\",\"[unk]\"]"), std::u16string::npos);

  Result text = Run({"grammar"}, false);
  // Text mode prints each phrase quoted and indented, then tab-separated numbers.
  EXPECT_NE(text.out.find("  \"double click on forty seven\"\t347\t-1\t0\n"), std::string::npos);
}

TEST_F(CheckTest, XacReportPrintsEachReportsEventsAndSticks) {
  // Primes; A and the left stick pushed right; too short; A let go.
  const std::vector<std::string> reports = {"200000000000000000000000000000000000",
                                            "20000000100000000000ff7f000000000000", "2000000000",
                                            "20 00 00 00 00 00"};
  // The angle is a quarter turn in radians: the left stick's 32767,0 becomes 0,32767 when rotated.
  std::vector<std::string> args = {"xac-report", "--angle", "1.5707963267948966"};
  args.insert(args.end(), reports.begin(), reports.end());
  Result r = Run(args);
  ASSERT_EQ(r.rc, 0) << r.err;
  const auto& list = r.json.Find(u"reports")->array;
  ASSERT_EQ(list.size(), 4u);
  // The first report gives no events and no stick values; the short third one is only marked
  // ignored; the fourth, written with spaces between byte pairs, gives the release of btn1.
  EXPECT_TRUE(list[0].Find(u"events")->array.empty());
  EXPECT_EQ(list[0].Find(u"left"), nullptr) << "the first report only primes";
  EXPECT_EQ(list[0].Find(u"ignored"), nullptr);
  const auto& events = list[1].Find(u"events")->array;
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].Find(u"name")->string, u"btn1");
  EXPECT_EQ(events[0].Find(u"index")->number, 1);
  EXPECT_TRUE(events[0].Find(u"down")->boolean);
  EXPECT_EQ(events[1].Find(u"name")->string, u"lsu") << "a quarter turn: right is up";
  EXPECT_EQ(events[1].Find(u"index")->number, 19);
  EXPECT_EQ(list[1].Find(u"left")->array[0].number, 32767);
  EXPECT_EQ(list[1].Find(u"leftRotated")->array[1].number, 32767);
  EXPECT_TRUE(list[2].Find(u"ignored")->boolean);
  EXPECT_EQ(list[3].Find(u"events")->array[0].Find(u"down")->boolean, false);
  EXPECT_EQ(list[3].Find(u"left"), nullptr) << "6 bytes carry no stick";

  // Dropping the fourth report leaves three text lines.
  args.pop_back();
  Result text = Run(args, false);
  EXPECT_EQ(text.out,
            "report 1: no events\n"
            "report 2: btn1 down, lsu down; left 32767,0 rotated 0,32767\n"
            "report 3: ignored\n");

  std::string out, err;
  // No report, a non-hex report, a three-digit report, a NaN angle and --angle without a value all
  // exit 2.
  for (const std::vector<std::string>& bad : {std::vector<std::string>{"xac-report"},
                                              {"xac-report", "20x0"},
                                              {"xac-report", "200"},
                                              {"xac-report", "--angle", "nan", "20"},
                                              {"xac-report", "--angle"}}) {
    EXPECT_EQ(check::RunCheck(bad, dir_.path(), out, err), 2) << bad.back();
  }
}

TEST_F(CheckTest, XacCalibratePrintsTheAngleOrSaysThePushIsTooShort) {
  // Traced: (32767, 0) gives 1.570796 and (0, 32767) gives 0.000000, printed with six decimals;
  // too short a push, including none, exits 1 with a message in out; 40000, a missing value or
  // '1x' exits 2.
  const struct {
    std::vector<std::string> args;
    int rc;
    std::string out;
  } cases[] = {
      {{"xac-calibrate", "32767", "0"}, 0, "1.570796\n"},
      {{"xac-calibrate", "0", "32767"}, 0, "0.000000\n"},
      {{"xac-calibrate", "-20000", "-20000"}, 0, "3.926991\n"},
      {{"xac-calibrate", "7999", "0"}, 1, ""},
      {{"xac-calibrate", "0", "0"}, 1, ""},
      {{"xac-calibrate", "40000", "0"}, 2, ""},
      {{"xac-calibrate", "1"}, 2, ""},
      {{"xac-calibrate", "1x", "2"}, 2, ""},
  };
  for (const auto& c : cases) {
    std::string out, err;
    EXPECT_EQ(check::RunCheck(c.args, dir_.path(), out, err), c.rc) << c.args[1];
    if (c.rc == 0) {
      EXPECT_EQ(out, c.out);
    } else if (c.rc == 1) {
      EXPECT_NE(out.find("not pushed far enough"), std::string::npos);
    }
  }
}

TEST_F(CheckTest, BadCommandLinesAreExitTwo) {
  std::string out, err;
  // err builds up across the four calls, so the usage check passes if any of them printed it; a
  // --dir naming a missing folder also exits 2.
  EXPECT_EQ(check::RunCheck({"--dir"}, dir_.path(), out, err), 2);
  EXPECT_EQ(check::RunCheck({"--frobnicate"}, dir_.path(), out, err), 2);
  EXPECT_EQ(check::RunCheck({"key"}, dir_.path(), out, err), 2);
  EXPECT_EQ(check::RunCheck({"--dir", (dir_ / "missing").string()}, dir_.path(), out, err), 2);
  EXPECT_NE(err.find("usage:"), std::string::npos);
}

}  // namespace
}  // namespace velmor
