#pragma once
#include <string>
#include <vector>

#include "combat/StatData.h"
#include "engine/core/Object.h"
#include "engine/di/ResolverRef.h"
#include "engine/rx/ReactiveProperty.h"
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
}  // namespace Tamborel::Table

// The economy, artifacts and statistics of one planet battle, registered in the planet's scope.
//
// Artifacts: the planet's pool holds the rows of its difficulty's artifact group; the player takes one
// of an offer of at most two after a boss wave. Each effect of a taken artifact (an ArtifactStat row)
// has a number of uses (the artifact's count, 0 meaning 9999); two artifacts sharing a row add their
// uses on one entry. Only effects with a use left count; the events of each kind spend them.
class PlanetBattle : public IPlanet {
 public:
  // The planet's start: artifacts and statistics emptied, the pool filled from the stage's difficulty
  // (the stage row of the scope); the scope's squad receives the UnitStat buffs.
  void StartPlanet(engine::IObjectResolver& container) override;
  void StartGame() override {}
  // The artifact bar empties.
  void EndPlanet(bool success, bool nextPlanet) override;
  // Forgets the battle's statistics, its pool and its artifacts; the artifact bar empties.
  void Dispose() override;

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

  // The used unit capacity.
  void AddCapacity(int amount) { _capacity.SetValue(_capacity.Value() + amount); }
  engine::ReactiveProperty<int>& Capacity() { return _capacity; }
  // The refund rate of a sold unit: the tuning value "SELL_RATE" with the SellCost artifacts.
  float SellRate() const;
  // The base-form key of the unit being drawn and merged; empty when none.
  const std::string& StopKey() const { return _stopKey; }
  void SetStopKey(std::string key) { _stopKey = std::move(key); }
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
  // Recomputes what one kind drives: the squad's or the enemies' buffs (UnitStat, EnemyStat).
  void UpdateArtifactStat(ArtifactStatType type);
  void AddArtifactStat(const Tamborel::Table::TableArtifactStatData& artifactStat);
  // Uses left of one effect row (0 when it is not active).
  int ArtifactUses(const std::string& artifactStatKey) const;

 private:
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
  engine::ReactiveProperty<int> _capacity{0};
  std::string _stopKey;
};
