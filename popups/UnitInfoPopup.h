#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "popups/BasePopupModel.h"
#include "popups/BasePopupView.h"
#include "popups/BasePopupViewModel.h"
#include "popups/PopupTemplates.h"

namespace Tamborel::Table {
class TableItemData;
}

// The unit info "UnitInfoPopup": one unit of the roster with its name, picture, level, hit points,
// attack and power after its growth, its skill, and two tabs that level it up (coins and promotion
// points) and star it up (duplicate copies). Every change is made and saved by the roster; the popup
// redraws from it after each.
class UnitInfoPopupModel : public BasePopupModel {
 public:
  // [0] unit key (string).
  IPopupModel* Create(const PopupArgs& args) override;

  std::string ShooterKey;
};

class UnitInfoPopupViewModel : public BasePopupViewModel {
 public:
  UnitInfoPopupViewModel(std::shared_ptr<UnitInfoPopupModel> model,
                         std::function<void(bool)> onComplete = {});
  const std::string& ShooterKey() const { return _typedModel->ShooterKey; }

 private:
  std::shared_ptr<UnitInfoPopupModel> _typedModel;
};

class UnitInfoPopupView : public BasePopupView {
 public:
  static constexpr engine::Vector2 kPanelSize{1000, 1600};
  static void Bind(UnitInfoPopupView& view, const PopupPanel& panel);

  void OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) override;
  void InjectViewModel(engine::IObjectResolver& container) override;
  void OnExit() override;
  // Redraws every field from the roster.
  void SetData();
  // 0: the level-up tab; 1: the star-up tab.
  void OnClickTab(int index);
  void UpdateStar(int star);
  void OnClickUpgrade();
  void OnClickStarUp();
  void OnClickSkill();

  // Set by the template.
  engine::Ref<engine::Image> _iconImg, _unitImg, _skillImg, _upgradeTabImg, _starUpTabImg;
  engine::Ref<engine::Text> _nameText, _descText, _levelText, _levelNumText, _costText, _powerText, _dpmText,
      _hpText, _costMainText, _costSubText, _btnText, _starUpText, _starText;
  engine::Ref<engine::Button> UpgradeBtn;
  engine::Ref<engine::GameObject> _upgradeActiveObj, _starUpActiveObj, _upgradeFrame, _starUpFrame,
      _upgradeRedDotObj, _upgradeBtnRedDotObj, _starUpRedDotObj, _starUpBtnRedDotObj, _promoteObj, _upFrame,
      _maxFrame;
  std::vector<engine::Ref<engine::GameObject>> _curStarObjs, _prevStarObjs, _nextStarObjs;
  engine::Ref<engine::RectTransform> _effectRoot;

 private:
  const std::string& Key() const;
};

// The skill info "SkillInfoPopup": a skill's icon, name and description.
class SkillInfoPopupModel : public BasePopupModel {
 public:
  // [0] the skill's Item row (TableItemData pointer).
  IPopupModel* Create(const PopupArgs& args) override;

  const Tamborel::Table::TableItemData* SkillItemData = nullptr;
};

class SkillInfoPopupViewModel : public BasePopupViewModel {
 public:
  SkillInfoPopupViewModel(std::shared_ptr<SkillInfoPopupModel> model,
                          std::function<void(bool)> onComplete = {});
  const Tamborel::Table::TableItemData* SkillItemData() const { return _typedModel->SkillItemData; }

 private:
  std::shared_ptr<SkillInfoPopupModel> _typedModel;
};

class SkillInfoPopupView : public BasePopupView {
 public:
  static constexpr engine::Vector2 kPanelSize{800, 800};
  static void Bind(SkillInfoPopupView& view, const PopupPanel& panel);

  void OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) override;

  engine::Ref<engine::Image> _iconImg;
  engine::Ref<engine::Text> _nameText, _descText;
};
