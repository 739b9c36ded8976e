#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/di/IInjectable.h"
#include "engine/di/ResolverRef.h"
#include "engine/rx/CompositeDisposable.h"
#include "framework/Enums.h"
#include "planet/IPlanet.h"

class BasePlanetEventAction;
class BasePlanetEventCondition;
namespace Tamborel::Table {
class TablePECGroupData;
class TablePlanetEventData;
}  // namespace Tamborel::Table

// One data-driven event of a planet: a group of conditions (And, Or, or None: any firing condition)
// fed by the planet manager's inputs, and weighted actions, one of which runs each time the group
// holds, up to the row's loop count (9999 for 0). After every firing all conditions start again.
//
// A time window (LimitTime) gates the inputs of the kinds the event watches: the first one opens
// the window, and after it the inputs are dropped until its pause is over.
class PlanetEvent : public IPlanet, public engine::IInjectable {
 public:
  static constexpr int kEndlessLoop = 9999;

  explicit PlanetEvent(const std::string& eventKey);
  ~PlanetEvent() override;
  PlanetEvent(const PlanetEvent&) = delete;
  PlanetEvent& operator=(const PlanetEvent&) = delete;

  // The rows an event needs that are missing (its own, its PECGroup, its conditions, its actions),
  // each named; empty when the event can run.
  static std::vector<std::string> MissingRows(const std::string& eventKey);

  void Inject(engine::IObjectResolver& container) override { StartPlanet(container); }
  // Builds the conditions and actions and lets the scope inject them (the timers start).
  void StartPlanet(engine::IObjectResolver& container) override;
  void StartGame() override {}
  void EndPlanet(bool /*success*/, bool /*nextPlanet*/) override {}
  void Dispose() override;

  // One input of the planet manager.
  void AddCondition(PlanetEventConditionType conditionType, const std::string& key, float value,
                    engine::Vector2 pos);
  // Fires when the group holds; runs whenever a condition comes true.
  void OnActiveCheck();

  const std::string& Key() const { return _eventKey; }
  int ActionCnt() const { return _actionCnt; }
  const std::vector<std::unique_ptr<BasePlanetEventCondition>>& Conditions() const {
    return _planetEventConditions;
  }
  const std::vector<std::unique_ptr<BasePlanetEventAction>>& Actions() const { return _planetEventActions; }

 private:
  void ResetConditions();

  std::string _eventKey;
  const Tamborel::Table::TablePECGroupData* _pecGroupData = nullptr;
  std::vector<std::unique_ptr<BasePlanetEventCondition>> _planetEventConditions;
  std::vector<std::unique_ptr<BasePlanetEventAction>> _planetEventActions;
  std::vector<int> _actionWeights;
  engine::CompositeDisposable _disposable;
  engine::Vector2 _pos;
  int _actionCnt = 0;
  const Tamborel::Table::TablePlanetEventData* _planetEventData = nullptr;
  // The planet's scope: the squad's centre is asked at each firing.
  engine::ResolverRef _container;
};
