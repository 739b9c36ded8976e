#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Outcome of a file write: ok, or the reason it failed (already written to the log as an error).
struct WriteResult {
  bool ok = false;
  std::string error;

  explicit operator bool() const { return ok; }
};

// Replaces the file at `path` with `bytes` so that a crash or a failed write never leaves a partly
// written file: the bytes go to a temporary file in the same folder, which is flushed to disk and then
// renamed over `path`; the folder is flushed last. On any failure before the rename the old file is
// untouched and the temporary file is removed. The folder must exist.
//
// The replaced file keeps its permission bits; a new file gets `newFileMode` when given, else the
// process's default. When `path` is a symbolic link (or a chain of them), the link is kept and its final
// target is replaced, in the target's folder; a link to nothing yet creates its target.
//
// A failure to flush the folder after the rename is only a warning: the new contents are in place, only
// their survival of a power cut is in doubt (some file systems cannot flush folders at all).
[[nodiscard]] WriteResult ReplaceFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                                std::optional<std::filesystem::perms> newFileMode = {});

// While one lives (on the current engine), a failed replace or commit returns its error without
// logging it: for a caller that retries a failing write and has reported the failure once already.
class QuietWriteFailures {
 public:
  QuietWriteFailures();
  ~QuietWriteFailures();
  QuietWriteFailures(const QuietWriteFailures&) = delete;
  QuietWriteFailures& operator=(const QuietWriteFailures&) = delete;
};

// Removes the temporary files that replacements interrupted by a crash left in `folder` (hidden, never
// read). Call it at start-up, before anything in that folder is replaced.
void RemoveLeftoverTemporaries(const std::filesystem::path& folder);

// The path that `path` finally names once every symbolic link on its last component is followed
// (`path` itself when it is no link; the target need not exist). Nothing and `error` for an unreadable
// link or a loop.
std::optional<std::filesystem::path> FinalLinkTarget(const std::filesystem::path& path, std::string& error);

}  // namespace engine
