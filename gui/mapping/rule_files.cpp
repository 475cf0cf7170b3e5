/*
 * Reads and rewrites the two mapping rule files for the GUI, one rule at a time, and asks the
 * engine to reload whichever file changed. LoadRules turns a file into a rules array; it gives
 * nullopt for an existing file it cannot use, and it converts the older wheel-file form of the
 * global file. WriteRule and DeleteRule start from that array, drop every rule that RuleMatches
 * the source key, append the new rule when writing, and pass the result to Store. Store writes the
 * whole file and then calls the matching reload. OverlayRules, reached through EngineRules,
 * forwards the RuleEngine calls to the overlay's C interface.
 */
#include "gui/mapping/rule_files.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <optional>

#include "engine/host/overlay_api.h"
#include "gui/mapping/rule_texts.h"
#include "gui/shell/atomic_file.h"
#include "gui/shell/program_dir.h"

namespace velmor::gui {

namespace {

// The RuleEngine of the running engine, with each call passed straight to the overlay's C
// functions.
class OverlayRules : public RuleEngine {
 public:
  QString inputDevices() override {
    const OverlayChar* text = OverlayInputDevices();
    // A null result from the engine becomes an empty string, which ParseDeviceList turns into no
    // devices.
    return text ? QString::fromUtf16(text) : QString();
  }
  void reloadMapRules() override { OverlayReloadMapRules(); }
  void reloadDevRules() override { OverlayReloadDevRules(); }
};

// Only the exact, case-sensitive key "global" counts; every other key, "xac" included, is kept in
// the per-device file.
bool IsGlobal(const QString& deviceKey) {
  return deviceKey == QLatin1String("global");
}

// The reload is asked for only after a successful write. On failure the engine is not told
// anything and Unwritable is returned.
RuleFileResult Store(RuleEngine& engine, const QString& deviceKey, const QJsonArray& rules) {
  QJsonObject root;
  root.insert(QLatin1String("rules"), rules);
  // QJsonObject keeps its members sorted, and indents by four spaces.
  const bool written = WriteFileAtomically(RuleFilePath(deviceKey),
                                           QJsonDocument(root).toJson(QJsonDocument::Indented));
  if (!written) return RuleFileResult::Unwritable;
  if (IsGlobal(deviceKey))
    engine.reloadMapRules();
  else
    engine.reloadDevRules();
  return RuleFileResult::Written;
}

// Keeps the surviving rules in their order. With the global key a rule matches on its src alone,
// whatever device it names, since RuleMatches skips the device check then.
QJsonArray WithoutMatches(const QJsonArray& rules, const QString& deviceKey,
                          const QString& sourceKey) {
  QJsonArray kept;
  for (const QJsonValue rule : rules)
    if (!RuleMatches(rule.toObject(), deviceKey, sourceKey)) kept.append(rule);
  return kept;
}

}  // namespace

// The rules of the file; nullopt when the file exists but cannot be read,
// parsed, or holds something other than rules.
std::optional<QJsonArray> LoadRules(const QString& deviceKey) {
  const QString path = RuleFilePath(deviceKey);
  // A missing file is an empty array rather than nullopt, so the first rule written creates the
  // file.
  if (!QFileInfo::exists(path)) return QJsonArray();
  QFile file(path);
  // A directory at the path, or a file that cannot be opened, is unusable, and WriteRule then
  // refuses to write over it.
  if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
  if (error.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
  const QJsonObject root = doc.object();
  // A "rules" key decides the form even when "actions" is also present; a non-array value under it
  // makes the whole file unusable.
  if (root.contains(QLatin1String("rules"))) {
    const QJsonValue rules = root.value(QLatin1String("rules"));
    if (!rules.isArray()) return std::nullopt;
    return rules.toArray();
  }
  QJsonArray out;
  // A per-device file without "rules" is read as holding no rules, so a later WriteRule writes a
  // file with only the "rules" key.
  if (!IsGlobal(deviceKey)) return out;
  // The older form: a wheel file whose "map" steps are the rules.
  for (const QJsonValue action : root.value(QLatin1String("actions")).toArray()) {
    for (const QJsonValue step : action.toObject().value(QLatin1String("steps")).toArray()) {
      const QJsonObject s = step.toObject();
      if (!s.contains(QLatin1String("map"))) continue;
      QJsonObject rule;
      rule.insert(QLatin1String("src"), s.value(QLatin1String("map")).toString());
      rule.insert(QLatin1String("to"), s.value(QLatin1String("to")).toString());
      out.append(rule);
    }
  }
  return out;
}

RuleEngine& EngineRules() {
  // A function-local static, so every caller shares one instance, made on the first call.
  static OverlayRules engine;
  return engine;
}

QString RuleFilePath(const QString& deviceKey) {
  return ProgramFile(IsGlobal(deviceKey) ? QStringLiteral("map.json")
                                         : QStringLiteral("devmap.json"));
}

QJsonArray ReadRules(const QString& deviceKey) {
  // Merges "unreadable" into "empty"; it suits display, while writes go through LoadRules.
  return LoadRules(deviceKey).value_or(QJsonArray());
}

bool RuleMatches(const QJsonObject& rule, const QString& deviceKey, const QString& sourceKey) {
  const QString src = rule.value(QLatin1String("src")).toString().trimmed();
  // Compares trimmed and case-insensitively, so " F5 " matches "f5". The gesture suffix is part of
  // the key, so "f5 x2" does not match "f5".
  if (src.compare(sourceKey.trimmed(), Qt::CaseInsensitive) != 0) return false;
  // The rule's device passes through GuiDeviceKey, so a full identifier in the file still matches
  // the shortened key the GUI uses.
  return IsGlobal(deviceKey) ||
         GuiDeviceKey(rule.value(QLatin1String("device")).toString()) == deviceKey;
}

FoundRule FindRule(const QString& deviceKey, const QString& sourceKey) {
  FoundRule out;
  // The first matching rule in file order wins; the loop stops there.
  for (const QJsonValue value : ReadRules(deviceKey)) {
    const QJsonObject rule = value.toObject();
    if (!RuleMatches(rule, deviceKey, sourceKey)) continue;
    out.found = true;
    if (rule.contains(QLatin1String("steps"))) {
      out.mode = QStringLiteral("seq");
      // A rule with "steps" is "seq" even if it also has "to"; its steps come back as compact JSON
      // text, the form WriteRule's "seq" mode takes.
      out.value = QString::fromUtf8(QJsonDocument(rule.value(QLatin1String("steps")).toArray())
                                        .toJson(QJsonDocument::Compact));
    } else {
      out.mode = QStringLiteral("to");
      out.value = rule.value(QLatin1String("to")).toString();
    }
    break;
  }
  return out;
}

RuleFileResult WriteRule(RuleEngine& engine, const QString& deviceKey, const QString& sourceKey,
                         const QString& mode, const QString& value) {
  const std::optional<QJsonArray> rules = LoadRules(deviceKey);
  if (!rules) return RuleFileResult::Unreadable;
  // All earlier matches are removed before the new rule is appended, so an edited rule moves to
  // the end and its key appears once in the written file.
  QJsonArray out = WithoutMatches(*rules, deviceKey, sourceKey);
  QJsonObject rule;
  rule.insert(QLatin1String("src"), sourceKey);
  // Global rules carry no "device" field.
  if (!IsGlobal(deviceKey)) rule.insert(QLatin1String("device"), deviceKey);
  if (mode == QLatin1String("seq"))
    rule.insert(QLatin1String("steps"), QJsonDocument::fromJson(value.toUtf8()).array());
  else
    rule.insert(QLatin1String("to"), value.trimmed());
  out.append(rule);
  return Store(engine, deviceKey, out);
}

RuleFileResult DeleteRule(RuleEngine& engine, const QString& deviceKey, const QString& sourceKey) {
  const std::optional<QJsonArray> rules = LoadRules(deviceKey);
  if (!rules) return RuleFileResult::Unreadable;
  return Store(engine, deviceKey, WithoutMatches(*rules, deviceKey, sourceKey));
}

}  // namespace velmor::gui
