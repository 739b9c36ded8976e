#pragma once
#include <vector>

#include "engine/core/Color.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

// The game's button: a click sound, a short punch of its scale before the click fires, and a grey look
// while disabled.
class CustomButton : public engine::Button {
 public:
  std::vector<engine::Ref<engine::Image>> Images;
  std::vector<engine::Ref<engine::Text>> Texts;
  std::vector<engine::Color> DefaultColors;  // one per entry of Texts
  bool Anim = true;

  void OnPointerClick(engine::PointerEventData& e) override;
  void OnClickButton();
  void SetState(SelectionState state);
  void FindColor();
  bool IsActivated() const { return _activate; }

 protected:
  void DoStateTransition(SelectionState state, bool instant) override;
  void OnDestroy() override;

 private:
  bool wait = false;
  bool _activate = true;
};
