// Unpacking on Linux: libarchive, with its own guards against escaping
// paths and links on top of the entry check made before.

#include <archive.h>
#include <archive_entry.h>

#include <QFile>

#include <memory>

#include "gui/voice/archive_unpack.h"
#include "gui/voice/zip_entries.h"

namespace velmor::gui {

namespace {

// Deleters for unique_ptr, so every early return below frees both libarchive handles.
struct ReadCloser {
  void operator()(archive* a) const { archive_read_free(a); }
};
struct WriteCloser {
  void operator()(archive* a) const { archive_write_free(a); }
};

UnpackResult Failed(const QString& detail) {
  UnpackResult r;
  r.status = UnpackStatus::Failed;
  r.detail = detail;
  return r;
}

// libarchive may give no message at all; a fixed text keeps the detail from being empty.
QString ErrorOf(archive* a) {
  const char* text = archive_error_string(a);
  return text ? QString::fromLocal8Bit(text) : QStringLiteral("unknown error");
}

}  // namespace

QString PiperProgramName() {
  return QStringLiteral("piper");
}

UnpackResult ExtractIntoFolder(const QString& zipPath, const QString& folder) {
  std::unique_ptr<archive, ReadCloser> in(archive_read_new());
  std::unique_ptr<archive, WriteCloser> out(archive_write_disk_new());
  if (!in || !out) return Failed(QStringLiteral("out of memory"));
  archive_read_support_format_zip(in.get());
  // Every entry is given a path under `folder` below, so an absolute path
  // from the archive can never be used as it stands (and the entry check
  // refused those already); libarchive still refuses ".." and writing
  // through a link.
  archive_write_disk_set_options(out.get(), ARCHIVE_EXTRACT_TIME | ARCHIVE_EXTRACT_SECURE_SYMLINKS |
                                                ARCHIVE_EXTRACT_SECURE_NODOTDOT);
  const QByteArray zip = QFile::encodeName(zipPath);
  // The zip is read in 64 KiB blocks; a failed open returns libarchive's own message.
  if (archive_read_open_filename(in.get(), zip.constData(), 64 * 1024) != ARCHIVE_OK)
    return Failed(ErrorOf(in.get()));
  // Each entry's path becomes folder plus '/' plus its stored name, in the file system's encoding.
  const QByteArray root = QFile::encodeName(folder) + '/';
  for (;;) {
    archive_entry* entry = nullptr;
    const int r = archive_read_next_header(in.get(), &entry);
    if (r == ARCHIVE_EOF) break;
    // OK and WARN go on; only worse codes stop the loop, and whatever was written so far stays in
    // the staging folder, which UnpackArchive removes.
    if (r < ARCHIVE_WARN) return Failed(ErrorOf(in.get()));
    const char* utf8 = archive_entry_pathname_utf8(entry);
    const char* native = archive_entry_pathname(entry);
    // The shown name prefers UTF-8, then the native bytes, then empty; it only appears in results
    // and messages.
    const QString shown = QString::fromUtf8(utf8 ? utf8 : native ? native : "");
    const auto type = archive_entry_filetype(entry);
    // Only regular files and directories that are neither hard nor symbolic links are written.
    const bool plain = (type == AE_IFREG || type == AE_IFDIR) && !archive_entry_hardlink(entry) &&
                       !archive_entry_symlink(entry);
    // An entry missing either name form, or whose UTF-8 name IsSafeEntryName rejects, is refused
    // as leaving the folder; a link or special file is refused as a link.
    if (!native || !utf8 || !IsSafeEntryName(utf8) || !plain) {
      UnpackResult refused;
      refused.status = UnpackStatus::RefusedEntry;
      refused.entry = shown;
      refused.detail = plain ? QStringLiteral("leaves the folder") : QStringLiteral("a link");
      return refused;
    }
    // The native bytes, not the UTF-8 form, make up the path.
    archive_entry_copy_pathname(entry, (root + native).constData());
    if (archive_write_header(out.get(), entry) < ARCHIVE_WARN) return Failed(ErrorOf(out.get()));
    const void* block = nullptr;
    size_t size = 0;
    la_int64_t offset = 0;
    for (;;) {
      // Each block is written at the offset the reader reports for it, until the entry's data
      // ends.
      const int d = archive_read_data_block(in.get(), &block, &size, &offset);
      if (d == ARCHIVE_EOF) break;
      if (d < ARCHIVE_WARN) return Failed(shown + QStringLiteral(": ") + ErrorOf(in.get()));
      if (archive_write_data_block(out.get(), block, size, offset) < ARCHIVE_WARN)
        return Failed(shown + QStringLiteral(": ") + ErrorOf(out.get()));
    }
    if (archive_write_finish_entry(out.get()) < ARCHIVE_WARN) return Failed(ErrorOf(out.get()));
  }
  // Closing the writer can still fail, and then the whole unpack fails.
  if (archive_write_close(out.get()) != ARCHIVE_OK) return Failed(ErrorOf(out.get()));
  UnpackResult done;
  done.status = UnpackStatus::Done;
  return done;
}

}  // namespace velmor::gui
