#pragma once

// The mapping rule files as the GUI edits them, one rule at a time:
// "map.json" holds the rules for all devices of a kind ("global"),
// "devmap.json" those for specific devices. After a change the engine is
// asked to reload the file.

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace velmor::gui {

// What the rule screens ask of the engine. Tests give their own.
class RuleEngine {
 public:
  virtual ~RuleEngine() = default;
  // The engine's device list: one line per device, tab-separated fields.
  virtual QString inputDevices() = 0;
  virtual void reloadMapRules() = 0;
  virtual void reloadDevRules() = 0;
};

// The running engine, through its C interface.
RuleEngine& EngineRules();

// The file of a device key, in the program directory.
QString RuleFilePath(const QString& deviceKey);

// The rules of the device key's file; a missing or unreadable file has
// none. "map.json" in the older wheel-file form is read from its "map"
// steps.
QJsonArray ReadRules(const QString& deviceKey);
// The same, but nothing when the file exists and cannot be read, parsed or
// holds something other than rules: such a file must not be written over.
std::optional<QJsonArray> LoadRules(const QString& deviceKey);

bool RuleMatches(const QJsonObject& rule, const QString& deviceKey, const QString& sourceKey);

struct FoundRule {
  bool found = false;
  QString mode;   // "to" or "seq"
  QString value;  // the target, or the steps as compact JSON
};
FoundRule FindRule(const QString& deviceKey, const QString& sourceKey);

enum class RuleFileResult {
  Written,
  // The file exists but could not be read or parsed: it is left alone,
  // since rewriting it would drop every rule it holds.
  Unreadable,
  // The new file could not be written; the old one is unchanged.
  Unwritable,
};

// Replaces the rules matching the source key by one new rule at the end.
// `mode` "to": `value` is the target; "seq": the steps as JSON text.
RuleFileResult WriteRule(RuleEngine& engine, const QString& deviceKey, const QString& sourceKey,
                         const QString& mode, const QString& value);
// Removes the rules matching the source key; the file is written even
// when none did.
RuleFileResult DeleteRule(RuleEngine& engine, const QString& deviceKey, const QString& sourceKey);

}  // namespace velmor::gui
