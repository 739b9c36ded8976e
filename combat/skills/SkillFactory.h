#pragma once
#include <string>
#include <vector>

#include "combat/CombatTypes.h"
#include "combat/StatData.h"
#include "engine/core/Vector2.h"
#include "engine/di/ResolverRef.h"
#include "framework/Enums.h"

namespace engine {
class IObjectResolver;
}  // namespace engine
namespace Tamborel::Table {
class TableTargetData;
class TableRangeData;
}  // namespace Tamborel::Table

// Creates skills and skill actions from their keys, and performs the one target selection of
// combat. The planet's scope hands a handle to its resolver over when it is built (Inject); the
// handle goes empty when that scope is disposed, so no planet ever creates through an earlier
// planet's resolver.
class SkillFactory {
 public:
  static void Inject(engine::ResolverRef container);
  static void Reset() { Inject(nullptr); }

  // Null when the key names no Skill row, when its extensions form a cycle (reported, naming the
  // chain), or when a Channeling or Aoe row has no positive interval (reported).
  static SkillPtr CreateSkill(const std::string& key, const ActorViewModelPtr& owner,
                              const WeaponPtr& weapon);
  // The skill that every projectile of `owner` and `weapon` carrying the skill `key` shares (`shared`
  // set), made on the first ask and kept while the owner (and the weapon) live and the planet's scope
  // stays; a skill of its own, as CreateSkill makes it, when that skill cannot be shared
  // (BaseSkill::CanBeShared). Holders never dispose a shared skill.
  static SkillPtr ShareOrCreateSkill(const std::string& key, const ActorViewModelPtr& owner,
                                     const WeaponPtr& weapon, bool& shared);
  // Null when the key names no SkillAction row. Actions hold the weapon weakly (it owns them).
  static SkillActionPtr CreateSkillAction(const std::string& key, const ActorViewModelPtr& owner,
                                          const WeaponPtr& weapon);

  // Mine when target is owner, Team for the same side, else Enemy.
  static TargetType GetTargetType(const ActorViewModelPtr& owner, const ActorViewModelPtr& target);
  // The side test of a candidate: And needs bits within the side, Or a shared bit, anything else fails.
  static bool CheckSide(TargetType side, SelectType selectType, int bits);
  static engine::Vector2 AddOriginDir(const Tamborel::Table::TableRangeData& range, engine::Vector2 origin,
                                      engine::Vector2 targetDir, float dist);
  static engine::Vector2 GetOrigin(const Tamborel::Table::TableRangeData& range,
                                   const ActorViewModelPtr& owner, const ActorViewModelPtr& target,
                                   float dist);
  // Empties `targets` and fills it with the actors the Target row selects; returns the point of the
  // selection. An origin of exactly (0, 0) means that none was given. Every actor is listed once.
  static engine::Vector2 GetTargets(const Tamborel::Table::TableTargetData* targetData,
                                    const ActorViewModelPtr& owner, const ActorViewModelPtr& target,
                                    engine::Vector2 origin, const StatDataMap<TargetStatType>& targetStatDic,
                                    std::vector<ActorViewModelPtr>& targets);
  // Orders the list (stably: ties keep the query's order) and cuts it to count.
  static void SortTargets(TargetSortType sort, CompareType compare, int count, const ActorViewModelPtr& owner,
                          std::vector<ActorViewModelPtr>& targets);

 private:
  static engine::ResolverRef& Container();
};
