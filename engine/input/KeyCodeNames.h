#pragma once
#include <span>
#include <string_view>

#include "engine/input/KeyCode.h"

namespace engine {

struct KeyCodeName {
  std::string_view name;
  KeyCode code;
};

// Every key code with its name, in the order of the enumeration (the developer console lists them by
// position and reads them back by name).
std::span<const KeyCodeName> KeyCodeNames();

}  // namespace engine
