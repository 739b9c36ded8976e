#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "app/PoolData.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/pool/ObjectPool.h"

// One pool object of the scene: one engine object pool per template name. Instances are created on
// demand as children of this object and named after their template; each carries a tag naming the
// pool that made it, so a returned instance goes home without a search. Main thread only.
class Pool : public engine::Behaviour {
 public:
  static constexpr size_t kMaxIdle = 200;

  // A template of this pool found once by name (FindTemplate): a caller that takes the same template
  // again and again (a gun's bullets) keeps it and skips the name lookup. Valid for the pool that gave
  // it; the default one names no template.
  struct TemplateId {
    int index = -1;
    bool IsValid() const { return index >= 0; }
  };

  std::vector<PoolData> SpawnList;

  Pool();
  ~Pool() override;

  void Init();
  void Create(const PoolData& poolData);
  bool HasKey(std::string_view name) const;
  TemplateId FindTemplate(std::string_view name) const;

  // An instance of the template `name` with its T (looked up on the instance's root object); null when
  // no template of this pool has that name, or when the instance carries no T (it is then given back
  // at once rather than left taken).
  template <class T>
  T* Get(std::string_view name) {
    return GetById<T>(FindTemplate(name));
  }
  template <class T>
  T* GetById(TemplateId id) {
    engine::GameObject* instance = Take(id);
    if (!instance) return nullptr;
    if constexpr (std::is_same_v<T, engine::GameObject>) {
      return instance;
    } else {
      if (T* typed = instance->GetComponent<T>()) return typed;
      ReleaseObject(instance);
      return nullptr;
    }
  }
  template <class T>
  T* Get(std::string_view name, engine::Vector3 pos) {
    return GetById<T>(FindTemplate(name), pos);
  }
  template <class T>
  T* GetById(TemplateId id, engine::Vector3 pos) {
    T* t = GetById<T>(id);
    if (t) ObjectOf(*t).transform().SetPosition(pos);
    return t;
  }
  template <class T>
  T* Get(std::string_view name, engine::Transform* parent, engine::Vector3 pos) {
    return GetById<T>(FindTemplate(name), parent, pos);
  }
  template <class T>
  T* GetById(TemplateId id, engine::Transform* parent, engine::Vector3 pos) {
    T* t = GetById<T>(id);
    if (!t) return nullptr;
    engine::Transform& tr = ObjectOf(*t).transform();
    tr.SetParent(parent, true);
    tr.SetPosition(pos);
    tr.SetLocalScale(engine::Vector3(1, 1, 1));
    return t;
  }

  // Gives an instance back (any component of it, or the object itself).
  void Release(engine::Component* component);
  void Release(engine::GameObject* instance) { ReleaseObject(instance); }
  virtual void ReleaseAll();

  size_t IdleCount(std::string_view name) const;
  size_t ActiveCount() const { return _takenCount; }
  bool IsTaken(const engine::GameObject& instance) const;
  // True for an instance this pool made and keeps for its next take: not taken, switched off, and not
  // being destroyed. A pool makes an instance only when none is idle, so it never holds more idle than
  // it once had out at once (nor more than kMaxIdle).
  bool HoldsIdle(const engine::GameObject& instance) const;

  // How many times the instance has been handed out. An owner that keeps an instance across waits
  // compares it with the value it saw when it took the instance: a different value means the instance
  // went back to the pool and now belongs to someone else.
  static uint32_t Generation(const engine::GameObject& instance);
  static uint32_t Generation(const engine::Component& component) {
    return Generation(component.gameObject());
  }

 protected:
  virtual engine::GameObject* CreateFunc(const PoolData& poolData);
  virtual void GetFunc(engine::GameObject& instance);
  virtual void ReleaseFunc(engine::GameObject& instance);

 private:
  using EnginePool = engine::ObjectPool<engine::Ref<engine::GameObject>>;
  // The component every instance carries (defined in Pool.cpp).
  class PooledInstance;
  // Names looked up as views, without a string made for each lookup.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  engine::GameObject* Take(TemplateId id);
  void ReleaseObject(engine::GameObject* instance);
  void ReleaseTo(engine::GameObject& instance, PooledInstance* tag, EnginePool& home);
  static PooledInstance* TagOf(const engine::GameObject& instance);
  // The engine pool an instance of this pool goes back to; null when the instance is not one of ours.
  EnginePool* HomeOf(const engine::GameObject& instance, const PooledInstance* tag) const;
  static engine::GameObject& ObjectOf(engine::GameObject& o) { return o; }
  static engine::GameObject& ObjectOf(engine::Component& c) { return c.gameObject(); }

  // One engine pool per template, in the order they were made (a TemplateId is an index here), and
  // their names.
  std::vector<std::unique_ptr<EnginePool>> _pools;
  std::unordered_map<std::string, int, NameHash, std::equal_to<>> _poolDictionary;
  bool Holds(const PooledInstance& tag) const;
  void MarkTaken(PooledInstance& tag);
  bool MarkReturned(PooledInstance* tag);

  // Whether an instance is taken is kept on its own tag, which a take or a return reads anyway: a
  // battle takes and returns thousands of bullets and effects a second, and a table of the taken ones
  // (or a list of their slots) cost each of them a cold cache line or more. ReleaseAll finds the taken
  // ones among every instance made, in the order they were made (dropped ones are pruned as more are
  // made).
  std::vector<engine::Ref<engine::GameObject>> _made;
  size_t _pruneMadeAt = 64;
  size_t _takenCount = 0;
};

// An owner's hold on a pooled instance across waits: held while the instance lives and has been neither
// given back nor handed out again since the lease was taken. A routine of a pooled widget checks it after
// every wait, so that it ends with the showing that started it.
class PoolLease {
 public:
  explicit PoolLease(engine::Component& component)
      : _object(&component.gameObject()), _generation(Pool::Generation(component)) {}
  bool Held() const { return _object && Pool::Generation(*_object) == _generation; }

 private:
  engine::Ref<engine::GameObject> _object;
  uint32_t _generation;
};
