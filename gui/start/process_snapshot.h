#pragma once

// The running programs, as the automatic profile switch compares them with
// the profiles' "exeName": the lower-case file names of the executables of
// all running processes.

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace velmor::gui {

// One snapshot of the running processes. Nothing when the system's process
// list could not be read at all: the caller then keeps its previous
// snapshot, since an empty one would make every running program look newly
// started at the next check.
//
// Take it on a worker thread and hand the result to the GUI thread, where
// ProfileSwitcher::Check is cheap: the scan costs milliseconds with a few
// hundred processes (Linux reads two files of each, tests/bench
// velmor_process_bench), grows with their number, and a read of a busy
// process's /proc entry can wait on that process.
std::optional<QSet<QString>> TakeProcessSnapshot();

// The lower-case file name of an executable path: the part after the last
// slash or backslash (a Windows program under Wine names itself with a
// Windows path).
QString ExecutableFileName(QStringView path);

// What one Linux process adds to a snapshot. `exeTarget` is the target of
// /proc/<pid>/exe (nothing when it could not be read, as for other users'
// processes); `cmdline` is (the start of) /proc/<pid>/cmdline, its
// arguments separated by NULs. The executable's file name comes from the
// link, or from the first argument when there is no link (never from the
// kernel's 15-character "comm"); a Windows program under Wine runs as the
// Wine loader, so every argument whose file name ends in ".exe" counts too.
QStringList LinuxProcessNames(const std::optional<QByteArray>& exeTarget,
                              const QByteArray& cmdline);

}  // namespace velmor::gui
