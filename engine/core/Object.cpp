/*
 * Implements object identity, the life blocks behind Ref, and the entry points for destruction. A
 * block is freed by whichever goes last, the object or its final Ref. Destroy and DestroyImmediate
 * only check their argument and the current engine, then hand over to its ObjectRegistry.
 */
#include "engine/core/Object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Callbacks.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectRegistry.h"

namespace engine {
namespace detail {
// While the object lives, a count of 0 keeps the block, because the object still points to it and
// later Refs reuse it.
void ReleaseLife(LifeBlock* block) {
  if (--block->refs == 0 && block->object == nullptr) delete block;
}

// Call it only from a catch block, as LogException rethrows the current exception. Building the
// text can itself throw, hence the plain fallback message.
void LogCallbackException(std::string_view hook, const Object& object) noexcept {
  try {
    std::string text = "Exception in " + std::string(hook) + " of ";
    // The cast below requires every Kind other than these two to derive from Component.
    if (object.kind() != Object::Kind::Plain && object.kind() != Object::Kind::GameObject) {
      const auto& component = static_cast<const Component&>(object);
      int status = 0;
      // The demangled name is allocated with malloc, so it must be released with free.
      const std::unique_ptr<char, void (*)(void*)> type(
          abi::__cxa_demangle(typeid(component).name(), nullptr, nullptr, &status), std::free);
      text += "'" + component.gameObject().name() + "' (" +
              (status == 0 && type ? type.get() : typeid(component).name()) + ")";
    } else {
      text += "'" + object.name() + "'";
    }
    Debug::LogException(text);
  } catch (...) {
    Debug::LogException("Exception in a callback");
  }
}
}  // namespace detail

namespace {
int NextInstanceId() {
  // Negative like the ids of objects created at run time elsewhere; only uniqueness matters.
  static int next = 0;
  // Yields -1, -2 and so on; 0 is never handed out first.
  return --next;
}
}  // namespace

Object::Object() : instanceId_(NextInstanceId()) {}
Object::Object(std::string name) : name_(std::move(name)), instanceId_(NextInstanceId()) {}

Object::~Object() {
  if (life_) {
    // Clearing this pointer is what makes the remaining Refs test false. It happens in the base
    // destructor, after the derived ones have run.
    life_->object = nullptr;
    if (life_->refs == 0) delete life_;
  }
}

detail::LifeBlock* Object::Life() {
  // Allocated at the first request, so an object without Refs costs no block. The count starts at
  // 0 because Ref adds itself.
  if (!life_) life_ = new detail::LifeBlock{this, 0};
  return life_;
}

void Object::Destroy(Object* object, float delaySeconds) {
  if (!object || object->destroyRequested_ || !Engine::HasCurrent()) return;
  Engine& e = Engine::Current();
  // The due time is absolute: at time 10 a delay of 2.5 gives 12.5, and a negative delay counts as
  // 0.
  e.Objects().QueueDestroy(object, e.TimeData().time + (delaySeconds > 0.0f ? delaySeconds : 0.0f));
}

void Object::DestroyImmediate(Object* object) {
  if (!object || !Engine::HasCurrent()) return;
  // Also takes an object already queued by Destroy; its queue entry holds a Ref, which then reads
  // null and is skipped.
  Engine::Current().Objects().DestroyNow(object);
}

}  // namespace engine
