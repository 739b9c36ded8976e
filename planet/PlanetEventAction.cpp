/*
 * Carries out the effects of planet events: a shared run shows the notice, repeats a virtual
 * effect and waits between repetitions, and the derived kinds supply that effect. A kind looks up
 * the system it needs in Inject, so injection has to come before the run; an effect whose system
 * or key value is missing does nothing. The run and the stopping code share _cts, which is the
 * current run's source, and _life, which is cancelled only when the object is destroyed. The
 * factory at the end picks the class from the row's event type and leaves the injection to its
 * caller.
 */
#include "planet/PlanetEventAction.h"

#include <utility>
#include <vector>

#include "actors/IUnitViewModel.h"
#include "actors/UnitManager.h"
#include "app/LocalizeManager.h"
#include "app/Util.h"
#include "combat/ISkill.h"
#include "combat/skills/SkillFactory.h"
#include "engine/core/Log.h"
#include "engine/di/IObjectResolver.h"
#include "engine/task/Tasks.h"
#include "framework/Util.h"
#include "planet/PlanetItem.h"
#include "planet/PlanetManager.h"
#include "planet/PlanetSystem.h"
#include "popups/PopoverManager.h"
#include "tables/TableDropItemData.h"
#include "tables/TablePlanetEventActionData.h"
#include "tables/TablePlanetEventData.h"
#include "tables/generated/TableAccess_TableDropItem.h"
#include "tables/generated/TableAccess_TablePlanetEvent.h"
#include "tables/generated/TableAccess_TablePlanetEventAction.h"

BasePlanetEventAction::BasePlanetEventAction(const Tamborel::Table::TablePlanetEventActionData* data)
    : _planetEventActionData(data) {}

// _life is cancelled first, so a waiting run that resumes sees it set and leaves without reading a
// member. Derived Dispose overrides are not reached from here; the owner calls Dispose before it
// lets an action go, as PlanetEvent does.
BasePlanetEventAction::~BasePlanetEventAction() {
  _life.Cancel();
  StopRun();
}

int BasePlanetEventAction::Weight() const {
  return _planetEventActionData ? _planetEventActionData->weight() : 0;
}

// Leaves _life alone, so the action can be run again afterwards.
void BasePlanetEventAction::Dispose() {
  StopRun();
}

void BasePlanetEventAction::StopRun() {
  // Taken out first: the run resumes inside Cancel and must find no source left to stop.
  std::optional<engine::CancellationTokenSource> cts = std::exchange(_cts, std::nullopt);
  if (!cts) return;
  cts->Cancel();
  cts->Dispose();
}

engine::Task<> BasePlanetEventAction::EventActionAsync(engine::Vector2 pos) {
  const Tamborel::Table::TablePlanetEventActionData* const data = _planetEventActionData;
  if (data == nullptr) co_return;
  if (!data->notiStr().empty())
    PopoverManager::Instance()->ShowToast(LocalizeManagerExtension::Localize(data->notiStr()));
  // A copy in the coroutine's own frame, which can still be asked after the action has been
  // destroyed.
  const engine::CancellationToken life = _life.Token();
  // Linked to _life, so the waits below end both through StopRun and through the destructor.
  _cts.emplace(engine::CancellationTokenSource::CreateLinkedTokenSource({life}));
  // A reversed pair repeats min times.
  const int count =
      data->max() > data->min() ? engine::Random::Range(data->min(), data->max() + 1) : data->min();
  // A delay of 0 or less means one repetition per frame.
  const int32_t delay = Util::GetDelay(data->interval());
  // For min 2 and max 4 the draw above is Range(2, 5), which gives 2, 3 or 4 passes. With both at
  // 0 the loop is skipped and the run is only its notice. The wait also follows the last effect,
  // so three passes take three intervals and Running() stays true until the third is over.
  for (int i = 0; i < count; ++i) {
    if (!_cts || _cts->IsCancellationRequested()) break;
    EventAction(pos);
    // The effect may have disposed this very action, and then there is no source left to take a
    // token from.
    if (!_cts) break;
    // Read anew in each pass, because a second run may have replaced _cts; the wait then follows
    // the current source.
    const engine::CancellationToken token = _cts->Token();
    const bool waited = delay > 0 ? co_await engine::Delay(delay, token).SuppressCancellationThrow()
                                  : co_await engine::NextFrame(token).SuppressCancellationThrow();
    // The action has gone: nothing of it may be touched any more.
    if (!waited && life.IsCancellationRequested()) co_return;
  }
  StopRun();
}

// _planetSystem is a plain pointer that does not show when its owner is gone, so the scope's
// handle is kept beside it and tested before each use.
void DifficultyPlanetEventAction::Inject(engine::IObjectResolver& container) {
  _container = container.Handle();
  _planetSystem = container.TryResolve<PlanetSystem>();
}

void DifficultyPlanetEventAction::EventAction(engine::Vector2 /*pos*/) {
  const std::optional<int> level = _planetEventActionData->IntKey();
  if (_container && _planetSystem && level) _planetSystem->AddDiffLv(*level);
}

void SpawnLvPlanetEventAction::Inject(engine::IObjectResolver& container) {
  _unitManager = container.TryResolve<UnitManager>();
}

// The rate is added once per repetition: 0.25 with three repetitions raises SpawnRate by 0.75 in
// total. A key that gives no number changes nothing.
void SpawnLvPlanetEventAction::EventAction(engine::Vector2 /*pos*/) {
  const std::optional<float> rate = _planetEventActionData->FloatKey();
  if (UnitManager* unitManager = _unitManager.get(); unitManager && rate) unitManager->SpawnRate += *rate;
}

void SkillPlanetEventAction::Inject(engine::IObjectResolver& container) {
  // A second injection keeps the skill already made, instead of replacing it without its
  // AutoDispose.
  if (_skill) return;
  const UnitManager* unitManager = container.TryResolve<UnitManager>();
  const ActorViewModelPtr owner = unitManager ? unitManager->GlobalUnitViewModel : nullptr;
  if (!owner) {
    engine::Debug::LogError("PlanetEventAction \"" + _planetEventActionData->Key() +
                            "\": no global unit casts its skill; the action does nothing");
    return;
  }
  _skill = SkillFactory::CreateSkill(_planetEventActionData->eventKey(), owner, nullptr);
  if (!_skill) {
    engine::Debug::LogError("PlanetEventAction \"" + _planetEventActionData->Key() + "\": the skill \"" +
                            _planetEventActionData->eventKey() +
                            "\" cannot be made; the action does nothing");
  }
}

void SkillPlanetEventAction::EventAction(engine::Vector2 pos) {
  if (_skill) _skill->ExecuteSkill(pos, 1.0f, ConditionType::None).Forget();
}

// Once _skill is empty, EventAction does nothing until another Inject makes a new skill.
void SkillPlanetEventAction::Dispose() {
  if (_skill) _skill->AutoDispose();
  _skill.reset();
  BasePlanetEventAction::Dispose();
}

void ItemPlanetEventAction::Inject(engine::IObjectResolver& container) {
  _container = container.Handle();
  _planetItem = container.TryResolve<PlanetItem>();
}

// The table is looked up at each repetition, so a missing row logs its error once per repetition.
void ItemPlanetEventAction::EventAction(engine::Vector2 pos) {
  if (!_container || !_planetItem) return;
  const std::string& key = _planetEventActionData->eventKey();
  const auto* drop = Tamborel::Table::TableAccess::GetTableDropItemData(key);
  if (drop == nullptr) {
    engine::Debug::LogError("PlanetEventAction \"" + _planetEventActionData->Key() + "\": the drop table \"" +
                            key + "\" has no DropItem row");
    return;
  }
  // Not awaited: the drops fall one after the other while the run goes on.
  _planetItem->DropItemAsync(drop, 1, {pos.x, pos.y, 0.0f}, false).Forget();
}

void EscapePlanetEventAction::Inject(engine::IObjectResolver& container) {
  _planetManager = container.TryResolve<PlanetManager>();
}

void EscapePlanetEventAction::EventAction(engine::Vector2 /*pos*/) {
  if (PlanetManager* planetManager = _planetManager.get()) planetManager->CallEscape();
}

void TriggerSpawnPlanetEventAction::Inject(engine::IObjectResolver& container) {
  _planetManager = container.TryResolve<PlanetManager>();
}

// The action keeps the address of data, so the row has to outlive it.
std::unique_ptr<BasePlanetEventAction> PlanetEventActionFactory::CreateOfKind(
    const Tamborel::Table::TablePlanetEventActionData& data) {
  switch (data.eventType()) {
    // The plain action still carries its weight, so an event can draw it and show just the notice.
    case PlanetEventActionType::None:
      return std::make_unique<BasePlanetEventAction>(&data);
    case PlanetEventActionType::DifficultyLv:
      return std::make_unique<DifficultyPlanetEventAction>(&data);
    case PlanetEventActionType::SpawnLv:
      return std::make_unique<SpawnLvPlanetEventAction>(&data);
    case PlanetEventActionType::Skill:
      return std::make_unique<SkillPlanetEventAction>(&data);
    case PlanetEventActionType::Item:
      return std::make_unique<ItemPlanetEventAction>(&data);
    case PlanetEventActionType::Escape:
      return std::make_unique<EscapePlanetEventAction>(&data);
    case PlanetEventActionType::TriggerSpawn:
      return std::make_unique<TriggerSpawnPlanetEventAction>(&data);
  }
  return nullptr;
}

// Differs from CreateOfKind for None: the caller gets no action at all, not even the notice.
std::unique_ptr<BasePlanetEventAction> PlanetEventActionFactory::Create(const std::string& key) {
  const auto* data = Tamborel::Table::TableAccess::GetTablePlanetEventActionData(key);
  if (data == nullptr || data->eventType() == PlanetEventActionType::None) return nullptr;
  return CreateOfKind(*data);
}

std::unique_ptr<BasePlanetEventAction> PlanetEventActionFactory::CreateByGroup(const std::string& groupKey) {
  const auto* event = Tamborel::Table::TableAccess::GetTablePlanetEventData(groupKey);
  if (event == nullptr) return nullptr;
  std::vector<int> weights;
  for (const std::string& key : event->actions()) {
    const auto* data = Tamborel::Table::TableAccess::GetTablePlanetEventActionData(key);
    // A missing row holds its place with weight 0, because the index is applied to
    // event->actions(): 10, missing, 30 gives {10, 0, 30}, and index 2 is the third key.
    weights.push_back(data ? data->weight() : 0);
  }
  const int index = Tamborel::Util::RandomIndex(weights);
  if (index < 0 || index >= static_cast<int>(event->actions().size())) return nullptr;
  return Create(event->actions()[static_cast<size_t>(index)]);
}
