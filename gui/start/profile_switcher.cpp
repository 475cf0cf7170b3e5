/*
 * Decides, from one process snapshot to the next, which profiles to load because their program has
 * just started. The switcher keeps the previous snapshot between checks.
 */
#include "gui/start/profile_switcher.h"

namespace velmor::gui {

QList<SwitchCandidate> SwitchCandidates(GameProfiles& profiles) {
  QList<SwitchCandidate> candidates;
  for (const QString& name : profiles.Names())
    candidates.append({name, profiles.Read(name).profile.exeName});
  return candidates;
}

ProfileSwitcher::ProfileSwitcher(QSet<QString> firstSnapshot)
    : previous_(std::move(firstSnapshot)) {}

QStringList ProfileSwitcher::Check(QSet<QString> snapshot, const QList<SwitchCandidate>& profiles,
                                   const QString& current) {
  QStringList load;
  QString now = current;
  for (const SwitchCandidate& profile : profiles) {
    if (profile.exeName.isEmpty() || profile.name == now) continue;
    const QString exe = profile.exeName.toLower();
    // A program already running at the last check is skipped, so it never switches again.
    if (!snapshot.contains(exe) || previous_.contains(exe)) continue;
    load.append(profile.name);
    // The chosen profile counts as current for the rest of the list.
    now = profile.name;
  }
  previous_ = std::move(snapshot);
  return load;
}

}  // namespace velmor::gui
