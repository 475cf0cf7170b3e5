#pragma once

// The game profiles of the Start page: one JSON file per profile in the
// folder "gameprofiles" of the program directory, naming the mapping scheme,
// the wheel file and the game's executable that belong together.

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmor::gui {

// One profile file's four members; a member the file lacks is empty.
struct GameProfile {
  QString exeName;  // the game's executable file name; empty = no automatic switch
  QString exePath;  // its full path: kept for the user, not used for switching
  QString scheme;   // the mapping scheme loaded with the profile; empty = unchanged
  QString wheel;    // full path of the wheel file; empty = no wheels

  friend bool operator==(const GameProfile&, const GameProfile&) = default;
};

enum class ProfileFileState {
  Missing,     // no such file: the profile reads as empty
  Read,        // read as a JSON object
  Unreadable,  // there, but it could not be opened or is not a JSON object
};

struct ProfileRead {
  GameProfile profile;
  ProfileFileState state = ProfileFileState::Missing;
};

enum class ProfileWrite {
  Written,
  // Nothing written: the file on disk was unreadable when it was last read
  // (or is now), and replacing it would lose whatever the user has in it.
  RefusedUnreadable,
  Failed,  // the folder or the file could not be written; the old file stays
};

// Whether a write may replace a profile file that could not be read: only
// after the user has said so.
enum class UnreadableOverwrite { Refuse, Confirmed };

// Replaces each of \ / : * ? " < > | by an underscore: the profile's file
// name without ".json" (also used for the wheel file of a new profile).
QString SanitisedProfileName(const QString& name);

// The profile file's content: indented JSON in UTF-8, members in
// alphabetical order.
QByteArray ProfileToJson(const GameProfile& profile);

// Parses a profile file's bytes (a UTF-8 byte-order mark is skipped).
// Nothing when they are not a JSON object; members that are missing or not
// texts read as empty.
std::optional<GameProfile> ProfileFromJson(const QByteArray& bytes);

// The profile files of one folder. Remembers which files were unreadable
// when they were read, so that no later write replaces them unasked.
class GameProfiles {
 public:
  // `folder` holds the files; it is created when the first one is written.
  explicit GameProfiles(QString folder);

  // "gameprofiles" in the program directory.
  static QString DefaultFolder();

  const QString& Folder() const { return folder_; }
  QString FilePath(const QString& name) const;
  bool Exists(const QString& name) const;

  // The profile names: the base name of every "*.json" regular file of
  // the folder, in file-name order.
  QStringList Names() const;

  // The profile `name`; all members empty when the file is missing or
  // unreadable (the state tells which).
  ProfileRead Read(const QString& name);

  // Writes `profile` as the file of `name`, atomically: a failure at any
  // moment leaves the old file or the new one, never a mix. "exeName" and
  // "exePath" are the GUI's to keep, not to set: when the file exists and
  // reads, its values are written back whatever `profile` holds; a new file
  // gets empty ones. A file that was unreadable at its last Read, or is
  // now, is replaced only with `Confirmed` (RefusedUnreadable otherwise):
  // the page asks the user first.
  ProfileWrite Write(const QString& name, const GameProfile& profile,
                     UnreadableOverwrite overwrite = UnreadableOverwrite::Refuse);

  // Deletes the profile file; true when it is gone.
  bool Remove(const QString& name);

 private:
  QString folder_;
  QSet<QString> unreadable_;  // file paths found unreadable at their last read
};

}  // namespace velmor::gui
