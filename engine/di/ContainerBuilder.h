#pragma once
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/di/IInjectable.h"
#include "engine/di/IObjectResolver.h"
#include "engine/di/TypeKey.h"

namespace engine {

// How long a registered type's instance lives. A singleton is made on the first resolve (from its own
// scope or any child), once per scope that registers it, and destroyed with that scope.
enum class Lifetime { Singleton };

namespace detail {
using CastFn = void* (*)(void*);

struct Registration {
  TypeKey implType;
  CastFn selfCast;
  std::vector<std::pair<TypeKey, CastFn>> keys;  // the types it resolves as
  bool explicitKeys = false;
  // A registered instance (plain or engine object) or a made singleton, as the registered class.
  void* instance = nullptr;
  std::shared_ptr<void> owned;  // an instance whose ownership the scope shares
  Ref<Object> life;             // the engine object behind the instance, when there is one
  bool tracksLife = false;
  // Singletons.
  // A made singleton that can hand out shared handles to itself is kept in `owned` instead of being
  // deleted directly.
  void* (*create)(IObjectResolver&, std::shared_ptr<void>& owner) = nullptr;
  void (*inject)(void*, IObjectResolver&) = nullptr;
  void (*destroy)(void*, std::shared_ptr<void>& owner) = nullptr;
  bool creating = false;
};

template <class From, class To>
void* Cast(void* p) {
  return static_cast<To*>(static_cast<From*>(p));
}

template <class T>
T* Construct(IObjectResolver& resolver) {
  if constexpr (std::is_constructible_v<T, IObjectResolver&>) {
    return new T(resolver);
  } else {
    static_assert(std::is_default_constructible_v<T>,
                  "a registered type is constructed from (IObjectResolver&) or without arguments");
    return new T();
  }
}

template <class T>
void* Create(IObjectResolver& resolver, std::shared_ptr<void>& owner) {
  T* const made = Construct<T>(resolver);
  // A class deriving from std::enable_shared_from_this may call shared_from_this on itself: it must be
  // owned by a shared_ptr for that to work.
  if constexpr (requires { made->weak_from_this(); }) owner = std::shared_ptr<T>(made);
  return made;
}

template <class T>
void InjectInto(void* p, IObjectResolver& resolver) {
  static_cast<IInjectable*>(static_cast<T*>(p))->Inject(resolver);
}

template <class T>
void Destroy(void* p, std::shared_ptr<void>& owner) {
  T* const object = static_cast<T*>(p);
  if constexpr (requires { object->Dispose(); }) object->Dispose();
  if (owner) {
    owner.reset();  // holders of a shared handle keep the disposed object alive
  } else {
    delete object;
  }
}
}  // namespace detail

// Chooses the types a registration resolves as. Without any call it resolves as its own class; once
// As or AsSelf is called, it resolves exactly as the listed types.
template <class T>
class RegistrationBuilder {
 public:
  explicit RegistrationBuilder(detail::Registration& registration) : registration_(&registration) {}

  template <class I>
  RegistrationBuilder& As() {
    static_assert(std::is_convertible_v<T*, I*>, "As<I>() needs a class that derives from I");
    AddKey(detail::KeyOf<I>(), &detail::Cast<T, I>);
    return *this;
  }
  RegistrationBuilder& AsSelf() {
    AddKey(detail::KeyOf<T>(), &detail::Cast<T, T>);
    return *this;
  }

 private:
  void AddKey(const detail::TypeKey& key, detail::CastFn cast) {
    registration_->explicitKeys = true;
    for (const auto& existing : registration_->keys) {
      if (existing.first == key) return;
    }
    registration_->keys.emplace_back(key, cast);
  }
  detail::Registration* registration_;
};

// Collects the registrations and build callbacks of one scope. Build makes the container; the callbacks
// then run in registration order with it.
class ContainerBuilder {
 public:
  ContainerBuilder() = default;
  ContainerBuilder(const ContainerBuilder&) = delete;
  ContainerBuilder& operator=(const ContainerBuilder&) = delete;
  ContainerBuilder(ContainerBuilder&&) = default;
  ContainerBuilder& operator=(ContainerBuilder&&) = default;
  ~ContainerBuilder();

  // An existing object. An engine object is held weakly (it resolves as missing once destroyed); any
  // other object must outlive the scope.
  template <class T>
  RegistrationBuilder<T> RegisterInstance(T& instance) {
    detail::Registration& r = Add<T>();
    r.instance = static_cast<void*>(&instance);
    if constexpr (std::is_base_of_v<Object, T>) {
      r.life = Ref<Object>(static_cast<Object*>(&instance));
      r.tracksLife = true;
    } else if constexpr (std::is_polymorphic_v<T>) {
      if (auto* object = dynamic_cast<Object*>(&instance)) {
        r.life = Ref<Object>(object);
        r.tracksLife = true;
      }
    }
    return RegistrationBuilder<T>(r);
  }
  // A plain object that the scope keeps alive (with the other holders) until it is disposed.
  template <class T>
  RegistrationBuilder<T> RegisterInstance(std::shared_ptr<T> instance) {
    detail::Registration& r = Add<T>();
    r.instance = static_cast<void*>(instance.get());
    r.owned = std::move(instance);
    return RegistrationBuilder<T>(r);
  }
  // A type made by the container: constructed with the resolver of the registering scope when it takes
  // one, else without arguments; then injected when it is injectable. When the scope is disposed it is
  // disposed (when it has a Dispose method) and deleted, in reverse order of creation.
  template <class T>
  RegistrationBuilder<T> Register(Lifetime lifetime) {
    static_assert(std::is_class_v<T>, "Register needs a class");
    detail::Registration& r = Add<T>();
    r.create = &detail::Create<T>;
    r.destroy = &detail::Destroy<T>;
    if constexpr (std::is_base_of_v<IInjectable, T>) r.inject = &detail::InjectInto<T>;
    return RegistrationBuilder<T>(r);
  }

  void RegisterBuildCallback(std::function<void(IObjectResolver&)> callback);

  // A root container (no parent).
  std::unique_ptr<Container> Build();

 private:
  friend class Container;
  template <class T>
  detail::Registration& Add() {
    auto r = std::make_unique<detail::Registration>();
    r->implType = detail::KeyOf<T>();
    r->selfCast = &detail::Cast<T, T>;
    registrations_.push_back(std::move(r));
    return *registrations_.back();
  }

  std::vector<std::unique_ptr<detail::Registration>> registrations_;
  std::vector<std::function<void(IObjectResolver&)>> buildCallbacks_;
};

}  // namespace engine
