/*
 * Reads and writes the engine's config.json and other JSON files for the GUI pages. Every read
 * goes through ReadRegularFile, which checks the path's type and size before opening.
 * ReadJsonObjectFile then strips a UTF-8 byte-order mark and accepts only an object root. A change
 * runs in a fixed order: read, the caller's edit, an atomic write, then an optional engine reload.
 * It stops at the first failure, and ChangeSettingsFile shows a warning over the caller's widget
 * when it does.
 */
#include "gui/voice/settings_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <cmath>
#include <utility>

#include "engine/host/overlay_api.h"
#include "gui/shell/atomic_file.h"
#include "gui/shell/message_box.h"
#include "gui/shell/program_dir.h"

namespace velmor::gui {

QString SettingsFilePath() {
  return ProgramFile(QStringLiteral("config.json"));
}

std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 maxBytes) {
  const QFileInfo info(path);
  // isFile follows symbolic links, so a link to a regular file is read; a missing path, a
  // directory or a pipe fails here, before any open.
  if (!info.isFile() || info.size() > maxBytes) return std::nullopt;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return file.readAll();
}

std::optional<QJsonObject> ReadJsonObjectFile(const QString& path) {
  std::optional<QByteArray> read = ReadRegularFile(path, kMaxJsonFileBytes);
  if (!read) return std::nullopt;
  QByteArray bytes = std::move(*read);
  // Windows editors may start the text with a byte-order mark.
  if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
  const QJsonDocument doc = QJsonDocument::fromJson(bytes);
  if (!doc.isObject()) return std::nullopt;
  return doc.object();
}

std::optional<QJsonObject> ReadSettingsForChange() {
  const QString path = SettingsFilePath();
  // A dangling symbolic link has exists() false but isSymLink() true, so it goes on to
  // ReadJsonObjectFile, which fails, and the change is refused instead of writing through or over
  // the link.
  if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) return QJsonObject();
  return ReadJsonObjectFile(path);
}

QJsonObject ReadSettingsFile() {
  // Unreadable and malformed files both become an empty object here, so readers see defaults; only
  // a writer needs the difference.
  return ReadSettingsForChange().value_or(QJsonObject());
}

bool WriteJsonObjectFile(const QString& path, const QJsonObject& object) {
  return WriteFileAtomically(path, QJsonDocument(object).toJson(QJsonDocument::Indented));
}

bool JsonBool(const QJsonObject& object, const QString& key, bool fallback) {
  const QJsonValue v = object.value(key);
  return v.isBool() ? v.toBool() : fallback;
}

int JsonInt(const QJsonObject& object, const QString& key, int fallback, int lo, int hi) {
  const QJsonValue v = object.value(key);
  if (!v.isDouble()) return fallback;
  // The value is truncated toward zero before clamping, and the comparison is done on the double
  // so an out-of-range value is never cast: 42.9 gives 42, -0.5 gives 0, and 250 with hi 100 gives
  // 100.
  const double t = std::trunc(v.toDouble());
  return t < lo ? lo : t > hi ? hi : static_cast<int>(t);
}

bool WriteSettingsFile(const QJsonObject& settings) {
  // Written beside the file and renamed over it: the engine, which reads the
  // file on every reload, never sees half of it.
  return WriteJsonObjectFile(SettingsFilePath(), settings);
}

bool UpdateSettingsFile(const std::function<void(QJsonObject&)>& change, EngineReload reload) {
  std::optional<QJsonObject> settings = ReadSettingsForChange();
  if (!settings) return false;
  // The object is edited in place, so every key that change leaves alone is written back as it was
  // read.
  change(*settings);
  if (!WriteSettingsFile(*settings)) return false;
  // The reload is asked for only after a successful write, so the engine is never told to reload a
  // file this call failed to change.
  if (reload == EngineReload::Reload) OverlayReloadConfig();
  return true;
}

}  // namespace velmor::gui

namespace velmor::gui {

bool ChangeSettingsFile(QWidget* parent, const std::function<void(QJsonObject&)>& change,
                        EngineReload reload) {
  if (UpdateSettingsFile(change, reload)) return true;
  // The wheel editor's text for a file it cannot save, and the window's
  // title: both translated already.
  ShowMessage(
      parent, QMessageBox::Warning,
      QCoreApplication::translate("velmor::gui::MainWindow", "Velmor"),
      QCoreApplication::translate("velmor::gui::WheelFileModel", "Nie można zapisać pliku %1")
          .arg(QDir::toNativeSeparators(SettingsFilePath())));
  return false;
}

}  // namespace velmor::gui
