/*
 * Turns a wheel file's JSON into a WheelList. LoadWheelFile or LoadWheelText parse the document,
 * LoadWheelRoot picks the "wheels" array or one top-level "actions" array, ParseWheel reads fields
 * up to the limit, ParseField reads each field's texts, delay, colour and steps, and ParseStep
 * decides each step's kind. Problems pass through a Reporter that forwards to the LoadReport when
 * there is one, each tagged with a dotted path such as wheels[0].actions[2].steps[1]. Bad pieces
 * are dropped or left at their defaults one at a time instead of failing the file.
 */
#include "engine/core/wheel_file.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/core/path_text.h"
#include "engine/core/text.h"

namespace velmor {

// The first-run wheel: one wheel of eight fields, each in the older single "key" form, bound to
// the keys 1 to 8.
const char kDefaultWheelFileText[] =
    "{\n"
    "  \"wheels\": [\n"
    "    {\n"
    "      \"name\": \"Kolo 1\",\n"
    "      \"actions\": [\n"
    "        { \"name\": \"Funkcja 1\", \"key\": \"1\" },\n"
    "        { \"name\": \"Funkcja 2\", \"key\": \"2\" },\n"
    "        { \"name\": \"Funkcja 3\", \"key\": \"3\" },\n"
    "        { \"name\": \"Funkcja 4\", \"key\": \"4\" },\n"
    "        { \"name\": \"Funkcja 5\", \"key\": \"5\" },\n"
    "        { \"name\": \"Funkcja 6\", \"key\": \"6\" },\n"
    "        { \"name\": \"Funkcja 7\", \"key\": \"7\" },\n"
    "        { \"name\": \"Funkcja 8\", \"key\": \"8\" }\n"
    "      ]\n"
    "    }\n"
    "  ]\n"
    "}\n";

// One voice action in "steps" form: hold alt, click tab, release alt. The literal is split right
// after the byte escapes because a following hex-digit letter would otherwise be read as part of
// the escape.
const char kDefaultVoiceFileText[] =
    "{\n"
    "  \"actions\": [\n"
    "    { \"name\": \"Prze\xC5\x82\xC4\x85"
    "cz okno\", \"voice\": \"prze\xC5\x82\xC4\x85"
    "cz okno\",\n"
    "      \"steps\": [ { \"key\": \"alt\", \"action\": \"hold\" },\n"
    "                 { \"key\": \"tab\", \"action\": \"click\" },\n"
    "                 { \"key\": \"alt\", \"action\": \"release\" } ] }\n"
    "  ]\n"
    "}\n";

// Accepts only '#' followed by six hex digits of either case, read in pairs as high then low
// nibble, so "#3498DB" gives 52, 152, 219. Shorthand such as "#FFF", an alpha pair or surrounding
// spaces are refused.
std::optional<Rgb> ParseHexColor(std::u16string_view t) {
  if (t.size() != 7 || t[0] != u'#') return std::nullopt;
  int d[6];
  for (int i = 0; i < 6; ++i) {
    char16_t c = t[static_cast<std::size_t>(i) + 1];
    if (c >= u'0' && c <= u'9')
      d[i] = c - u'0';
    else if (c >= u'a' && c <= u'f')
      d[i] = c - u'a' + 10;
    else if (c >= u'A' && c <= u'F')
      d[i] = c - u'A' + 10;
    else
      return std::nullopt;
  }
  return Rgb{static_cast<std::uint8_t>(d[0] * 16 + d[1]),
             static_cast<std::uint8_t>(d[2] * 16 + d[3]),
             static_cast<std::uint8_t>(d[4] * 16 + d[5])};
}

namespace {

std::string Quote(std::u16string_view s) {
  return "\"" + WideToUtf8(s) + "\"";
}

// Collects problems for one file; does nothing when the engine loads
// silently.
class Reporter {
 public:
  // file_ is a reference, so the label passed in must outlive the Reporter; each caller here
  // builds it from a label that lives through the whole parse.
  Reporter(LoadReport* report, const std::string& file) : report_(report), file_(file) {}
  bool active() const { return report_ != nullptr; }
  void Changed(const std::string& path, const std::string& message) {
    if (report_) report_->Changed(file_, path, message);
  }
  void Unusable(const std::string& path, const std::string& message) {
    if (report_) report_->Unusable(file_, path, message);
  }
  void Note(const std::string& path, const std::string& message) {
    if (report_) report_->Note(file_, path, message);
  }
  // Members the reader does not use: a typo the user would want to hear of.
  void UnknownMembers(const JsonValue& obj, const std::string& path,
                      std::initializer_list<std::u16string_view> known) {
    if (!report_) return;
    // Every member not in known is noted, repeats included. Names compare exactly, so "Name" is
    // unknown while "name" is not.
    for (const auto& m : obj.members)
      if (std::find(known.begin(), known.end(), m.name) == known.end())
        Note(path, "unknown member " + Quote(m.name) + "; ignored");
  }
  // Each member is compared with the earlier ones and reported once at its first earlier match, so
  // a name appearing three times gives two reports.
  void Duplicates(const JsonValue& obj, const std::string& path) {
    if (!report_) return;
    for (std::size_t i = 0; i < obj.members.size(); ++i)
      for (std::size_t j = 0; j < i; ++j)
        if (obj.members[j].name == obj.members[i].name) {
          Changed(path, "member " + Quote(obj.members[i].name) +
                            " appears again; only the first is used");
          break;
        }
  }

 private:
  LoadReport* report_;
  const std::string& file_;
};

// Index("", "wheels", 2) gives "wheels[2]", and Index("wheels[0]", "actions", 3) gives
// "wheels[0].actions[3]".
std::string Index(const std::string& path, const char* member, std::size_t i) {
  std::string p = path;
  if (!p.empty()) p += ".";
  p += member;
  p += "[" + std::to_string(i) + "]";
  return p;
}

std::string Member(const std::string& path, const char* member) {
  return path.empty() ? std::string(member) : path + "." + member;
}

// A number used as a key name is its integer in decimal, as the GUI reads it
// too, so 5 and 5.0 both mean the key "5".
std::u16string KeyNumberText(double v) {
  // The fraction is dropped before formatting, so 5.7 also names the key "5".
  return NumberToText(std::trunc(v));
}

// A key value: a name, or a number written in decimal and resolved as one.
KeySpec ResolveKeyValue(const JsonValue* v) {
  if (v && v->IsString()) return ResolveKeyName(v->string);
  if (v && v->IsNumber()) return ResolveKeyName(KeyNumberText(v->number));
  return KeySpec{};
}

std::string DescribeKeyValue(const JsonValue* v) {
  if (!v) return "no key";
  if (v->IsString()) return "key " + Quote(v->string) + " is not a key name";
  if (v->IsNumber()) return "key " + WideToUtf8(KeyNumberText(v->number)) + " is not a key name";
  return std::string("key is ") + JsonKindName(v->kind) + ", not a name";
}

// Returns nothing when the step is dropped; callers skip it, so the kept steps stay in order with
// the gap closed.
std::optional<Step> ParseStep(const JsonValue& obj, const std::string& path, Reporter& rep) {
  if (!obj.IsObject()) {
    rep.Changed(path,
                std::string("step is ") + JsonKindName(obj.kind) + ", not an object; dropped");
    return std::nullopt;
  }
  rep.Duplicates(obj, path);
  struct TextKind {
    std::u16string_view member;
    StepKind kind;
  };
  // Table order is the precedence: the first of these members present decides the kind. {"call":
  // "123", "wait": 500} is a call step, and "wait" is noted as unknown.
  static constexpr TextKind kTextKinds[] = {{u"open", StepKind::Open},
                                            {u"call", StepKind::Call},
                                            {u"wheel", StepKind::Wheel},
                                            {u"profile", StepKind::Profile},
                                            {u"map", StepKind::Map}};
  for (const auto& tk : kTextKinds) {
    const JsonValue* v = obj.Find(tk.member);
    if (!v) continue;
    const std::string name = WideToUtf8(tk.member);
    // A present but unusable text member drops the step, and later kinds are not tried, so
    // {"open": 5, "key": "a"} does not become a key step.
    if (!v->IsString() || v->string.empty()) {
      rep.Changed(path, Quote(tk.member) +
                            (v->IsString()
                                 ? " is empty"
                                 : std::string(" is ") + JsonKindName(v->kind) + ", not a string") +
                            "; step dropped");
      return std::nullopt;
    }
    Step s;
    s.kind = tk.kind;
    s.text = v->string;
    // A map step keeps even an unresolvable target, stored invalid and reported; a missing or
    // empty "to" is only a note.
    if (tk.kind == StepKind::Map) {
      const JsonValue* to = obj.Find(u"to");
      if (to && to->IsString() && !to->string.empty()) {
        s.key = ResolveKeyName(to->string);
        if (!s.key.valid)
          rep.Changed(Member(path, "to"), "target " + Quote(to->string) +
                                              " is not a key or target name; the rule is removed "
                                              "when the step runs");
      } else {
        rep.Note(Member(path, "to"), "no target; the step removes the rule");
      }
      rep.UnknownMembers(obj, path, {u"map", u"to"});
    } else {
      rep.UnknownMembers(obj, path, {tk.member});
    }
    return s;
  }

  if (const JsonValue* w = obj.Find(u"wait")) {
    if (!w->IsNumber()) {
      rep.Changed(path, std::string("\"wait\" is ") + JsonKindName(w->kind) +
                            ", not a number; step dropped");
      return std::nullopt;
    }
    Step s;
    s.kind = StepKind::Wait;
    s.value = TruncClamp(w->number, 0, 60000);
    if (s.value != w->number)
      rep.Changed(Member(path, "wait"), "wait " + WideToUtf8(NumberToText(w->number)) +
                                            " ms became " + std::to_string(s.value));
    rep.UnknownMembers(obj, path, {u"wait"});
    return s;
  }

  // A key step.
  Step s;
  // Without a usable "action" word, s keeps Step's default kind, which the messages here call a
  // click.
  const JsonValue* action = obj.Find(u"action");
  if (action && action->IsString()) {
    if (auto k = ParseStepAction(action->string)) {
      s.kind = *k;
    } else {
      rep.Changed(Member(path, "action"), "action " + Quote(action->string) +
                                              " is not an action word; the step is a click");
    }
  } else if (action) {
    rep.Changed(Member(path, "action"), std::string("action is ") + JsonKindName(action->kind) +
                                            ", not a word; the step is a click");
  }
  // key, action and value are known for every key step, so a "key" on a readSelection step is not
  // flagged even though it is never read.
  rep.UnknownMembers(obj, path, {u"key", u"action", u"value"});
  // Only these two kinds run without a key; any other kind without a resolvable key is dropped
  // whole.
  if (s.kind != StepKind::ReadSelection && s.kind != StepKind::ReleaseAll) {
    const JsonValue* key = obj.Find(u"key");
    s.key = ResolveKeyValue(key);
    if (!s.key.valid) {
      rep.Changed(path, DescribeKeyValue(key) + "; step dropped");
      return std::nullopt;
    }
  }
  const JsonValue* value = obj.Find(u"value");
  if (value && !value->IsNumber())
    rep.Changed(Member(path, "value"),
                std::string("value is ") + JsonKindName(value->kind) + ", not a number; ignored");
  const bool hasValue = value && value->IsNumber();
  // Ranges by kind: a click repeats 1..100 times (1 when absent). A hold of 0, the default, leaves
  // the key down in the runner's held-keys table until it is released, while a positive hold
  // releases after that many ms. Other kinds take any non-negative int.
  switch (s.kind) {
    case StepKind::Click:
      s.value = hasValue ? TruncClamp(value->number, 1, 100) : 1;
      break;
    case StepKind::Hold:
      s.value = hasValue ? TruncClamp(value->number, 0, 60000) : 0;
      break;
    default:
      s.value = hasValue ? TruncClamp(value->number, 0, 2147483647) : 0;
      break;
  }
  if (hasValue && s.value != value->number)
    rep.Changed(Member(path, "value"), "value " + WideToUtf8(NumberToText(value->number)) +
                                           " became " + std::to_string(s.value));
  return s;
}

// The older "keys"/"key" forms: every resolvable key becomes a click.
void ParseLegacyKeys(const JsonValue& v, const std::string& path, std::vector<Step>& steps,
                     Reporter& rep) {
  // Each usable item becomes a single click, and a bad item is dropped alone: "keys": ["ctrl",
  // true, "a"] gives two clicks and a report at the path ending keys[1].
  auto one = [&](const JsonValue& item, const std::string& itemPath) {
    KeySpec k = ResolveKeyValue(&item);
    if (!k.valid) {
      rep.Changed(itemPath, DescribeKeyValue(&item) + "; dropped");
      return;
    }
    Step s;
    s.kind = StepKind::Click;
    s.key = std::move(k);
    s.value = 1;
    steps.push_back(std::move(s));
  };
  if (v.IsArray()) {
    for (std::size_t i = 0; i < v.array.size(); ++i)
      one(v.array[i], path + "[" + std::to_string(i) + "]");
  } else {
    one(v, path);
  }
}

// Returns a field even when the object is unusable, so a bad entry still takes its slot in the
// wheel and later fields keep their positions.
WheelAction ParseField(const JsonValue& obj, const std::string& path, Reporter& rep) {
  WheelAction f;
  if (!obj.IsObject()) {
    rep.Changed(path, std::string("field is ") + JsonKindName(obj.kind) +
                          ", not an object; the field is empty");
    return f;
  }
  rep.Duplicates(obj, path);
  rep.UnknownMembers(obj, path,
                     {u"name", u"steps", u"keys", u"key", u"delay", u"color", u"icon", u"voice"});
  auto text = [&](std::u16string_view member, std::u16string& out) {
    const JsonValue* v = obj.Find(member);
    if (!v) return;
    if (v->IsString())
      out = v->string;
    else
      rep.Changed(Member(path, WideToUtf8(member).c_str()),
                  std::string("is ") + JsonKindName(v->kind) + ", not a string; ignored");
  };
  text(u"name", f.name);
  text(u"icon", f.icon);
  text(u"voice", f.voice);

  // The delay is the pause RunFieldNow takes between steps, never before the first. A non-number
  // leaves the field's default delay untouched.
  if (const JsonValue* d = obj.Find(u"delay")) {
    if (d->IsNumber()) {
      f.delay = TruncClamp(d->number, 0, 2000);
      if (f.delay != d->number)
        rep.Changed(Member(path, "delay"), "delay " + WideToUtf8(NumberToText(d->number)) +
                                               " became " + std::to_string(f.delay));
    } else {
      rep.Changed(Member(path, "delay"),
                  std::string("delay is ") + JsonKindName(d->kind) + ", not a number; 30 used");
    }
  }
  // hasColor marks an explicit colour; a bad value leaves it unset rather than storing a fallback
  // colour.
  if (const JsonValue* c = obj.Find(u"color")) {
    std::optional<Rgb> rgb = c->IsString() ? ParseHexColor(c->string) : std::nullopt;
    if (rgb) {
      f.color = *rgb;
      f.hasColor = true;
    } else {
      rep.Changed(Member(path, "color"),
                  (c->IsString() ? "colour " + Quote(c->string)
                                 : std::string("colour is ") + JsonKindName(c->kind)) +
                      " is not #RRGGBB; the field has no colour of its own");
    }
  }

  const JsonValue* steps = obj.Find(u"steps");
  const JsonValue* keys = obj.Find(u"keys");
  const JsonValue* key = obj.Find(u"key");
  if (steps) {
    if (keys) rep.Changed(Member(path, "keys"), "ignored: the field has \"steps\"");
    if (key) rep.Changed(Member(path, "key"), "ignored: the field has \"steps\"");
    // A non-array "steps" returns the field with its texts, delay and colour already read but no
    // steps; "keys" and "key" are not used in its place.
    if (!steps->IsArray()) {
      rep.Changed(Member(path, "steps"), std::string("steps is ") + JsonKindName(steps->kind) +
                                             ", not an array; the field has no steps");
      return f;
    }
    for (std::size_t i = 0; i < steps->array.size(); ++i)
      if (auto s = ParseStep(steps->array[i], Index(path, "steps", i), rep))
        f.steps.push_back(std::move(*s));
  } else if (keys) {
    if (key) rep.Changed(Member(path, "key"), "ignored: the field has \"keys\"");
    ParseLegacyKeys(*keys, Member(path, "keys"), f.steps, rep);
  } else if (key) {
    ParseLegacyKeys(*key, Member(path, "key"), f.steps, rep);
  }
  return f;
}

// Returns false only when fields were cut at the limit. A wheel left with no fields is dropped
// from out but still returns true, e.g. "actions": [] adds nothing and is reported.
bool ParseWheel(const JsonValue& actions, std::u16string name, const std::string& path,
                WheelList& out, std::size_t limit, Reporter& rep) {
  Wheel w;
  w.name = std::move(name);
  const std::size_t n = actions.array.size();
  // Fields past the limit are cut without being read.
  const std::size_t keep = std::min(n, limit);
  w.fields.reserve(keep);
  for (std::size_t i = 0; i < keep; ++i)
    w.fields.push_back(ParseField(actions.array[i], Index(path, "actions", i), rep));
  bool ok = true;
  if (n > limit) {
    rep.Changed(Member(path, "actions"), "the wheel has " + std::to_string(n) +
                                             " fields; only the first " + std::to_string(limit) +
                                             " are kept");
    ok = false;
  }
  // An entry that is not an object still counts as a field, so [1] gives a wheel with one empty
  // field instead of being dropped.
  if (w.fields.empty())
    rep.Changed(Member(path, "actions"), "the wheel has no fields; dropped");
  else
    out.push_back(std::move(w));
  return ok;
}

}  // namespace

// Applies the same per-step rules as a field's steps to a bare array. Paths are built as path[i],
// so the caller's path names the array itself; a non-array gives an empty list.
std::vector<Step> ParseStepList(const JsonValue& steps, LoadReport* report,
                                const std::string& fileLabel, const std::string& path) {
  Reporter rep(report, fileLabel);
  std::vector<Step> out;
  if (!steps.IsArray()) {
    rep.Changed(path, std::string("steps is ") + JsonKindName(steps.kind) + ", not an array");
    return out;
  }
  for (std::size_t i = 0; i < steps.array.size(); ++i)
    if (auto s = ParseStep(steps.array[i], path + "[" + std::to_string(i) + "]", rep))
      out.push_back(std::move(*s));
  return out;
}

// Clears out first, so on failure the caller sees an empty list. False means a wheel was skipped
// or cut, or no wheel array exists. True with an empty out is possible, e.g. "wheels": [], which
// LoadEngineSettings meets with its fallback wheel.
bool LoadWheelRoot(const JsonValue& root, WheelList& out, std::size_t limit, LoadReport* report,
                   const std::string& fileLabel) {
  out.clear();
  Reporter rep(report, fileLabel);
  const JsonValue* wheels = root.Find(u"wheels");
  if (wheels && wheels->IsArray()) {
    rep.UnknownMembers(root, "", {u"wheels", u"actions"});
    if (root.Find(u"actions")) rep.Note("actions", "ignored: the file has \"wheels\"");
    bool ok = true;
    for (std::size_t i = 0; i < wheels->array.size(); ++i) {
      const JsonValue& el = wheels->array[i];
      const std::string path = Index("", "wheels", i);
      const JsonValue* actions = el.Find(u"actions");
      // An element without an "actions" array is skipped and makes the result false, but the
      // remaining wheels are still read.
      if (!actions || !actions->IsArray()) {
        rep.Changed(path, el.IsObject() ? "the wheel has no \"actions\" array; skipped"
                                        : std::string("the wheel is ") + JsonKindName(el.kind) +
                                              ", not an object; skipped");
        ok = false;
        continue;
      }
      rep.UnknownMembers(el, path, {u"name", u"actions"});
      const JsonValue* name = el.Find(u"name");
      if (name && !name->IsString())
        rep.Changed(Member(path, "name"), std::string("name is ") + JsonKindName(name->kind) +
                                              ", not a string; the wheel has no name");
      // A non-string name costs the wheel only its name; its fields are still read.
      if (!ParseWheel(*actions, name && name->IsString() ? name->string : std::u16string(), path,
                      out, limit, rep))
        ok = false;
    }
    return ok;
  }
  const JsonValue* actions = root.Find(u"actions");
  // Reached only when "wheels" is absent or not an array; the top-level "actions" then form one
  // nameless wheel.
  if (actions && actions->IsArray()) {
    if (wheels) rep.Changed("wheels", "is not an array; the top-level \"actions\" are used");
    rep.UnknownMembers(root, "", {u"wheels", u"actions"});
    return ParseWheel(*actions, u"", "", out, limit, rep);
  }
  rep.Unusable("", root.IsObject() ? "neither a \"wheels\" nor an \"actions\" array; no wheel"
                                   : std::string("the file holds ") + JsonKindName(root.kind) +
                                         ", not an object; no wheel");
  return false;
}

// The in-memory counterpart of LoadWheelFile: DecodeFileBytes turns the bytes into text before
// parsing, and fileLabel names the source in reports.
bool LoadWheelText(std::string_view bytes, WheelList& out, std::size_t limit, LoadReport* report,
                   const std::string& fileLabel) {
  out.clear();
  JsonValue root;
  if (!ParseJsonDocument(DecodeFileBytes(bytes), root)) {
    if (report) report->Unusable(fileLabel, "", "not valid JSON; no wheel");
    return false;
  }
  return LoadWheelRoot(root, out, limit, report, fileLabel);
}

bool LoadWheelFile(const std::filesystem::path& path, WheelList& out, std::size_t limit,
                   LoadReport* report) {
  out.clear();
  // Reports carry the file name only, so default.json in any folder is reported as "default.json",
  // the same label LoadEngineSettings uses for its fallback message.
  const std::string label = PathToUtf8(path.filename());
  FileReadError why = FileReadError::None;
  auto text = ReadTextFile(path, &why);
  if (!text) {
    if (report)
      report->Unusable(label, "", "cannot be read (" + FileReadErrorText(why) + "); no wheel");
    return false;
  }
  JsonValue root;
  if (!ParseJsonDocument(*text, root)) {
    if (report) report->Unusable(label, "", "not valid JSON; no wheel");
    return false;
  }
  return LoadWheelRoot(root, out, limit, report, label);
}

}  // namespace velmor
