#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "popups/BasePopupModel.h"
#include "popups/BasePopupView.h"
#include "popups/BasePopupViewModel.h"

struct PopupPanel;
namespace Tamborel::Table {
class TablePlanetData;
class TablePlanetGroupData;
}  // namespace Tamborel::Table

// The planet start popup "PlanetStartPopup": the planet group's name and the stage's description. It
// stays locked (closing all popups leaves it) until its own button closes it with true; the planet
// starts its battle then.
class PlanetStartPopupModel : public BasePopupModel {
 public:
  // [0] planet category (int), [1] Planet row key (string).
  IPopupModel* Create(const PopupArgs& args) override;

  const Tamborel::Table::TablePlanetGroupData* PlanetGroupData = nullptr;
  const Tamborel::Table::TablePlanetData* PlanetData = nullptr;
};

class PlanetStartPopupViewModel : public BasePopupViewModel {
 public:
  PlanetStartPopupViewModel(std::shared_ptr<PlanetStartPopupModel> model,
                            std::function<void(bool)> onComplete = {});
  // The group's name as written (not a text key); empty without a group row.
  std::string PlanetName() const;
  // The stage's description key.
  std::string PlanetDesc() const;

 private:
  std::shared_ptr<PlanetStartPopupModel> _typedModel;
};

class PlanetStartPopupView : public BasePopupView {
 public:
  // A name, a few lines of description and the start button: no more room than they take.
  static constexpr engine::Vector2 kPanelSize{840, 680};
  static void Bind(PlanetStartPopupView& view, const PopupPanel& panel);

  void OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) override;
  // Unlocks and closes with true.
  void OnClickBtn();

  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::Text> _descText;
  engine::Ref<engine::Button> _startButton;
};
