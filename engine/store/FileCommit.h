#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/AtomicFile.h"

namespace engine {

// One file of a commit: its name in the commit's folder and its new contents.
struct CommitFile {
  std::string name;
  std::string bytes;
};

// Replaces several files of one folder as one commit: after a crash at any point, and a
// RecoverFileCommit at the next start, either every file holds its new contents or every file holds
// its old ones. The steps: each new text goes to a staged file (hidden, flushed); then the journal
// `journalName`, naming the staged files and their targets, is replaced atomically (the commit
// point); then each staged file is renamed over its target; then the journal is removed. A single
// file is replaced atomically on its own. A journal left by an earlier commit is finished first.
//
// File names must be plain names (no folder separator, not "." or "..", no tab or line break) and
// unique. On a failure before the journal the old files are untouched and the staged files removed;
// after it, the journal stays, so the next commit or start finishes the replacements. Main thread only.
[[nodiscard]] WriteResult CommitFiles(const std::filesystem::path& folder, std::string_view journalName,
                                      const std::vector<CommitFile>& files);

struct CommitRecovery {
  enum class Outcome { Nothing, RolledForward, Discarded };
  Outcome outcome = Outcome::Nothing;
  // The files replaced by a roll-forward, or why a journal was discarded.
  std::vector<std::string> replaced;
  std::string reason;
};

// Finishes what an interrupted CommitFiles left in `folder`: a complete journal is rolled forward
// (its staged files renamed over their targets, again idempotent after a crash here), a journal that
// cannot be read is discarded with its staged files (the targets keep their old contents), and staged
// files that no journal names are removed. Logs a warning for each roll-forward or discard.
CommitRecovery RecoverFileCommit(const std::filesystem::path& folder, std::string_view journalName);

// Moves the files `names` of `folder` into its subfolder `asideName` as one step: after a crash at any
// point, and RecoverFilesAside at the next start, either every one of them is in the subfolder or every
// one is where it was. The steps: the journal `journalName`, naming the subfolder and the files, is
// replaced atomically (the commit point); the subfolder is created (it must not exist as anything but
// an empty folder); each file is renamed into it; the journal is removed. When the subfolder cannot be
// made or a file cannot be moved, the files moved so far go back and the journal is removed: nothing
// is aside, and the result says why. Names as for CommitFiles; a name that is not there is skipped.
[[nodiscard]] WriteResult MoveFilesAside(const std::filesystem::path& folder, std::string_view journalName,
                                         std::string_view asideName, const std::vector<std::string>& names);

// Finishes what an interrupted MoveFilesAside left in `folder`: the files its journal names that are
// still in place are moved into the subfolder; when that fails, every one goes back. A journal that
// cannot be read is discarded (nothing was moved under it). Logs a warning for each.
CommitRecovery RecoverFilesAside(const std::filesystem::path& folder, std::string_view journalName);

// For tests: called after every step of CommitFiles, MoveFilesAside and their recoveries that changes
// the disk; an
// exception thrown there stops the commit where it is, as if the process had died (empty: none).
void SetFileCommitStepHook(std::function<void()> hook);

}  // namespace engine
