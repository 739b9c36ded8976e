/*
 * Checks the shipped table rows and skeleton content against each other, so that a name written in
 * one row resolves to a row, rig or skin. One test follows keys from table to table; the other
 * loads the rigs and measures weapon skins against their pivot rows. Both hand their findings to
 * Need, which gathers failures in a list, and both end by expecting that list to be empty. Neither
 * test body loads the tables, so these must be in place once the fixture is set up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/res/Resources.h"
#include "engine/skeleton/SkeletonData.h"

#include "tables/TableConditionStatData.h"
#include "tables/TableGrowthData.h"
#include "tables/TablePassiveData.h"
#include "tables/TableSkillActionData.h"
#include "tables/TableSkillConditionData.h"
#include "tables/TableSkillData.h"
#include "tables/TableSkillStatData.h"
#include "tables/TableStarUpData.h"
#include "tables/TableStatData.h"
#include "tables/TableStatGroupData.h"
#include "tables/TableTargetData.h"
#include "tables/TableUnitData.h"
#include "tables/TableUnitStatData.h"
#include "tables/TableWeaponData.h"
#include "tables/TableWeaponPivotData.h"
#include "tables/generated/TableAccess_TableConditionStat.h"
#include "tables/generated/TableAccess_TableGrowth.h"
#include "tables/generated/TableAccess_TablePassive.h"
#include "tables/generated/TableAccess_TableSkill.h"
#include "tables/generated/TableAccess_TableSkillAction.h"
#include "tables/generated/TableAccess_TableSkillCondition.h"
#include "tables/generated/TableAccess_TableSkillStat.h"
#include "tables/generated/TableAccess_TableStarUp.h"
#include "tables/generated/TableAccess_TableStat.h"
#include "tables/generated/TableAccess_TableStatGroup.h"
#include "tables/generated/TableAccess_TableUnit.h"
#include "tables/generated/TableAccess_TableUnitStat.h"
#include "tables/generated/TableAccess_TableWeapon.h"
#include "tables/generated/TableAccess_TableWeaponPivot.h"
#include "tests/actors/ActorTestSupport.h"

using namespace Tamborel::Table;

namespace {

// Every name that the actors, their weapons, stats and condition sets load from a shipped row
// names a shipped row, and every row is well-formed for its readers.
class ShippedContentTest : public actorstest::ActorTest {
 protected:
  // Records a failure instead of stopping, so one broken row does not hide the rows after it. The
  // caller still has to guard its own pointers, because Need returns normally when the thing was
  // not found.
  void Need(bool found, const std::string& what) {
    if (!found) missing.push_back(what);
  }
  // Starts empty for each test, since googletest builds a new fixture object per TEST_F.
  std::vector<std::string> missing;
};

}  // namespace

TEST_F(ShippedContentTest, EveryNameTheActorsLoadExists) {
  // A fatal check, because the loop below dereferences the dictionary.
  ASSERT_NE(TableAccess::GetTableUnitDictionary(), nullptr);
  for (const auto& [key, unit] : *TableAccess::GetTableUnitDictionary()) {
    // A unit and its stat row share one key, so the unit's key is looked up directly.
    const TableUnitStatData* stat = TableAccess::GetTableUnitStatData(key);
    Need(stat != nullptr, "UnitStat " + key);
    if (stat == nullptr) continue;
    // An empty name means the unit has none and passes; only a non-empty name has to resolve. The
    // optional names further down follow the same rule.
    Need(stat->weapon().empty() || TableAccess::GetTableWeaponData(stat->weapon()),
         "Weapon " + stat->weapon());
    Need(stat->skill().empty() || TableAccess::GetTableSkillData(stat->skill()), "Skill " + stat->skill());
    Need(stat->passive().empty() || TableAccess::GetTablePassiveData(stat->passive()),
         "Passive " + stat->passive());
  }
  for (const auto& [key, weapon] : *TableAccess::GetTableWeaponDictionary()) {
    Need(weapon.rps() > 0.0f, "a positive rps of Weapon " + key);
    Need(weapon.skill().empty() || TableAccess::GetTableSkillData(weapon.skill()), "Skill " + weapon.skill());
  }
  // Shared by the growth rows and the star-ups they name. A group used by both is checked each
  // time, so one missing stat can be listed more than once.
  const auto needGroup = [&](const std::string& groupKey) {
    const TableStatGroupData* group = TableAccess::GetTableStatGroupData(groupKey);
    Need(group != nullptr, "StatGroup " + groupKey);
    if (group == nullptr) return;
    for (const std::string& s : group->stats())
      Need(TableAccess::GetTableStatData(s) != nullptr, "Stat " + s);
    for (const std::string& s : group->skills())
      Need(TableAccess::GetTableSkillStatData(s) != nullptr, "SkillStat " + s);
  };
  for (const auto& [key, growth] : *TableAccess::GetTableGrowthDictionary()) {
    for (const std::string& group : growth.stats()) needGroup(group);
    for (const std::string& starUpKey : growth.starUps()) {
      const TableStarUpData* starUp = TableAccess::GetTableStarUpData(starUpKey);
      Need(starUp != nullptr, "StarUp " + starUpKey);
      if (starUp) needGroup(starUp->stat());
    }
  }
  for (const auto& [key, skillStat] : *TableAccess::GetTableSkillStatDictionary()) {
    // Only for ConditionValue is addValue looked up as a ConditionStat key; rows of other types
    // are passed over.
    if (skillStat.skillStatType() != SkillStatType::ConditionValue) continue;
    Need(TableAccess::GetTableConditionStatData(skillStat.addValue()) != nullptr,
         "ConditionStat " + skillStat.addValue());
  }
  for (const auto& [key, skill] : *TableAccess::GetTableSkillDictionary()) {
    Need(skill.conditions().empty() || TableAccess::GetTableSkillConditionData(skill.conditions()),
         "SkillCondition " + skill.conditions());
  }
  // A spawn brings squad units (the Team bit) or monsters (the Enemy bit): with neither it brings nobody.
  for (const auto& [key, action] : *TableAccess::GetTableSkillActionDictionary()) {
    if (action.skillType() != SkillType::Spawn) continue;
    // A row without target data counts as having no bits set, so it is reported below rather than
    // dereferenced.
    const int bits = action.TargetData ? static_cast<int>(action.TargetData->TargetBit) : 0;
    Need((bits & (static_cast<int>(TargetType::Team) | static_cast<int>(TargetType::Enemy))) != 0,
         "a side (Team or Enemy) in the Target row of spawn SkillAction " + key);
  }
  for (const auto& [key, passive] : *TableAccess::GetTablePassiveDictionary()) {
    Need(passive.condition().empty() || TableAccess::GetTableSkillConditionData(passive.condition()),
         "SkillCondition " + passive.condition());
    Need(passive.stat().empty() || TableAccess::GetTableStatData(passive.stat()), "Stat " + passive.stat());
  }
  for (const auto& [key, condition] : *TableAccess::GetTableSkillConditionDictionary()) {
    // Extra compares or values are accepted, too few are not: two types with two compares and one
    // value fail, as 1 >= 2 is false.
    Need(condition.compares().size() >= condition.types().size() &&
             condition.values().size() >= condition.types().size(),
         "one compare and one value per type in SkillCondition " + key);
  }
  // The message is evaluated only when the expectation fails, so front() is never called on an
  // empty list. It prints just the first entry.
  EXPECT_TRUE(missing.empty()) << missing.front();
}

namespace {

// How far forward (towards -x, where the rigs face) the attachments of one skin reach, and the
// vertical span they cover there.
struct Front {
  // Zero is the starting line: a skin with nothing reaching past it towards -x keeps all three
  // values at zero.
  float x = 0.0f;
  float yLow = 0.0f, yHigh = 0.0f;
};

Front FrontOf(const engine::Skin& skin) {
  Front front;
  const auto reach = [&](float x, float yLow, float yHigh) {
    // The span is replaced together with x, never merged. An attachment has to reach more than
    // 0.001 further to win: after -0.500, one at -0.5005 is ignored and one at -0.510 takes over.
    if (x < front.x - 0.001f) front = {x, yLow, yHigh};
  };
  for (const auto& slot : skin.attachments) {
    for (const auto& [name, a] : slot) {
      switch (a.type) {
        case engine::AttachmentType::Box:
        case engine::AttachmentType::Sprite:
          // Boxes and sprites are measured from their centre: x -0.4 with width 0.2 reaches -0.5.
          reach(a.x - a.width / 2, a.y - a.height / 2, a.y + a.height / 2);
          break;
        case engine::AttachmentType::Circle:
          // A circle touches its front at a single height, so the span has no extent.
          reach(a.x - a.radius, a.y, a.y);
          break;
        case engine::AttachmentType::Polygon:
        case engine::AttachmentType::Line: {
          float low = a.points.front().y, high = low;
          // The foremost point is the one with the smallest x; the shape needs at least one point.
          const float x = std::min_element(a.points.begin(), a.points.end(), [](auto& l, auto& r) {
                            return l.x < r.x;
                          })->x;
          for (const auto& p : a.points) {
            // The tolerance lets a slightly slanted edge count as front: with x at -0.50, a point
            // at -0.48 can widen the span and one at -0.46 cannot.
            if (std::fabs(p.x - x) > 0.03f) continue;
            low = std::min(low, p.y);
            high = std::max(high, p.y);
          }
          reach(x, low, high);
          break;
        }
      }
    }
  }
  return front;
}

}  // namespace

// What the views dress a unit in: every row's rig is in content, a shooter's keeps the bones, events
// and animation timing that the views and the attack loop rely on; every weapon row's skin is in the
// weapon rig, and its pivot puts the muzzle at the front of that skin's barrel.
TEST_F(ShippedContentTest, EveryRigSkinAndPivotTheRowsNameExists) {
  // Comes before the loads below, which request SkeletonData through Resources.
  engine::SkeletonData::RegisterResourceLoader();
  const auto shooter = engine::Resources::Load<engine::SkeletonData>("Skeleton/shooter");
  const auto weapon = engine::Resources::Load<engine::SkeletonData>("Skeleton/weapon");
  ASSERT_TRUE(shooter && weapon);
  for (const auto& [key, unit] : *TableAccess::GetTableUnitDictionary()) {
    if (unit.skeleton().empty()) continue;
    const auto rig = engine::Resources::Load<engine::SkeletonData>("Skeleton/" + unit.skeleton());
    Need(rig != nullptr, "Skeleton/" + unit.skeleton() + " of Unit " + key);
    // A shooter's own rig is dressed on the shooter template and played by the shooter's views.
    if (!rig || unit.unitType() != UnitType::Shooter) continue;
    // The check runs one way: a rig may have bones that the template lacks.
    for (const engine::BoneData& bone : shooter->bones())
      Need(rig->FindBone(bone.name) != nullptr, "bone " + bone.name + " in " + unit.skeleton());
    for (const engine::Animation& animation : shooter->animations()) {
      const engine::Animation* own = rig->FindAnimation(animation.name);
      // Durations are compared exactly, without tolerance, and a missing animation fails here too.
      Need(own && own->duration == animation.duration && own->events.size() == animation.events.size(),
           "the timing of " + animation.name + " in " + unit.skeleton());
      // A differing event count was recorded above without stopping, so the loop is bounded by the
      // shorter list; testing own first skips a missing animation.
      for (size_t i = 0; own && i < std::min(own->events.size(), animation.events.size()); ++i)
        Need(own->events[i].time == animation.events[i].time &&
                 own->events[i].name() == animation.events[i].name(),
             "event " + animation.events[i].name() + " of " + animation.name + " in " + unit.skeleton());
    }
  }
  for (const auto& [key, row] : *TableAccess::GetTableWeaponDictionary()) {
    if (row.skin().empty()) continue;
    const engine::Skin* skin = weapon->FindSkin(row.skin());
    Need(skin != nullptr, "skin " + row.skin() + " of Weapon " + key);
    // Pivots are keyed by skin, not by weapon, so weapons with the same skin share one pivot row.
    const TableWeaponPivotData* pivot = TableAccess::GetTableWeaponPivotData(row.skin());
    Need(pivot != nullptr, "WeaponPivot " + row.skin());
    if (!skin || !pivot) continue;
    const Front front = FrontOf(*skin);
    // Only x has a tolerance. With a front at -0.62 spanning 0.05 to 0.11, a pivot at (-0.61,
    // 0.08) passes, while x -0.59 is 0.03 off and fails.
    Need(std::fabs(pivot->x() - front.x) <= 0.02f && pivot->y() >= front.yLow && pivot->y() <= front.yHigh,
         "the muzzle of " + row.skin() + " at the front of its barrel (x " + std::to_string(front.x) + ")");
  }
  // A unit without a weapon row carries the standard carbine, which fires from the rig's own muzzle.
  const engine::Skin* carbine = weapon->FindSkin("gun00");
  Need(carbine != nullptr, "skin gun00");
  if (carbine) {
    const engine::BoneData* muzzle = weapon->FindBone("gun_point");
    // Compares x alone; the bone's height is not checked against the skin's span.
    Need(muzzle && std::fabs(muzzle->x - FrontOf(*carbine).x) <= 0.02f, "the carbine's muzzle at gun_point");
  }
  EXPECT_TRUE(missing.empty()) << missing.front();
}
