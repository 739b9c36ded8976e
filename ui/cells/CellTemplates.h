#pragma once
#include <string_view>

#include "app/Pool.h"
#include "app/PoolManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/LayoutGroup.h"

class AbilityCellView;
class BaseItemCellView;
class MonthlyCardCellView;
class ProductItemCellView;
class RewardItemCellView;

// The templates of the list cells in the UI pool, named by their pool keys, and the way hosts take a
// cell view from that pool.
namespace CellTemplates {

inline constexpr const char* kBaseItemCell = "BaseItemCell";
inline constexpr const char* kDrawItemCell = "DrawItemCell";
inline constexpr const char* kPlanetItemCell = "PlanetItemCell";
inline constexpr const char* kDrawRateCell = "DrawRateCell";
inline constexpr const char* kUnitCostCell = "UnitCostCell";
inline constexpr const char* kProductItemCell = "ProductItemCell";
inline constexpr const char* kShopGemCell = "ShopGemCell";
inline constexpr const char* kQuestCell = "QuestCell";
inline constexpr const char* kAbilityCell = "AbilityCell";
inline constexpr const char* kStatisticCell = "StatisticCell";
inline constexpr const char* kArtifactSelectCell = "ArtifactSelectCell";
inline constexpr const char* kBattleInfoCell = "BattleInfoCell";
// The draw card's animator controller: "idle" and "action" on its first layer, one state per grade
// name on the second.
inline constexpr const char* kDrawItemCellController = "Anim/DrawItemCell";

// Registers the cell templates (registering again replaces them).
void Register();

// Builds the plain item cell into `root` (popups that place fixed item cells in their templates).
BaseItemCellView* BuildBaseItemCell(engine::GameObject& root);
// Builds the reward-line item cell into `root` (the item reward popup places one in its template).
RewardItemCellView* BuildRewardItemCell(engine::GameObject& root);
// Builds the market product cell into `root` (the market purchase popup places one in its template).
ProductItemCellView* BuildProductItemCell(engine::GameObject& root);
// Builds the ability cell into `root` (the ability popups place one in their templates).
AbilityCellView* BuildAbilityCell(engine::GameObject& root);
// Builds a monthly card into `root` (the privilege popup places two in its template).
MonthlyCardCellView* BuildMonthlyCardCell(engine::GameObject& root);

}  // namespace CellTemplates

// A cell view of the template `name` from the UI pool, under `parent` at the world origin (its layout
// places it); null when the pool has no such template or the view is not a T.
template <class T>
T* TakeCellView(std::string_view name, engine::Transform& parent) {
  Pool* pool = PoolManager::UIPool();
  T* cell = pool != nullptr ? pool->Get<T>(name, &parent, {}) : nullptr;
  // A list rebuilt within one frame takes back the very cells it gave back: the layout would see the
  // same children as before and leave them all at the world origin.
  if (cell != nullptr)
    if (auto* layout = parent.gameObject().GetComponent<engine::LayoutGroup>()) layout->SetLayoutDirty();
  return cell;
}
