#pragma once
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/di/IInjectable.h"
#include "engine/di/ResolverRef.h"
#include "engine/di/TypeKey.h"

namespace engine {

class Container;
class ContainerBuilder;
class GameObject;

// Thrown by Resolve when nothing usable is registered for a type; the message names the type.
class ResolveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Resolves registered objects by type, walking from this scope up through its parents (the nearest
// registration wins; of several registrations of one type in a scope, the last one).
class IObjectResolver {
 public:
  IObjectResolver() : life_(std::make_shared<detail::ResolverLife>(detail::ResolverLife{this})) {}
  IObjectResolver(const IObjectResolver&) = delete;
  IObjectResolver& operator=(const IObjectResolver&) = delete;
  virtual ~IObjectResolver() { EndHandles(); }

  // A handle to this resolver, for keeping past the current call (empty once disposed).
  ResolverRef Handle() const { return ResolverRef(life_); }

  // Throws ResolveError naming T when nothing is registered, the registered engine object was
  // destroyed, or the scope was disposed.
  template <class T>
  T& Resolve() {
    const Lookup found = Find(detail::KeyOf<T>());
    if (!found.object) ThrowMissing(typeid(T), found.status);
    return *static_cast<T*>(found.object);
  }
  // Null in every case where Resolve throws.
  template <class T>
  T* TryResolve() {
    return static_cast<T*>(Find(detail::KeyOf<T>()).object);
  }
  // Every registration of T in the nearest scope that has one, in registration order (destroyed engine
  // objects left out); empty when there is none.
  template <class T>
  std::vector<T*> ResolveAll() {
    std::vector<void*> raw;
    FindAll(detail::KeyOf<T>(), raw);
    std::vector<T*> out;
    out.reserve(raw.size());
    for (void* p : raw) out.push_back(static_cast<T*>(p));
    return out;
  }

  void Inject(IInjectable& target) { target.Inject(*this); }
  // Injects every injectable component of `root` and its descendants, active or not, in hierarchy order
  // (an object's components in order, then its children depth-first). Components destroyed by an
  // earlier injection are skipped.
  void InjectGameObject(GameObject& root);

  // A child scope of this one with its own registrations; its build callbacks run before it returns.
  // The caller owns it; disposing this scope disposes it first.
  virtual std::unique_ptr<Container> CreateScope(const std::function<void(ContainerBuilder&)>& configure) = 0;

 protected:
  // Every handle to this resolver tests false from now on (once its scope is disposed).
  void EndHandles();

  enum class Status { Found, Missing, Destroyed, Disposed };
  struct Lookup {
    void* object;
    Status status;
  };
  virtual Lookup Find(const detail::TypeKey& type) = 0;
  virtual void FindAll(const detail::TypeKey& type, std::vector<void*>& out) = 0;

 private:
  [[noreturn]] static void ThrowMissing(const std::type_info& type, Status status);

  const std::shared_ptr<detail::ResolverLife> life_;
};

}  // namespace engine
