/*
 * Converts wheel files between JSON and WheelFileModel, and supplies the step helpers the editor
 * uses for display text, kind labels and moving wheels or fields. Load checks the file and reads
 * it whole, and LoadFromBytes parses either a "wheels" list of named wheels or a single top-level
 * "actions" list. ToJson writes the model back in the form it was read, unless there is more than
 * one wheel. Fields and steps go through FieldFromJson/FieldToJson and StepFromJson/StepToJson.
 * Reading also accepts older key forms and several action spellings, while writing uses one form
 * per step kind.
 */
#include "gui/wheels/wheel_file_model.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <optional>

#include "gui/mapping/rule_texts.h"
#include "gui/shell/atomic_file.h"

namespace velmor::gui {

namespace {

// A whole number that fits an int; fractions, huge values and non-numbers
// count as "not a number".
std::optional<int> IntOf(const QJsonValue& v) {
  if (!v.isDouble()) return std::nullopt;
  const double d = v.toDouble();
  // E.g. 3.0 gives 3, while 2.5, infinity or a string such as "3" give nullopt.
  if (!std::isfinite(d) || d != std::floor(d)) return std::nullopt;
  if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
    return std::nullopt;
  return static_cast<int>(d);
}

// A key value: a number in decimal, otherwise the string (empty for any
// other type).
QString KeyText(const QJsonValue& v) {
  // E.g. 65 gives "65", "A" gives "A", and true or null give "".
  if (const auto n = IntOf(v)) return QString::number(*n);
  return v.toString();
}

StepModel KeyClick(const QString& key) {
  StepModel s;
  s.kind = StepKind::Click;
  s.key = key;
  s.count = 1;
  return s;
}

WheelModel ReadWheel(const QString& name, const QJsonArray& actions) {
  WheelModel wheel;
  wheel.name = name;
  // A non-object entry becomes an empty object and so a field with default values.
  for (const QJsonValue& a : actions) wheel.fields.append(FieldFromJson(a.toObject()));
  return wheel;
}

QJsonArray FieldsToJson(const QList<FieldModel>& fields) {
  QJsonArray out;
  for (const FieldModel& f : fields) out.append(FieldToJson(f));
  return out;
}

}  // namespace

bool WheelFileModel::Load(const QString& filePath, QString* error) {
  // Only a regular file is opened (a pipe would block the GUI), and none
  // larger than the engine reads: a huge file would hang the GUI in the
  // parser and could never be activated anyway.
  const QFileInfo info(filePath);
  QFile file(filePath);
  // One message covers missing, non-regular, oversized and unreadable files.
  if (!info.isFile() || info.size() > kMaxWheelFileBytes || !file.open(QIODevice::ReadOnly)) {
    if (error)
      *error =
          QCoreApplication::translate("velmor::gui::WheelFileModel", "Nie można otworzyć pliku %1")
              .arg(filePath);
    return false;
  }
  return LoadFromBytes(file.readAll(), filePath, error);
}

bool WheelFileModel::LoadFromBytes(const QByteArray& bytes, const QString& filePath,
                                   QString* error) {
  QJsonParseError parse;
  const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parse);
  // Valid JSON whose top level is not an object, such as an array, is rejected here too.
  if (doc.isNull() || !doc.isObject()) {
    if (error)
      *error = QCoreApplication::translate("velmor::gui::WheelFileModel", "Błąd JSON: %1")
                   .arg(parse.errorString());
    return false;
  }
  const QJsonObject root = doc.object();
  QList<WheelModel> read;
  bool form = true;
  // When both members are present, "wheels" wins.
  if (root.value(QLatin1String("wheels")).isArray()) {
    for (const QJsonValue& w : root.value(QLatin1String("wheels")).toArray()) {
      // A wheel entry that is not an object becomes an unnamed wheel with no fields.
      const QJsonObject o = w.toObject();
      read.append(ReadWheel(o.value(QLatin1String("name")).toString(),
                            o.value(QLatin1String("actions")).toArray()));
    }
  } else if (root.value(QLatin1String("actions")).isArray()) {
    // Remembers the single-list form so that ToJson writes "actions" back.
    form = false;
    read.append(ReadWheel(QString(), root.value(QLatin1String("actions")).toArray()));
  } else {
    if (error)
      *error = QCoreApplication::translate("velmor::gui::WheelFileModel",
                                           "Plik nie zawiera \"wheels\" ani \"actions\"");
    return false;
  }
  // An empty list still yields one wheel, so the editor's rule of at least one wheel holds after
  // loading.
  if (read.isEmpty()) {
    WheelModel first;
    first.name = QString::fromUtf16(u"Koło 1");
    read.append(first);
  }
  // The members change only after everything has parsed, so a failed load leaves the model
  // untouched.
  path = filePath;
  wheelsForm = form;
  wheels = read;
  return true;
}

QByteArray WheelFileModel::ToJson() const {
  QJsonObject root;
  // The single-list form holds one wheel only: with more, the wheels form is
  // written so that the further wheels are not silently lost.
  if (wheelsForm || wheels.size() > 1) {
    QJsonArray list;
    for (const WheelModel& w : wheels) {
      QJsonObject o;
      o.insert(QLatin1String("actions"), FieldsToJson(w.fields));
      o.insert(QLatin1String("name"), w.name);
      list.append(o);
    }
    root.insert(QLatin1String("wheels"), list);
  } else {
    root.insert(QLatin1String("actions"),
                wheels.isEmpty() ? QJsonArray() : FieldsToJson(wheels.first().fields));
  }
  // QJsonObject keeps its members sorted, so the text is alphabetical.
  return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

bool WheelFileModel::Save(QString* error) const {
  const auto fail = [&] {
    if (error)
      *error =
          QCoreApplication::translate("velmor::gui::WheelFileModel", "Nie można zapisać pliku %1")
              .arg(path);
    return false;
  };
  // Written beside the file and renamed over it, so a crash or a full disk
  // never leaves half a wheel file.
  if (!WriteFileAtomically(path, ToJson())) return fail();
  return true;
}

FieldModel FieldFromJson(const QJsonObject& o) {
  FieldModel f;
  f.name = o.value(QLatin1String("name")).toString();
  f.voice = o.value(QLatin1String("voice")).toString();
  f.icon = o.value(QLatin1String("icon")).toString();
  if (o.contains(QLatin1String("delay")))
    f.delay = IntOf(o.value(QLatin1String("delay"))).value_or(30);
  const QString colour = o.value(QLatin1String("color")).toString();
  if (!colour.isEmpty()) f.colour = QColor::fromString(colour);  // invalid when unparsable

  const QJsonValue steps = o.value(QLatin1String("steps"));
  // A "steps" array takes precedence, and any older key members are then ignored.
  if (steps.isArray()) {
    for (const QJsonValue& s : steps.toArray()) f.steps.append(StepFromJson(s.toObject()));
    return f;
  }
  // The older key forms: "keys", else "key", each key a click.
  const QLatin1String member(o.contains(QLatin1String("keys")) ? "keys" : "key");
  // E.g. "keys": [65, "B", ""] gives clicks on 65 and B; the empty key is skipped.
  const QJsonValue keys = o.value(member);
  if (keys.isArray()) {
    for (const QJsonValue& k : keys.toArray()) {
      const QString key = KeyText(k);
      if (!key.isEmpty()) f.steps.append(KeyClick(key));
    }
  } else if (keys.isDouble() || keys.isString()) {
    const QString key = KeyText(keys);
    if (!key.isEmpty()) f.steps.append(KeyClick(key));
  }
  return f;
}

QJsonObject FieldToJson(const FieldModel& f) {
  QJsonObject o;
  o.insert(QLatin1String("name"), f.name);
  if (f.colour.isValid()) o.insert(QLatin1String("color"), f.colour.name(QColor::HexRgb).toUpper());
  if (f.delay != 30) o.insert(QLatin1String("delay"), f.delay);
  if (!f.icon.isEmpty()) o.insert(QLatin1String("icon"), f.icon);
  if (!f.voice.isEmpty()) o.insert(QLatin1String("voice"), f.voice);
  QJsonArray steps;
  for (const StepModel& s : f.steps) steps.append(StepToJson(s));
  o.insert(QLatin1String("steps"), steps);
  return o;
}

StepModel StepFromJson(const QJsonObject& o) {
  StepModel s;
  const auto text = [&](const char* member) { return o.value(QLatin1String(member)).toString(); };
  // The first member found in this order decides the kind; e.g. an object with both "open" and
  // "wait" becomes an Open step.
  if (o.contains(QLatin1String("open"))) {
    s.kind = StepKind::Open;
    s.argument = text("open");
  } else if (o.contains(QLatin1String("call"))) {
    s.kind = StepKind::Call;
    s.argument = text("call");
  } else if (o.contains(QLatin1String("wheel"))) {
    s.kind = StepKind::SwitchWheel;
    s.argument = text("wheel");
  } else if (o.contains(QLatin1String("profile"))) {
    s.kind = StepKind::SwitchScheme;
    s.argument = text("profile");
  } else if (o.contains(QLatin1String("map"))) {
    s.kind = StepKind::MapRule;
    s.argument = text("map");
    s.key = text("to");
  } else if (o.contains(QLatin1String("wait"))) {
    s.kind = StepKind::Wait;
    // E.g. 90000 gives 60000, and a missing or fractional value gives 0.
    s.count = std::clamp(IntOf(o.value(QLatin1String("wait"))).value_or(0), 0, 60000);
  } else if (o.contains(QLatin1String("remap"))) {
    s.kind = StepKind::Remap;
    s.key = text("remap");
  } else {
    s.key = KeyText(o.value(QLatin1String("key")));
    const QJsonValue actionValue = o.value(QLatin1String("action"));
    // A missing or non-string action means a click.
    const QString action =
        actionValue.isString() ? actionValue.toString() : QStringLiteral("click");
    // Each kind accepts several exact, case-sensitive spellings.
    const auto is = [&](std::initializer_list<const char16_t*> words) {
      for (const char16_t* w : words)
        if (action == QString::fromUtf16(w)) return true;
      return false;
    };
    const QJsonValue value = o.value(QLatin1String("value"));
    if (is({u"hold", u"przytrzymaj"})) {
      s.kind = StepKind::Hold;
      // Not clamped; an absent value gives 0, which StepDisplayText shows as a hold with no
      // release.
      s.count = IntOf(value).value_or(0);
    } else if (is({u"release", u"pusc", u"puść"})) {
      s.kind = StepKind::Release;
    } else if (is({u"toggle", u"przelacz", u"przełącz"})) {
      s.kind = StepKind::Toggle;
    } else if (is({u"readsel", u"przeczytaj"})) {
      s.kind = StepKind::ReadSelection;
    } else if (is({u"releaseall", u"puscwszystko", u"puść wszystko"})) {
      s.kind = StepKind::ReleaseAll;
    } else {
      s.kind = StepKind::Click;
      // E.g. 0 gives 1, 250 gives 100, and an absent or fractional value gives 1.
      s.count =
          o.contains(QLatin1String("value")) ? std::clamp(IntOf(value).value_or(1), 1, 100) : 1;
    }
  }
  return s;
}

QJsonObject StepToJson(const StepModel& s) {
  QJsonObject o;
  // Writes each kind under the member StepFromJson checks for it, with English action words, so
  // reading the output back gives the same kinds.
  const auto keyStep = [&](const char* action) {
    o.insert(QLatin1String("key"), s.key);
    o.insert(QLatin1String("action"), QLatin1String(action));
  };
  switch (s.kind) {
    case StepKind::Click:
      keyStep("click");
      o.insert(QLatin1String("value"), s.count);
      break;
    case StepKind::Hold:
      keyStep("hold");
      o.insert(QLatin1String("value"), s.count);
      break;
    case StepKind::Release:
      keyStep("release");
      break;
    case StepKind::Open:
      o.insert(QLatin1String("open"), s.argument);
      break;
    case StepKind::Toggle:
      keyStep("toggle");
      break;
    case StepKind::ReadSelection:
      o.insert(QLatin1String("action"), QLatin1String("readsel"));
      break;
    case StepKind::ReleaseAll:
      o.insert(QLatin1String("action"), QLatin1String("releaseall"));
      break;
    case StepKind::Call:
      o.insert(QLatin1String("call"), s.argument);
      break;
    case StepKind::SwitchWheel:
      o.insert(QLatin1String("wheel"), s.argument);
      break;
    case StepKind::MapRule:
      o.insert(QLatin1String("map"), s.argument);
      o.insert(QLatin1String("to"), s.key);
      break;
    case StepKind::SwitchScheme:
      o.insert(QLatin1String("profile"), s.argument);
      break;
    case StepKind::Wait:
      o.insert(QLatin1String("wait"), s.count);
      break;
    case StepKind::Remap:
      o.insert(QLatin1String("remap"), s.key);
      break;
  }
  return o;
}

QString StepDisplayText(const StepModel& s) {
  const auto t = [](const char16_t* text) { return QString::fromUtf16(text); };
  switch (s.kind) {
    case StepKind::Click:
      // A count below 2 shows as a plain click, without a multiplier.
      return s.count < 2 ? t(u"klik:  %1").arg(s.key) : t(u"klik ×%1:  %2").arg(s.count).arg(s.key);
    case StepKind::Hold:
      return s.count <= 0 ? t(u"przytrzymaj (bez puszczania):  %1").arg(s.key)
                          : t(u"przytrzymaj %1 ms:  %2").arg(s.count).arg(s.key);
    case StepKind::Release:
      return t(u"puść:  %1").arg(s.key);
    case StepKind::Open:
      return t(u"otwórz:  %1").arg(s.argument);
    case StepKind::Toggle:
      return t(u"przełącz:  %1").arg(s.key);
    case StepKind::ReadSelection:
      return t(u"przeczytaj zaznaczenie");
    case StepKind::ReleaseAll:
      return t(u"puść wszystko");
    case StepKind::Call:
      return t(u"zadzwoń:  %1").arg(s.argument);
    case StepKind::SwitchWheel:
      return t(u"zmień koło:  %1").arg(s.argument);
    case StepKind::MapRule:
      return t(u"reguła:  %1 → %2")
          .arg(SourceDisplayName(QStringLiteral("global"), s.argument),
               s.key.isEmpty() ? t(u"(usuń)") : s.key);
    case StepKind::SwitchScheme:
      return t(u"zmień schemat mapowania:  %1").arg(s.argument);
    case StepKind::Wait:
      return t(u"czekaj:  %1 ms").arg(s.count);
    case StepKind::Remap:
      return t(u"mapowanie →  %1").arg(s.key);
  }
  // Reached only for a value outside the enum's cases.
  return QString();
}

QString StepKindLabel(StepKind kind) {
  // Indexed by the kind's integer value, so the order must follow StepKind. QT_TRANSLATE_NOOP only
  // marks the strings for extraction, and translate() looks them up at call time.
  static const char* const kLabels[kStepKindCount] = {
      QT_TRANSLATE_NOOP("velmor::gui::StepKind", "klik"),
      QT_TRANSLATE_NOOP("velmor::gui::StepKind", "przytrzymaj"),
      QT_TRANSLATE_NOOP("velmor::gui::StepKind", "puść"),
      QT_TRANSLATE_NOOP("velmor::gui::StepKind", "otwórz"),
      QT_TRANSLATE_NOOP("velmor::gui::StepKind", "przełącz"),
      QT_TRANSLATE_NOOP("velmor::gui::StepKind", "przeczytaj zaznaczenie"),
      QT_TRANSLATE_NOOP("velmor::gui::StepKind", "puść wszystko"),
      QT_TRANSLATE_NOOP("velmor::gui::StepKind", "zadzwoń pod numer (telefon)"),
      QT_TRANSLATE_NOOP("velmor::gui::StepKind", "zmień koło"),
      QT_TRANSLATE_NOOP("velmor::gui::StepKind", "pojedyncza reguła (przycisk → cel)"),
      QT_TRANSLATE_NOOP("velmor::gui::StepKind", "zmień schemat mapowania"),
      QT_TRANSLATE_NOOP("velmor::gui::StepKind", "czekaj"),
      QT_TRANSLATE_NOOP("velmor::gui::StepKind", "mapowanie (zamień przycisk na…)"),
  };
  const int i = static_cast<int>(kind);
  if (i < 0 || i >= kStepKindCount) return QString();
  return QCoreApplication::translate("velmor::gui::StepKind", kLabels[i]);
}

bool MoveWheelOrField(WheelFileModel& model, int* wheel, int* field, int delta) {
  QList<WheelModel>& wheels = model.wheels;
  if (*wheel < 0 || *wheel >= wheels.size()) return false;
  // With no field selected the wheel itself moves; e.g. wheel 0 with delta 1 becomes wheel 1, and
  // the index is updated to match.
  if (*field < 0) {
    const int to = *wheel + delta;
    if (to < 0 || to >= wheels.size()) return false;
    wheels.move(*wheel, to);
    *wheel = to;
    return true;
  }
  QList<FieldModel>& fields = wheels[*wheel].fields;
  if (*field >= fields.size()) return false;
  const int to = *field + delta;
  // Inside its wheel, a field swaps with its neighbour.
  if (to >= 0 && to < fields.size()) {
    fields.swapItemsAt(*field, to);
    *field = to;
    return true;
  }
  // Past either end of its wheel, a field crosses into the neighbouring wheel; e.g. field 0 of
  // wheel 1 with delta -1 becomes the last field of wheel 0. With no neighbouring wheel, nothing
  // moves.
  const int toWheel = *wheel + delta;
  if (toWheel < 0 || toWheel >= wheels.size()) return false;
  const FieldModel moved = fields.takeAt(*field);
  QList<FieldModel>& target = wheels[toWheel].fields;
  // Moving up appends to the previous wheel and moving down prepends to the next, so the field
  // stays next to the spot it left.
  if (delta < 0)
    target.append(moved);
  else
    target.prepend(moved);
  *wheel = toWheel;
  *field = delta < 0 ? static_cast<int>(target.size()) - 1 : 0;
  return true;
}

}  // namespace velmor::gui
