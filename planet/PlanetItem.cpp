#include "planet/PlanetItem.h"

#include "app/ItemProcessor.h"
#include "engine/di/IObjectResolver.h"
#include "framework/EnumTable.h"
#include "framework/Util.h"
#include "planet/PlanetMap.h"
#include "tables/TableDefineData.h"
#include "tables/TableDropItemData.h"
#include "tables/TablePlanetData.h"
#include "tables/TablePlanetDftData.h"
#include "tables/TablePlanetPatrolData.h"
#include "tables/generated/TableAccess_TableDefine.h"
#include "tables/generated/TableAccess_TableDropItem.h"
#include "tables/generated/TableAccess_TablePlanetDft.h"
#include "tables/generated/TableAccess_TablePlanetPatrol.h"

namespace {

// The in-battle currency belongs to the battle: it is spent on the field and never saved.
bool IsInGameCost(const Tamborel::Table::ItemData& item) {
  const auto* row = item.TableItemData;
  return row != nullptr && row->itemType() == ItemType::Resource &&
         Tamborel::TryParseEnum<ResourceType>(row->itemKey()) == ResourceType::InGameCost;
}

}  // namespace

int PlanetItem::InterestOf(int cost, int divisor, int multiplier, int cap) {
  const int steps = divisor == 0 ? 0 : cost / divisor;
  return std::min(steps * multiplier, cap);
}

void PlanetItem::StartPlanet(engine::IObjectResolver& container) {
  _container = container.Handle();
  _disposable.Clear();
  _planetData = dynamic_cast<const Tamborel::Table::TablePlanetData*>(
      container.TryResolve<Tamborel::Table::ITableData>());
  const auto* difficulty =
      _planetData ? Tamborel::Table::TableAccess::GetTablePlanetDftData(_planetData->planetDifficulty())
                  : nullptr;
  _cost.SetValue(difficulty ? difficulty->star() : 0);

  int divisor = 0, multiplier = 0, cap = 0;
  if (const auto* row = Tamborel::Table::TableAccess::GetTableDefineData("INTRS_DATA")) {
    const auto& values = row->val();
    if (values.size() > 0) divisor = Tamborel::Util::ToIntRound(values[0]);
    if (values.size() > 1) multiplier = Tamborel::Util::ToIntRound(values[1]);
    if (values.size() > 2) cap = Tamborel::Util::ToIntRound(values[2]);
  }
  _disposable.Add(_cost.Subscribe(
      [this, divisor, multiplier, cap](int cost) { _intrs = InterestOf(cost, divisor, multiplier, cap); }));
}

bool PlanetItem::UseCost(int cost) {
  if (_cost.Value() < cost) return false;
  _cost.SetValue(_cost.Value() - cost);
  return true;
}

std::vector<PlanetItem::ItemData> PlanetItem::GetRewardItemData() const {
  std::vector<ItemData> rewards;
  engine::IObjectResolver* const container = _container.get();
  const PlanetMap* map = container ? container->TryResolve<PlanetMap>() : nullptr;
  if (!map || !_planetData) return rewards;
  const int wave = map->BattleWave().Value();
  const auto* patrol = Tamborel::Table::TableAccess::GetTablePlanetPatrolData(_planetData->Key());
  const auto* drop =
      patrol ? Tamborel::Table::TableAccess::GetTableDropItemData(patrol->patrolDefault()) : nullptr;
  if (!drop) return rewards;
  for (const ItemData& item : drop->GetAllRawItemDatas(false)) {
    const int count = wave * item.Cnt;
    if (count == 0 || item.TableItemData == nullptr) continue;
    rewards.emplace_back(item.TableItemData, count, 0);
  }
  return rewards;
}

void PlanetItem::EndPlanet(bool success, bool /*nextPlanet*/) {
  engine::IObjectResolver* const container = _container.get();
  if (!success || !container) return;
  ItemProcessor processor(*container);
  for (const ItemData& item : _dropItems) {
    if (item.TableItemData == nullptr || IsInGameCost(item)) continue;
    processor.AddItemData(item.TableItemData->Key(), item.Cnt);
  }
  for (const ItemData& item : GetRewardItemData()) {
    if (IsInGameCost(item)) continue;
    processor.AddItemData(item.TableItemData->Key(), item.Cnt);
  }
  processor.Clear(true);
  processor.Save();
}

void PlanetItem::Dispose() {
  _dropItems.clear();
  _disposable.Clear();
  _container = nullptr;
}
