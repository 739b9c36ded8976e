#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/cells/BaseCellModel.h"
#include "ui/cells/BaseCellView.h"
#include "ui/cells/BaseCellViewModel.h"

// The unit portrait: one owned unit's picture on the background of its grade, its level, one star per
// star-up step plus one, and a red dot while it can be levelled up or starred up.
class UnitCellModel : public BaseCellModel {
 public:
  // [0] unit key (string).
  ICellModel* Create(const CellArgs& args) override;

  std::string ShooterKey;
};

class UnitCellViewModel : public BaseCellViewModel {
 public:
  explicit UnitCellViewModel(std::shared_ptr<UnitCellModel> model);
  const std::string& ShooterKey() const { return _unitModel->ShooterKey; }

 private:
  std::shared_ptr<UnitCellModel> _unitModel;
};

class UnitCellView : public BaseCellView {
 public:
  // Draws the unit from the roster; a unit that is not owned or has no Unit row is left as it was.
  void Inject(engine::IObjectResolver& container) override;

  // Set by the template.
  engine::Ref<engine::Text> _lvText;
  engine::Ref<engine::Image> _bgImg;
  engine::Ref<engine::Image> _unitImg;
  engine::Ref<engine::GameObject> _redDotObj;
  std::vector<engine::Ref<engine::GameObject>> _starImgs;
};

// The squad unit card "UnitCostCell": a portrait with the unit's power figure, a selection look and a
// wobble. Taps go to the host through OnClickCommand.
class UnitCostCellModel : public BaseCellModel {
 public:
  // [0] unit key (string).
  ICellModel* Create(const CellArgs& args) override;
  void SetKey(std::string key) { ShooterKey = std::move(key); }

  std::string ShooterKey;
};

class UnitCostCellViewModel : public BaseCellViewModel {
 public:
  explicit UnitCostCellViewModel(std::shared_ptr<UnitCostCellModel> model);

  const std::string& ShooterKey() const { return _unitModel->ShooterKey; }
  void SetKey(std::string key) { _unitModel->SetKey(std::move(key)); }
  void OnClick() { OnClickCommand.Execute(this); }
  // Disposes the three commands, then as every cell.
  void Dispose() override;

  engine::ReactiveCommand<UnitCostCellViewModel*> OnClickCommand;
  engine::ReactiveCommand<bool> OnSelectCommand;
  engine::ReactiveCommand<> OnChangeCommand;

 private:
  std::shared_ptr<UnitCostCellModel> _unitModel;
};

class UnitCostCellView : public BaseCellView {
 public:
  static constexpr float kShakeDegrees = 5.0f;
  static constexpr float kShakeSeconds = 0.5f;

  // Binds, stops a wobble, clears the selection look and follows the card's select and change commands.
  void Initialize(std::shared_ptr<ICellViewModel> cellViewModel) override;
  void Inject(engine::IObjectResolver& container) override;
  // Binds the portrait anew to the card's unit and shows its power.
  void SetData();
  // Starts (once) or stops the endless wobble; a stopped card stands straight.
  void Shake(bool shake);
  bool IsShaking() const { return _animTween.IsActive(); }
  void OnClickCell();

  // Set by the template.
  engine::Ref<UnitCellView> _unitCellView;
  engine::Ref<engine::RectTransform> _animRect;
  engine::Ref<engine::Image> _uiEffect;
  engine::Ref<engine::Text> _costText;
  engine::Ref<engine::Button> Btn;

 private:
  engine::Tween _animTween;
  std::shared_ptr<UnitCellViewModel> _portrait;
};
