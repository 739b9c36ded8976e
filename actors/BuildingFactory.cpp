/*
 * Builds a building's view from its table row's prefab at the given position, and gives null when
 * the row or the view is missing.
 */
#include "actors/BuildingFactory.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/di/IObjectResolver.h"
#include "tables/TableUnitData.h"
#include "tables/generated/TableAccess_TableUnit.h"

ActorViewRef BuildingFactory::Create(const std::string& key, engine::Vector2 pos) {
  ActorFactory::Create(key, pos);
  const auto* row = Tamborel::Table::TableAccess::GetTableUnitData(key);
  if (row == nullptr) return nullptr;
  ActorViewRef view = TakeView(row->prefab(), engine::Vector3{pos.x, pos.y, 0.0f});
  if (!view) return nullptr;
  // Injection needs both an engine component and a container; without either, the view is returned
  // uninjected.
  if (auto* component = dynamic_cast<engine::Component*>(view.get()); component && Container())
    Container()->InjectGameObject(component->gameObject());
  return view;
}
