#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

namespace engine {

GameObject::GameObject(std::string name) : Object(std::move(name)) {
  kind_ = Kind::GameObject;
  components_.reserve(4);  // the transform and the few components most objects get
  auto t = std::make_unique<Transform>();
  t->gameObject_ = this;
  transform_ = t.get();
  components_.push_back(std::move(t));
}

GameObject::~GameObject() {
  // Children first, then components in reverse order of addition (the transform last).
  children_.clear();
  while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
  GameObject* go = owned.get();
  if (parent) {
    GameObject& p = parent->gameObject();
    go->parent_ = &p;
    go->scene_ = p.scene_;
    p.children_.push_back(std::move(owned));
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
  components_.push_back(std::move(component));
  if (!activeInHierarchy_) return;
  c->awoken_ = true;
  c->Awake();
  auto* b = c->AsBehaviour();
  if (b && b->enabled_ && !b->registered_ && activeInHierarchy_ && !c->tornDown_) {
    Engine::Current().Objects().OnBehaviourActivated(b);
    b->OnEnable();
  }
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (destroyRequested_ && active) return;  // a dying object does not wake up again
  RefreshActive(ParentActive());
}

void GameObject::RefreshActive(bool parentActive) {
  const bool now = parentActive && activeSelf_ && !constructing_;
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  ObjectRegistry& registry = Engine::Current().Objects();
  // Index loops: callbacks may add components or children, or flip the state back.
  if (now) {
    for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
      Component* c = components_[i].get();
      if (c->tornDown_) continue;
      if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
      }
      auto* b = c->AsBehaviour();
      if (b && b->enabled_ && !b->registered_ && activeInHierarchy_ && !c->tornDown_) {
        registry.OnBehaviourActivated(b);
        b->OnEnable();
      }
    }
  } else {
    for (size_t i = 0; i < components_.size() && !activeInHierarchy_; ++i) {
      auto* b = components_[i]->AsBehaviour();
      if (b && b->registered_) {
        registry.OnBehaviourDeactivated(b);
        b->OnDisable();
      }
    }
  }
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive(activeInHierarchy_);
}

void GameObject::SetSceneRecursive(SceneData* scene) {
  scene_ = scene;
  for (auto& c : children_) c->SetSceneRecursive(scene);
}

bool GameObject::SendMessage(std::string_view name, const std::any& argument) {
  bool handled = false;
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (!c->tornDown_ && c->OnMessage(name, argument)) handled = true;
  }
  return handled;
}

bool GameObject::BroadcastMessage(std::string_view name, const std::any& argument) {
  bool handled = SendMessage(name, argument);
  for (size_t i = 0; i < children_.size(); ++i)
    handled = children_[i]->BroadcastMessage(name, argument) || handled;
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
