#pragma once
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "ui/cells/BaseCellModel.h"
#include "ui/cells/BaseCellView.h"
#include "ui/cells/BaseCellViewModel.h"

namespace Tamborel::Table {
class TableAbilityData;
}

// The ability cell "AbilityCell": one ability with the level the player has reached in it; only a
// learnt ability shows its icon, name and level, and a tap on it opens its details.
class AbilityCellModel : public BaseCellModel {
 public:
  // [0] the Ability row key (string).
  ICellModel* Create(const CellArgs& args) override;

  std::string AbilityKey;
  // Null when the key names no row.
  const Tamborel::Table::TableAbilityData* AbilityData = nullptr;
};

class AbilityCellViewModel : public BaseCellViewModel {
 public:
  explicit AbilityCellViewModel(std::shared_ptr<AbilityCellModel> model);
  const std::string& AbilityKey() const { return _abilityModel->AbilityKey; }
  const Tamborel::Table::TableAbilityData* AbilityData() const { return _abilityModel->AbilityData; }

 private:
  std::shared_ptr<AbilityCellModel> _abilityModel;
};

class AbilityCellView : public BaseCellView {
 public:
  // Keeps the scope and draws the ability at the level the player has reached.
  void Inject(engine::IObjectResolver& container) override;
  // The cell's button: opens the ability's details once it is learnt.
  void OnClickCell();

  // Set by the template.
  engine::Ref<engine::GameObject> _innerObj;
  engine::Ref<engine::Image> _bgImg;
  engine::Ref<engine::Image> _iconImg;
  engine::Ref<engine::Text> _nameText;
  engine::Ref<engine::Text> _lvText;

 private:
  int Level() const;
};
