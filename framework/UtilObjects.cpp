#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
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

std::string Util::GetPathFromEngineObject(const engine::GameObject* object) {
  if (!object) return {};
  std::string path;
  for (const engine::GameObject* o = object; o; o = o->parentObject()) path = "/" + o->name() + path;
  return path;
}

bool Util::IsDirectLine(const engine::Transform* child, const engine::Transform* pivot) {
  if (!child || !pivot) return false;
  for (const engine::Transform* t = child; t; t = t->parent()) {
    if (t == pivot) return true;
  }
  return false;
}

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
  object->transform().SetParent(parent, false);
  object->transform().SetLocalScale(engine::Vector3::one());
  std::string name = object->name();
  constexpr std::string_view clone = "(Clone)";
  for (size_t at = name.find(clone); at != std::string::npos; at = name.find(clone))
    name.erase(at, clone.size());
  object->SetName(std::move(name));
}

void Util::CopyTransform(const engine::Transform* source, engine::Transform* destination) {
  if (!source || !destination) return;
  destination->SetLocalPosition(source->localPosition());
  destination->SetLocalRotation(source->localRotation());
  destination->SetLocalScale(source->localScale());
}

void Util::Destroy(engine::GameObject* object, float delaySeconds) {
  engine::Object::Destroy(object, delaySeconds);
}

engine::Vector3 Util::GetOffset(const engine::Transform& transform, engine::Vector3 offset) {
  return transform.right() * offset.x + transform.up() * offset.y + transform.forward() * offset.z;
}

}  // namespace Tamborel
