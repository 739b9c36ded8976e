#pragma once
#include <memory>
#include <string>
#include <vector>

#include "combat/StatData.h"
#include "engine/core/Cancellation.h"
#include "engine/core/Object.h"
#include "engine/di/ResolverRef.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/task/Task.h"
#include "framework/Enums.h"
#include "framework/OrderedDictionary.h"
#include "planet/IPlanet.h"
#include "planet/StatisticData.h"

class InGameUI;
namespace engine {
class IObjectResolver;
}  // namespace engine
namespace Tamborel::Table {
class TableArtifactData;
class TableArtifactStatData;
class TablePlanetRuleData;
class TableUpgradeGroupData;
}  // namespace Tamborel::Table

// The economy, artifacts and statistics of one planet battle, registered in the planet's scope.
//
// Artifacts: the planet's pool holds the rows of its difficulty's artifact group; the player takes one
// of an offer of at most two after a boss wave. Each effect of a taken artifact (an ArtifactStat row)
// has a number of uses (the artifact's count, 0 meaning 9999); two artifacts sharing a row add their
// uses on one entry. Only effects with a use left count; the events of each kind spend them.
//
// Economy: the player pays the in-battle currency for unit calls (a random squad shooter, or the one
// the planet's draw rule names, delivered by capsule) and for capacity slots; each purchase raises its
// Cost level. The capacity counts the units on the field against the maximum (the "CAPACIT_DATA" base,
// the bought slots and the Capacity artifacts). A delivered unit starts the merge chain of its line:
// while the squad holds enough equal units of a form, they fuse into the next form, 300 ms of game
// time apart. One chain runs per line; a later call of the same line waits for it.
class PlanetBattle : public IPlanet {
 public:
  PlanetBattle();
  ~PlanetBattle() override;

  // The planet's start: capacity and prices from the tables, artifacts and statistics emptied, the
  // pool filled from the stage's difficulty (the stage row of the scope); the scope's squad receives
  // the UnitStat buffs.
  void StartPlanet(engine::IObjectResolver& container) override;
  // The battle runs at the saved speed step's time scale.
  void StartGame() override;
  // The artifact bar empties.
  void EndPlanet(bool success, bool nextPlanet) override;
  // Forgets the battle's statistics, its pool and its artifacts; the artifact bar empties; the running
  // calls and chains end.
  void Dispose() override;

  // --- capacity and prices ---
  const engine::ReadOnlyReactiveProperty<int>& MaxCapacity() const { return _maxCapacity.AsReadOnly(); }
  const engine::ReadOnlyReactiveProperty<int>& CurCapacity() const { return _curCapacity.AsReadOnly(); }
  // The price of the next unit call and of the next capacity slot.
  const engine::ReadOnlyReactiveProperty<int>& UnitCost() const { return _unitCost.AsReadOnly(); }
  const engine::ReadOnlyReactiveProperty<int>& CapacityCost() const { return _capacityCost.AsReadOnly(); }
  bool IsAvailableCapacity() const { return _curCapacity.Value() < _maxCapacity.Value(); }
  // The Cost price of `level` in `category` (0 unit call, 1 capacity slot): the first row of that
  // level in table order, else the category's last row (0 when the category has none).
  static int GetCost(int category, int level);

  // One unit call: true once a unit was delivered and its merge chain, if any, ended. A full field
  // ("ToastInGame006") or a short purse ("ToastResource000") is toasted and takes nothing; an empty
  // squad list fails silently.
  engine::Task<bool> AddUnit();
  // The merge chain of the upgrade line of `key`.
  engine::Task<> MergeUnitAsync(std::string key);
  // Buys one capacity slot; whether the capacity button stays usable (false once the slot limit is
  // reached, when nothing is paid).
  bool AddCapacity();
  // Units on the field: `capacity` (any sign) added to the capacity used.
  void AddCapacity(int capacity) { _curCapacity.SetValue(_curCapacity.Value() + capacity); }
  void AddUnitCostLevel();
  void AddCapacityCostLevel();

  // The squad units' and the enemies' buffs from the active artifact stats.
  const StatDataMap<StatType>& UnitBuffDatas() const { return _unitBuffDatas; }
  const StatDataMap<StatType>& EnemyBuffDatas() const { return _enemyBuffDatas; }

  // Damage dealt, damage taken and healing done per unit id, in the order units were first recorded.
  // Keys containing "Global" (the owner of event and support skills) are not counted. A negative
  // amount lowers the column, never below 0. Each change raises the column's maximum when passed and
  // tells the battle screen.
  void AddDamage(int id, const std::string& shooterKey, int amount);
  void AddTank(int id, const std::string& shooterKey, int amount);
  void AddHeal(int id, const std::string& shooterKey, int amount);
  const Tamborel::OrderedDictionary<int, StatisticData>& StatisticDic() const { return _statisticDic; }
  // The largest value of each column, at least 1, so that a screen can divide by it.
  const StatisticData& MaxStatisticData() const { return _maxStatisticData; }
  // Removes every row and sets each maximum back to 1.
  void ClearStatistic();

  // The refund rate of a sold unit: the tuning value "SELL_RATE" with the SellCost artifacts.
  float SellRate() const;
  // The base-form key of the most recent unit call still being delivered and merged; empty when none.
  const std::string& StopKey() const;
  // Whether a call of that key is still being delivered and merged: its units may not be picked up.
  // Each call holds its key until it ends, so one call's end does not free another's.
  bool IsStopKey(const std::string& key) const;
  // Whether the merge chain of the line of `key` runs.
  bool IsMerging(const std::string& key) const;
  // At most two distinct rows of the pool, drawn at random; the pool is unchanged.
  std::vector<const Tamborel::Table::TableArtifactData*> GetArtifactPool() const;
  // Takes the artifact of the key: its effects become active and it leaves the pool, its icon joining
  // the artifact bar. False (nothing changes) for an empty pool or a key without an Artifact row.
  bool AddArtifact(const std::string& key);
  bool IsAvailableArtifact() const { return !_artifactPool.empty(); }
  // The summed `sub` of the active effects of one kind with a use left (one that does not parse
  // adds nothing).
  float GetArtifactValue(ArtifactStatType type) const;
  // One use of every active effect of the listed kinds.
  void SpendArtifact(const std::vector<ArtifactStatType>& types);
  // Recomputes what one kind drives: the squad's or the enemies' buffs (UnitStat, EnemyStat), the
  // maximum capacity (Capacity), the unit price (UnitCost).
  void UpdateArtifactStat(ArtifactStatType type);
  void AddArtifactStat(const Tamborel::Table::TableArtifactStatData& artifactStat);
  // Uses left of one effect row (0 when it is not active).
  int ArtifactUses(const std::string& artifactStatKey) const;

 private:
  // "CAPACIT_DATA": the base capacity and the limit of base plus bought slots.
  static int BaseCapacity();
  static int CapacityLimit();
  // One merge step: the units of form `step` fuse at the first one's place into the next form of
  // `group`'s line. False (the chain ends) when there are none or no next form, or the planet ended.
  engine::Task<bool> MergeStepAsync(const Tamborel::Table::TableUpgradeGroupData& group, int step,
                                    const std::string& calledKey, engine::CancellationToken token);
  engine::CancellationToken Token();

  // The row of the id (made when new), or null for a key that is not counted.
  StatisticData* StatisticRow(int id, const std::string& shooterKey);
  // Adds to one column of a row and keeps that column's maximum; then tells the battle screen.
  void AddStatistic(int id, const std::string& shooterKey, int amount, uint64_t StatisticData::*column);

  // An active effect and its uses left, in the order effects were first taken.
  struct ActiveArtifact {
    const Tamborel::Table::TableArtifactStatData* stat;
    int remain;
  };

  std::vector<const Tamborel::Table::TableArtifactData*> _artifactPool;
  std::vector<ActiveArtifact> _activeArtifactDatas;
  engine::ResolverRef _container;
  StatDataMap<StatType> _unitBuffDatas;
  StatDataMap<StatType> _enemyBuffDatas;
  Tamborel::OrderedDictionary<int, StatisticData> _statisticDic;
  StatisticData _maxStatisticData = StatisticData::FirstMaxima();
  // The battle screen of the scope that started the planet; told of every statistics change.
  engine::Ref<InGameUI> _inGameUI;
  engine::ReactiveProperty<int> _maxCapacity{0};
  engine::ReactiveProperty<int> _curCapacity{0};
  engine::ReactiveProperty<int> _unitCost{0};
  engine::ReactiveProperty<int> _capacityCost{0};
  int _unitCostLevel = 0;
  int _capacityCostLevel = 0;
  int _addCapacity = 0;
  const Tamborel::Table::TablePlanetRuleData* _planetRuleData = nullptr;
  // Unit calls delivered in this planet: the draw rule's index. A new battle per planet starts it at 0.
  int _unitDrawCount = 0;
  // The picks of the calls in flight, oldest first.
  std::vector<std::string> _stopKeys;
  std::vector<std::string> _mergeTasks;
  // The calls and chains of this planet end when it is disposed.
  engine::CancellationTokenSource _cts;
};
