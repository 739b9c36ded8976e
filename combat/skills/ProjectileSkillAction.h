#pragma once
#include <optional>
#include <string>

#include "app/Pool.h"
#include "combat/IProjectile.h"
#include "combat/skills/BaseSkillAction.h"

namespace Tamborel::Table {
class TableProjectileData;
}  // namespace Tamborel::Table

// Fires projectiles of the Projectile row named by the sub key: a fan of them at each selected
// actor, or, with nobody selected and no target, a fan along the owner's aim. The projectiles fly
// on their own; the execution completes once all have left.
class ProjectileSkillAction : public BaseSkillAction {
 public:
  ProjectileSkillAction(const std::string& key, ActorViewModelWeak owner, std::weak_ptr<IWeapon> weapon);

  engine::Task<> Execute(ActorViewModelPtr target, engine::Vector2 origin, float value) override;
  void AddStat(const Tamborel::Table::TableSkillStatData* skillStatData) override;
  // Rows for the fired projectiles' own skill (first target bits kept), or, for ProjectileValue rows,
  // the projectile modifiers (the first row of each kind kept).
  void AddProjectileStat(const Tamborel::Table::TableSkillStatData* skillStatData, int targetBit) override;

  // Reads the Projectile row and its muzzle effect; a missing row is reported.
  void SetProjectileData(const std::string& key);
  const Tamborel::Table::TableProjectileData* ProjectileData() const { return _projectileData; }
  const StatDataMap<ProjectileStatType>& ProjectileStatDic() const { return _projectileStatDic; }
  const SkillStatBits& ProjectileSkillStatDic() const { return _projectTileSkillStatDic; }

 private:
  void ShootEffect(engine::Vector2 shootPoint, engine::Vector2 dir);
  void Fire(const ActionContext& context, engine::Vector2 at, engine::Vector2 aim,
            const ActorViewModelPtr& actor, bool atPoint, float value);
  float ModifiedProjectileStat(ProjectileStatType type, float value) const;

  const Tamborel::Table::TableProjectileData* _projectileData = nullptr;
  std::optional<EffectSkillData> _shootEffect;
  SkillStatBits _projectTileSkillStatDic;
  StatDataMap<ProjectileStatType> _projectileStatDic;
  bool _reportedMissingTemplate = false;
  // The row's template in the projectile pool, found on the first shot from that pool.
  engine::Ref<Pool> _templatePool;
  Pool::TemplateId _template;
};
