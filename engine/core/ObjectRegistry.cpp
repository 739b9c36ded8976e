#include "engine/core/ObjectRegistry.h"

#include <algorithm>

#include "engine/core/Callbacks.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefetch.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

namespace engine {

using Kind = Object::Kind;

ObjectRegistry::ObjectRegistry() = default;
ObjectRegistry::~ObjectRegistry() = default;

namespace {

void AddTo(std::vector<Behaviour*>& list, Behaviour* b, int32_t& index) {
  index = static_cast<int32_t>(list.size());
  list.push_back(b);
}

// True when a slot was freed.
bool RemoveFrom(std::vector<Behaviour*>& list, const Behaviour* b, int32_t& index) {
  bool freed = false;
  if (index >= 0 && static_cast<size_t>(index) < list.size() && list[static_cast<size_t>(index)] == b) {
    list[static_cast<size_t>(index)] = nullptr;
    freed = true;
  }
  index = -1;
  return freed;
}

template <class IndexOf>
void CompactList(std::vector<Behaviour*>& list, IndexOf indexOf) {
  size_t w = 0;
  for (size_t r = 0; r < list.size(); ++r) {
    Behaviour* b = list[r];
    if (!b) continue;
    if (w != r) {  // those before the first hole keep their place, and their memory is left alone
      indexOf(*b) = static_cast<int32_t>(w);
      list[w] = b;
    }
    ++w;
  }
  list.resize(w);
}

}  // namespace

void ObjectRegistry::OnBehaviourActivated(Behaviour* b) {
  b->registered_ = true;
  // Each pass lists only the behaviours with something to run in it, in the order they were enabled.
  if (b->runsUpdate_) AddTo(updates_, b, b->updateIndex_);
  if (b->runsLateUpdate_) AddTo(lateUpdates_, b, b->lateUpdateIndex_);
  ++live_;
  if (!b->started_) pendingStart_.emplace_back(b);
}

void ObjectRegistry::OnBehaviourDeactivated(Behaviour* b) {
  b->registered_ = false;
  if (RemoveFrom(updates_, b, b->updateIndex_)) ++updateHoles_;
  if (RemoveFrom(lateUpdates_, b, b->lateUpdateIndex_)) ++lateUpdateHoles_;
  --live_;
}

void ObjectRegistry::Compact() {
  const auto due = [](size_t holes, size_t size) { return holes > 0 && holes * 4 >= size; };
  if (due(updateHoles_, updates_.size())) {
    CompactList(updates_, [](Behaviour& b) -> int32_t& { return b.updateIndex_; });
    updateHoles_ = 0;
  }
  if (due(lateUpdateHoles_, lateUpdates_.size())) {
    CompactList(lateUpdates_, [](Behaviour& b) -> int32_t& { return b.lateUpdateIndex_; });
    lateUpdateHoles_ = 0;
  }
}

namespace {
// A battle's behaviours (and the transforms most of them read) lie scattered over the heap and each is
// visited once a pass: the pass asks for a behaviour's first lines some places ahead, then for its
// transform, so that it does not wait on each in turn. A slot ahead may go null during the pass (a
// removal), never dangling.
constexpr size_t kFetchAhead = 4;
void FetchAhead(const std::vector<Behaviour*>& list, size_t i, size_t count) {
  if (i + 2 * kFetchAhead < count)
    if (const Behaviour* ahead = list[i + 2 * kFetchAhead]) PrefetchBytes(ahead, 128);
  if (i + kFetchAhead < count)
    if (const Behaviour* ahead = list[i + kFetchAhead]) PrefetchBytes(&ahead->transform(), 128);
}
}  // namespace

void ObjectRegistry::RunStartsAndUpdates() {
  Compact();
  ++iterating_;
  // Start runs before a behaviour's first Update. Behaviours enabled by a Start start in this pass too;
  // those enabled later in the frame start next frame.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Behaviour* b = pendingStart_[i].get();
    if (b && b->registered_ && !b->started_) {
      b->started_ = true;
      detail::InvokeCallback("Start", *b, [b] { b->Start(); });
    }
  }
  pendingStart_.clear();
  const size_t count = updates_.size();
  for (size_t i = 0; i < count; ++i) {
    FetchAhead(updates_, i, count);
    Behaviour* b = updates_[i];
    if (b && b->started_) detail::InvokeCallback("Update", *b, [b] { b->Update(); });
  }
  --iterating_;
}

void ObjectRegistry::RunLateUpdates() {
  ++iterating_;
  const size_t count = lateUpdates_.size();
  for (size_t i = 0; i < count; ++i) {
    FetchAhead(lateUpdates_, i, count);
    Behaviour* b = lateUpdates_[i];
    if (b && b->started_) detail::InvokeCallback("LateUpdate", *b, [b] { b->LateUpdate(); });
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
  // Due objects are marked with this pass's number instead of being kept in a set.
  const uint64_t pass = ++destroyPass_;
  for (Object* o : due) {
    if (o->kind() == Kind::GameObject) static_cast<GameObject*>(o)->destroyPass_ = pass;
  }
  // An object inside a due tree goes with that tree (parents first, whatever order the calls came
  // in), and so does a due component of such an object: only the tops are taken and torn down.
  const auto insideDueTree = [pass](const GameObject* go) {
    for (; go; go = go->parent_) {
      if (go->destroyPass_ == pass) return true;
    }
    return false;
  };
  std::vector<Ref<Object>> order;
  order.reserve(due.size());
  std::vector<GameObject*> inner;
  for (Object* o : due) {
    if (o->kind() == Kind::GameObject) {
      auto* go = static_cast<GameObject*>(o);
      if (insideDueTree(go->parent_)) {
        inner.push_back(go);
        continue;
      }
    } else if (o->kind() != Kind::Plain && insideDueTree(static_cast<Component*>(o)->gameObject_)) {
      continue;
    }
    order.emplace_back(o);
  }
  for (GameObject* go : inner) go->destroyPass_ = 0;
  // Take every due tree out of its sibling list in one pass per list, so destroying many objects costs
  // linear time rather than a search and an erase each.
  std::vector<std::unique_ptr<GameObject>> taken;
  // Each list with the transform whose child list mirrors it (none for a scene's roots).
  struct SiblingList {
    std::vector<std::unique_ptr<GameObject>>* objects;
    std::vector<Transform*>* transforms;
  };
  std::vector<SiblingList> lists;
  for (const Ref<Object>& ref : order) {
    Object* o = ref.get();
    auto* go = o->kind() == Kind::GameObject ? static_cast<GameObject*>(o) : nullptr;
    if (!go) continue;
    SiblingList list{nullptr, nullptr};
    if (go->parent_) {
      list = {&go->parent_->children_, &go->parent_->transform_->children_};
    } else if (go->scene_) {
      list.objects = &go->scene_->roots;
    }
    if (list.objects && std::none_of(lists.begin(), lists.end(),
                                     [&](const SiblingList& l) { return l.objects == list.objects; })) {
      lists.push_back(list);
    }
  }
  for (const SiblingList& list : lists) {
    auto& objects = *list.objects;
    size_t w = 0;
    for (size_t r = 0; r < objects.size(); ++r) {
      GameObject* go = objects[r].get();
      if (go->destroyPass_ == pass) {
        go->takenIndex_ = taken.size();
        go->transform().UnlinkFromParent();
        taken.push_back(std::move(objects[r]));
      } else {
        if (w != r) {
          objects[w] = std::move(objects[r]);
          if (list.transforms) (*list.transforms)[w] = go->transform_;
        }
        ++w;
      }
    }
    objects.resize(w);
    if (list.transforms) list.transforms->resize(w);
  }
  for (auto& ref : order) {
    Object* o = ref.get();
    if (!o) continue;  // went with an object destroyed earlier in this pass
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
    // Searched from the back: a scene's teardown destroys its roots last first, so each is found at
    // once and the whole teardown stays linear in the number of roots.
    const auto indexFromBack = [go](const std::vector<std::unique_ptr<GameObject>>& list) {
      for (size_t i = list.size(); i-- > 0;) {
        if (list[i].get() == go) return i;
      }
      return list.size();
    };
    if (GameObject* parent = go->parent_) {
      const size_t i = indexFromBack(parent->children_);
      if (i < parent->children_.size()) owned = parent->TakeChildAt(i);
    } else if (go->scene_) {
      auto& roots = go->scene_->roots;
      const size_t i = indexFromBack(roots);
      if (i < roots.size()) {
        owned = std::move(roots[i]);
        roots.erase(roots.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
    if (!owned) return;  // already being torn down
    go->transform().UnlinkFromParent();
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
    if (go.walking_ > 0) {
      // A loop over these components is running callbacks: leave the slot, free it when it ends.
      c->detached_ = true;
      go.detachedComponents_ = true;
      return;
    }
    auto& list = go.components_;
    for (size_t i = 0; i < list.size(); ++i) {
      if (list[i].get() == c) {
        std::unique_ptr<Component> owned = std::move(list[i]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        go.ComponentsChanged();
        return;
      }
    }
    return;
  }
  delete object;  // a plain engine object (asset) that nothing owns
}

namespace {
// Every object of the tree below `go` whose teardown has not begun, depth-first.
void CollectUntorn(GameObject& go, std::vector<Ref<GameObject>>& out, bool (*untorn)(const GameObject&)) {
  if (untorn(go)) out.emplace_back(&go);
  for (const auto& child : go.childObjects()) CollectUntorn(*child, out, untorn);
}
}  // namespace

void ObjectRegistry::TearDown(GameObject* root) {
  // 1. The whole tree is dying (nothing in it can become active again); OnDisable top-down.
  root->SetDyingTree(true);
  root->RefreshActive(false);
  // 2. OnDestroy, parents before children, components in order.
  if (root->children_.empty()) {
    // A single object (the common case): no traversal list.
    root->tearingDown_ = true;
    TearDownComponents(*root);
    if (root->children_.empty()) return;
    // OnDestroy added children: tear them down like any tree.
  }
  // Handles: a callback may destroy any object of the tree. An object a callback moves into the tree
  // is marked dying and goes with it; one moved out before its turn is no longer dying and lives on.
  std::vector<Ref<GameObject>> order;
  order.emplace_back(root);
  const auto untorn = [](const GameObject& go) { return go.dying_ && !go.tearingDown_; };
  for (size_t i = 0;; ++i) {
    if (i == order.size()) {
      // A callback may have moved an object under a part of the tree that was already done.
      CollectUntorn(*root, order, untorn);
      if (i == order.size()) break;
    }
    GameObject* go = order[i].get();
    if (!go || !untorn(*go)) continue;
    go->tearingDown_ = true;
    TearDownComponents(*go);
    for (const auto& child : go->children_) {
      if (untorn(*child)) order.emplace_back(child.get());
    }
  }
}

void ObjectRegistry::TearDownComponents(GameObject& go) {
  const GameObject::ComponentWalk walk(go);
  for (size_t k = 0; k < go.components_.size(); ++k) {
    Component* c = go.components_[k].get();
    if (c->tornDown_) continue;
    c->tornDown_ = true;
    c->destroyRequested_ = true;
    // A dying tree is inactive, so its behaviours have left the update list; keep it that way for
    // one that a callback managed to register anyway.
    if (auto* b = c->AsBehaviour(); b && b->registered_) OnBehaviourDeactivated(b);
    if (c->destroyCts_) c->destroyCts_->Cancel();
    if (c->awoken_) detail::InvokeCallback("OnDestroy", *c, [c] { c->OnDestroy(); });
  }
}

void ObjectRegistry::TearDownComponent(Component* c) {
  if (c->tornDown_) return;
  c->destroyRequested_ = true;
  if (auto* b = c->AsBehaviour(); b && b->registered_) {
    OnBehaviourDeactivated(b);
    detail::InvokeCallback("OnDisable", *b, [b] { b->OnDisable(); });
  }
  if (c->tornDown_) return;  // OnDisable destroyed it at once
  c->tornDown_ = true;
  if (c->destroyCts_) c->destroyCts_->Cancel();
  if (c->awoken_) detail::InvokeCallback("OnDestroy", *c, [c] { c->OnDestroy(); });
}

}  // namespace engine
