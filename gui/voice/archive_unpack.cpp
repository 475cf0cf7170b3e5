#include "gui/voice/archive_unpack.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <span>
#include <vector>

#include "gui/voice/zip_entries.h"

namespace velmor::gui {

namespace {

UnpackResult Result(UnpackStatus status, QString detail = {}, QString entry = {}) {
  UnpackResult r;
  r.status = status;
  r.detail = std::move(detail);
  r.entry = std::move(entry);
  return r;
}

// The archive's entries, read before anything is written.
UnpackResult CheckEntries(const QString& zipPath) {
  QFile file(zipPath);
  if (!file.open(QIODevice::ReadOnly))
    return Result(UnpackStatus::Failed, QStringLiteral("cannot open ") + zipPath);
  const qint64 size = file.size();
  ZipListing listing;
  if (size == 0) {
    listing = ReadZipEntries({});
  } else {
    const uchar* data = file.map(0, size);
    if (!data) return Result(UnpackStatus::Failed, QStringLiteral("cannot read ") + zipPath);
    listing = ReadZipEntries(std::span<const std::uint8_t>(data, static_cast<std::size_t>(size)));
    file.unmap(const_cast<uchar*>(data));
  }
  if (!listing.ok) return Result(UnpackStatus::Damaged, QString::fromStdString(listing.error));
  if (const ZipEntry* refused = FirstRefusedEntry(listing)) {
    const QString name =
        QString::fromUtf8(refused->name.data(), static_cast<qsizetype>(refused->name.size()));
    const char* why = refused->kind == ZipEntryKind::Link      ? "a link"
                      : refused->kind == ZipEntryKind::Special ? "not a file or folder"
                                                               : "leaves the folder";
    return Result(UnpackStatus::RefusedEntry, QString::fromLatin1(why), name);
  }
  return Result(UnpackStatus::Done);
}

// Moves every top-level item of `content` into `folder`. An item already
// there is renamed into `previous` first and renamed back when its
// replacement cannot be moved in; a failure undoes the items moved before
// it, so `folder` ends as it began.
UnpackResult MoveIntoPlace(const QString& content, const QString& folder, const QString& previous) {
  struct Moved {
    QString name;
    bool hadOld;
  };
  std::vector<Moved> moved;
  QDir dir;
  auto undo = [&] {
    for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
      const QString target = QDir(folder).filePath(it->name);
      dir.rename(target, QDir(content).filePath(it->name));
      if (it->hadOld) dir.rename(QDir(previous).filePath(it->name), target);
    }
  };
  const QStringList names = QDir(content).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                    QDir::NoDotAndDotDot);
  for (const QString& name : names) {
    const QString target = QDir(folder).filePath(name);
    const QString aside = QDir(previous).filePath(name);
    const QFileInfo old(target);
    const bool hadOld = old.exists() || old.isSymLink();
    if (hadOld && !dir.rename(target, aside)) {
      undo();
      return Result(UnpackStatus::Failed, QStringLiteral("cannot move aside ") + target);
    }
    if (!dir.rename(QDir(content).filePath(name), target)) {
      if (hadOld) dir.rename(aside, target);
      undo();
      return Result(UnpackStatus::Failed, QStringLiteral("cannot move in ") + target);
    }
    moved.push_back({name, hadOld});
  }
  return Result(UnpackStatus::Done);
}

QString PowerShellQuoted(const QString& text) {
  // PowerShell ends a single-quoted string at any of its four single-quote
  // characters, the typographic ones included; doubled, each stands for
  // itself.
  QString quoted;
  quoted.reserve(text.size() + 2);
  for (const QChar c : text) {
    quoted += c;
    if (c == u'\'' || c == u'\u2018' || c == u'\u2019' || c == u'\u201A' || c == u'\u201B')
      quoted += c;
  }
  return quoted;
}

}  // namespace

ProcessCommand ExpandArchiveCommand(const QString& zipPath, const QString& destination) {
  const QString script =
      QStringLiteral("Expand-Archive -LiteralPath '%1' -DestinationPath '%2' -Force")
          .arg(PowerShellQuoted(zipPath), PowerShellQuoted(destination));
  return {QStringLiteral("powershell"),
          {QStringLiteral("-NoProfile"), QStringLiteral("-ExecutionPolicy"),
           QStringLiteral("Bypass"), QStringLiteral("-Command"), script}};
}

UnpackResult UnpackArchive(const QString& zipPath, const QString& folder, const QString& required) {
  UnpackResult checked = CheckEntries(zipPath);
  if (!checked.ok()) return checked;

  // A staging folder an earlier run could not remove (Windows keeps a
  // replaced program that is still running from being deleted) goes now.
  const QDir destination(folder);
  for (const QString& old : destination.entryList({QStringLiteral(".unpack-*")},
                                                  QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
    QDir(destination.filePath(old)).removeRecursively();

  // Inside the destination, so that moving into place is a rename on one
  // file system.
  const QString staging = QDir(folder).filePath(
      QStringLiteral(".unpack-%1")
          .arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0')));
  const QString content = QDir(staging).filePath(QStringLiteral("content"));
  const QString previous = QDir(staging).filePath(QStringLiteral("previous"));
  if (!QDir().mkpath(content) || !QDir().mkpath(previous)) {
    QDir(staging).removeRecursively();
    return Result(UnpackStatus::Failed, QStringLiteral("cannot create ") + staging);
  }
  UnpackResult result = ExtractIntoFolder(zipPath, content);
  if (result.ok() && !required.isEmpty() && !QFileInfo::exists(QDir(content).filePath(required)))
    result = Result(UnpackStatus::Incomplete, QStringLiteral("no ") + required);
  if (result.ok()) result = MoveIntoPlace(content, folder, previous);
  // The replaced items went to `previous`: they go with the staging folder.
  QDir(staging).removeRecursively();
  return result;
}

}  // namespace velmor::gui
