#include "engine/core/Templates.h"

#include <map>
#include <memory>

#include "engine/core/Callbacks.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
struct TemplateStore : EngineService {
  std::map<std::string, std::shared_ptr<GameObjectTemplate>, std::less<>> byName;
};
TemplateStore& Store() {
  return Engine::Current().GetService<TemplateStore>();
}
}  // namespace

void Templates::Register(std::string name, TemplateBuilder builder) {
  auto t = std::make_shared<GameObjectTemplate>(GameObjectTemplate{name, std::move(builder)});
  Store().byName[std::move(name)] = std::move(t);
}

const GameObjectTemplate* Templates::Find(std::string_view name) {
  auto& m = Store().byName;
  auto it = m.find(name);
  return it == m.end() ? nullptr : it->second.get();
}

void Templates::Clear() {
  Store().byName.clear();
}

struct TemplatePose {
  Vector3 position;
  Quaternion rotation;
};

GameObject* Templates::Build(const GameObjectTemplate& tmpl, Transform* parent, const TemplatePose* pose) {
  // Keep the builder alive while it runs: it may re-register templates.
  const TemplateBuilder builder = tmpl.builder;
  GameObject* root = GameObject::Create(tmpl.name, parent);
  Ref<GameObject> handle(root);
  // Hold activation while the builder runs, so the tree wakes up complete (the fresh root has only
  // its transform, which has no callbacks).
  root->constructing_ = true;
  root->SetActiveInHierarchy(false);
  // A builder that throws is reported; what it built so far wakes as usual.
  if (builder) detail::InvokeCallback("the builder of template " + tmpl.name, *root, [&] { builder(*root); });
  if (!handle) return nullptr;  // the builder destroyed it
  if (pose) {
    root->transform().SetPosition(pose->position);
    root->transform().SetRotation(pose->rotation);
  }
  root->constructing_ = false;
  root->RefreshActive(root->ParentActive());
  return handle.get();
}

GameObject* Templates::Instantiate(const GameObjectTemplate& tmpl, Transform* parent) {
  return Build(tmpl, parent, nullptr);
}

GameObject* Templates::Instantiate(const GameObjectTemplate& tmpl, Vector3 position, Quaternion rotation,
                                   Transform* parent) {
  const TemplatePose pose{position, rotation};
  return Build(tmpl, parent, &pose);
}

GameObject* Templates::InstantiateByName(std::string_view name, Transform* parent) {
  const GameObjectTemplate* t = Find(name);
  if (!t) {
    Debug::LogError("No template named \"" + std::string(name) + "\"");
    return nullptr;
  }
  return Instantiate(*t, parent);
}

}  // namespace engine
