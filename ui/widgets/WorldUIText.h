#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

// A text in the battle world (floating damage numbers, the counting multiplier), taken from the
// world-space UI pool under "WorldUI_Text".
class WorldUIText : public engine::Behaviour {
 public:
  void SetText(const std::string& text);
  void SetColor(engine::Color color);
  engine::Text* TextWidget() const { return _text.get(); }
  // Gives the widget back to the world-space UI pool; a template's animation may call it.
  virtual void OnEnd();

 protected:
  void Awake() override;

 private:
  engine::Ref<engine::Text> _text;
};

// Registers the two pooled world-text views, "WorldUI_Text" and "WorldUI_TextAnim".
void RegisterWorldUITextTemplates();
