#pragma once
#include <any>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/InlineFirst.h"
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"

namespace engine {

class Component;
class Behaviour;
class Transform;
struct SceneData;

// A node of a scene: a name, an active flag, a layer, a tag, a transform and components. It owns its
// components and its child objects; its scene owns it when it is a root.
class GameObject final : public Object {
 public:
  // A new active object at the root of the active scene (or under `parent`).
  static GameObject* Create(std::string name, Transform* parent = nullptr);

  ~GameObject() override;

  Transform& transform() const { return *transform_; }
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  int layer() const { return layer_; }
  // Asks the cache for the layer ahead of a walk over many objects that reads each one's layer.
  void PrefetchLayer() const { __builtin_prefetch(&layer_); }
  void SetLayer(int layer) { layer_ = layer; }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  SceneData* scene() const { return scene_; }

  // Constructs T with `args` and runs Awake/OnEnable at once when the object is active.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    if constexpr (std::is_base_of_v<Behaviour, T>) MarkUpdates(*raw);
    Attach(std::move(owned));
    return raw;
  }
  // The first component that is a T and not torn down. The last few answers are remembered until a
  // component is added or removed: until then the first match can only change by being torn down,
  // which is checked again, so repeated lookups (a trigger asking the other object for its view) skip
  // the casts.
  template <class T>
  T* GetComponent() const {
    const void* const key = &kLookupKey<T>;
    for (const Lookup& l : lookups_) {
      if (l.key == key && l.version == componentsVersion_ && (!l.owner || !IsTornDown(l.owner))) {
        return static_cast<T*>(const_cast<void*>(l.found));
      }
    }
    T* found = nullptr;
    const Component* owner = nullptr;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !IsTornDown(c.get())) {
        found = t;
        owner = c.get();
        break;
      }
    }
    lookups_[nextLookup_] = {key, found, owner, componentsVersion_};
    nextLookup_ = static_cast<uint8_t>((nextLookup_ + 1) % kLookups);
    return found;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !IsTornDown(c.get())) out.push_back(t);
    }
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    GetComponents(out);
    return out;
  }
  // This object first, then its children depth-first in sibling order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_) {
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents(out);
    for (const auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
  }
  // This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const GameObject* o = this; o; o = o->parent_) {
      if (!includeInactive && !o->activeInHierarchy_) continue;
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  std::span<const std::unique_ptr<Component>> components() const { return components_; }
  // Changes whenever the component list gains or loses an entry (caches of it compare this).
  uint32_t componentsVersion() const { return componentsVersion_; }

  // Calls OnMessage(name) on every component of this object; returns whether any handled it.
  bool SendMessage(std::string_view name, const std::any& argument = {});
  // The same on this object and every descendant.
  bool BroadcastMessage(std::string_view name, const std::any& argument = {});

  // Keeps this root object (and its children) across scene loads.
  void DontDestroyOnLoad();

  // Internals shared with Transform and the scene manager.
  GameObject* parentObject() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& childObjects() const { return children_; }
  // Changes whenever this object or one of its ancestors moves to another parent (and may change on
  // other moves), so what a component found by walking up (an enclosing group) can be kept until then.
  uint32_t hierarchyVersion() const { return hierarchyVersion_; }

 private:
  friend class Transform;
  friend class ObjectRegistry;
  friend class SceneManager;
  friend class Templates;
  explicit GameObject(std::string name);
  void Attach(std::unique_ptr<Component> component);
  // Records whether T has an Update and a LateUpdate of its own (defined in Component.h).
  template <class T>
  static void MarkUpdates(T& behaviour);
  static bool IsTornDown(const Component* c);
  // Recomputes active-in-hierarchy below here and sends Awake/OnEnable/OnDisable accordingly.
  void RefreshActive(bool parentActive);
  // The only writer of activeInHierarchy_: it keeps each behaviour's copy of the flag equal to it.
  void SetActiveInHierarchy(bool active);
  // The only writers of children_: each keeps the transform's child list in the same order.
  void AddChild(std::unique_ptr<GameObject> child);
  std::unique_ptr<GameObject> TakeChildAt(size_t index);
  void MoveChild(size_t from, size_t to);
  void RefreshChildren();
  // Calls `visit` with each child that is still alive and still this object's child, from handles of
  // the children taken before the first call: the callbacks may destroy or move any of them.
  template <class Visit>
  void ForEachChildTakenNow(Visit&& visit);
  void SetSceneRecursive(SceneData* scene);
  bool ParentActive() const;
  // Marks this object and its descendants as part of a tree being torn down (or no longer).
  void SetDyingTree(bool dying);

  // Held while a loop over components_ runs callbacks: a component destroyed meanwhile stays in the
  // list (torn down, skipped) and is freed when the last walk ends, so no entry is skipped.
  class ComponentWalk {
   public:
    explicit ComponentWalk(GameObject& go) : go_(go) { ++go_.walking_; }
    // Inline: nearly every walk ends with nothing detached.
    ~ComponentWalk() {
      if (--go_.walking_ == 0 && go_.detachedComponents_) go_.FreeDetachedComponents();
    }
    ComponentWalk(const ComponentWalk&) = delete;
    ComponentWalk& operator=(const ComponentWalk&) = delete;

   private:
    GameObject& go_;
  };

  // Frees the components destroyed during the walks that just ended.
  void FreeDetachedComponents();

  // The component list keeps its first few entries inside the object, where a change of active state
  // reads the object's flags: a pool's take or return (thousands a second, on an object gone cold
  // since) then does not wait on a heap block before it can reach the components.
  static constexpr size_t kInlineComponents = 6;
  using ComponentSlots = InlineSlots<std::unique_ptr<Component>, kInlineComponents>;
  using ComponentAllocator = InlineFirst<std::unique_ptr<Component>, kInlineComponents>;

  // GetComponent's memory: one key address per type, the answer, the component holding it, and the
  // component list's version it was found in.
  template <class T>
  static constexpr char kLookupKey = 0;
  struct Lookup {
    const void* key = nullptr;
    const void* found = nullptr;
    const Component* owner = nullptr;
    uint32_t version = 0;
  };
  // Enough for the four types the interface asks of every object it draws or hit-tests (canvas,
  // canvas group, rect transform, mask) plus one.
  static constexpr uint8_t kLookups = 5;
  // Called wherever components_ gains or loses an entry.
  void ComponentsChanged() { ++componentsVersion_; }

  Transform* transform_ = nullptr;
  GameObject* parent_ = nullptr;
  // Next to the transform and parent: read with them when renderers are sorted every frame.
  int layer_ = 0;
  uint32_t hierarchyVersion_ = 0;
  // The flags, the component list with its first entries and the child list are what a change of
  // active state reads first (a pool's take or return, thousands a second, each on an object gone cold
  // since): kept together beside the parent they take two cache lines, where they took four and a
  // heap block.
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool constructing_ = false;  // inside a template builder: Awake and OnEnable wait until it returns
  bool dying_ = false;         // in a tree whose teardown has begun: it cannot become active again
  bool tearingDown_ = false;   // its own components' teardown has begun
  bool detachedComponents_ = false;
  uint16_t walking_ = 0;
  ComponentSlots inlineComponents_;  // before the list: it outlives the list's storage
  std::vector<std::unique_ptr<Component>, ComponentAllocator> components_{
      ComponentAllocator(&inlineComponents_)};
  std::vector<std::unique_ptr<GameObject>> children_;
  SceneData* scene_ = nullptr;
  mutable Lookup lookups_[kLookups];
  uint32_t componentsVersion_ = 1;  // lookups start at version 0: never current
  mutable uint8_t nextLookup_ = 0;
  std::string tag_ = "Untagged";
  // Book-keeping of one deferred-destroy pass: the pass that found this object due, and where its
  // ownership was moved.
  uint64_t destroyPass_ = 0;
  size_t takenIndex_ = 0;
};

}  // namespace engine

#include "engine/core/Component.h"  // completes Component for the templates above
