#pragma once

// The GUI pages' access to the engine's settings file, config.json in the
// program directory.

#include <QJsonObject>

#include <functional>
#include <optional>

class QWidget;

namespace velmor::gui {

// config.json in the program directory.
QString SettingsFilePath();

// The largest JSON file the pages read.
inline constexpr qint64 kMaxJsonFileBytes = 16 * 1024 * 1024;

// The bytes of a regular file of at most `maxBytes`; nothing for anything
// else. Opening a pipe would wait for a writer with the window frozen, and
// a huge file would take the program's memory.
std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 maxBytes);

// A JSON file's root object: nothing when the file is missing, not a
// regular file, too large, unreadable or not a JSON object. A leading UTF-8
// byte-order mark is skipped.
std::optional<QJsonObject> ReadJsonObjectFile(const QString& path);

// Writes `object` to `path` as indented JSON (members in alphabetical
// order), atomically (WriteFileAtomically). False when nothing was written.
bool WriteJsonObjectFile(const QString& path, const QJsonObject& object);

// A member read as the engine reads it: a boolean, or `fallback` when the
// member is absent or of another type.
bool JsonBool(const QJsonObject& object, const QString& key, bool fallback);

// A number read as the engine reads it: cut to a whole number, then into
// [lo, hi]; `fallback` when the member is absent or not a number.
int JsonInt(const QJsonObject& object, const QString& key, int fallback, int lo, int hi);

// The root object of config.json; empty when the file is missing, unreadable
// or not a JSON object.
QJsonObject ReadSettingsFile();

// The root object of config.json for a change that writes it back: an empty
// object when the file is missing; nothing when it exists but cannot be
// read or is not a JSON object (writing then would replace the user's
// settings with only the caller's keys).
std::optional<QJsonObject> ReadSettingsForChange();

// Writes `settings` as config.json (indented, members in alphabetical
// order), atomically. False when it could not be written; the old file then
// stays as it was.
bool WriteSettingsFile(const QJsonObject& settings);

// Whether a change asks the engine to reload config.json afterwards. The
// stick calibration keeps the engine as it is: it holds the angle it stores
// already.
enum class EngineReload { Reload, Keep };

// One settings change: reads the file, lets `change` set the caller's keys,
// writes it back with every other key as it was, and asks the engine to
// reload. A missing file counts as empty and is created. Refused (false, the
// file untouched, no reload) when config.json exists but cannot be read as a
// JSON object: writing would replace the user's settings with only the
// caller's keys.
bool UpdateSettingsFile(const std::function<void(QJsonObject&)>& change,
                        EngineReload reload = EngineReload::Reload);

// A change the user made on a page: UpdateSettingsFile, and when the file
// could not be read or written, the message "Nie można zapisać pliku %1"
// over `parent`. False then; the caller puts its control back, so the page
// never shows a value the file does not hold.
bool ChangeSettingsFile(QWidget* parent, const std::function<void(QJsonObject&)>& change,
                        EngineReload reload = EngineReload::Reload);

}  // namespace velmor::gui
