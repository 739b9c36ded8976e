#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Cancellation.h"
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "engine/di/IObjectResolver.h"
#include "engine/di/ResolverRef.h"
#include "engine/task/Task.h"
#include "framework/Enums.h"
#include "planet/ObjViewModel.h"

class BaseObjView;

namespace Tamborel::Table {
class TableCapsuleData;
}  // namespace Tamborel::Table

// The battle's factory of world objects: shuttles, drops and pickups from a table key and an item
// kind, and the support capsules that carry such an object down. One per battle scope; it injects what
// it makes with the scope's resolver.
//
// Every live object is listed here in creation order until it is taken (Get) or the planet's world
// is cleared (Dispose, newest first). Dispose also ends the capsules still landing: they leave the
// field at once and place nothing.
class ObjViewModelFactory {
 public:
  explicit ObjViewModelFactory(engine::IObjectResolver& container);
  // Clears what is left, so nothing on the field calls back into a factory that has gone.
  ~ObjViewModelFactory();
  ObjViewModelFactory(const ObjViewModelFactory&) = delete;
  ObjViewModelFactory& operator=(const ObjViewModelFactory&) = delete;

  // The template name in the world-object pool of a kind that makes objects; null for the others.
  static const char* PoolName(ItemType itemType);

  // Places an object of the kind at pos. Taking it runs getCallback, then removes it. None for a kind
  // that makes no object or whose template the pool lacks.
  engine::Ref<BaseObjView> Create(const std::string& key, engine::Vector3 pos, ItemType itemType,
                                  GradeType gradeType, ::Team team, ObjGetCallback getCallback);
  // Removes the object of the view model from the field; nothing when it is no longer listed.
  void Get(const IObjViewModel* getObj, engine::Vector3 pos);
  // A support capsule of the pool's capsuleKey lands at pos (near the view's centre for exactly
  // (0, 0, 0)) and leaves the capsule row's content there; an opening row has the global unit take it
  // with `id`.
  void SpawnCapsule(const Tamborel::Table::TableCapsuleData* capsuleData, engine::Vector3 pos,
                    const std::string& capsuleKey, int id);
  // A random point in the central tenth of the camera's view, on the navigation mesh when one is
  // within 15 units.
  engine::Vector3 GetCapsulePosition();
  void Dispose();

  // The live objects, oldest first.
  const std::vector<engine::Ref<BaseObjView>>& ObjViews() const { return _objView; }
  // The scope's resolver for the current call; null once the scope is disposed.
  engine::IObjectResolver* Container() const { return _container.get(); }

 private:
  engine::Task<> SpawnCapsuleAsync(const Tamborel::Table::TableCapsuleData* capsuleData, engine::Vector3 pos,
                                   std::string capsuleKey, int id, engine::CancellationToken token);

  std::vector<engine::Ref<BaseObjView>> _objView;
  // The scope that made this factory owns it; the handle still covers a holder that keeps the
  // factory past the scope's disposal.
  const engine::ResolverRef _container;
  // The world of the current planet: Dispose cancels it (capsules still landing) and starts anew.
  engine::CancellationTokenSource _cts;
  // What the objects' take callbacks reach the factory through; gone with the factory.
  std::shared_ptr<ObjViewModelFactory*> _self;
};
