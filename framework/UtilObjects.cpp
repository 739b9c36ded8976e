/*
 * Works on the engine's object tree: switches activity and layers, climbs or descends the
 * hierarchy, re-parents and places transforms, and finds objects by name or by slash-separated
 * path. Nothing is stored here; results are read from and written to the engine objects
 * themselves. Where a helper checks its pointers, a null one makes it return without effect or
 * with an empty result. Path lookup runs from the scene roots downwards, testing each candidate by
 * climbing back up its ancestors.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "framework/Util.h"

namespace Tamborel {

void Util::SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

void Util::SetActive(engine::Component* component, bool active) {
  if (component) component->gameObject().SetActive(active);
}

void Util::SetParentActive(engine::GameObject* object, bool active) {
  if (object && object->parentObject()) object->parentObject()->SetActive(active);
}

void Util::SetParentActive(engine::Component* component, bool active) {
  if (component) SetParentActive(&component->gameObject(), active);
}

// Sets the flag on every descendant as well, so a child that had been switched off on its own is
// switched on again when active is true.
void Util::SetActiveRecursively(engine::GameObject* object, bool active) {
  if (!object) return;
  object->SetActive(active);
  for (const auto& child : object->childObjects()) SetActiveRecursively(child.get(), active);
}

void Util::SetLayer(engine::GameObject* object, int layer) {
  if (!object) return;
  object->SetLayer(layer);
  for (const auto& child : object->childObjects()) SetLayer(child.get(), layer);
}

// Names are prepended while climbing, so the root ends up first: for c under b under a, the path
// grows from "/c" to "/b/c" to "/a/b/c". The leading slash makes the result an anchored path for
// GetEngineObjectFromPath.
std::string Util::GetPathFromEngineObject(const engine::GameObject* object) {
  if (!object) return {};
  std::string path;
  for (const engine::GameObject* o = object; o; o = o->parentObject()) path = "/" + o->name() + path;
  return path;
}

// The climb starts at child itself, so a transform counts as being in line with itself.
bool Util::IsDirectLine(const engine::Transform* child, const engine::Transform* pivot) {
  if (!child || !pivot) return false;
  for (const engine::Transform* t = child; t; t = t->parent()) {
    if (t == pivot) return true;
  }
  return false;
}

// Depth first: a child's whole subtree is searched before its next sibling, so a deep match under
// the first child wins over a direct second child. The starting transform is not tested.
engine::Transform* Util::FindChild(const engine::Transform* transform, std::string_view name) {
  if (!transform) return nullptr;
  for (int i = 0; i < transform->childCount(); ++i) {
    engine::Transform* child = transform->GetChild(i);
    if (child->gameObject().name() == name) return child;
    if (engine::Transform* found = FindChild(child, name)) return found;
  }
  return nullptr;
}

void Util::SetInstancingObject(engine::GameObject* object, engine::Transform* parent) {
  if (!object || !parent) return;
  // Local values are kept here; the scale is then overwritten with one, while local position and
  // rotation stay as they were.
  object->transform().SetParent(parent, false);
  object->transform().SetLocalScale(engine::Vector3::one());
  std::string name = object->name();
  constexpr std::string_view clone = "(Clone)";
  // Each search restarts at the front because an erasure can join a new match: "x(Clo(Clone)ne)"
  // becomes "x(Clone)", then "x".
  for (size_t at = name.find(clone); at != std::string::npos; at = name.find(clone))
    name.erase(at, clone.size());
  object->SetName(std::move(name));
}

// Copies local values, so the two coincide in the world only if their parents' transforms agree.
void Util::CopyTransform(const engine::Transform* source, engine::Transform* destination) {
  if (!source || !destination) return;
  destination->SetLocalPosition(source->localPosition());
  destination->SetLocalRotation(source->localRotation());
  destination->SetLocalScale(source->localScale());
}

void Util::Destroy(engine::GameObject* object, float delaySeconds) {
  engine::Object::Destroy(object, delaySeconds);
}

// The transform's position is not added; the result is a displacement along its own axes.
engine::Vector3 Util::GetOffset(const engine::Transform& transform, engine::Vector3 offset) {
  return transform.right() * offset.x + transform.up() * offset.y + transform.forward() * offset.z;
}

namespace {

// An interface element is placed by its rect, so it is parented with its local values kept.
void ParentForIdentity(engine::Transform* parent, engine::Transform& transform) {
  const bool isRect = transform.gameObject().GetComponent<engine::RectTransform>() != nullptr;
  transform.SetParent(parent, !isRect);
}

}  // namespace

// Position and rotation are world values, but the scale is relative to the parent. Parenting comes
// first, so whatever it kept or changed is overwritten afterwards.
void Util::TransformIdentity(engine::Transform* parent, engine::Transform* transform,
                             engine::Vector3 position, engine::Quaternion rotation, engine::Vector3 scale) {
  if (!transform) return;
  ParentForIdentity(parent, *transform);
  transform->SetPosition(position);
  transform->SetRotation(rotation);
  transform->SetLocalScale(scale);
}

void Util::TransformIdentityLocal(engine::Transform* parent, engine::Transform* transform,
                                  engine::Vector3 position, engine::Quaternion rotation,
                                  engine::Vector3 scale) {
  if (!transform) return;
  ParentForIdentity(parent, *transform);
  transform->SetLocalPosition(position);
  transform->SetLocalRotation(rotation);
  transform->SetLocalScale(scale);
}

namespace {

// Whether the names from `object` up its ancestors equal the path's names read from the end; with
// `anchored` the path must also start at the root.
bool PathMatches(const engine::GameObject& object, std::string_view path, bool anchored) {
  // For the path "a/b", the first round compares the object's name with "b" and the second its
  // parent's with "a". No slash is left then, so an anchored path also needs that parent to be a
  // root.
  const engine::GameObject* current = &object;
  while (true) {
    const size_t slash = path.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (!current || current->name() != last) return false;
    if (slash == std::string_view::npos) return !anchored || current->parentObject() == nullptr;
    path = path.substr(0, slash);
    current = current->parentObject();
  }
}

engine::GameObject* FindByPath(engine::GameObject& object, std::string_view path, bool anchored) {
  // An inactive object ends the search of its whole branch, since its descendants are inactive in
  // the hierarchy too.
  if (!object.activeInHierarchy()) return nullptr;
  if (PathMatches(object, path, anchored)) return &object;
  for (const auto& child : object.childObjects()) {
    if (engine::GameObject* found = FindByPath(*child, path, anchored)) return found;
  }
  return nullptr;
}

}  // namespace

engine::GameObject* Util::GetEngineObjectFromPath(std::string_view path) {
  if (!engine::Engine::HasCurrent()) return nullptr;
  const bool anchored = !path.empty() && path.front() == '/';
  if (anchored) path.remove_prefix(1);
  if (path.empty()) return nullptr;
  engine::GameObject* found = nullptr;
  engine::Engine::Current().Scenes().ForEachRoot([&](engine::GameObject& root) {
    // The callback returns nothing that could end the visit, so this guard keeps the first root's
    // match.
    if (!found) found = FindByPath(root, path, anchored);
  });
  return found;
}

}  // namespace Tamborel
