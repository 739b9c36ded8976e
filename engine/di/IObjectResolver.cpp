/*
 * Holds the parts of resolving that don't depend on the requested type: turning a failed lookup
 * into a ResolveError, ending handles and injecting an object tree.
 */
#include "engine/di/IObjectResolver.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

namespace detail {
std::string TypeName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates its result with malloc, so the pointer must release it with free; if
  // demangling fails, the raw name is returned.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}
}  // namespace detail

void IObjectResolver::ThrowMissing(const std::type_info& type, Status status) {
  const std::string name = detail::TypeName(type);
  switch (status) {
    case Status::Destroyed:
      throw ResolveError("the registered " + name + " was destroyed");
    case Status::Disposed:
      throw ResolveError("cannot resolve " + name + ": the scope was disposed");
    default:
      throw ResolveError("no registration of " + name + " in this scope or its parents");
  }
}

void IObjectResolver::EndHandles() {
  // Handles share this record, so clearing one pointer ends them all, and repeating it on
  // destruction is harmless.
  life_->resolver = nullptr;
}

void IObjectResolver::InjectGameObject(GameObject& root) {
  std::vector<IInjectable*> found;
  root.GetComponentsInChildren<IInjectable>(found, true);
  // Handles, not pointers: an injection may destroy objects of the same tree.
  std::vector<Ref<IInjectable>> targets(found.begin(), found.end());
  for (const Ref<IInjectable>& target : targets) {
    // Checked just before each call, since an earlier Inject may have destroyed this target.
    if (IInjectable* alive = target.get()) alive->Inject(*this);
  }
}

}  // namespace engine
