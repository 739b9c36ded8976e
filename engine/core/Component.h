#pragma once
#include <any>
#include <optional>
#include <string_view>
#include <type_traits>

#include "engine/core/Cancellation.h"
#include "engine/core/Object.h"

namespace engine {

class Behaviour;
class GameObject;
class Transform;

// A part of a game object. Lifecycle hooks, in order: Awake (once, when the object is first active in
// the hierarchy), OnEnable / OnDisable (Behaviours), Start (once, before the first Update), Update,
// LateUpdate, OnDestroy. See docs/engine/core.md for the exact rules.
class Component : public Object {
 public:
  GameObject& gameObject() const { return *gameObject_; }
  // Kept beside the object link, so the many per-frame reads of a component's transform load one
  // pointer instead of going through the object.
  Transform& transform() const { return *transform_; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  bool CompareTag(std::string_view tag) const;

  // Cancelled in the component's teardown, just before OnDestroy (also for a component that never woke).
  // Routines that touch this component after a wait hold it.
  CancellationToken destroyCancellationToken();

  // Called by GameObject::SendMessage. Return true when the message was handled.
  virtual bool OnMessage(std::string_view name, const std::any& argument) { return false; }

  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationFocus(bool focused) {}
  virtual void OnApplicationQuit() {}

  bool IsAwake() const { return awoken_; }
  // The component as a Behaviour, or null (without a dynamic_cast).
  Behaviour* AsBehaviour();

 protected:
  Component() { kind_ = Kind::Component; }
  virtual void Awake() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class ObjectRegistry;
  friend class Behaviour;
  GameObject* gameObject_ = nullptr;
  Transform* transform_ = nullptr;  // the object's transform, set when the component is attached
  std::optional<CancellationTokenSource> destroyCts_;
  bool awoken_ = false;
  bool tornDown_ = false;
  bool detached_ = false;  // destroyed while its object's components were walked: freed after the walk
};

// A component that can be enabled and disabled, and that receives updates.
class Behaviour : public Component {
 public:
  Behaviour() { kind_ = Kind::Behaviour; }
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Answered from this behaviour's own fields: its object keeps `objectActive_` equal to its
  // active-in-hierarchy flag, so the check reads no other object.
  bool isActiveAndEnabled() const { return enabled_ && objectActive_; }

 protected:
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}

 private:
  friend class GameObject;
  friend class ObjectRegistry;
  // True only when T is known to keep Behaviour's empty Update (or LateUpdate): the registry then
  // leaves it out of that pass, where calling it would do nothing. A redeclaration anywhere between
  // Behaviour and T, an overload or a name it cannot see counts as an override.
  template <class T>
  static constexpr bool KeepsEmptyUpdate() {
    if constexpr (requires { &T::Update; })
      return std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>;
    return false;
  }
  template <class T>
  static constexpr bool KeepsEmptyLateUpdate() {
    if constexpr (requires { &T::LateUpdate; }) {
      return std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>;
    }
    return false;
  }

  bool enabled_ = true;
  bool objectActive_ = false;  // mirrors gameObject().activeInHierarchy(), written wherever that changes
  bool started_ = false;
  bool registered_ = false;  // in the registry's update lists (enabled and active in hierarchy)
  // Set by AddComponent from the concrete type; a behaviour made any other way is visited by both.
  bool runsUpdate_ = true;
  bool runsLateUpdate_ = true;
  int32_t updateIndex_ = -1;
  int32_t lateUpdateIndex_ = -1;
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T>
void GameObject::MarkUpdates(T& behaviour) {
  Behaviour& b = behaviour;
  b.runsUpdate_ = !Behaviour::KeepsEmptyUpdate<T>();
  b.runsLateUpdate_ = !Behaviour::KeepsEmptyLateUpdate<T>();
}
inline Behaviour* Component::AsBehaviour() {
  return kind_ == Kind::Behaviour ? static_cast<Behaviour*>(this) : nullptr;
}
template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return gameObject_->GetComponentInParent<T>(includeInactive);
}
}  // namespace engine
