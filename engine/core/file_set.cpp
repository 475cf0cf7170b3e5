/*
 * Changes several files under one root so that a crash leaves either none or all of the changes
 * applied. Commit first stages each new file as target.new, then writes the step journal
 * atomically. Apply then renames the staged files into place and removes the other targets.
 * RecoverFileSet replays any journal it can parse and deletes the journal either way.
 */
#include "engine/core/file_set.h"

#include <system_error>

#include "engine/core/atomic_file.h"
#include "engine/core/file_read.h"
#include "engine/platform/file_sync.h"

namespace velmor {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kHeader = "velmor-change 1\n";
constexpr std::string_view kEnd = "end\n";
// The journal is a few lines; anything longer was not written by us.
constexpr std::uintmax_t kJournalLimit = 64 * 1024;

// Targets are stored as UTF-8, and building a u8string makes the path read them as UTF-8 rather
// than in the native narrow encoding.
fs::path PathOf(const fs::path& root, const std::string& target) {
  return root / fs::path(std::u8string(target.begin(), target.end()));
}

fs::path StagedPathOf(const fs::path& root, const std::string& target) {
  fs::path p = PathOf(root, target);
  p += ".new";
  return p;
}

void FlushParentOf(const fs::path& p) {
  platform::FlushDirectory(p.parent_path());
}

// Every step can run again: a staged file that is gone was renamed already.
void Apply(const fs::path& root, const std::vector<FileSetStep>& steps) {
  std::error_code ec;
  for (const auto& s : steps) {
    const fs::path target = PathOf(root, s.target);
    if (s.kind == FileSetStep::Kind::Write) {
      const fs::path staged = StagedPathOf(root, s.target);
      if (fs::exists(staged, ec)) fs::rename(staged, target, ec);
    } else {
      fs::remove(target, ec);
    }
    // Each directory is flushed after its step, so a rename or removal reaches the disk before the
    // next step runs.
    FlushParentOf(target);
  }
}

void RemoveStaged(const fs::path& root, const std::vector<FileSetStep>& steps) {
  std::error_code ec;
  for (const auto& s : steps)
    if (s.kind == FileSetStep::Kind::Write) fs::remove(StagedPathOf(root, s.target), ec);
}

}  // namespace

bool IsSafeRelativePath(std::string_view path) {
  // Absolute paths, backslashes, colons and line breaks are refused, since a newline would split a
  // journal line. Each part between slashes is then checked, so a/../b, a//b and ./a all fail.
  if (path.empty() || path.front() == '/' || path.back() == '/') return false;
  for (char c : path)
    if (c == '\0' || c == '\n' || c == '\r' || c == '\\' || c == ':') return false;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

std::string FormatFileSetJournal(const std::vector<FileSetStep>& steps) {
  std::string out(kHeader);
  for (const auto& s : steps) {
    out += s.kind == FileSetStep::Kind::Write ? "write " : "remove ";
    out += s.target;
    out += '\n';
  }
  out += kEnd;
  return out;
}

std::optional<std::vector<FileSetStep>> ParseFileSetJournal(std::string_view text) {
  // The exact header must come first, and the end line must come last with nothing after it. Any
  // other text yields nullopt, which recovery treats as nothing to finish.
  if (text.substr(0, kHeader.size()) != kHeader) return std::nullopt;
  text.remove_prefix(kHeader.size());
  std::vector<FileSetStep> steps;
  while (!text.empty()) {
    const std::size_t nl = text.find('\n');
    if (nl == std::string_view::npos) return std::nullopt;  // cut short
    const std::string_view line = text.substr(0, nl + 1);
    text.remove_prefix(nl + 1);
    if (line == kEnd) return text.empty() ? std::optional(std::move(steps)) : std::nullopt;
    const std::string_view body = line.substr(0, line.size() - 1);
    FileSetStep step;
    std::string_view path;
    if (body.rfind("write ", 0) == 0) {
      step.kind = FileSetStep::Kind::Write;
      path = body.substr(6);
    } else if (body.rfind("remove ", 0) == 0) {
      step.kind = FileSetStep::Kind::Remove;
      path = body.substr(7);
    } else {
      return std::nullopt;
    }
    // One unsafe path, such as ../x, rejects the whole journal.
    if (!IsSafeRelativePath(path)) return std::nullopt;
    step.target = std::string(path);
    steps.push_back(std::move(step));
  }
  return std::nullopt;  // no end line
}

void FileSetChange::Write(std::string target, std::string bytes) {
  steps_.push_back({FileSetStep::Kind::Write, std::move(target), std::move(bytes)});
}

void FileSetChange::Remove(std::string target) {
  steps_.push_back({FileSetStep::Kind::Remove, std::move(target), {}});
}

bool FileSetChange::Commit() {
  // All targets are checked before any file is touched, so one bad name fails the whole change
  // with nothing written.
  for (const auto& s : steps_)
    if (!IsSafeRelativePath(s.target)) return false;
  // An earlier change left behind is finished first: it was made before
  // this one.
  RecoverFileSet(root_);
  std::error_code ec;
  for (const auto& s : steps_) {
    if (s.kind != FileSetStep::Kind::Write) continue;
    const fs::path staged = StagedPathOf(root_, s.target);
    fs::create_directories(staged.parent_path(), ec);
    // A failed write removes every staged file, including those written before it. No journal
    // exists yet, so the targets are unchanged.
    if (!platform::WriteFileFlushed(staged, s.bytes)) {
      RemoveStaged(root_, steps_);
      return false;
    }
  }
  // The commit point: from here the next start completes the change.
  if (!WriteFileAtomically(root_ / kFileSetJournal, FormatFileSetJournal(steps_))) {
    RemoveStaged(root_, steps_);
    return false;
  }
  // The journal is removed only after every step has run, so a crash during Apply replays the
  // whole list at the next start.
  Apply(root_, steps_);
  fs::remove(root_ / kFileSetJournal, ec);
  platform::FlushDirectory(root_);
  return true;
}

bool RecoverFileSet(const fs::path& root) {
  std::error_code ec;
  const fs::path journal = root / kFileSetJournal;
  // is_symlink also catches a dangling link under the journal's name, so it is still removed.
  if (!fs::exists(journal, ec) && !fs::is_symlink(journal, ec)) return false;
  std::optional<std::vector<FileSetStep>> steps;
  FileBytes file = ReadFileHead(journal, kJournalLimit + 1);
  if (file.ok() && file.bytes.size() <= kJournalLimit) steps = ParseFileSetJournal(file.bytes);
  // A journal that does not read whole was not written by a change (it is
  // written atomically): nothing to finish.
  if (steps) Apply(root, *steps);
  // The journal is removed whether or not it parsed, so an unreadable one is not met again.
  fs::remove(journal, ec);
  platform::FlushDirectory(root);
  return steps.has_value();
}

}  // namespace velmor
