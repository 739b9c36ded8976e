#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "ui/cells/BaseCellModel.h"
#include "ui/cells/BaseCellView.h"
#include "ui/cells/BaseCellViewModel.h"

namespace Tamborel::Table {
class TableUpgradeGroupData;
}

// The battle screen's squad cell: one squad shooter, its price, how many units of each form of its
// upgrade line are on the field and which merge step the next purchase reaches. A tap buys one unit
// for the in-battle currency: a capsule delivers the form of that step, and the lower units it
// consumes leave the field.
class BattleInfoCellModel : public BaseCellModel {
 public:
  // [0] the shooter's unit key (string); none when it is not a string.
  ICellModel* Create(const CellArgs& args) override;

  std::string ShooterKey;
};

class BattleInfoCellViewModel : public BaseCellViewModel {
 public:
  explicit BattleInfoCellViewModel(std::shared_ptr<BattleInfoCellModel> model);
  const std::string& ShooterKey() const { return _battleInfoModel->ShooterKey; }

 private:
  std::shared_ptr<BattleInfoCellModel> _battleInfoModel;
};

class BattleInfoCellView : public BaseCellView {
 public:
  // Follows the squad's units and draws the shooter.
  void Inject(engine::IObjectResolver& container) override;
  void UpdateInfo();
  void UpdateCount();
  // One purchase at a time; a full field takes only a purchase that merges; a short purse takes none
  // (all silently).
  void OnClickCell();
  // Whether a purchase is being delivered.
  bool IsLock() const { return _lock; }

  // Set by the template.
  engine::Ref<engine::Image> _bgImg;
  engine::Ref<engine::Image> _unitImg;
  engine::Ref<engine::Image> _skillImg;
  // One counter per form of the line; each text's parent is its badge.
  std::vector<engine::Ref<engine::Text>> _countText;
  engine::Ref<engine::Text> _nameText;
  engine::Ref<engine::Text> _costText;
  // The step marks.
  std::vector<engine::Ref<engine::GameObject>> _upgradeObjs;

 private:
  const std::string& ShooterKey() const;

  const Tamborel::Table::TableUpgradeGroupData* _upgradeGroupData = nullptr;
  bool _lock = false;
  // Raised by each injection: a delivery of an earlier owner of this pooled view does not unlock it.
  int _generation = 0;
};
