/*
 * Stores game profiles as one JSON file per name in a folder, with each file name built from the
 * sanitised profile name. Reads and writes both go through ReadFile, which sorts a file into
 * missing, unreadable or read. GameProfiles remembers the paths it last found unreadable, and
 * Write refuses to overwrite those unless the caller confirms. Write keeps exeName and exePath
 * from the existing file and replaces the file atomically.
 */
#include "gui/start/game_profiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSysInfo>

#include "gui/shell/atomic_file.h"
#include "gui/shell/program_dir.h"

namespace velmor::gui {

namespace {

const QLatin1String kExeName("exeName");
const QLatin1String kExePath("exePath");
const QLatin1String kScheme("scheme");
const QLatin1String kWheel("wheel");
const QLatin1String kSuffix(".json");

// A profile file is four short texts; anything this large is not one, and
// reading it whole would only cost memory.
constexpr qint64 kMaxProfileBytes = 1 << 20;

ProfileRead ReadFile(const QString& path) {
  const QFileInfo info(path);
  // A missing path returns a default-constructed ProfileRead rather than Unreadable, which keeps
  // absent and damaged files apart.
  if (!info.exists()) return {};
  ProfileRead result;
  result.state = ProfileFileState::Unreadable;
  // Directories and files over the 1 MiB limit count as unreadable, not missing.
  if (!info.isFile() || info.size() > kMaxProfileBytes) return result;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return result;
  // Reads at most the limit, even if the file grew after the size check.
  const std::optional<GameProfile> profile = ProfileFromJson(file.read(kMaxProfileBytes));
  if (!profile) return result;
  result.profile = *profile;
  result.state = ProfileFileState::Read;
  return result;
}

}  // namespace

QString SanitisedProfileName(const QString& name) {
  QString out = name;
  // Each character Windows forbids in file names becomes '_', so "a:b?" gives "a_b_". Distinct
  // names can therefore share one file.
  for (QChar& c : out) {
    switch (c.unicode()) {
      case u'\\':
      case u'/':
      case u':':
      case u'*':
      case u'?':
      case u'"':
      case u'<':
      case u'>':
      case u'|':
        c = u'_';
        break;
      default:
        break;
    }
  }
  return out;
}

QByteArray ProfileToJson(const GameProfile& profile) {
  // QJsonObject keeps its keys sorted, so the members come out in
  // alphabetical order.
  QJsonObject o;
  o.insert(kExeName, profile.exeName);
  o.insert(kExePath, profile.exePath);
  o.insert(kScheme, profile.scheme);
  o.insert(kWheel, profile.wheel);
  return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

std::optional<GameProfile> ProfileFromJson(const QByteArray& bytes) {
  // Notepad and friends start UTF-8 files with a byte-order mark.
  QByteArrayView text(bytes);
  // Drops the three-byte UTF-8 byte-order mark before parsing.
  if (text.startsWith("\xEF\xBB\xBF")) text = text.sliced(3);
  const QJsonDocument doc = QJsonDocument::fromJson(text.toByteArray());
  // Any JSON object is accepted; missing or non-string members become empty strings.
  if (!doc.isObject()) return std::nullopt;
  const QJsonObject o = doc.object();
  GameProfile p;
  p.exeName = o.value(kExeName).toString();
  p.exePath = o.value(kExePath).toString();
  p.scheme = o.value(kScheme).toString();
  p.wheel = o.value(kWheel).toString();
  return p;
}

GameProfiles::GameProfiles(QString folder) : folder_(std::move(folder)) {}

QString GameProfiles::DefaultFolder() {
  return ProgramFile(QStringLiteral("gameprofiles"));
}

QString GameProfiles::FilePath(const QString& name) const {
  return QDir(folder_).filePath(SanitisedProfileName(name) + kSuffix);
}

bool GameProfiles::Exists(const QString& name) const {
  return QFileInfo::exists(FilePath(name));
}

QStringList GameProfiles::Names() const {
  const QFileInfoList files = QDir(folder_).entryInfoList({QStringLiteral("*.json")},
                                                          QDir::Files | QDir::Hidden, QDir::Name);
  QStringList names;
  names.reserve(files.size());
  for (const QFileInfo& file : files) {
    // Strips ".json" by length, so a file named "P.JSON" yields the name "P".
    const QString name = file.fileName().chopped(kSuffix.size());
    // The filter ignores letter case; where the file system does not, a
    // "P.JSON" would list as "P" and then read as missing.
    if (QFileInfo::exists(FilePath(name))) names.append(name);
  }
  return names;
}

ProfileRead GameProfiles::Read(const QString& name) {
  const QString path = FilePath(name);
  ProfileRead result = ReadFile(path);
  // A read that succeeds, or finds no file, clears the mark, so Write may overwrite that path
  // again.
  if (result.state == ProfileFileState::Unreadable)
    unreadable_.insert(path);
  else
    unreadable_.remove(path);
  return result;
}

ProfileWrite GameProfiles::Write(const QString& name, const GameProfile& profile,
                                 UnreadableOverwrite overwrite) {
  const QString path = FilePath(name);
  const ProfileRead old = ReadFile(path);
  // A file unreadable now, or unreadable at the last Read even if it parses now, blocks the write
  // unless it is confirmed.
  const bool unreadable = old.state == ProfileFileState::Unreadable || unreadable_.contains(path);
  if (unreadable && overwrite != UnreadableOverwrite::Confirmed)
    return ProfileWrite::RefusedUnreadable;

  GameProfile written = profile;
  // exeName and exePath always come from the file on disk. They are empty when that file was
  // missing or unreadable, and the caller's values for them are dropped.
  written.exeName = old.profile.exeName;
  written.exePath = old.profile.exePath;
  // mkpath also succeeds when the folder already exists.
  if (!QDir().mkpath(folder_)) return ProfileWrite::Failed;
  if (!WriteFileAtomically(path, ProfileToJson(written))) return ProfileWrite::Failed;
  unreadable_.remove(path);
  return ProfileWrite::Written;
}

bool GameProfiles::Remove(const QString& name) {
  const QString path = FilePath(name);
  // The result of remove is ignored. Success means the file is gone, so removing a missing profile
  // returns true.
  QFile::remove(path);
  unreadable_.remove(path);
  return !QFileInfo::exists(path);
}

}  // namespace velmor::gui
