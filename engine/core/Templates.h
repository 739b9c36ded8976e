#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

class GameObject;
class Transform;
struct TemplatePose;

// Fills a freshly made root object (already named after the template) with components and children.
// Awake and OnEnable of the whole tree run after the builder returns, as for a loaded object tree.
using TemplateBuilder = std::function<void(GameObject& root)>;

struct GameObjectTemplate {
  std::string name;
  TemplateBuilder builder;
};

// The named templates of the views (units, popups, cells, effects, ...). Each subsystem registers its
// own in one registration function called at start-up. Registering a name again replaces it.
class Templates {
 public:
  static void Register(std::string name, TemplateBuilder builder);
  static const GameObjectTemplate* Find(std::string_view name);
  static bool Exists(std::string_view name) { return Find(name) != nullptr; }
  static void Clear();

  // A new instance at a world position (under `parent` when given), named after its template.
  static GameObject* Instantiate(const GameObjectTemplate& tmpl, Vector3 position, Quaternion rotation = {},
                                 Transform* parent = nullptr);
  // A new instance under `parent` keeping the template's local pose.
  static GameObject* Instantiate(const GameObjectTemplate& tmpl, Transform* parent = nullptr);
  // By name; null plus an error message when no such template exists.
  static GameObject* InstantiateByName(std::string_view name, Transform* parent = nullptr);

 private:
  static GameObject* Build(const GameObjectTemplate& tmpl, Transform* parent, const TemplatePose* pose);
};

}  // namespace engine
