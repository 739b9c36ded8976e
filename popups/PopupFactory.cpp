/*
 * Instantiates a popup template by path and hands back the view component found on it, or null
 * when the template or its view is missing.
 */
#include "popups/PopupFactory.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"

IPopupView* PopupFactory::Create(const IPopupViewModel& popup) {
  return Create(popup.PopupPath());
}

IPopupView* PopupFactory::Create(const std::string& path) {
  // The engine logs a missing template itself.
  engine::GameObject* instance = engine::Templates::InstantiateByName(kTemplateFolder + path);
  if (instance == nullptr) return nullptr;
  for (engine::Component* component : instance->GetComponents<engine::Component>()) {
    if (auto* view = dynamic_cast<IPopupView*>(component)) return view;
  }
  engine::Debug::LogError("Popup template \"" + path + "\" has no popup view");
  // The instance exists by now, so without this it would outlive the failed call.
  engine::Object::Destroy(instance);
  return nullptr;
}
