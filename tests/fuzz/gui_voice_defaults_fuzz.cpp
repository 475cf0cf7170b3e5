// The merge of the shipped voice commands on arbitrary voice-default.json,
// voice.json and config.json (the input split at the first two NUL bytes):
// no command the user had is lost, no other setting changes, an unreadable
// file is never written over, and a second merge adds nothing.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <optional>

#include "gui/shell/program_dir.h"
#include "gui/voice/settings_file.h"
#include "gui/voice/voice_defaults.h"

namespace {

void Require(bool ok) {
  if (!ok) __builtin_trap();
}

// Compared as text after Qt has written and read each side twice: Qt's
// object comparison tells apart objects that read and write the same, and
// it settles some keys (an invisible U+FEFF inside a name) only on the
// second reading. What counts is that the merge loses nothing Qt keeps.
// A key is removed only from a settled object: a name that begins with an
// invisible U+FEFF reads as the name without it, yet is kept apart from it
// until written once.
QJsonObject Settled(const QJsonObject& object) {
  QJsonObject settled = object;
  for (int i = 0; i < 2; ++i)
    settled = QJsonDocument::fromJson(QJsonDocument(settled).toJson()).object();
  return settled;
}
QByteArray Text(const QJsonObject& object) {
  return QJsonDocument(Settled(object)).toJson();
}
QByteArray Text(const QJsonValue& value) {
  return Text(QJsonObject{{QStringLiteral("v"), value}});
}

void Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  Require(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  Require(file.write(bytes) == bytes.size());
}

QByteArray Read(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static QTemporaryDir dir;
  Require(dir.isValid());
  velmor::gui::SetProgramDirForTesting(dir.path());
  const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QList<QByteArray> parts = input.split('\0');
  const QString defaultsPath = QDir(dir.path()).filePath("voice-default.json");
  const QString voicePath = QDir(dir.path()).filePath("voice.json");
  const QString configPath = QDir(dir.path()).filePath("config.json");
  Write(defaultsPath, parts.value(0));
  QFile::remove(voicePath);
  QFile::remove(configPath);
  if (parts.size() > 1) Write(voicePath, parts.value(1));
  if (parts.size() > 2) Write(configPath, parts.value(2));

  const QByteArray voiceBefore = Read(voicePath);
  const QByteArray configBefore = Read(configPath);
  const std::optional<QJsonObject> voice = velmor::gui::ReadJsonObjectFile(voicePath);
  const std::optional<QJsonObject> config = velmor::gui::ReadJsonObjectFile(configPath);

  const int added = velmor::gui::MergeVoiceDefaults();
  Require(added >= 0);

  if (parts.size() > 1 && !voice) Require(Read(voicePath) == voiceBefore);
  if (parts.size() > 2 && !config) Require(Read(configPath) == configBefore);
  if (voice) {
    const std::optional<QJsonObject> after = velmor::gui::ReadJsonObjectFile(voicePath);
    Require(after.has_value());
    const QJsonArray was = voice->value(QLatin1String("actions")).toArray();
    const QJsonArray now = after->value(QLatin1String("actions")).toArray();
    Require(now.size() == was.size() + added);
    for (qsizetype i = 0; i < was.size(); ++i) Require(Text(now[i]) == Text(was[i]));
    QJsonObject rest = Settled(*after);
    QJsonObject restWas = Settled(*voice);
    rest.remove(QLatin1String("actions"));
    restWas.remove(QLatin1String("actions"));
    Require(Text(rest) == Text(restWas));
  }
  if (config) {
    const std::optional<QJsonObject> after = velmor::gui::ReadJsonObjectFile(configPath);
    Require(after.has_value());
    QJsonObject rest = Settled(*after);
    QJsonObject restWas = Settled(*config);
    rest.remove(QLatin1String("voiceDefaultsSeen"));
    restWas.remove(QLatin1String("voiceDefaultsSeen"));
    Require(Text(rest) == Text(restWas));
  }
  if (voice && config) Require(velmor::gui::MergeVoiceDefaults() == 0);
  return 0;
}
