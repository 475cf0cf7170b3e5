#pragma once

// Several files of the program folder replaced as one: after a crash or a
// kill at any point, the next start finds either every file as it was or
// every file as it was to become (a scheme switch rewrites map.json,
// devmap.json and the marker together, and a mix would be a scheme nobody
// saved).
//
// A change is staged first: each new file is written and flushed beside its
// target as "<target>.new". Then a journal naming every target is written
// atomically; from that moment the change counts as made. Then the staged
// files are renamed over their targets, the removals done, and the journal
// removed. RecoverFileSet, run at start before anything is read, finishes a
// change whose journal exists (each step can run again) and throws away the
// staged files of one that never reached it.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmor {

// The journal, in the program folder.
inline constexpr const char* kFileSetJournal = "change.journal";

struct FileSetStep {
  enum class Kind { Write, Remove } kind = Kind::Write;
  std::string target;  // relative to the program folder, '/' between parts (UTF-8)
  std::string bytes;   // what a Write puts there
};

class FileSetChange {
 public:
  explicit FileSetChange(std::filesystem::path root) : root_(std::move(root)) {}
  // `target` is relative to the root, '/' between parts, no "." or "..".
  void Write(std::string target, std::string bytes);
  void Remove(std::string target);
  // Stages, commits and applies. False when it could not be committed;
  // then nothing has changed. Once committed, a failure of a later step is
  // finished by the next RecoverFileSet.
  bool Commit();

 private:
  std::filesystem::path root_;
  std::vector<FileSetStep> steps_;
};

// Finishes or rolls back a change left by a process that ended in the
// middle of it. True when there was one to finish.
bool RecoverFileSet(const std::filesystem::path& root);

// The journal's text and back. A journal is "velmor-change 1\n", then one
// line per target, "write <path>" or "remove <path>", then "end\n". Parsing
// refuses any other text, and any path that is absolute, empty, or has an
// empty, "." or ".." part: a damaged journal never names a file outside the
// program folder.
std::string FormatFileSetJournal(const std::vector<FileSetStep>& steps);
std::optional<std::vector<FileSetStep>> ParseFileSetJournal(std::string_view text);
bool IsSafeRelativePath(std::string_view path);

}  // namespace velmor
