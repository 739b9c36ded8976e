#pragma once
#include <filesystem>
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
// A failure to flush the folder after the rename is only a warning: the new contents are in place, only
// their survival of a power cut is in doubt (some file systems cannot flush folders at all).
[[nodiscard]] WriteResult ReplaceFileAtomically(const std::filesystem::path& path, std::string_view bytes);

}  // namespace engine
