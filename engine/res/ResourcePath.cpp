#include "engine/res/ResourcePath.h"

#include <algorithm>
#include <system_error>

namespace engine {

NormalisedResourcePath NormaliseResourcePath(std::string_view path) {
  const auto refuse = [](std::string why) { return NormalisedResourcePath{{}, std::move(why)}; };
  if (path.empty()) return refuse("the path is empty");
  if (path.find('\0') != std::string_view::npos) return refuse("the path contains a NUL character");
  if (path.front() == '/') return refuse("the path is absolute (leading \"/\")");
  if (path.find('\\') != std::string_view::npos) return refuse("the path contains a backslash");
  // Any "..", not only a whole component: cheaper to reason about and no asset name needs it.
  if (path.find("..") != std::string_view::npos) return refuse("the path contains \"..\"");

  std::string normal;
  normal.reserve(path.size());
  size_t start = 0;
  while (start <= path.size()) {
    const size_t slash = std::min(path.find('/', start), path.size());
    const std::string_view part = path.substr(start, slash - start);
    if (!part.empty() && part != ".") {
      if (!normal.empty()) normal += '/';
      normal += part;
    }
    start = slash + 1;
  }
  if (normal.empty()) return refuse("the path names no file");
  return {std::move(normal), {}};
}

std::optional<std::filesystem::path> RealPathBelow(const std::filesystem::path& root,
                                                   const std::filesystem::path& file, std::string& problem) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // Every load checks against the same content root: its real path is resolved once per root (a root
  // is the game's own setting, not content that could swap a link under it).
  thread_local fs::path lastRoot, lastRealRoot;
  if (root != lastRoot || lastRealRoot.empty()) {
    fs::path resolved = fs::canonical(root, ec);
    if (ec) {
      problem = "cannot resolve the root " + root.string() + ": " + ec.message();
      return std::nullopt;
    }
    lastRoot = root;
    lastRealRoot = std::move(resolved);
  }
  const fs::path& realRoot = lastRealRoot;
  const fs::path real = fs::canonical(file, ec);
  if (ec) {
    problem = "cannot resolve " + file.string() + ": " + ec.message();
    return std::nullopt;
  }
  // Component-wise, so that "/content-other" does not count as below "/content".
  const auto [rootEnd, realAt] = std::mismatch(realRoot.begin(), realRoot.end(), real.begin(), real.end());
  if (rootEnd != realRoot.end() || realAt == real.end()) {
    problem = file.string() + " leads to " + real.string() + ", outside " + realRoot.string();
    return std::nullopt;
  }
  return real;
}

}  // namespace engine
