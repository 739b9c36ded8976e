#pragma once
#include <cstdint>

namespace engine {

// The device's language as the settings store it: a 32-bit number per language. Only the languages the
// game has texts for are named; a stored number of another language is kept as it is.
enum class SystemLanguage : int32_t {
  English = 10,
  Korean = 23,
};

}  // namespace engine
