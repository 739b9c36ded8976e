#pragma once
// Argument arrays of popups and list cells: value types boxed, references as they are, read by
// position. A missing position or one of another type is a checked failure, never a crash.
#include <any>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "framework/TypeName.h"

namespace Tamborel {

using BoxedArgs = std::vector<std::any>;

// Logs "<owner>: argument <index> <what>" on the error channel.
void LogBadBoxedArg(std::string_view owner, size_t index, std::string_view what);

// Reads args[index] as a T into `out`; false (with the error logged, naming `owner` and the position)
// when the position is missing or holds another type.
template <class T>
bool ReadBoxedArg(const BoxedArgs& args, size_t index, T& out, std::string_view owner) {
  if (index >= args.size()) {
    LogBadBoxedArg(owner, index, "is missing");
    return false;
  }
  if (const T* value = std::any_cast<T>(&args[index])) {
    out = *value;
    return true;
  }
  LogBadBoxedArg(owner, index, "is not a " + ShortTypeName<T>());
  return false;
}

// The same for a position that may be left out, empty or null: `out` then takes `absent`.
template <class T>
bool ReadOptionalBoxedArg(const BoxedArgs& args, size_t index, T& out, std::string_view owner,
                          T absent = T()) {
  if (index >= args.size() || !args[index].has_value() || args[index].type() == typeid(std::nullptr_t)) {
    out = std::move(absent);
    return true;
  }
  return ReadBoxedArg(args, index, out, owner);
}

}  // namespace Tamborel
