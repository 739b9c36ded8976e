#pragma once
#include <utility>

#include "actors/ActorFactory.h"
#include "combat/StatData.h"
#include "engine/rx/CompositeDisposable.h"

namespace Tamborel::Table {
class TableUnitData;
}  // namespace Tamborel::Table

// A factory of mobile units: stat buffs for every unit it makes, and pooled unit views taken by the
// template name of the Unit row.
class UnitFactory : public ActorFactory {
 public:
  explicit UnitFactory(engine::ResolverRef container) : ActorFactory(std::move(container)) {}

  // Raises ID, then makes the unit of the key's Unit row.
  ActorViewRef Create(const std::string& key, engine::Vector2 pos) override;
  // Takes the row's view from the unit pool at pos and injects it; binds nothing and lists nothing
  // (subclasses build the model and view model, bind the view and list it). Null without a row.
  virtual ActorViewRef Create(const Tamborel::Table::TableUnitData* unitData, engine::Vector2 pos);
  void Dispose() override;

 protected:
  StatDataMap<StatType>& BuffDatas() { return _buffDatas; }
  engine::CompositeDisposable& Disposable() { return _disposable; }

 private:
  StatDataMap<StatType> _buffDatas;
  engine::CompositeDisposable _disposable;
};
