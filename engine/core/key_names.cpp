/*
 * Turns the names users write for keys, mouse buttons, vpad and pad controls and step actions into
 * codes through fixed tables, and codes back into names. ResolveKeyName tries a fixed order of
 * forms on a trimmed name, stops at the first match and sets valid only then. HeldKeyId and
 * HeldKeyLabel give a resolved key the identity and text used for held keys.
 */
#include "engine/core/key_names.h"

#include <array>

#include "engine/core/text.h"
#include "engine/platform/keyboard_layout.h"

namespace velmor {

namespace {

struct KeyEntry {
  std::u16string_view name;
  std::uint16_t vk;
  bool extended;
};

// The last six are the right-hand Shift, Ctrl and Alt, by the map widget's
// names ("shift2") and plain ones; right Ctrl and right Alt are extended.
constexpr std::array<KeyEntry, 37> kKeyTable = {{
    {u"space", 0x20, false},      {u"spacja", 0x20, false},    {u"enter", 0x0D, false},
    {u"tab", 0x09, false},        {u"esc", 0x1B, false},       {u"escape", 0x1B, false},
    {u"capslock", 0x14, false},   {u"caps", 0x14, false},      {u"backspace", 0x08, false},
    {u"shift", 0x10, false},      {u"ctrl", 0x11, false},      {u"alt", 0x12, false},
    {u"up", 0x26, true},          {u"down", 0x28, true},       {u"left", 0x25, true},
    {u"right", 0x27, true},       {u"home", 0x24, true},       {u"end", 0x23, true},
    {u"pageup", 0x21, true},      {u"pagedown", 0x22, true},   {u"win", 0x5B, true},
    {u"printscreen", 0x2C, true}, {u"prtsc", 0x2C, true},      {u"volumeup", 0xAF, true},
    {u"volumedown", 0xAE, true},  {u"volumemute", 0xAD, true}, {u"playpause", 0xB3, true},
    {u"nexttrack", 0xB0, true},   {u"prevtrack", 0xB1, true},  {u"insert", 0x2D, true},
    {u"delete", 0x2E, true},      {u"shift2", 0xA1, false},    {u"rshift", 0xA1, false},
    {u"ctrl2", 0xA3, true},       {u"rctrl", 0xA3, true},      {u"alt2", 0xA5, true},
    {u"ralt", 0xA5, true},
}};

struct MouseEntry {
  std::u16string_view name;
  int button;
};

// Two names for each of five buttons, numbered 0 to 4.
constexpr std::array<MouseEntry, 10> kMouseTable = {{
    {u"lmb", 0},
    {u"lpm", 0},
    {u"rmb", 1},
    {u"ppm", 1},
    {u"mmb", 2},
    {u"mpm", 2},
    {u"mb4", 3},
    {u"mouse4", 3},
    {u"mb5", 4},
    {u"mouse5", 4},
}};

// vpad control names; the code is the index plus one.
constexpr std::array<const char*, 16> kVpadNames = {"a",    "b",     "x",  "y",  "lb", "rb",
                                                    "back", "start", "l3", "r3", "up", "down",
                                                    "left", "right", "lt", "rt"};

struct PadEntry {
  std::u16string_view name;
  std::uint32_t mask;
};

// Same names in the same order as kVpadNames, each mapped to a bit mask.
constexpr std::array<PadEntry, 16> kPadTable = {{
    {u"a", 0x1000},
    {u"b", 0x2000},
    {u"x", 0x4000},
    {u"y", 0x8000},
    {u"lb", 0x0100},
    {u"rb", 0x0200},
    {u"back", 0x0020},
    {u"start", 0x0010},
    {u"l3", 0x0040},
    {u"r3", 0x0080},
    {u"up", 0x0001},
    {u"down", 0x0002},
    {u"left", 0x0004},
    {u"right", 0x0008},
    {u"lt", 0x10000},
    {u"rt", 0x20000},
}};

struct ActionEntry {
  std::u16string_view word;
  StepKind kind;
};

// Only six kinds appear here, so ParseStepAction never yields Open, Call, Wheel, Map, Profile or
// Wait.
constexpr std::array<ActionEntry, 15> kActionWords = {{
    {u"click", StepKind::Click},
    {u"klik", StepKind::Click},
    {u"hold", StepKind::Hold},
    {u"przytrzymaj", StepKind::Hold},
    {u"release", StepKind::Release},
    {u"pusc", StepKind::Release},
    {u"puść", StepKind::Release},
    {u"toggle", StepKind::Toggle},
    {u"przelacz", StepKind::Toggle},
    {u"przełącz", StepKind::Toggle},
    {u"readsel", StepKind::ReadSelection},
    {u"przeczytaj", StepKind::ReadSelection},
    {u"releaseall", StepKind::ReleaseAll},
    {u"puscwszystko", StepKind::ReleaseAll},
    {u"puść wszystko", StepKind::ReleaseAll},
}};

bool IsOneOf(std::u16string_view s, std::initializer_list<std::u16string_view> words) {
  for (auto w : words)
    if (s == w) return true;
  return false;
}

}  // namespace

// Case-sensitive, converting each table name to UTF-16 on every try; e.g. "lb" is index 4, so code
// 5.
std::optional<int> VpadControlCode(std::u16string_view name) {
  for (std::size_t i = 0; i < kVpadNames.size(); ++i)
    if (name == Utf8ToWide(kVpadNames[i])) return static_cast<int>(i) + 1;
  return std::nullopt;
}

const char* VpadControlName(int code) {
  if (code < 1 || code > 16) return nullptr;
  return kVpadNames[static_cast<std::size_t>(code) - 1];
}

KeySpec ResolveKeyName(std::u16string_view raw) {
  KeySpec k;
  // The trimmed text is kept as the name whether or not it resolves, and valid stays false unless
  // a branch below sets it.
  k.name = Trim(raw);
  const std::u16string& name = k.name;
  if (name.empty()) return k;

  if (name.size() == 1) {
    // A letter or digit is its own code in upper case; any other single character is asked of the
    // keyboard layout, and a code of 0 counts as unresolved.
    char16_t c = ToUpperChar(name[0]);
    if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z')) {
      k.vk = c;
      k.valid = true;
      return k;
    }
    if (auto vk = platform::VkForChar(c)) {
      k.vk = *vk;
      k.valid = *vk != 0;
    }
    return k;
  }

  const std::u16string lower = ToLower(name);
  // "vpad:" must begin the name; the rest is matched in lower case, e.g. "VPAD:LB" gives code 5.
  if (lower.rfind(u"vpad:", 0) == 0) {
    if (auto code = VpadControlCode(std::u16string_view(lower).substr(5))) {
      k.vpad = *code;
      k.valid = true;
    }
    return k;
  }
  if (IsOneOf(lower, {u"koło", u"kolo", u"wheel"})) {
    k.wheelTarget = k.valid = true;
    return k;
  }
  if (IsOneOf(lower, {u"kierownica", u"steer", u"wheelsteer"})) {
    k.steerTarget = k.valid = true;
    return k;
  }
  if (IsOneOf(lower, {u"wyłącz", u"wylacz", u"off", u"nic", u"none"})) {
    k.offTarget = k.valid = true;
    return k;
  }
  for (const auto& m : kMouseTable) {
    if (lower == m.name) {
      k.isMouse = k.valid = true;
      k.mouseButton = m.button;
      return k;
    }
  }
  // The name has at least two characters here, so lower[1] exists; only "f" followed by one or two
  // digits is read.
  if (lower.size() <= 3 && lower[0] == u'f' && lower[1] >= u'0' && lower[1] <= u'9') {
    int n = 0;
    for (std::size_t i = 1; i < lower.size(); ++i) {
      if (lower[i] < u'0' || lower[i] > u'9') return k;  // "f1x" is no function key
      n = n * 10 + (lower[i] - u'0');
    }
    // Only F1 to F24: "f5" gives 0x6F + 5 = 0x74, while "f0" and "f25" stay invalid.
    if (n >= 1 && n <= 24) {
      k.vk = static_cast<std::uint16_t>(0x6F + n);
      k.valid = true;
    }
    return k;
  }
  for (const auto& e : kKeyTable) {
    if (lower == e.name) {
      k.vk = e.vk;
      k.extended = e.extended;
      k.valid = true;
      return k;
    }
  }
  // A name matching nothing returns with valid false but its trimmed text kept.
  return k;
}

KeySpec KeyForVk(std::uint16_t vk) {
  KeySpec k;
  // Codes 0 and 255 and above are refused; any other code is valid even without a table entry,
  // then with an empty name and no extended flag.
  if (vk == 0 || vk >= 255) return k;
  k.vk = vk;
  k.valid = true;
  for (const auto& e : kKeyTable) {
    if (e.vk == vk) {
      k.extended = e.extended;
      k.name = std::u16string(e.name);
      break;
    }
  }
  return k;
}

const char* StepKindWord(StepKind kind) {
  switch (kind) {
    case StepKind::Click:
      return "click";
    case StepKind::Hold:
      return "hold";
    case StepKind::Release:
      return "release";
    case StepKind::Open:
      return "open";
    case StepKind::Toggle:
      return "toggle";
    case StepKind::ReadSelection:
      return "readsel";
    case StepKind::ReleaseAll:
      return "releaseall";
    case StepKind::Call:
      return "call";
    case StepKind::Wheel:
      return "wheel";
    case StepKind::Map:
      return "map";
    case StepKind::Profile:
      return "profile";
    case StepKind::Wait:
      return "wait";
  }
  return "?";
}

std::optional<StepKind> ParseStepAction(std::u16string_view word) {
  // Lowercased but not trimmed, so surrounding spaces make a word unknown.
  const std::u16string lower = ToLower(word);
  for (const auto& a : kActionWords)
    if (lower == a.word) return a.kind;
  return std::nullopt;
}

std::optional<std::uint32_t> PadButtonMask(std::u16string_view name) {
  const std::u16string lower = ToLower(name);
  for (const auto& p : kPadTable)
    if (lower == p.name) return p.mask;
  return std::nullopt;
}

const char16_t* PadButtonName(std::uint32_t mask) {
  // Points into the table's string literal, so it stays valid and is terminated; a mask with
  // several bits set finds nothing.
  for (const auto& p : kPadTable)
    if (p.mask == mask) return p.name.data();
  return nullptr;
}

std::uint32_t HeldKeyId(const KeySpec& key) {
  // Vpad codes 1 to 16 get bit 0x20000 and mouse buttons bit 0x10000, above every 16-bit key code,
  // so the three kinds never share an id; e.g. "mb4" gives 0x10003.
  if (key.vpad) return static_cast<std::uint32_t>(key.vpad) | 0x20000u;
  if (key.isMouse) return static_cast<std::uint32_t>(key.mouseButton) | 0x10000u;
  return key.vk;
}

std::u16string HeldKeyLabel(const KeySpec& key) {
  std::u16string label = key.name;
  // A key with no name, such as one from KeyForVk without a table entry, is labelled by its code,
  // and a one-character label is upper-cased, e.g. "a" to "A".
  if (label.empty()) label = NumberToText(key.vk);
  if (label.size() == 1) label[0] = ToUpperChar(label[0]);
  return label;
}

}  // namespace velmor
