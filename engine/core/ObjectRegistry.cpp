#include "engine/core/ObjectRegistry.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

namespace engine {

using Kind = Object::Kind;

ObjectRegistry::ObjectRegistry() = default;
ObjectRegistry::~ObjectRegistry() = default;

void ObjectRegistry::OnBehaviourActivated(Behaviour* b) {
  b->registered_ = true;
  b->updateIndex_ = static_cast<int32_t>(updates_.size());
  updates_.push_back(b);
  ++live_;
  if (!b->started_) pendingStart_.emplace_back(b);
}

void ObjectRegistry::OnBehaviourDeactivated(Behaviour* b) {
  b->registered_ = false;
  if (b->updateIndex_ >= 0 && static_cast<size_t>(b->updateIndex_) < updates_.size() &&
      updates_[static_cast<size_t>(b->updateIndex_)] == b) {
    updates_[static_cast<size_t>(b->updateIndex_)] = nullptr;
    holes_ = true;
  }
  b->updateIndex_ = -1;
  --live_;
}

void ObjectRegistry::Compact() {
  if (!holes_) return;
  size_t w = 0;
  for (size_t r = 0; r < updates_.size(); ++r) {
    Behaviour* b = updates_[r];
    if (!b) continue;
    b->updateIndex_ = static_cast<int32_t>(w);
    updates_[w++] = b;
  }
  updates_.resize(w);
  holes_ = false;
}

void ObjectRegistry::RunStartsAndUpdates() {
  Compact();
  ++iterating_;
  // Start runs before a behaviour's first Update. Behaviours enabled by a Start start in this pass too;
  // those enabled later in the frame start next frame.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Behaviour* b = pendingStart_[i].get();
    if (b && b->registered_ && !b->started_) {
      b->started_ = true;
      b->Start();
    }
  }
  pendingStart_.clear();
  const size_t count = updates_.size();
  for (size_t i = 0; i < count; ++i) {
    Behaviour* b = updates_[i];
    if (b && b->started_) b->Update();
  }
  --iterating_;
}

void ObjectRegistry::RunLateUpdates() {
  ++iterating_;
  const size_t count = updates_.size();
  for (size_t i = 0; i < count; ++i) {
    Behaviour* b = updates_[i];
    if (b && b->started_) b->LateUpdate();
  }
  --iterating_;
}

void ObjectRegistry::QueueDestroy(Object* object, double dueTime) {
  if (object->destroyRequested_) return;
  if (object->kind() == Kind::Transform) {
    Debug::LogError("Destroying a transform is not allowed; destroy its game object instead.");
    return;
  }
  object->destroyRequested_ = true;
  pendingDestroy_.push_back({Ref<Object>(object), dueTime});
}

void ObjectRegistry::RunDeferredDestroys(double scaledTime) {
  if (pendingDestroy_.empty()) return;
  std::vector<Pending> batch;
  batch.swap(pendingDestroy_);
  std::vector<Pending> later;
  std::vector<Object*> due;
  for (Pending& p : batch) {
    Object* o = p.object.get();
    if (!o) continue;
    if (p.dueTime > scaledTime) {
      later.push_back(std::move(p));
    } else {
      due.push_back(o);
    }
  }
  // Take every due object tree out of its sibling list in one pass per list, so destroying many
  // objects costs linear time rather than a search and an erase each. Due objects are marked with this
  // pass's number instead of being kept in a set.
  const uint64_t pass = ++destroyPass_;
  std::vector<std::unique_ptr<GameObject>> taken;
  std::vector<std::vector<std::unique_ptr<GameObject>>*> lists;
  for (Object* o : due) {
    auto* go = o->kind() == Kind::GameObject ? static_cast<GameObject*>(o) : nullptr;
    if (!go || go->destroyPass_ == pass) continue;
    go->destroyPass_ = pass;
    auto* list = go->parent_ ? &go->parent_->children_ : (go->scene_ ? &go->scene_->roots : nullptr);
    if (list && std::find(lists.begin(), lists.end(), list) == lists.end()) lists.push_back(list);
  }
  for (auto* list : lists) {
    size_t w = 0;
    for (size_t r = 0; r < list->size(); ++r) {
      GameObject* go = (*list)[r].get();
      if (go->destroyPass_ == pass) {
        go->takenIndex_ = taken.size();
        taken.push_back(std::move((*list)[r]));
      } else {
        if (w != r) (*list)[w] = std::move((*list)[r]);
        ++w;
      }
    }
    list->resize(w);
  }
  std::vector<Ref<Object>> order;
  order.reserve(due.size());
  for (Object* o : due) order.emplace_back(o);
  for (auto& ref : order) {
    Object* o = ref.get();
    if (!o) continue;  // went with a parent destroyed earlier in this pass
    if (o->kind() == Kind::GameObject) {
      auto* go = static_cast<GameObject*>(o);
      if (go->destroyPass_ != pass || go->takenIndex_ >= taken.size() || taken[go->takenIndex_].get() != go)
        continue;
      std::unique_ptr<GameObject> owned = std::move(taken[go->takenIndex_]);
      TearDown(go);
    } else {
      DestroyNow(o);
    }
  }
  // Destroys queued by OnDestroy callbacks above wait for the next frame.
  for (Pending& p : later) pendingDestroy_.push_back(std::move(p));
}

void ObjectRegistry::DestroyNow(Object* object) {
  if (object->kind() == Kind::GameObject) {
    auto* go = static_cast<GameObject*>(object);
    // Take ownership out of the hierarchy first so callbacks can no longer reach it by traversal.
    std::unique_ptr<GameObject> owned;
    auto take = [&](std::vector<std::unique_ptr<GameObject>>& list) {
      for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == go) {
          owned = std::move(list[i]);
          list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
          return;
        }
      }
    };
    if (go->parent_) {
      take(go->parent_->children_);
    } else if (go->scene_) {
      take(go->scene_->roots);
    }
    if (!owned) return;  // already being torn down
    TearDown(go);
    return;  // `owned` frees the tree here
  }
  if (object->kind() != Kind::Plain) {
    auto* c = static_cast<Component*>(object);
    if (c->kind() == Kind::Transform) {
      Debug::LogError("Destroying a transform is not allowed; destroy its game object instead.");
      return;
    }
    TearDownComponent(c);
    GameObject& go = c->gameObject();
    auto& list = go.components_;
    for (size_t i = 0; i < list.size(); ++i) {
      if (list[i].get() == c) {
        std::unique_ptr<Component> owned = std::move(list[i]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
    }
    return;
  }
  delete object;  // a plain engine object (asset) that nothing owns
}

void ObjectRegistry::TearDown(GameObject* root) {
  if (root->children_.empty()) {
    // A single object (the common case): no traversal list.
    root->destroyRequested_ = true;
    root->RefreshActive(false);
    for (size_t k = 0; k < root->components_.size(); ++k) {
      Component* c = root->components_[k].get();
      if (c->tornDown_) continue;
      c->tornDown_ = true;
      c->destroyRequested_ = true;
      if (c->destroyCts_) c->destroyCts_->Cancel();
      if (c->awoken_) c->OnDestroy();
    }
    if (root->children_.empty()) return;
    // OnDestroy added children: tear them down like any tree.
  }
  // 1. Disable the whole tree (OnDisable top-down) and keep it from re-activating.
  std::vector<GameObject*> order;
  order.push_back(root);
  for (size_t i = 0; i < order.size(); ++i) {
    GameObject* go = order[i];
    go->destroyRequested_ = true;
    for (auto& child : go->children_) order.push_back(child.get());
  }
  root->RefreshActive(false);
  // 2. OnDestroy, parents before children, components in order. Only awoken components get it.
  for (size_t i = 0; i < order.size(); ++i) {
    GameObject* go = order[i];
    for (size_t k = 0; k < go->components_.size(); ++k) {
      Component* c = go->components_[k].get();
      if (c->tornDown_) continue;
      c->tornDown_ = true;
      c->destroyRequested_ = true;
      if (c->destroyCts_) c->destroyCts_->Cancel();
      if (c->awoken_) c->OnDestroy();
    }
    // Children added by OnDestroy callbacks are torn down too.
    for (auto& child : go->children_) {
      if (std::find(order.begin(), order.end(), child.get()) == order.end()) {
        child->destroyRequested_ = true;
        child->RefreshActive(false);
        order.push_back(child.get());
      }
    }
  }
}

void ObjectRegistry::TearDownComponent(Component* c) {
  if (c->tornDown_) return;
  c->destroyRequested_ = true;
  if (auto* b = c->AsBehaviour(); b && b->registered_) {
    OnBehaviourDeactivated(b);
    b->OnDisable();
  }
  c->tornDown_ = true;
  if (c->destroyCts_) c->destroyCts_->Cancel();
  if (c->awoken_) c->OnDestroy();
}

}  // namespace engine
