#pragma once

// The first start's game profile "default", and what it needs of the
// engine's mapping schemes.

#include <QString>
#include <QStringList>

#include "gui/start/game_profiles.h"

namespace velmor::gui {

// What the first start needs of the engine's mapping schemes.
class MapSchemeStore {
 public:
  virtual ~MapSchemeStore() = default;
  virtual QStringList Names() = 0;
  virtual bool Save(const QString& name) = 0;
};

// The engine's schemes through its C API (OverlayMapProfiles,
// OverlaySaveMapProfile).
class EngineMapSchemes final : public MapSchemeStore {
 public:
  QStringList Names() override;
  bool Save(const QString& name) override;
};

// The first start: when there is no profile "default", makes sure the
// engine has a scheme "default" (saving the active mapping under it) and
// writes the profile with that scheme and "default.json" of
// `programDir` as its wheel file. True when the profile exists afterwards.
// A failed scheme save does not stop the profile from being written.
bool EnsureDefaultProfile(GameProfiles& profiles, MapSchemeStore& schemes,
                          const QString& programDir);

}  // namespace velmor::gui
