#pragma once
#include <cstdint>

namespace engine {

// Languages by the numbers that stored settings use. Only the languages the game offers are named;
// any other value is kept as it is.
enum class SystemLanguage : int32_t { English = 10, Korean = 23 };

}  // namespace engine
