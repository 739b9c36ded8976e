/*
 * Fills a pooled toast with a merged unit's icon and its weapon's icon and plays the "show"
 * animation. The unit's picture comes from the Item row of its base form, the weapon's from the
 * unit's own stat row. OnMessage turns the animation's end event into OnAnimationEnd, which
 * releases the toast to the UI pool.
 */
#include "ui/widgets/MergeToastUI.h"

#include <string>

#include "app/PoolManager.h"
#include "app/ResourceManager.h"
#include "engine/core/Log.h"
#include "tables/TableItemData.h"
#include "tables/TableUnitData.h"
#include "tables/TableUnitStatData.h"
#include "tables/TableWeaponData.h"
#include "tables/generated/TableAccess_TableItem.h"
#include "tables/generated/TableAccess_TableUnit.h"
#include "tables/generated/TableAccess_TableWeapon.h"

namespace {

namespace TableAccess = Tamborel::Table::TableAccess;

// A promoted shooter is shown in its base form: the category-0 unit of the same index.
std::string BaseFormKey(const std::string& key) {
  const auto* unit = TableAccess::GetTableUnitData(key);
  // Unknown keys, base forms and units other than shooters keep their own key.
  if (unit == nullptr || unit->category() <= 0 || unit->unitType() != UnitType::Shooter) return key;
  for (const auto& [baseKey, row] : *TableAccess::GetTableUnitDictionary()) {
    // A category 2 shooter with index 7 maps to the shooter row with category 0 and index 7; if
    // there is none, the given key is used.
    if (row.category() == 0 && row.index() == unit->index() && row.unitType() == UnitType::Shooter)
      return baseKey.empty() ? key : baseKey;
  }
  return key;
}

const Tamborel::Table::TableItemData* ItemOf(const std::string& key) {
  const auto* items = TableAccess::GetTableItemDictionary();
  if (items == nullptr) return nullptr;
  for (const auto& [itemKey, row] : *items) {
    // Compares the row's itemKey rather than the dictionary's key, which is why this is a scan and
    // not a lookup.
    if (row.itemKey() == key) return &row;
  }
  return nullptr;
}

}  // namespace

void MergeToastUI::Show(const Tamborel::Table::TableUnitStatData& unitStatData) {
  const std::string key = BaseFormKey(unitStatData.Key());
  const auto* item = ItemOf(key);
  const auto* weapon = TableAccess::GetTableWeaponData(unitStatData.weapon());
  if (item == nullptr || weapon == nullptr) {
    const std::string missing = item == nullptr
                                    ? "the unit \"" + key + "\" has no Item row"
                                    : "the weapon \"" + unitStatData.weapon() + "\" has no Weapon row";
    engine::Debug::LogWarning("MergeToastUI: " + missing + "; the merge toast is not shown");
    // No animation will run to send the end event, so the toast is released here. Both rows are
    // checked before either image changes.
    OnAnimationEnd();
    return;
  }
  if (engine::Image* image = _unitImg.get()) image->SetSprite(ResourceManager::GetSprite(item->icon()));
  if (engine::Image* image = _weaponImg.get()) image->SetSprite(ResourceManager::GetSprite(weapon->icon()));
  // Starting at time 0 replays the clip from its beginning even if the reused animator is still in
  // "show".
  if (engine::Animator* animator = _animator.get()) animator->Play("show", 0, 0.0f);
}

void MergeToastUI::OnAnimationEnd() {
  if (Pool* pool = PoolManager::UIPool()) pool->Release(this);
}

bool MergeToastUI::OnMessage(std::string_view name, const std::any&) {
  // The name has to equal the event's name exactly; other messages are reported as not handled.
  if (name != "OnAnimationEnd") return false;
  OnAnimationEnd();
  return true;
}
