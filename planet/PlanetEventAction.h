#pragma once
#include <memory>
#include <optional>
#include <string>

#include "combat/CombatTypes.h"
#include "engine/core/Cancellation.h"
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/di/IInjectable.h"
#include "engine/di/ResolverRef.h"
#include "engine/task/Task.h"

class PlanetItem;
class PlanetManager;
class PlanetSystem;
class UnitManager;
namespace Tamborel::Table {
class TablePlanetEventActionData;
}  // namespace Tamborel::Table

// What a planet event or a map trigger does: one run shows the row's notice, then repeats the effect
// a random number of times (min to max) at the row's interval of game time. The planet's scope
// injects an action before its first run.
//
// One action has one current run source: a second run started while the first goes on replaces it,
// and whichever run ends first stops it, which ends the other at its next check. Dispose (and the
// destructor) stop every run of the action.
class BasePlanetEventAction : public engine::IInjectable {
 public:
  explicit BasePlanetEventAction(const Tamborel::Table::TablePlanetEventActionData* data);
  ~BasePlanetEventAction() override;
  BasePlanetEventAction(const BasePlanetEventAction&) = delete;
  BasePlanetEventAction& operator=(const BasePlanetEventAction&) = delete;

  void Inject(engine::IObjectResolver& /*container*/) override {}

  // The row's weight; 0 without a row.
  int Weight() const;
  const Tamborel::Table::TablePlanetEventActionData* Data() const { return _planetEventActionData; }
  // One run at pos; ends when its repetitions are done or the action is disposed.
  engine::Task<> EventActionAsync(engine::Vector2 pos);
  // One repetition of the effect; nothing for the plain action.
  virtual void EventAction(engine::Vector2 /*pos*/) {}
  virtual void Dispose();
  bool Running() const { return _cts.has_value(); }

 protected:
  const Tamborel::Table::TablePlanetEventActionData* _planetEventActionData;

 private:
  void StopRun();

  std::optional<engine::CancellationTokenSource> _cts;
  // Cancelled with the action: every run, also one whose source was replaced, ends with it.
  engine::CancellationTokenSource _life;
};

// Raises the planet's extra difficulty level by the row's whole number.
class DifficultyPlanetEventAction : public BasePlanetEventAction {
 public:
  using BasePlanetEventAction::BasePlanetEventAction;
  void Inject(engine::IObjectResolver& container) override;
  void EventAction(engine::Vector2 pos) override;

 private:
  // The planet's systems go with its scope, which outlives the events it injected.
  PlanetSystem* _planetSystem = nullptr;
  engine::ResolverRef _container;
};

// Raises the monsters' spawn rate by the row's decimal number.
class SpawnLvPlanetEventAction : public BasePlanetEventAction {
 public:
  using BasePlanetEventAction::BasePlanetEventAction;
  void Inject(engine::IObjectResolver& container) override;
  void EventAction(engine::Vector2 pos) override;

 private:
  engine::Ref<UnitManager> _unitManager;
};

// Casts the row's skill at the position, owned by the unit manager's global unit.
class SkillPlanetEventAction : public BasePlanetEventAction {
 public:
  using BasePlanetEventAction::BasePlanetEventAction;
  // The skill is made here: the global unit belongs to the battle's unit manager.
  void Inject(engine::IObjectResolver& container) override;
  void EventAction(engine::Vector2 pos) override;
  void Dispose() override;
  const SkillPtr& Skill() const { return _skill; }

 private:
  SkillPtr _skill;
};

// Drops one pick of the row's DropItem table on the field at the position.
class ItemPlanetEventAction : public BasePlanetEventAction {
 public:
  using BasePlanetEventAction::BasePlanetEventAction;
  void Inject(engine::IObjectResolver& container) override;
  void EventAction(engine::Vector2 pos) override;

 private:
  PlanetItem* _planetItem = nullptr;
  engine::ResolverRef _container;
};

// Calls the escape shuttle.
class EscapePlanetEventAction : public BasePlanetEventAction {
 public:
  using BasePlanetEventAction::BasePlanetEventAction;
  void Inject(engine::IObjectResolver& container) override;
  void EventAction(engine::Vector2 pos) override;

 private:
  engine::Ref<PlanetManager> _planetManager;
};

// Has no effect.
class TriggerSpawnPlanetEventAction : public BasePlanetEventAction {
 public:
  using BasePlanetEventAction::BasePlanetEventAction;
  void Inject(engine::IObjectResolver& container) override;

 private:
  engine::Ref<PlanetManager> _planetManager;
};

// Builds actions by key, for the map triggers.
class PlanetEventActionFactory {
 public:
  // The action of the row's kind; none for a missing row and for kind None.
  static std::unique_ptr<BasePlanetEventAction> Create(const std::string& key);
  // One action of the PlanetEvent row, chosen by its actions' weights; none for a missing row or
  // when no action has weight.
  static std::unique_ptr<BasePlanetEventAction> CreateByGroup(const std::string& groupKey);
  // The action of the row's kind, the plain one for None; none for a kind outside the enumeration.
  static std::unique_ptr<BasePlanetEventAction> CreateOfKind(
      const Tamborel::Table::TablePlanetEventActionData& data);
};
