#pragma once
#include <string>
#include <tuple>
#include <vector>

#include <memory>
#include <optional>

#include "engine/core/Cancellation.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/di/ResolverRef.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/task/Task.h"
#include "planet/IPlanet.h"
#include "planet/ObjViewModel.h"
#include "tables/TableItemData.h"

class ObjViewModelFactory;

namespace Tamborel::Table {
class TableDropItemData;
class TablePlanetData;
}  // namespace Tamborel::Table

// The in-battle currency of one planet battle (Cost, with its interest Intrs), the items earned on the
// field, and the planet's wave rewards. What was earned reaches the save only when the planet is won.
//
// Drops land on the field as world objects, 100 ms apart: resources count at once (the in-battle
// currency only once picked up), other items once picked up, and unit, weapon and skill pickups give
// what they carry. The drops of a planet stop with it (Dispose).
class PlanetItem : public IPlanet {
 public:
  using ItemData = Tamborel::Table::ItemData;

  PlanetItem() = default;
  PlanetItem(const PlanetItem&) = delete;
  PlanetItem& operator=(const PlanetItem&) = delete;
  ~PlanetItem() override;

  // Cost starts at the stage difficulty's starting amount; Intrs follows it.
  void StartPlanet(engine::IObjectResolver& container) override;
  void StartGame() override {}
  // On success grants the field's items and the wave rewards and saves; otherwise grants nothing.
  void EndPlanet(bool success, bool nextPlanet) override;
  void Dispose() override;

  const engine::ReadOnlyReactiveProperty<int>& Cost() const { return _cost.AsReadOnly(); }
  // Any sign, no bound.
  void AddCost(int cost) { _cost.SetValue(_cost.Value() + cost); }
  // Spends `cost` when the currency covers it; otherwise changes nothing and answers false.
  bool UseCost(int cost);
  // The interest on the current Cost: (Cost / divisor) * multiplier, at most cap ("INTRS_DATA").
  int Intrs() const { return _intrs; }
  // The interest of `cost` for the tuning row's divisor, multiplier and cap; a divisor of 0 gives 0.
  static int InterestOf(int cost, int divisor, int multiplier, int cap);

  // An item earned on the field, granted with the rewards when the planet is won.
  void AddDropItem(const ItemData& item) { _dropItems.push_back(item); }
  const std::vector<ItemData>& DropItems() const { return _dropItems; }
  // Rolls `cnt` picks of the drop row and puts them on the field at pos, one every 100 ms of game
  // time. A mission drop books nothing on pick-up (the resources still count at once).
  engine::Task<> DropItemAsync(const Tamborel::Table::TableDropItemData* tableDropItemData, int cnt,
                               engine::Vector3 pos, bool mission = false);
  // The stage's patrol rewards times the wave reached: one entry per item, none for a count of 0.
  std::vector<ItemData> GetRewardItemData() const;

  // What taking a capsule's item content books: one of the item, as if dropped and picked up. Empty
  // for a key that no Item row has.
  ObjGetCallback CapsuleItemPickUp(const std::string& itemKey);

  // (Item row key, count, place) of each item picked up on the field.
  engine::ReactiveCommand<std::tuple<std::string, int, engine::Vector2>>& OnItemGet() { return _onItemGet; }

 private:
  // What a pick-up books besides the Item event.
  enum class Booking { None, Cost, DropItem };
  // Books what a dropped item counts at once (resources) and answers what its pick-up books.
  Booking Book(const ItemData& item, bool mission);
  ObjGetCallback PickUp(const ItemData& item, Booking booking) const;
  ObjViewModelFactory* Factory() const;
  void StopDrops();

  std::vector<ItemData> _dropItems;
  engine::ReactiveProperty<int> _cost{0};
  int _intrs = 0;
  engine::ReactiveCommand<std::tuple<std::string, int, engine::Vector2>> _onItemGet;
  engine::ResolverRef _container;
  engine::CompositeDisposable _disposable;
  const Tamborel::Table::TablePlanetData* _planetData = nullptr;
  // The drops in progress; cancelled by Dispose and with this system.
  std::optional<engine::CancellationTokenSource> _dropCts;
  // What the pick-up callbacks of the field reach this system through; gone with it.
  std::shared_ptr<PlanetItem*> _self = std::make_shared<PlanetItem*>(this);
};
