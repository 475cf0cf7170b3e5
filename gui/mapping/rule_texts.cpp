/*
 * Names rules for the mapping screens and supplies the fixed lists those screens offer.
 * SplitGesture splits a source key into a bare source and a gesture suffix. SourceDisplayName
 * names the source from the mouse words, the pad names, numbered buttons or the key table.
 * ScopeLabel names the set of devices from the device key, the source's kind and the engine's
 * device list, and RuleLabel joins these into one line. GuiDeviceKey shortens engine identifiers
 * to the key used by the rule files. The lists are built once into function-local statics and
 * returned by reference.
 */
#include "gui/mapping/rule_texts.h"

#include <QCoreApplication>

#include <algorithm>

namespace velmor::gui {

namespace {

// The five mouse sources, used for classification and appended to CommonKeyNames.
const char* const kMouseSources[] = {"lmb", "rmb", "mmb", "mb4", "mb5"};

// An exact, case-sensitive comparison.
bool IsMouseSource(const QString& s) {
  return std::any_of(std::begin(kMouseSources), std::end(kMouseSources),
                     [&](const char* m) { return s == QLatin1String(m); });
}

// Mouse, pad or keyboard, for a source already trimmed and lower-cased.
int ClassOf(const QString& s) {
  // Mouse is checked first. Whatever is neither mouse nor pad counts as keyboard, including
  // unknown or empty sources.
  if (IsMouseSource(s)) return kSourceMouse;
  if (s.startsWith(QLatin1String("pad:")) || s.startsWith(QLatin1String("btn")) ||
      IsStickDirection(s))
    return kSourcePad;
  return kSourceKeyboard;
}

struct NamePair {
  const char* source;
  const char16_t* display;
};

// Display names for "pad:" sources and for numbered buttons that PadButtonOrder translates.
constexpr NamePair kPadNames[] = {
    {"a", u"A"},       {"b", u"B"},        {"x", u"X"},       {"y", u"Y"},
    {"lb", u"LB"},     {"rb", u"RB"},      {"lt", u"LT"},     {"rt", u"RT"},
    {"back", u"View"}, {"start", u"Menu"}, {"l3", u"L3"},     {"r3", u"R3"},
    {"up", u"Góra"},   {"down", u"Dół"},   {"left", u"Lewo"}, {"right", u"Prawo"},
};

// Stick directions sit in this table because they start with neither "pad:" nor "btn", so
// SourceDisplayName reaches them through this lookup.
constexpr NamePair kKeyNames[] = {
    {"lsl", u"Lewa gałka lewo"},
    {"lsr", u"Lewa gałka prawo"},
    {"lsu", u"Lewa gałka góra"},
    {"lsd", u"Lewa gałka dół"},
    {"rsl", u"Prawa gałka lewo"},
    {"rsr", u"Prawa gałka prawo"},
    {"rsu", u"Prawa gałka góra"},
    {"rsd", u"Prawa gałka dół"},
    {"space", u"Spacja"},
    {"enter", u"Enter"},
    {"esc", u"Esc"},
    {"tab", u"Tab"},
    {"backspace", u"Backspace"},
    {"shift", u"Shift"},
    {"ctrl", u"Ctrl"},
    {"alt", u"Alt"},
    {"win", u"Win"},
    {"capslock", u"Caps Lock"},
    {"up", u"Strzałka w górę"},
    {"down", u"Strzałka w dół"},
    {"left", u"Strzałka w lewo"},
    {"right", u"Strzałka w prawo"},
    {"insert", u"Insert"},
    {"delete", u"Delete"},
    {"home", u"Home"},
    {"end", u"End"},
    {"pageup", u"Page Up"},
    {"pagedown", u"Page Down"},
};

// A linear search for an exact match; it returns nullptr when the name is absent, and callers then
// fall back to upper case.
template <std::size_t N>
const char16_t* Lookup(const NamePair (&table)[N], const QString& name) {
  for (const auto& row : table)
    if (name == QLatin1String(row.source)) return row.display;
  return nullptr;
}

QString PadName(const QString& name) {
  if (const char16_t* d = Lookup(kPadNames, name)) return QString::fromUtf16(d);
  // An unlisted pad name is shown in upper case: "pad:guide" gives "GUIDE".
  return name.toUpper();
}

}  // namespace

SplitSource SplitGesture(const QString& sourceKey) {
  SplitSource out;
  QString s = sourceKey.trimmed();
  // Only one suffix is removed, and " x2" is tried first, so "btn3 hold" gives "btn3" held, while
  // "f5 hold x2" gives "f5 hold" double. The leading space is required, so "fx2" stays a single
  // press.
  if (s.endsWith(QLatin1String(" x2"), Qt::CaseInsensitive)) {
    out.gesture = kGestureDouble;
    s.chop(3);
  } else if (s.endsWith(QLatin1String(" hold"), Qt::CaseInsensitive)) {
    out.gesture = kGestureHold;
    s.chop(5);
  }
  // Trimmed again, so "f5  x2" yields "f5".
  out.source = s.trimmed();
  return out;
}

// The inverse of SplitGesture: source plus this suffix gives the file key again.
QString GestureFileSuffix(int gesture) {
  switch (gesture) {
    case kGestureDouble:
      return QStringLiteral(" x2");
    case kGestureHold:
      return QStringLiteral(" hold");
    default:
      return {};
  }
}

QString GestureDisplaySuffix(int gesture) {
  switch (gesture) {
    case kGestureDouble:
      // Kept as a fixed symbol rather than translated.
      return QString::fromUtf16(u" ×2");
    case kGestureHold:
      return QCoreApplication::translate("velmor::gui::RuleTexts", " przytrzymany");
    default:
      return {};
  }
}

QString GestureComboLabel(int gesture) {
  switch (gesture) {
    case kGestureDouble:
      return QCoreApplication::translate("velmor::gui::RuleTexts", "podwójne (×2)");
    case kGestureHold:
      return QCoreApplication::translate("velmor::gui::RuleTexts", "przytrzymanie");
    default:
      return QCoreApplication::translate("velmor::gui::RuleTexts", "pojedyncze naciśnięcie");
  }
}

QString GuiDeviceKey(const QString& identifier) {
  if (identifier == QLatin1String("xac") || identifier == QLatin1String("global"))
    return identifier;
  // The search is case-sensitive, so only lower-case markers are found. The size checks make sure
  // that 8 characters follow each marker, so "…vid_1234&pid_abcd…" gives "vid_1234&pid_abcd";
  // otherwise the identifier is returned whole.
  const qsizetype vid = identifier.indexOf(QLatin1String("vid_"));
  const qsizetype pid = identifier.indexOf(QLatin1String("pid_"));
  if (vid >= 0 && pid >= 0 && identifier.size() - vid >= 8 && identifier.size() - pid >= 8)
    return identifier.mid(vid, 8) + QLatin1Char('&') + identifier.mid(pid, 8);
  return identifier;
}

bool IsStickDirection(const QString& source) {
  const QString s = source.toLower();
  // Case-insensitive and exactly three characters: "ls" or "rs" followed by l, r, u or d. "lsx"
  // and "lsu2" fail.
  return s.size() == 3 &&
         (s.startsWith(QLatin1String("ls")) || s.startsWith(QLatin1String("rs"))) &&
         QStringLiteral("lrud").contains(s.at(2));
}

bool IsStickOrNumbered(const QString& source) {
  return IsStickDirection(source) || source.toLower().startsWith(QLatin1String("btn"));
}

// Compares the source exactly as given, so callers pass it already trimmed and lower-cased.
int GuiSourceKind(const QString& source) {
  if (IsMouseSource(source)) return kSourceMouse;
  if (source.startsWith(QLatin1String("pad:")) || source.startsWith(QLatin1String("btn")) ||
      IsStickDirection(source))
    return kSourcePad;
  return kSourceKeyboard;
}

const QStringList& CommonKeyNames() {
  static const QStringList names = [] {
    QStringList n;
    // The digits 1–9 then 0, in keyboard-row order, then the letters in keyboard-row order.
    for (int i = 1; i <= 9; ++i) n << QString::number(i);
    n << QStringLiteral("0");
    for (const char c : QByteArray("qwertyuiopasdfghjklzxcvbnm")) n << QString(QLatin1Char(c));
    for (int i = 1; i <= 12; ++i) n << QStringLiteral("F%1").arg(i);
    for (const char* k : {"space",  "enter",  "esc",      "tab", "backspace", "shift",   "ctrl",
                          "alt",    "win",    "capslock", "up",  "down",      "left",    "right",
                          "insert", "delete", "home",     "end", "pageup",    "pagedown"})
      n << QLatin1String(k);
    for (const char* m : kMouseSources) n << QLatin1String(m);
    return n;
  }();
  return names;
}

const QStringList& PadButtonOrder() {
  // The index is the button number minus one, so reordering renames the numbered buttons shown for
  // "xac".
  static const QStringList names{"a",  "b",  "x",  "y",    "lb",   "rb",    "back", "start",
                                 "l3", "r3", "up", "down", "left", "right", "lt",   "rt"};
  return names;
}

const QStringList& RuleTargetNames() {
  static const QStringList names = [] {
    QStringList n = CommonKeyNames();
    // Adds "vpad:a" through "vpad:rt", one per pad button.
    for (const QString& b : PadButtonOrder()) n << QStringLiteral("vpad:") + b;
    n << QStringLiteral("wheel") << QStringLiteral("kierownica") << QStringLiteral("off");
    return n;
  }();
  return names;
}

QList<DeviceLine> ParseDeviceList(const QString& text) {
  QList<DeviceLine> out;
  // Blank lines are skipped.
  for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    const QStringList f = line.split(QLatin1Char('\t'));
    // Missing fields become empty strings through value(); extra fields are ignored.
    out.append({f.value(0), f.value(1), f.value(2)});
  }
  return out;
}

QString SourceDisplayName(const QString& deviceKey, const QString& source) {
  const QString s = source.trimmed().toLower();
  if (s == QLatin1String("lmb"))
    return QCoreApplication::translate("velmor::gui::RuleTexts", "Lewy przycisk");
  if (s == QLatin1String("rmb"))
    return QCoreApplication::translate("velmor::gui::RuleTexts", "Prawy przycisk");
  if (s == QLatin1String("mmb"))
    return QCoreApplication::translate("velmor::gui::RuleTexts", "Środkowy przycisk");
  if (s == QLatin1String("mb4"))
    return QCoreApplication::translate("velmor::gui::RuleTexts", "Przycisk boczny 4");
  if (s == QLatin1String("mb5"))
    return QCoreApplication::translate("velmor::gui::RuleTexts", "Przycisk boczny 5");
  // "pad:a" gives "A" and "pad:back" gives "View".
  if (s.startsWith(QLatin1String("pad:"))) return PadName(s.mid(4));
  if (s.startsWith(QLatin1String("btn"))) {
    const QString digits = s.mid(3);
    // Only an all-digit tail counts, so "btn" alone or "btn3a" falls through to the key table or
    // to upper case ("BTN3A").
    bool allDigits = !digits.isEmpty();
    for (QChar c : digits) allDigits = allDigits && c >= u'0' && c <= u'9';
    bool ok = false;
    // toInt fails on a digit string too long for an int; ok stays false and the source falls
    // through.
    const int n = allDigits ? digits.toInt(&ok) : 0;
    if (ok) {
      // On "xac", btn1 to btn16 take pad names: btn5 is "lb", shown as "LB". btn17, or any button
      // on another device, becomes "Przycisk 17".
      if (deviceKey == QLatin1String("xac") && n >= 1 && n <= 16)
        return PadName(PadButtonOrder().at(n - 1));
      return QCoreApplication::translate("velmor::gui::RuleTexts", "Przycisk %1").arg(n);
    }
  }
  if (s == QLatin1String("shift2") || s == QLatin1String("rshift"))
    return QCoreApplication::translate("velmor::gui::RuleTexts", "Prawy Shift");
  if (s == QLatin1String("ctrl2") || s == QLatin1String("rctrl"))
    return QCoreApplication::translate("velmor::gui::RuleTexts", "Prawy Ctrl");
  if (s == QLatin1String("alt2") || s == QLatin1String("ralt"))
    return QCoreApplication::translate("velmor::gui::RuleTexts", "Prawy Alt");
  if (const char16_t* d = Lookup(kKeyNames, s)) return QString::fromUtf16(d);
  // An unknown key is shown in upper case: "f5" gives "F5".
  return s.toUpper();
}

QString ScopeLabel(const QString& deviceKey, const QString& source, const QString& deviceList) {
  const int kind = ClassOf(source.trimmed().toLower());
  // The global scope is named by the source's kind: "lmb" gives "Wszystkie myszy".
  if (deviceKey == QLatin1String("global")) {
    if (kind == kSourceMouse)
      return QCoreApplication::translate("velmor::gui::RuleTexts", "Wszystkie myszy");
    if (kind == kSourcePad)
      return QCoreApplication::translate("velmor::gui::RuleTexts", "Wszystkie pady");
    return QCoreApplication::translate("velmor::gui::RuleTexts", "Wszystkie klawiatury");
  }
  if (deviceKey == QLatin1String("xac")) return QStringLiteral("XAC");
  // Takes the first device whose shortened identifier equals the key and that has a name.
  for (const DeviceLine& line : ParseDeviceList(deviceList))
    if (GuiDeviceKey(line.identifier) == deviceKey && !line.name.isEmpty()) return line.name;
  const QString kindName =
      kind == kSourceMouse ? QCoreApplication::translate("velmor::gui::RuleTexts", "Mysz")
      : kind == kSourcePad ? QCoreApplication::translate("velmor::gui::RuleTexts", "Pad")
                           : QCoreApplication::translate("velmor::gui::RuleTexts", "Klawiatura");
  // Without a named device, the kind and key are shown, such as "Pad VID_1234&PID_ABCD".
  return kindName + QLatin1Char(' ') + deviceKey.toUpper();
}

QString RuleLabel(const QString& deviceKey, const QString& sourceKey, const QString& deviceList) {
  // For example, ("global", "lmb x2") gives "Wszystkie myszy:Lewy przycisk ×2".
  const SplitSource split = SplitGesture(sourceKey);
  return ScopeLabel(deviceKey, split.source, deviceList) + QLatin1Char(':') +
         SourceDisplayName(deviceKey, split.source) + GestureDisplaySuffix(split.gesture);
}

}  // namespace velmor::gui
