#pragma once
#include <string_view>

namespace engine {

class Object;

namespace detail {

// Only inside a catch block: logs the exception being handled as thrown by `hook` of `object` (its
// name, and for a component the name of its object and its class).
void LogCallbackException(std::string_view hook, const Object& object) noexcept;

// Runs one game callback. What it throws is logged with the hook and the object, and the caller goes
// on: one faulty component must neither end the frame nor leave the engine's state half-updated.
template <class F>
void InvokeCallback(std::string_view hook, const Object& object, F&& callback) noexcept {
  try {
    callback();
  } catch (...) {
    LogCallbackException(hook, object);
  }
}

}  // namespace detail
}  // namespace engine
