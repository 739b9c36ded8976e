#pragma once
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/di/ResolverRef.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/rx/ReactiveProperty.h"
#include "planet/IPlanet.h"
#include "tables/TableItemData.h"

namespace Tamborel::Table {
class TablePlanetData;
}  // namespace Tamborel::Table

// The in-battle currency of one planet battle (Cost, with its interest Intrs), the items earned on the
// field, and the planet's wave rewards. What was earned reaches the save only when the planet is won.
class PlanetItem : public IPlanet {
 public:
  using ItemData = Tamborel::Table::ItemData;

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
  // The stage's patrol rewards times the wave reached: one entry per item, none for a count of 0.
  std::vector<ItemData> GetRewardItemData() const;

  // (Item row key, count, place) of each item picked up on the field.
  engine::ReactiveCommand<std::tuple<std::string, int, engine::Vector2>>& OnItemGet() { return _onItemGet; }

 private:
  std::vector<ItemData> _dropItems;
  engine::ReactiveProperty<int> _cost{0};
  int _intrs = 0;
  engine::ReactiveCommand<std::tuple<std::string, int, engine::Vector2>> _onItemGet;
  engine::ResolverRef _container;
  engine::CompositeDisposable _disposable;
  const Tamborel::Table::TablePlanetData* _planetData = nullptr;
};
