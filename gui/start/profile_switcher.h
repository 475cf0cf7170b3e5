#pragma once

// The automatic profile switch: a profile is loaded when the program named
// by its "exeName" starts, never while it merely keeps running.

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include "gui/start/game_profiles.h"

namespace velmor::gui {

// A profile as the switch sees it: its name and its executable's file name.
struct SwitchCandidate {
  QString name;
  QString exeName;  // empty = never switched to
};

// Every profile of `profiles`, in list order, with its "exeName" as its file
// holds it now (an unreadable file has none).
QList<SwitchCandidate> SwitchCandidates(GameProfiles& profiles);

class ProfileSwitcher {
 public:
  // `firstSnapshot` is the process snapshot taken when the main window is
  // built: programs already running then never cause a switch.
  explicit ProfileSwitcher(QSet<QString> firstSnapshot);

  // One check with a new snapshot (lower-case executable file names): the
  // names of the profiles to load, in `profiles`' order — each one whose
  // program is in `snapshot` but was not in the previous one and which is
  // not the current profile. The caller loads them in order, so the last
  // stays current. `snapshot` becomes the previous one.
  QStringList Check(QSet<QString> snapshot, const QList<SwitchCandidate>& profiles,
                    const QString& current);

  const QSet<QString>& Previous() const { return previous_; }

 private:
  QSet<QString> previous_;
};

}  // namespace velmor::gui
