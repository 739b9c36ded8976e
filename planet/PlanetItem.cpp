/*
 * Keeps the currency and the earned items of one planet battle, from the first drop to the grant
 * at the end. StartPlanet stores the scope's handle, through which the rewards, the grant and the
 * field objects are resolved, so it has to run first. A drop passes through Book, which may record
 * the item at once, and becomes a field object whose PickUp callback books the rest. EndPlanet
 * hands the recorded items and the wave rewards to one ItemProcessor. Running drop loops share one
 * cancellation source, and callbacks reach this object through a weak handle.
 */
#include "planet/PlanetItem.h"

#include "app/ItemProcessor.h"
#include "app/TimeManager.h"
#include "app/Util.h"
#include "engine/di/IObjectResolver.h"
#include "engine/task/Tasks.h"
#include "framework/EnumTable.h"
#include "framework/Util.h"
#include "planet/ObjViewModelFactory.h"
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
  // The division drops the remainder: a cost of 57 with divisor 10, multiplier 2 and cap 8 gives 5
  // steps, then 10, then 8. There is no lower bound, so a negative cost of -15 gives -2.
  const int steps = divisor == 0 ? 0 : cost / divisor;
  return std::min(steps * multiplier, cap);
}

void PlanetItem::StartPlanet(engine::IObjectResolver& container) {
  _container = container.Handle();
  _disposable.Clear();
  // The scope registers the stage row under ITableData; when it holds none or another kind of row,
  // the cast gives null, the cost starts at 0 and the rewards stay empty.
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
  // The wave is read at the time of the call, so the result can change between calls. At wave 3 an
  // item of count 20 gives 60; at wave 0 the list is empty.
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

PlanetItem::~PlanetItem() {
  // Expires the weak handles first, so a pick-up callback run from here on returns without
  // touching this object; then the drop loops, which use `this`, are cancelled.
  _self.reset();
  StopDrops();
}

ObjViewModelFactory* PlanetItem::Factory() const {
  engine::IObjectResolver* const container = _container.get();
  return container ? container->TryResolve<ObjViewModelFactory>() : nullptr;
}

void PlanetItem::StopDrops() {
  if (_dropCts) TimeManager::StopTimer(_dropCts);
  _dropCts.reset();
}

engine::Task<> PlanetItem::DropItemAsync(const Tamborel::Table::TableDropItemData* tableDropItemData, int cnt,
                                         engine::Vector3 pos, bool mission) {
  if (!tableDropItemData) co_return;
  // Overlapping drops share this source and stop together. Each loop keeps the token it started
  // with, so a drop begun after StopDrops gets a new source and does not revive the old loops.
  if (!_dropCts) _dropCts.emplace();
  // Every wait ends with this system (Dispose, destruction), so `this` holds after each one.
  const engine::CancellationToken token = _dropCts->Token();
  for (const ItemData& item : tableDropItemData->GetDropItem(cnt)) {
    const Tamborel::Table::TableItemData* row = item.TableItemData;
    if (row == nullptr || row->itemType() == ItemType::None) continue;
    std::string key = row->Key();
    ItemType kind = ItemType::Item;
    engine::Vector3 place = pos;
    switch (row->itemType()) {
      case ItemType::Unit:
      case ItemType::Weapon:
      case ItemType::Skill: {
        key = row->itemKey();
        kind = row->itemType();
        const engine::Vector2 near = Util::GetNearNavmeshPos(pos, 0.5f);
        place = {near.x, near.y, 0.0f};
        break;
      }
      default:
        break;
    }
    // Book can add to the earned items, so it must run once per item. It runs before the factory
    // is looked up: a resource counts even when no object can be made for it.
    ObjGetCallback onGet = PickUp(item, Book(item, mission));
    if (ObjViewModelFactory* factory = Factory())
      factory->Create(key, place, kind, row->grade(), ::Team::Player, std::move(onGet));
    if (!co_await engine::Delay(100, token).SuppressCancellationThrow()) co_return;
  }
}

PlanetItem::Booking PlanetItem::Book(const ItemData& item, bool mission) {
  // For 5 of the in-battle currency from a normal drop, the 5 are recorded here but skipped by
  // EndPlanet, and the pick-up adds 5 to Cost. From a mission drop the pick-up adds nothing.
  switch (item.ItemType()) {
    case ItemType::Resource:
      AddDropItem(item);
      return !mission && IsInGameCost(item) ? Booking::Cost : Booking::None;
    case ItemType::Unit:
    case ItemType::Weapon:
    case ItemType::Skill:
      return Booking::None;  // they give what they carry
    default:
      return mission ? Booking::None : Booking::DropItem;
  }
}

ObjGetCallback PlanetItem::PickUp(const ItemData& item, Booking booking) const {
  const std::weak_ptr<PlanetItem*> self = _self;
  return [self, item, booking](IObjViewModel&, engine::Vector3 at) {
    const auto alive = self.lock();
    if (!alive) return;
    PlanetItem& planetItem = **alive;
    if (booking == Booking::Cost) planetItem.AddCost(item.Cnt);
    if (booking == Booking::DropItem) planetItem.AddDropItem(item);
    // Runs after the booking, so listeners see the new Cost, and also for Booking::None. The row
    // is read without a test: callers must pass an item that has one.
    planetItem._onItemGet.Execute({item.TableItemData->Key(), item.Cnt, engine::Vector2{at.x, at.y}});
  };
}

ObjGetCallback PlanetItem::CapsuleItemPickUp(const std::string& itemKey) {
  const ItemData item(itemKey, 1, 0);
  if (item.TableItemData == nullptr) return {};
  return PickUp(item, Book(item, false));
}

void PlanetItem::Dispose() {
  // The loops stop before the factory is disposed, so none of them puts a new object on the field
  // afterwards. The handle is dropped last because Factory() resolves through it.
  StopDrops();
  _dropItems.clear();
  _disposable.Clear();
  // The field's objects go with the planet.
  if (ObjViewModelFactory* factory = Factory()) factory->Dispose();
  _container = nullptr;
}
