/*
 * Puts world objects on the field from pooled views and takes them off again. Create joins a view
 * to a view model whose callback leads back to Get, which unlists the view, disposes it and
 * returns it to the pool. SpawnCapsule starts a coroutine that waits for the landing and then goes
 * through Create for the content. The list and the cancellation source stand for the current
 * planet: Dispose empties the one and replaces the other, so the factory can go on to the next
 * planet.
 */
#include "planet/ObjViewModelFactory.h"

#include "actors/IUnitViewModel.h"
#include "actors/UnitManager.h"
#include "app/CameraManager.h"
#include "app/Pool.h"
#include "app/PoolManager.h"
#include "app/TimeManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/di/IInjectable.h"
#include "engine/nav/NavMesh.h"
#include "engine/task/Tasks.h"
#include "planet/BaseObjView.h"
#include "planet/PlanetItem.h"
#include "planet/PlanetManager.h"
#include "planet/SupportCapsule.h"
#include "tables/TableCapsuleData.h"

ObjViewModelFactory::ObjViewModelFactory(engine::IObjectResolver& container)
    : _container(container.Handle()), _self(std::make_shared<ObjViewModelFactory*>(this)) {}

// The order matters: with _self gone first, a take callback that runs during the clearing can't
// lock it and so never enters a factory being destroyed. Dispose leaves a new source behind, which
// the last line stops as well.
ObjViewModelFactory::~ObjViewModelFactory() {
  _self.reset();
  Dispose();
  TimeManager::StopTimer(_cts);
}

const char* ObjViewModelFactory::PoolName(ItemType itemType) {
  switch (itemType) {
    case ItemType::None:
      return "EscapeObj";
    case ItemType::Unit:
      return "UnitObj";
    case ItemType::Weapon:
      return "WeaponObj";
    case ItemType::Skill:
      return "SkillObj";
    case ItemType::Item:
      return "ItemObj";
    default:
      return nullptr;
  }
}

engine::Ref<BaseObjView> ObjViewModelFactory::Create(const std::string& key, engine::Vector3 pos,
                                                     ItemType itemType, GradeType gradeType, ::Team team,
                                                     ObjGetCallback getCallback) {
  const char* poolName = PoolName(itemType);
  Pool* pool = PoolManager::ObjPool();
  if (!poolName || !pool || !pool->HasKey(poolName)) return nullptr;

  // The creator's callback first, the removal last.
  const std::weak_ptr<ObjViewModelFactory*> self = _self;
  // The callback holds only a weak pointer, since a view model may outlive the factory. It locks
  // after the creator's callback, so it also copes with that callback ending the factory.
  ObjGetCallback onGet = [self, callback = std::move(getCallback)](IObjViewModel& viewModel,
                                                                   engine::Vector3 at) {
    if (callback) callback(viewModel, at);
    if (const auto factory = self.lock()) (*factory)->Get(&viewModel, at);
  };

  BaseObjView* view = pool->Get<BaseObjView>(poolName, pos);
  if (!view) return nullptr;
  engine::IObjectResolver* const container = _container.get();
  UnitManager* const unitManager = container ? container->TryResolve<UnitManager>() : nullptr;
  std::shared_ptr<IObjViewModel> viewModel;
  switch (itemType) {
    case ItemType::None:
      viewModel = std::make_shared<EscapeObjViewModel>(std::make_unique<EscapeObjModel>(key, team, gradeType),
                                                       std::move(onGet));
      break;
    case ItemType::Unit:
      viewModel = std::make_shared<UnitObjViewModel>(std::make_unique<UnitObjModel>(key, team, gradeType),
                                                     std::move(onGet), pos, unitManager);
      break;
    case ItemType::Weapon:
      viewModel = std::make_shared<WeaponObjViewModel>(std::make_unique<WeaponObjModel>(key, team, gradeType),
                                                       std::move(onGet));
      break;
    case ItemType::Skill:
      viewModel = std::make_shared<SkillObjViewModel>(std::make_unique<SkillObjModel>(key, team, gradeType),
                                                      std::move(onGet), unitManager);
      break;
    // Only Item gets here: for a kind without a case PoolName gave null, and Create has already
    // returned.
    default:
      viewModel = std::make_shared<ItemObjViewModel>(std::make_unique<ItemObjModel>(key, team, gradeType),
                                                     std::move(onGet));
      break;
  }
  view->Initialize(std::move(viewModel));
  if (auto* injectable = dynamic_cast<engine::IInjectable*>(view); injectable && container)
    container->Inject(*injectable);
  // Get and Dispose work from this list alone, so a view has to be on it to find its way back to
  // the pool.
  _objView.emplace_back(view);
  return engine::Ref<BaseObjView>(view);
}

// Matches by the address of the view model, so a second call for the same object finds nothing and
// does nothing. Entries whose view has gone are passed over.
void ObjViewModelFactory::Get(const IObjViewModel* getObj, engine::Vector3 /*pos*/) {
  for (auto it = _objView.begin(); it != _objView.end(); ++it) {
    BaseObjView* view = it->get();
    if (!view || view->ObjViewModel() != getObj) continue;
    // Off the list first: the disposal may run take callbacks of its own.
    _objView.erase(it);
    view->Dispose();
    if (Pool* pool = PoolManager::ObjPool()) pool->Release(view);
    return;
  }
}

void ObjViewModelFactory::Dispose() {
  // The list is emptied before the views are disposed, so a take callback set off by a disposal
  // finds no entry and can't release a view twice. Objects created as A, B, C go as C, B, A.
  std::vector<engine::Ref<BaseObjView>> views;
  views.swap(_objView);
  for (auto it = views.rbegin(); it != views.rend(); ++it) {
    BaseObjView* view = it->get();
    if (!view) continue;
    view->Dispose();
    if (Pool* pool = PoolManager::ObjPool()) pool->Release(view);
  }
  TimeManager::StopTimer(_cts);
  // Without a new source, capsules of the next planet would start with a cancelled token.
  _cts = engine::CancellationTokenSource();
}

engine::Vector3 ObjViewModelFactory::GetCapsulePosition() {
  engine::IObjectResolver* const container = _container.get();
  CameraManager* camera = container ? container->TryResolve<CameraManager>() : nullptr;
  if (!camera) camera = CameraManager::Instance();
  // With no camera the search starts from the origin. If no mesh point is in reach, the point is
  // returned as it is.
  const engine::Vector3 point = camera ? camera->GetRandomPositionInsideCamera(0.1f) : engine::Vector3{};
  engine::NavMeshHit hit;
  if (engine::NavMesh::SamplePosition({point.x, point.y, 0.0f}, hit, 15.0f, 1)) return hit.position;
  return point;
}

// Returns at once while the capsule is still coming down. The row is read again after the landing,
// so it must live that long; the key is copied into the coroutine for the same reason.
void ObjViewModelFactory::SpawnCapsule(const Tamborel::Table::TableCapsuleData* capsuleData,
                                       engine::Vector3 pos, const std::string& capsuleKey, int id) {
  SpawnCapsuleAsync(capsuleData, pos, capsuleKey, id, _cts.Token()).Forget();
}

engine::Task<> ObjViewModelFactory::SpawnCapsuleAsync(const Tamborel::Table::TableCapsuleData* capsuleData,
                                                      engine::Vector3 pos, std::string capsuleKey, int id,
                                                      engine::CancellationToken token) {
  // Only an exact zero vector asks for a chosen place: (0, 0.5, 0) is used as given.
  if (pos.x == 0.0f && pos.y == 0.0f && pos.z == 0.0f) pos = GetCapsulePosition();
  engine::IObjectResolver* const container = _container.get();
  UnitManager* const unitManager = container ? container->TryResolve<UnitManager>() : nullptr;
  Pool* pool = PoolManager::ObjPool();
  SupportCapsule* capsule = pool ? pool->Get<SupportCapsule>(capsuleKey, pos) : nullptr;
  if (!capsule) co_return;
  const engine::Ref<SupportCapsule> landing(capsule);
  const engine::Ref<UnitManager> units(unitManager);
  // Cancelled with the planet's world (Dispose, or this factory going): the capsule has already left.
  const bool landed = co_await capsule->StartCapsuleAsync(unitManager, capsuleData, token);
  // Tested before Create, which uses this factory: the token is cancelled when the factory goes,
  // and the capsule itself may have left during the wait.
  if (!landed || token.IsCancellationRequested() || !landing) co_return;
  if (capsuleData) {
    // An item content is earned like a drop picked up; the other kinds give what they carry.
    PlanetManager* const planetManager = container ? container->TryResolve<PlanetManager>() : nullptr;
    PlanetItem* const planetItem = planetManager ? planetManager->GetPlanetItem() : nullptr;
    ObjGetCallback onGet = capsuleData->capType() == ItemType::Item && planetItem
                               ? planetItem->CapsuleItemPickUp(capsuleData->sub())
                               : nullptr;
    const engine::Ref<BaseObjView> content =
        Create(capsuleData->sub(), pos, capsuleData->capType(), capsuleData->GetGradeType(), ::Team::Player,
               std::move(onGet));
    if (capsuleData->open() && content) {
      const std::shared_ptr<IObjViewModel> viewModel = content->ViewModelPtr();
      const std::shared_ptr<IUnitViewModel> global = units ? units->GlobalUnitViewModel : nullptr;
      // The view model is held because taking the content removes its view. A refusal is not an
      // error: weapon content with no global unit returns false and stays on the field to be
      // picked up.
      if (viewModel) viewModel->Get(global, content->transform().position(), id);
    }
  }
  // Reached without a row or content too, so a landed capsule still fades.
  landing->FadeOutAsync(token).Forget();
}
