#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The one rule for paths of resources (and of files that resources name, such as a sprite's PNG): the
// check and the form used as the cache key come from here, so two spellings of one file are one asset.
//
// A path is relative to its root and may not leave it: no "..", no backslash, no NUL, no leading "/".
// "." components and repeated or trailing slashes are dropped ("./Text//hello/" is "Text/hello"); a path
// that is empty then is refused.
struct NormalisedResourcePath {
  std::string path;     // the normal form, when accepted
  std::string problem;  // why it is refused, otherwise

  bool ok() const { return problem.empty(); }
};
NormalisedResourcePath NormaliseResourcePath(std::string_view path);

// `file` with every link resolved, when that real path stays below `root` (resolved alike); otherwise
// nothing and `problem` (a link inside the root that points out of it, or a file that cannot be
// resolved). `file` must exist.
std::optional<std::filesystem::path> RealPathBelow(const std::filesystem::path& root,
                                                   const std::filesystem::path& file, std::string& problem);

}  // namespace engine
