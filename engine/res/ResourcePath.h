#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Why a resource path is refused, or nothing when it may be opened. A resource path is relative to the
// resource root and may not leave it: no "..", no backslash, no NUL, no leading "/", not empty.
std::optional<std::string> ResourcePathProblem(std::string_view path);

}  // namespace engine
