/*
 * Joins owner, position and problem into one error line for the argument-reading templates.
 */
#include "framework/BoxedArgs.h"

#include "engine/core/Log.h"

namespace Tamborel {

void LogBadBoxedArg(std::string_view owner, size_t index, std::string_view what) {
  engine::Debug::LogError(std::string(owner) + ": argument " + std::to_string(index) + " " +
                          std::string(what));
}

}  // namespace Tamborel
