#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/ActorModel.h"
#include "actors/IUnitModel.h"
#include "engine/di/IInjectable.h"
#include "engine/rx/Subscription.h"

namespace engine {
class IObjectResolver;
}  // namespace engine
namespace Tamborel::Table {
class TableSkillStatData;
}  // namespace Tamborel::Table

// The saved progress of an owned squad unit that its growth reads.
struct ShooterLevels {
  int Level = 1;
  int UpgradeLevel = 0;
};

// The model of every mobile unit: its stats from the Unit and UnitStat rows and its permanent
// modifiers, the growth of an owned squad unit, and its power. Construct, then Init(key).
class BaseUnitModel : public ActorModel, public IUnitModel, public engine::IInjectable {
 public:
  explicit BaseUnitModel(::Team team) : ActorModel(team) {}

  engine::ReactiveProperty<bool>& IsSturn() override { return *_isSturn; }
  const Tamborel::Table::TableUnitData* UnitData() const override { return _unitData; }
  const Tamborel::Table::TableUnitStatData* UnitStatData() const override { return _unitStatData; }
  void ResetStat() override;
  void AddStat(const Tamborel::Table::TableStatGroupData* statGroupData) override;
  // Merges one modifier without recomputing.
  void AddStatData(StatType statType, AddType addType, float addValue);
  void Dispose() override;

  // Injection applies the growth (SetStat).
  void Inject(engine::IObjectResolver& container) override { SetStat(container); }
  // The growth of an owned squad unit, at injection: the roster's levels of the unit's base form.
  void SetStat(engine::IObjectResolver& container);
  // The growth itself, with the owned unit's levels (null: not owned, no growth).
  void SetStat(const ShooterLevels* owned);
  // The key under which the roster keeps the unit: a merged shooter form's base form.
  std::string RosterKey() const;

 protected:
  void InitStat(const std::string& key) override;
  void InitReactiveProperties() override;

 private:
  void AddStatGroupData(const Tamborel::Table::TableStatGroupData* statGroupData, float growthRate,
                        std::vector<const Tamborel::Table::TableSkillStatData*>& unitSkillStats,
                        std::vector<const Tamborel::Table::TableSkillStatData*>& weaponSkillStats);
  void OnWeapon(const WeaponPtr& weapon);

  const Tamborel::Table::TableUnitData* _unitData = nullptr;
  const Tamborel::Table::TableUnitStatData* _unitStatData = nullptr;
  std::shared_ptr<engine::ReactiveProperty<bool>> _isSturn;
  engine::Subscription _weaponSubscription;
};

// The saved levels of an owned unit, from the user data the container holds; none when the player
// does not own it.
std::optional<ShooterLevels> FindShooterLevels(engine::IObjectResolver& container, const std::string& key);
