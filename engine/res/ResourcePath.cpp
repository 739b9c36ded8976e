#include "engine/res/ResourcePath.h"

namespace engine {

std::optional<std::string> ResourcePathProblem(std::string_view path) {
  if (path.empty()) return "the path is empty";
  if (path.find('\0') != std::string_view::npos) return "the path contains a NUL character";
  if (path.front() == '/') return "the path is absolute (leading \"/\")";
  if (path.find('\\') != std::string_view::npos) return "the path contains a backslash";
  // Any "..", not only a whole component: cheaper to reason about and no asset name needs it.
  if (path.find("..") != std::string_view::npos) return "the path contains \"..\"";
  return std::nullopt;
}

}  // namespace engine
