/*
 * Merges the shipped default voice commands into voice.json at start-up and records their names in
 * config.json. When voice.json is absent, it is written as a copy of the defaults. When it exists
 * but cannot be read, nothing is changed. Otherwise each default whose name is neither in
 * voice.json nor among the stored seen names is appended. The seen list is then stored sorted.
 */
#include "gui/voice/voice_defaults.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QStringList>
#include <algorithm>

#include "gui/shell/program_dir.h"
#include "gui/voice/settings_file.h"

namespace velmor::gui {

int MergeVoiceDefaults() {
  const std::optional<QJsonObject> defaults =
      ReadJsonObjectFile(ProgramFile(QStringLiteral("voice-default.json")));
  if (!defaults) return 0;
  const QJsonArray defaultActions = defaults->value(QLatin1String("actions")).toArray();
  if (defaultActions.isEmpty()) return 0;

  const QString voicePath = ProgramFile(QStringLiteral("voice.json"));
  std::optional<QJsonObject> voice = ReadJsonObjectFile(voicePath);
  if (!voice) {
    const QFileInfo info(voicePath);
    // A voice.json that exists but cannot be read, or a dangling link, is left alone rather than
    // replaced by the defaults.
    if (info.exists() || info.isSymLink()) return 0;
    // The seen list is not written on this path; at the next start every default is found in
    // voice.json by name and only then recorded as seen.
    return WriteJsonObjectFile(voicePath, *defaults) ? static_cast<int>(defaultActions.size()) : 0;
  }

  QSet<QString> existing;
  QJsonArray actions = voice->value(QLatin1String("actions")).toArray();
  for (const QJsonValue& a : actions)
    existing.insert(a.toObject().value(QLatin1String("name")).toString());
  std::optional<QJsonObject> settings = ReadSettingsForChange();
  // Without a readable config.json the seen list cannot be kept, so nothing is added; otherwise a
  // deleted default would come back at every start.
  if (!settings) return 0;
  const QJsonArray storedSeen = settings->value(QLatin1String("voiceDefaultsSeen")).toArray();
  QStringList seen;
  for (const QJsonValue& v : storedSeen)
    if (v.isString() && !seen.contains(v.toString())) seen << v.toString();

  int added = 0;
  for (const QJsonValue& a : defaultActions) {
    const QString name = a.toObject().value(QLatin1String("name")).toString();
    // Defaults without a name are neither added nor remembered.
    if (name.isEmpty()) continue;
    if (!existing.contains(name) && !seen.contains(name)) {
      actions.append(a);
      existing.insert(name);
      ++added;
    }
    // Names already in voice.json are remembered too, so deleting such a command later does not
    // bring the default back.
    if (!seen.contains(name)) seen << name;
  }
  if (added > 0) {
    voice->insert(QLatin1String("actions"), actions);
    // Not written: the same commands are offered again at the next start.
    if (!WriteJsonObjectFile(voicePath, *voice)) return 0;
  }
  // Once sorted and without duplicates, the list equals the stored one when no new name was seen,
  // so config.json is not rewritten at every start.
  std::sort(seen.begin(), seen.end());
  const QJsonArray sorted = QJsonArray::fromStringList(seen);
  if (sorted != storedSeen) {
    settings->insert(QLatin1String("voiceDefaultsSeen"), sorted);
    // The result is not checked: the added commands are already in voice.json, and the name check
    // keeps them from being added twice next time.
    WriteSettingsFile(*settings);
  }
  return added;
}

}  // namespace velmor::gui
