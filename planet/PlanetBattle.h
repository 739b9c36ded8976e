#pragma once
#include <string>
#include <vector>

#include "combat/StatData.h"
#include "engine/rx/ReactiveProperty.h"
#include "framework/Enums.h"
#include "planet/IPlanet.h"

// The economy and statistics of one planet battle, registered in the planet's scope.
class PlanetBattle : public IPlanet {
 public:
  void StartPlanet(engine::IObjectResolver& container) override {}
  void StartGame() override {}
  void EndPlanet(bool success, bool nextPlanet) override {}
  // Forgets the battle's records.
  void Dispose() override { _records.clear(); }

  // The squad units' and the enemies' buffs from the active artifact stats.
  const StatDataMap<StatType>& UnitBuffDatas() const { return _unitBuffDatas; }
  const StatDataMap<StatType>& EnemyBuffDatas() const { return _enemyBuffDatas; }

  // Damage dealt, damage taken and healing done per unit; keys containing "Global" are not counted.
  void AddDamage(int unitId, const std::string& unitKey, int damage);
  void AddTank(int unitId, const std::string& unitKey, int damage);
  void AddHeal(int unitId, const std::string& unitKey, int heal);
  int DamageOf(int unitId) const;
  int TankOf(int unitId) const;
  int HealOf(int unitId) const;

  // The used unit capacity.
  void AddCapacity(int amount) { _capacity.SetValue(_capacity.Value() + amount); }
  engine::ReactiveProperty<int>& Capacity() { return _capacity; }
  // The refund rate of a sold unit: the tuning value "SELL_RATE".
  float SellRate() const;
  // The base-form key of the unit being drawn and merged; empty when none.
  const std::string& StopKey() const { return _stopKey; }
  void SetStopKey(std::string key) { _stopKey = std::move(key); }
  void SpendArtifact(const std::vector<ArtifactStatType>& types);
  void UpdateArtifactStat(ArtifactStatType type);

 private:
  struct UnitRecord {
    int id = 0;
    int damage = 0;
    int tank = 0;
    int heal = 0;
  };
  UnitRecord* Record(int unitId, const std::string& unitKey);
  const UnitRecord* Find(int unitId) const;

  StatDataMap<StatType> _unitBuffDatas;
  StatDataMap<StatType> _enemyBuffDatas;
  std::vector<UnitRecord> _records;
  engine::ReactiveProperty<int> _capacity{0};
  std::string _stopKey;
};
