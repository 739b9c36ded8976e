/*
 * Turns a unit key into a pooled, injected view by way of its Unit row, leaving model and binding
 * to subclasses.
 */
#include "actors/UnitFactory.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/di/IObjectResolver.h"
#include "tables/TableUnitData.h"
#include "tables/generated/TableAccess_TableUnit.h"

ActorViewRef UnitFactory::Create(const std::string& key, engine::Vector2 pos) {
  ActorFactory::Create(key, pos);
  // An unknown key gives a null row, which the overload answers with a null view.
  return Create(Tamborel::Table::TableAccess::GetTableUnitData(key), pos);
}

ActorViewRef UnitFactory::Create(const Tamborel::Table::TableUnitData* unitData, engine::Vector2 pos) {
  if (unitData == nullptr) return nullptr;
  ActorViewRef view = TakeView(unitData->prefab(), engine::Vector3{pos.x, pos.y, 0.0f});
  if (!view) return nullptr;
  // The view is held by its interface, so the cast is needed to reach the game object for
  // injection.
  if (auto* component = dynamic_cast<engine::Component*>(view.get()); component && Container()) {
    Container()->InjectGameObject(component->gameObject());
  }
  return view;
}

void UnitFactory::Dispose() {
  ActorFactory::Dispose();
  _disposable.Dispose();
}
