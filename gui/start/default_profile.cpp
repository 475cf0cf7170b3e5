/*
 * Creates the first start's game profile "default" through the GameProfiles and MapSchemeStore
 * interfaces; EngineMapSchemes forwards the scheme calls to the engine's C API.
 */
#include "gui/start/default_profile.h"

#include <QDir>

#include "engine/host/overlay_api.h"

namespace velmor::gui {

QStringList EngineMapSchemes::Names() {
  // The engine lists one scheme per line, and empty lines are dropped.
  return QString::fromUtf16(OverlayMapProfiles()).split(u'\n', Qt::SkipEmptyParts);
}

bool EngineMapSchemes::Save(const QString& name) {
  return OverlaySaveMapProfile(reinterpret_cast<const OverlayChar*>(name.utf16())) != 0;
}

bool EnsureDefaultProfile(GameProfiles& profiles, MapSchemeStore& schemes,
                          const QString& programDir) {
  const QString name = QStringLiteral("default");
  if (profiles.Exists(name)) return true;
  if (!schemes.Names().contains(name)) schemes.Save(name);
  GameProfile profile;
  profile.scheme = name;
  profile.wheel =
      QDir::toNativeSeparators(QDir(programDir).absoluteFilePath(QStringLiteral("default.json")));
  return profiles.Write(name, profile) == ProfileWrite::Written;
}

}  // namespace velmor::gui
