#pragma once

// Unpacking a downloaded zip into a folder of the program directory without
// ever leaving that folder half-changed. The archive is unpacked into a
// staging folder inside the destination, every entry checked first, and
// only a complete result is moved into place, item by item, each old item
// kept aside until its replacement is in.

#include <QString>
#include <QStringList>

namespace velmor::gui {

enum class UnpackStatus {
  Done,
  Damaged,       // the archive's directory cannot be read
  RefusedEntry,  // an entry would land outside the folder, or is a link
  Incomplete,    // unpacked, but without the item the caller needs
  Failed,        // unpacking or moving into place did not work
};

struct UnpackResult {
  UnpackStatus status = UnpackStatus::Failed;
  QString entry;   // the refused entry's name, for RefusedEntry
  QString detail;  // what went wrong, in the words of the tool that said it
  bool ok() const { return status == UnpackStatus::Done; }
};

// Unpacks `zipPath` into `folder` (which must exist). On success every
// top-level item of the archive has replaced the item of the same name in
// `folder`; on any failure `folder` is as it was. `required` (a path
// relative to `folder`, e.g. the model's folder) must be among what was
// unpacked, or nothing is moved in. The staging folder is removed either
// way.
UnpackResult UnpackArchive(const QString& zipPath, const QString& folder,
                           const QString& required = {});

// A program and its arguments, as QProcess takes them.
struct ProcessCommand {
  QString program;
  QStringList arguments;
};

// How long the Windows unpacking may take before it counts as failed.
inline constexpr int kExpandArchiveTimeoutMs = 180000;

// The PowerShell command that unpacks `zipPath` into `destination` (both
// native paths). The paths go into single-quoted PowerShell strings, so
// every quote in them that PowerShell reads as a single quote is doubled.
ProcessCommand ExpandArchiveCommand(const QString& zipPath, const QString& destination);

// Unpacks the already checked archive into the empty folder `folder`; this
// build's system does the work (archive_unpack_<platform>.cpp).
UnpackResult ExtractIntoFolder(const QString& zipPath, const QString& folder);

// The Piper engine's program inside the "piper" folder on this system.
QString PiperProgramName();

}  // namespace velmor::gui
