#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "ui/cells/BaseCellModel.h"
#include "ui/cells/BaseCellView.h"
#include "ui/cells/BaseCellViewModel.h"

namespace Tamborel::Table {
class TableItemData;
}

// What a tap on a squad slot cell does.
enum class SquadActionType { None, Slot, Purchase, Change, Info };

// The squad slot cell: one Item row of a unit, which a tap can put into or take out of the squad,
// open the squad popup with, or open the unit's info with. Hosts place it in their templates.
class BaseSquadCellModel : public BaseCellModel {
 public:
  // [0] item key (string); the row is null when the Item table lacks it.
  ICellModel* Create(const CellArgs& args) override;

  const Tamborel::Table::TableItemData* ItemData = nullptr;
};

class BaseSquadCellViewModel : public BaseCellViewModel {
 public:
  explicit BaseSquadCellViewModel(std::shared_ptr<BaseSquadCellModel> model);
  const Tamborel::Table::TableItemData* ItemData() const { return _squadModel->ItemData; }

 private:
  std::shared_ptr<BaseSquadCellModel> _squadModel;
};

class BaseSquadCellView : public BaseCellView {
 public:
  // Binds, clears the button's listeners, hides the block and the red dot.
  void Initialize(std::shared_ptr<ICellViewModel> cellViewModel) override;
  void Inject(engine::IObjectResolver& container) override;
  // Follows the squad list: the block shows while the unit is picked.
  virtual void SetObserve();
  // false for an empty cell or a unit the player does not own.
  virtual bool SetData();
  virtual void UpdateRedDot() {}
  virtual void UpdateAction() {}

  void SetBlock(bool shown);
  void SetRedDot(bool shown);
  void SetAction(SquadActionType type);
  void SetAction(std::function<void()> action);
  void SetAction(std::function<void(const std::string& itemKey, BaseSquadCellView& cell)> action);

  // Into the first free slot or out to the bench (never the last picked unit); saved at once.
  void SlotAction();
  void PurchaseAction() {}
  void ChangeAction();
  void InfoAction();

  // Set by the template.
  engine::Ref<engine::Image> _bgImg;
  engine::Ref<engine::Image> _iconImg;
  engine::Ref<engine::Text> _levelText;
  engine::Ref<engine::Button> _btn;
  engine::Ref<engine::GameObject> _blockObj;
  engine::Ref<engine::GameObject> _redDotObj;

 protected:
  const Tamborel::Table::TableItemData* Row() const;
  void OnClick(std::function<void()> action);
};

// The skill description cell: a skill item's icon, name and description. Hosts place it in their
// templates and draw it with Initialize(row).
class SkillDescCellModel : public BaseCellModel {};
class SkillDescCellViewModel : public BaseCellViewModel {
 public:
  using BaseCellViewModel::BaseCellViewModel;
};

class SkillDescCellView : public BaseCellView {
 public:
  using BaseCellView::Initialize;
  // Nothing for null.
  void Initialize(const Tamborel::Table::TableItemData* row);

  engine::Ref<engine::Image> _iconImg;
  engine::Ref<engine::Text> _nameText;
  engine::Ref<engine::Text> _descText;
};
