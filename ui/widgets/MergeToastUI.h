#pragma once
#include <any>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"

namespace Tamborel::Table {
class TableUnitStatData;
}

// The toast shown when two units merge: the unit's base form and its weapon. Taken from the UI pool
// ("MergeToastUI"); the end event of its animation gives it back.
class MergeToastUI : public engine::Behaviour {
 public:
  // Shows the unit of the UnitStat row. A unit whose base form has no Item row or whose weapon has no
  // Weapon row is a data error: it is logged and the toast goes back unshown.
  void Show(const Tamborel::Table::TableUnitStatData& unitStatData);
  void OnAnimationEnd();
  bool OnMessage(std::string_view name, const std::any& argument) override;

  // Set by the template.
  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::Image> _unitImg;
  engine::Ref<engine::Image> _weaponImg;
};
