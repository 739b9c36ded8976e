#include "engine/core/GameObject.h"

#include "engine/core/Callbacks.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

namespace engine {

GameObject::GameObject(std::string name) : Object(std::move(name)) {
  kind_ = Kind::GameObject;
  components_.reserve(kInlineComponents);  // the transform and the few components most objects get
  auto t = std::make_unique<Transform>();
  t->gameObject_ = this;
  t->transform_ = t.get();
  transform_ = t.get();
  components_.push_back(std::move(t));
}

GameObject::~GameObject() {
  // Children first, then components in reverse order of addition (the transform last).
  transform_->children_.clear();
  children_.clear();
  while (!components_.empty()) {
    ComponentsChanged();  // before the component's destructor runs: it may look components up
    components_.pop_back();
  }
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
  GameObject* go = owned.get();
  if (parent) {
    GameObject& p = parent->gameObject();
    go->parent_ = &p;
    go->transform_->parent_ = parent;
    go->scene_ = p.scene_;
    go->dying_ = p.dying_;  // made under a dying object: it goes with that tree
    p.AddChild(std::move(owned));
  } else {
    SceneData& scene = Engine::Current().Scenes().ActiveSceneData();
    go->scene_ = &scene;
    scene.roots.push_back(std::move(owned));
  }
  go->RefreshActive(go->ParentActive());
  return go;
}

bool GameObject::ParentActive() const {
  return parent_ ? parent_->activeInHierarchy_ : true;
}

bool GameObject::IsTornDown(const Component* c) {
  return c->tornDown_;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->gameObject_ = this;
  c->transform_ = transform_;
  if (auto* b = c->AsBehaviour()) b->objectActive_ = activeInHierarchy_;
  components_.push_back(std::move(component));
  ComponentsChanged();
  if (tearingDown_) {
    // Added after its object's teardown began: it never wakes, and its destroy token is born cancelled.
    c->tornDown_ = true;
    c->destroyRequested_ = true;
    return;
  }
  if (!activeInHierarchy_) return;
  c->awoken_ = true;
  detail::InvokeCallback("Awake", *c, [c] { c->Awake(); });
  auto* b = c->AsBehaviour();
  if (b && b->enabled_ && !b->registered_ && activeInHierarchy_ && !c->tornDown_) {
    Engine::Current().Objects().OnBehaviourActivated(b);
    detail::InvokeCallback("OnEnable", *b, [b] { b->OnEnable(); });
  }
}

void GameObject::FreeDetachedComponents() {
  detachedComponents_ = false;
  // Move them out first: a destructor may reach this object again.
  std::vector<std::unique_ptr<Component>> detached;
  auto& list = components_;
  ComponentsChanged();
  size_t w = 0;
  for (size_t r = 0; r < list.size(); ++r) {
    if (list[r]->detached_) {
      detached.push_back(std::move(list[r]));
    } else {
      if (w != r) list[w] = std::move(list[r]);
      ++w;
    }
  }
  list.resize(w);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // A pending Destroy changes nothing until it is due; a tree being torn down stays inactive (see
  // RefreshActive).
  RefreshActive(ParentActive());
}

void GameObject::RefreshActive(bool parentActive) {
  const bool now = parentActive && activeSelf_ && !constructing_ && !dying_;
  if (now == activeInHierarchy_) return;
  SetActiveInHierarchy(now);
  ObjectRegistry& registry = Engine::Current().Objects();
  {
    // Index loops: callbacks may add components (they join the walk) or flip the state back (it stops).
    const ComponentWalk walk(*this);
    if (now) {
      for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
        Component* c = components_[i].get();
        if (c->tornDown_) continue;
        if (!c->awoken_) {
          c->awoken_ = true;
          detail::InvokeCallback("Awake", *c, [c] { c->Awake(); });
        }
        auto* b = c->AsBehaviour();
        if (b && b->enabled_ && !b->registered_ && activeInHierarchy_ && !c->tornDown_) {
          registry.OnBehaviourActivated(b);
          detail::InvokeCallback("OnEnable", *b, [b] { b->OnEnable(); });
        }
      }
    } else {
      for (size_t i = 0; i < components_.size() && !activeInHierarchy_; ++i) {
        auto* b = components_[i]->AsBehaviour();
        if (b && b->registered_) {
          registry.OnBehaviourDeactivated(b);
          detail::InvokeCallback("OnDisable", *b, [b] { b->OnDisable(); });
        }
      }
    }
  }
  RefreshChildren();
}

void GameObject::SetActiveInHierarchy(bool active) {
  activeInHierarchy_ = active;
  for (const auto& c : components_) {
    if (auto* b = c->AsBehaviour()) b->objectActive_ = active;
  }
}

void GameObject::AddChild(std::unique_ptr<GameObject> child) {
  transform_->children_.push_back(child->transform_);
  children_.push_back(std::move(child));
}

std::unique_ptr<GameObject> GameObject::TakeChildAt(size_t index) {
  const auto at = static_cast<std::ptrdiff_t>(index);
  std::unique_ptr<GameObject> child = std::move(children_[index]);
  children_.erase(children_.begin() + at);
  transform_->children_.erase(transform_->children_.begin() + at);
  return child;
}

void GameObject::MoveChild(size_t from, size_t to) {
  std::unique_ptr<GameObject> child = TakeChildAt(from);
  const auto at = static_cast<std::ptrdiff_t>(to);
  transform_->children_.insert(transform_->children_.begin() + at, child->transform_);
  children_.insert(children_.begin() + at, std::move(child));
}

namespace {
// The handles of every child walk in progress, one range per walk: a walk nested in a callback of
// another pushes its range above and drops it before returning, so a refresh of many objects with
// children allocates nothing once the stack has grown. The engine is single-threaded.
std::vector<Ref<GameObject>>& ChildWalkStack() {
  static std::vector<Ref<GameObject>> stack;
  return stack;
}
}  // namespace

template <class Visit>
void GameObject::ForEachChildTakenNow(Visit&& visit) {
  if (children_.empty()) return;
  // An only child is visited before any callback runs, so it needs no handle.
  if (children_.size() == 1) {
    visit(*children_.front());
    return;
  }
  auto& stack = ChildWalkStack();
  const size_t begin = stack.size();
  for (const auto& child : children_) stack.emplace_back(child.get());
  const size_t end = stack.size();
  // By index: nested walks may grow (and move) the stack.
  for (size_t i = begin; i < end; ++i) {
    GameObject* child = stack[i].get();
    if (child && child->parent_ == this) visit(*child);
  }
  stack.resize(begin);
}

void GameObject::RefreshChildren() {
  // A child that moved away meanwhile was refreshed by the move; one that arrived, by its arrival.
  ForEachChildTakenNow([this](GameObject& child) { child.RefreshActive(activeInHierarchy_); });
}

void GameObject::SetDyingTree(bool dying) {
  if (tearingDown_) return;
  dying_ = dying;
  for (auto& child : children_) child->SetDyingTree(dying);
}

void GameObject::SetSceneRecursive(SceneData* scene) {
  // Every change of parent passes here for the whole moved subtree (Transform::SetParent).
  ++hierarchyVersion_;
  scene_ = scene;
  for (auto& c : children_) c->SetSceneRecursive(scene);
}

bool GameObject::SendMessage(std::string_view name, const std::any& argument) {
  bool handled = false;
  const ComponentWalk walk(*this);
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->tornDown_) continue;
    detail::InvokeCallback("OnMessage", *c, [&] { handled = c->OnMessage(name, argument) || handled; });
  }
  return handled;
}

bool GameObject::BroadcastMessage(std::string_view name, const std::any& argument) {
  bool handled = SendMessage(name, argument);
  ForEachChildTakenNow(
      [&](GameObject& child) { handled = child.BroadcastMessage(name, argument) || handled; });
  return handled;
}

void GameObject::DontDestroyOnLoad() {
  if (parent_) {
    Debug::LogWarning("DontDestroyOnLoad only works for root objects: " + name());
    return;
  }
  Engine::Current().Scenes().MoveToPersistentScene(this);
}

}  // namespace engine
