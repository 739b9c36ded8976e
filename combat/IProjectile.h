#pragma once
#include <string>

#include "combat/CombatTypes.h"
#include "combat/StatData.h"
#include "engine/core/Vector2.h"
#include "engine/task/Task.h"

namespace Tamborel::Table {
class TableSkillStatData;
}  // namespace Tamborel::Table

// The skill-stat rows handed to a projectile's skill, each with its target bits, in arrival order.
using SkillStatBits = Tamborel::OrderedDictionary<const Tamborel::Table::TableSkillStatData*, int>;

// A projectile as the firing action sees it.
class IProjectile {
 public:
  virtual ~IProjectile() = default;

  virtual void Initialize(const std::string& key, ActorViewModelPtr owner, WeaponPtr weapon,
                          const SkillStatBits& skillStatDic, const StatDataMap<ProjectileStatType>& statDic,
                          float value) = 0;
  virtual engine::Task<> Shoot(ActorViewModelPtr target) = 0;
  virtual engine::Task<> Shoot(engine::Vector2 pos, ActorViewModelPtr target) = 0;
};
