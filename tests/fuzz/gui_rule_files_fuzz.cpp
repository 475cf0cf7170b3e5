// The rule dialog's reader of map.json and devmap.json on arbitrary bytes:
// a file it cannot read is never written over; a file it reads keeps every
// rule that does not match, and the new rule is found where it was put.

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

#include "engine/host/overlay_api.h"
#include "gui/mapping/rule_files.h"
#include "gui/shell/program_dir.h"

// The engine is not linked in: the default engine's exports answer as an
// engine that has not started.
extern "C" {
const OverlayChar* OverlayInputDevices(void) {
  return u"";
}
void OverlayReloadMapRules(void) {}
void OverlayReloadDevRules(void) {}
}

namespace {
void Require(bool ok) {
  if (!ok) __builtin_trap();
}

struct Silent : velmor::gui::RuleEngine {
  QString inputDevices() override { return {}; }
  void reloadMapRules() override {}
  void reloadDevRules() override {}
};

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static QTemporaryDir dir;
  Require(dir.isValid());
  velmor::gui::SetProgramDirForTesting(dir.path());
  using velmor::gui::RuleFileResult;

  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  // The first byte picks the file: odd (as "{") devmap.json, even (as a
  // blank) map.json.
  const QString device =
      size > 0 && (data[0] & 1) ? QStringLiteral("xac") : QStringLiteral("global");
  const QString path = velmor::gui::RuleFilePath(device);
  {
    QFile file(path);
    Require(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    Require(file.write(bytes) == bytes.size());
  }
  const QJsonArray before = velmor::gui::ReadRules(device);
  const QString source = QStringLiteral("F5 x2");
  Silent engine;
  const RuleFileResult result =
      velmor::gui::WriteRule(engine, device, source, QStringLiteral("to"), QStringLiteral(" b "));
  if (result != RuleFileResult::Written) {
    Require(result == RuleFileResult::Unreadable);
    Require(Contents(path) == bytes);
    Require(velmor::gui::DeleteRule(engine, device, source) == RuleFileResult::Unreadable);
    Require(Contents(path) == bytes);
    return 0;
  }
  QJsonArray kept;
  for (const QJsonValue rule : before)
    if (!velmor::gui::RuleMatches(rule.toObject(), device, source)) kept.append(rule);
  const QJsonArray after = velmor::gui::ReadRules(device);
  Require(after.size() == kept.size() + 1);
  for (qsizetype i = 0; i < kept.size(); ++i) Require(after.at(i) == kept.at(i));
  const velmor::gui::FoundRule found = velmor::gui::FindRule(device, QStringLiteral("f5 X2"));
  Require(found.found && found.mode == QStringLiteral("to") && found.value == QStringLiteral("b"));
  Require(velmor::gui::DeleteRule(engine, device, source) == RuleFileResult::Written);
  Require(!velmor::gui::FindRule(device, source).found);
  Require(velmor::gui::ReadRules(device) == kept);
  return 0;
}
