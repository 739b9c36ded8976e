/*
 * Runs a table-driven event: inputs feed conditions, a condition that comes true calls back into
 * the event, and the event checks its whole group before it starts one weighted action.
 * StartPlanet must come first, since it builds the conditions and actions, subscribes to the
 * conditions and only then injects both. Inputs enter through AddCondition while timers fire by
 * themselves, and both paths meet in OnActiveCheck. A firing uses up one of the remaining loops
 * and resets the conditions. Dispose takes the built parts down so that StartPlanet can build them
 * again.
 */
#include "planet/PlanetEvent.h"

#include <algorithm>

#include "actors/PlayerFactory.h"
#include "engine/di/IObjectResolver.h"
#include "framework/Util.h"
#include "planet/PlanetEventAction.h"
#include "planet/PlanetEventCondition.h"
#include "tables/TablePECGroupData.h"
#include "tables/TablePlanetEventActionData.h"
#include "tables/TablePlanetEventConditionData.h"
#include "tables/TablePlanetEventData.h"
#include "tables/generated/TableAccess_TablePECGroup.h"
#include "tables/generated/TableAccess_TablePlanetEvent.h"
#include "tables/generated/TableAccess_TablePlanetEventAction.h"
#include "tables/generated/TableAccess_TablePlanetEventCondition.h"

namespace TableAccess = Tamborel::Table::TableAccess;

PlanetEvent::PlanetEvent(const std::string& eventKey)
    : _eventKey(eventKey), _planetEventData(TableAccess::GetTablePlanetEventData(eventKey)) {}

// Defined here, where the condition and action types are complete: the header only declares them,
// and the unique_ptr members need the full types to delete.
PlanetEvent::~PlanetEvent() {
  Dispose();
}

// Names the gaps that StartPlanet skips without a word. A missing event row is returned alone,
// because the other keys are read from it.
std::vector<std::string> PlanetEvent::MissingRows(const std::string& eventKey) {
  const auto* event = TableAccess::GetTablePlanetEventData(eventKey);
  if (event == nullptr) return {"PlanetEvent \"" + eventKey + "\""};
  std::vector<std::string> missing;
  if (const auto* group = TableAccess::GetTablePECGroupData(event->condition())) {
    for (const std::string& key : group->pecKeys()) {
      if (!TableAccess::GetTablePlanetEventConditionData(key))
        missing.push_back("PlanetEventCondition \"" + key + "\"");
    }
  } else {
    missing.push_back("PECGroup \"" + event->condition() + "\"");
  }
  for (const std::string& key : event->actions()) {
    if (!TableAccess::GetTablePlanetEventActionData(key))
      missing.push_back("PlanetEventAction \"" + key + "\"");
  }
  return missing;
}

void PlanetEvent::StartPlanet(engine::IObjectResolver& container) {
  Dispose();
  _container = container.Handle();
  _pos = engine::Vector2{0.0f, 0.0f};
  if (_planetEventData == nullptr) return;
  // A row with 3 allows three firings; with -1 the count stays negative and OnActiveCheck stops
  // before any action.
  _actionCnt = _planetEventData->loopCnt() == 0 ? kEndlessLoop : _planetEventData->loopCnt();

  _pecGroupData = TableAccess::GetTablePECGroupData(_planetEventData->condition());
  if (_pecGroupData) {
    for (const std::string& key : _pecGroupData->pecKeys()) {
      if (const auto* data = TableAccess::GetTablePlanetEventConditionData(key))
        _planetEventConditions.push_back(CreatePlanetEventCondition(*data));
    }
  }
  for (const std::string& key : _planetEventData->actions()) {
    const auto* data = TableAccess::GetTablePlanetEventActionData(key);
    if (data == nullptr) continue;
    // Weight and action are added as a pair, so an index drawn from _actionWeights names the
    // matching action: with weights 10 and 30 around a missing row, both lists hold two entries
    // and index 1 is the one with 30.
    if (auto action = PlanetEventActionFactory::CreateOfKind(*data)) {
      _actionWeights.push_back(action->Weight());
      _planetEventActions.push_back(std::move(action));
    }
  }
  // Subscribed before the injection below, which starts the timers: a firing needs its listener in
  // place.
  for (const auto& condition : _planetEventConditions) {
    _disposable.Add(condition->OnActiveCommand().Subscribe([this](engine::Unit) { OnActiveCheck(); }));
  }
  for (const auto& condition : _planetEventConditions) container.Inject(*condition);
  for (const auto& action : _planetEventActions) container.Inject(*action);
}

void PlanetEvent::AddCondition(PlanetEventConditionType conditionType, const std::string& key, float value,
                               engine::Vector2 pos) {
  if (_planetEventConditions.empty()) return;
  const auto ofKind = [conditionType](const auto& condition) {
    return condition->ConditionType() == conditionType;
  };
  const bool watched = std::any_of(_planetEventConditions.begin(), _planetEventConditions.end(), ofKind);
  const bool windowClosed =
      std::any_of(_planetEventConditions.begin(), _planetEventConditions.end(), [](const auto& condition) {
        return condition->ConditionType() == PlanetEventConditionType::LimitTime && !condition->IsAvailable();
      });
  // The conditions start again before the input counts. A LimitTime whose window or pause still
  // runs answers false, and the input is dropped with _pos unchanged.
  if (watched && windowClosed) {
    for (const auto& condition : _planetEventConditions) {
      if (!condition->ResetCondition()) return;
    }
  }
  // Stored before the loop because a condition can fire inside AddCondition, and OnActiveCheck
  // reads _pos there. A later timer firing uses it too.
  _pos = pos;
  // By index: a firing on the way resets the conditions but never changes the list.
  for (size_t i = 0; i < _planetEventConditions.size(); ++i) {
    BasePlanetEventCondition& condition = *_planetEventConditions[i];
    if (condition.ConditionType() == conditionType) condition.AddCondition(key, value);
  }
}

void PlanetEvent::OnActiveCheck() {
  const auto& conditions = _planetEventConditions;
  const SelectType selectType = _pecGroupData ? _pecGroupData->selectType() : SelectType::None;
  if (selectType == SelectType::And) {
    const auto unit = std::find_if(conditions.begin(), conditions.end(), [](const auto& condition) {
      return condition->ConditionType() == PlanetEventConditionType::Unit;
    });
    // In an And group a squad size out of range throws the progress away: with Kill at 5 and Unit
    // from 2 to 4, a fifth kill made with five units sets the kills back to 0.
    if (unit != conditions.end() && !(*unit)->IsAvailable()) {
      ResetConditions();
      return;
    }
    if (!std::all_of(conditions.begin(), conditions.end(),
                     [](const auto& condition) { return condition->IsAvailable(); }))
      return;
  } else if (selectType == SelectType::Or) {
    if (std::none_of(conditions.begin(), conditions.end(),
                     [](const auto& condition) { return condition->IsAvailable(); }))
      return;
  }
  // A used-up event leaves its conditions as they are. Otherwise the firing is counted here, even
  // if no action can be drawn below.
  if (_actionCnt <= 0) return;
  --_actionCnt;

  const int index = Tamborel::Util::RandomIndex(_actionWeights);
  if (index >= 0 && index < static_cast<int>(_planetEventActions.size())) {
    engine::Vector2 at = _pos;
    // (0, 0) is read as "no position", which is also what StartPlanet sets; the squad's centre
    // then takes its place if the scope still has a PlayerFactory.
    if (at == engine::Vector2{0.0f, 0.0f}) {
      engine::IObjectResolver* const container = _container.get();
      if (auto* squad = container ? container->TryResolve<PlayerFactory>() : nullptr)
        at = squad->GetCenterPos();
    }
    // Not awaited: the action's run ends by itself or with the action.
    _planetEventActions[static_cast<size_t>(index)]->EventActionAsync(at).Forget();
  }
  ResetConditions();
}

void PlanetEvent::ResetConditions() {
  for (size_t i = 0; i < _planetEventConditions.size(); ++i) _planetEventConditions[i]->ResetCondition();
}

void PlanetEvent::Dispose() {
  // The subscriptions go first, so nothing a condition does while it is being stopped can reach
  // OnActiveCheck.
  _disposable.Clear();
  for (const auto& condition : _planetEventConditions) condition->Dispose();
  for (const auto& action : _planetEventActions) action->Dispose();
  _planetEventConditions.clear();
  _planetEventActions.clear();
  _actionWeights.clear();
}
