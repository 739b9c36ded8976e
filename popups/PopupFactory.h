#pragma once
#include <string>

#include "engine/core/Component.h"
#include "popups/IPopup.h"

// Makes popup views from their templates, "Prefabs/Popup/" followed by the popup's path. Keeps no
// state.
class PopupFactory : public engine::Component, public IPopupFactory {
 public:
  static constexpr const char* kTemplateFolder = "Prefabs/Popup/";

  IPopupView* Create(const IPopupViewModel& popup) override;
  IPopupView* Create(const std::string& path) override;
};
