// The Start page's game-profile reader on arbitrary bytes: a file it reads
// writes back in a form that reads the same and never changes again; a
// file it cannot read is never written over unasked.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

#include "gui/start/game_profiles.h"

namespace {
void Require(bool ok) {
  if (!ok) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static QTemporaryDir dir;
  Require(dir.isValid());
  using velmor::gui::ProfileFileState;
  using velmor::gui::ProfileWrite;

  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const std::optional<velmor::gui::GameProfile> parsed = velmor::gui::ProfileFromJson(bytes);
  if (parsed) {
    const QByteArray written = velmor::gui::ProfileToJson(*parsed);
    const auto again = velmor::gui::ProfileFromJson(written);
    Require(again && *again == *parsed);
    Require(velmor::gui::ProfileToJson(*again) == written);
  }

  // The same bytes as a file in the profiles folder.
  velmor::gui::GameProfiles profiles(dir.path());
  const QString name = QStringLiteral("fuzz");
  {
    QFile file(profiles.FilePath(name));
    Require(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    Require(file.write(bytes) == bytes.size());
  }
  const velmor::gui::ProfileRead read = profiles.Read(name);
  Require((read.state == ProfileFileState::Read) == parsed.has_value());
  if (parsed) Require(read.profile == *parsed);
  velmor::gui::GameProfile changed = read.profile;
  changed.scheme = QStringLiteral("fuzz scheme");
  const ProfileWrite result = profiles.Write(name, changed);
  if (!parsed) {
    Require(result == ProfileWrite::RefusedUnreadable);
    QFile file(profiles.FilePath(name));
    Require(file.open(QIODevice::ReadOnly) && file.readAll() == bytes);
    return 0;
  }
  Require(result == ProfileWrite::Written);
  const velmor::gui::ProfileRead back = profiles.Read(name);
  Require(back.state == ProfileFileState::Read && back.profile == changed);
  return 0;
}
