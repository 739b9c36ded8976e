/*
 * Carries out the skill action kinds that affect chosen actors, move the owner or spawn things.
 * Each Execute obtains a context from BeginExecute and stops if there is none; the context
 * supplies the owner, targets, action point, attack value and duration for the kind's own work.
 * Kinds that can suspend hold Self while they run, and those that wait on a delay or a frame stop
 * when that wait is cancelled. The constructors that check table rows only report what is missing;
 * the action is still built.
 */
#include "combat/skills/SkillActionKinds.h"

#include <algorithm>
#include <vector>

#include "actors/IActorViewModel.h"
#include "actors/IUnitViewModel.h"
#include "actors/UnitManager.h"
#include "app/Util.h"
#include "combat/skills/SkillFactory.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Physics2D.h"
#include "engine/task/Tasks.h"
#include "framework/Util.h"
#include "planet/PlanetBattle.h"
#include "planet/PlanetManager.h"
#include "tables/TableCapsuleGroupData.h"
#include "tables/TableRangeData.h"
#include "tables/TableSkillActionData.h"
#include "tables/TableSpawnGroupData.h"
#include "tables/TableSpawnPackData.h"
#include "tables/TableStatData.h"
#include "tables/TableTargetData.h"
#include "tables/generated/TableAccess_TableCapsuleGroup.h"
#include "tables/generated/TableAccess_TableSpawnGroup.h"
#include "tables/generated/TableAccess_TableStat.h"

using namespace Tamborel::Table;

namespace {

// The walkable area of the navigation mesh, and the layer of the field's obstacles that a spawn
// point must be in sight of.
constexpr int kWalkableAreaMask = 1;
constexpr uint32_t kObstacleLayerMask = 16;

bool IsDead(const ActorViewModelPtr& actor) {
  return actor->State() == ActorState::Dead;
}

bool HasTargetBit(const TableSkillActionData* row, TargetType bit) {
  return row != nullptr && row->TargetData != nullptr &&
         (static_cast<int>(row->TargetData->TargetBit) & static_cast<int>(bit)) != 0;
}

// Stays quiet without an action row, as there is then no key to name in the message.
void ReportMissingRow(const TableSkillActionData* row, const char* table, const std::string& key) {
  if (row == nullptr) return;
  engine::Debug::LogError("SkillAction \"" + row->Key() + "\": no " + table + " row \"" + key + "\"");
}

// Falls back to pos itself when no walkable point lies within maxDistance, so a caller cannot tell
// a hit from a miss.
engine::Vector2 SampleNavMesh(engine::Vector2 pos, float maxDistance) {
  engine::NavMeshHit hit;
  if (engine::NavMesh::SamplePosition(engine::Vector3(pos.x, pos.y, 0.0f), hit, maxDistance,
                                      kWalkableAreaMask)) {
    return {hit.position.x, hit.position.y};
  }
  return pos;
}

}  // namespace

engine::Task<> AttackSkillAction::Execute(ActorViewModelPtr target, engine::Vector2 origin, float value) {
  const auto self = Self();
  const float duration = ModifiedDuration();
  if (duration > 0.0f) {
    const bool waited = co_await engine::Delay(Util::GetDelay(duration), Token()).SuppressCancellationThrow();
    // The wait ends quietly when the action was disposed or its owner died or left the field
    // meanwhile: the dead do not strike.
    if (!waited) co_return;
    const ActorViewModelPtr owner = Owner();
    if (!owner || IsDead(owner) || owner->OnDead().IsDisposed()) co_return;
  }
  // The context is built after the wait, so the targets and attack value are those of the moment
  // of the strike, not of the cast.
  const ActionContextPtr context = BeginExecute(target, origin, value);
  if (!context) co_return;
  const ActorViewModelPtr& owner = context->Owner;
  for (const ActorViewModelPtr& actor : context->Targets) {
    const int dealt = actor->Damage(context->Atk);
    // A hit is booked by the owner's side: a player's as damage done by the owner, an enemy's as
    // damage taken by the actor hit. With another team, or no battle, it goes uncounted.
    if (PlanetBattle* battle = Battle()) {
      if (owner->Team() == Team::Player) {
        battle->AddDamage(owner->ID(), owner->Key(), dealt);
      } else if (owner->Team() == Team::Enemy) {
        battle->AddTank(actor->ID(), actor->Key(), dealt);
      }
    }
    HitEffect(*context, actor);
  }
}

namespace {

// Heals count for player shooters alone; healed is what the actor's Heal returned, not the amount
// asked for.
void ReportHeal(PlanetBattle* battle, const ActorViewModelPtr& owner, int healed) {
  if (battle != nullptr && owner->Team() == Team::Player && owner->UnitType() == UnitType::Shooter) {
    battle->AddHeal(owner->ID(), owner->Key(), healed);
  }
}

}  // namespace

engine::Task<> HealSkillAction::Execute(ActorViewModelPtr target, engine::Vector2 origin, float value) {
  const ActionContextPtr context = BeginExecute(target, origin, value);
  if (!context) co_return;
  for (const ActorViewModelPtr& actor : context->Targets) {
    ReportHeal(Battle(), context->Owner, actor->Heal(context->Atk));
    HitEffect(*context, actor);
  }
}

engine::Task<> HealRateSkillAction::Execute(ActorViewModelPtr target, engine::Vector2 origin, float value) {
  const ActionContextPtr context = BeginExecute(target, origin, value);
  if (!context) co_return;
  for (const ActorViewModelPtr& actor : context->Targets) {
    // Single precision in this order: Atk 10 on a health of 455 is 45.499996, so 45.
    const float share = static_cast<float>(context->Atk) * 0.01f * actor->GetStat(StatType::Hp);
    ReportHeal(Battle(), context->Owner, actor->Heal(Tamborel::Util::ToIntRound(share)));
    HitEffect(*context, actor);
  }
}

engine::Task<> MpSkillAction::Execute(ActorViewModelPtr target, engine::Vector2 origin, float value) {
  const ActionContextPtr context = BeginExecute(target, origin, value);
  if (!context) co_return;
  for (const ActorViewModelPtr& actor : context->Targets) {
    actor->ManaRegen(static_cast<float>(context->Atk));
    HitEffect(*context, actor);
  }
}

BuffSkillAction::BuffSkillAction(const std::string& key, ActorViewModelWeak owner,
                                 std::weak_ptr<IWeapon> weapon)
    : BaseSkillAction(key, std::move(owner), std::move(weapon)) {
  // Checked when the action is built, so a bad key is reported even if the action never runs.
  if (SkillActionData() != nullptr && TableAccess::GetTableStatData(SubKey()) == nullptr) {
    ReportMissingRow(SkillActionData(), "Stat", SubKey());
  }
}

engine::Task<> BuffSkillAction::Execute(ActorViewModelPtr target, engine::Vector2 origin, float value) {
  const ActionContextPtr context = BeginExecute(target, origin, value);
  if (!context) co_return;
  // Looked up here rather than kept from the constructor, so a sub key changed since then counts.
  // A missing row skips the buff but not the hit effect.
  const TableStatData* stat = TableAccess::GetTableStatData(SubKey());
  for (const ActorViewModelPtr& actor : context->Targets) {
    if (stat != nullptr) actor->Buff(stat->statType(), stat->addValue(), stat->addType(), context->Duration);
    HitEffect(*context, actor);
  }
}

engine::Task<> WeaponSkillAction::Execute(ActorViewModelPtr target, engine::Vector2 origin, float value) {
  const ActionContextPtr context = BeginExecute(target, origin, value);
  if (!context) co_return;
  for (const ActorViewModelPtr& actor : context->Targets) {
    // A target that refuses the weapon keeps its own.
    actor->ChangeWeapon(SubKey());
    HitEffect(*context, actor);
  }
}

engine::Task<> BashSkillAction::Execute(ActorViewModelPtr target, engine::Vector2 origin, float value) {
  const auto self = Self();
  const ActionContextPtr context = BeginExecute(target, origin, value);
  if (!context) co_return;
  std::vector<engine::Task<>> pushes;
  pushes.reserve(context->Targets.size());
  for (const ActorViewModelPtr& actor : context->Targets) {
    // An actor standing on the action point gets a zero direction and so a push of no length.
    const engine::Vector2 dir = NormalizedOrZero(actor->Position() - context->ActionPos);
    HitEffect(*context, actor);
    // The push vector is a tenth of the attack value long: Atk 30 gives length 3. The tasks are
    // gathered rather than awaited here, so that one actor's push does not hold up the next.
    pushes.push_back(actor->Bash(dir * (static_cast<float>(context->Atk) * 0.1f), context->Duration));
  }
  co_await engine::WhenAll(std::move(pushes));
}

engine::Task<> DashSkillAction::Execute(ActorViewModelPtr target, engine::Vector2 origin, float value) {
  const auto self = Self();
  const ActionContextPtr context = BeginExecute(target, origin, value);
  if (!context) co_return;
  const ActorViewModelPtr owner = context->Owner;
  // Direction and speed are fixed at the start; a target that moves afterwards is not followed.
  // With no targets the aim is the owner's own position, so the velocity is zero and the dash
  // merely lasts its duration.
  const engine::Vector2 aim =
      context->Targets.empty() ? owner->Position() : context->Targets.front()->Position();
  const engine::Vector2 velocity =
      NormalizedOrZero(aim - owner->Position()) * static_cast<float>(context->Atk);
  float timer = context->Duration;
  HitEffect(*context, owner);
  while (timer > 0.0f && !IsDead(owner)) {
    if (!owner->OnForceMove().IsDisposed()) owner->ForceMove(velocity);
    if (!co_await engine::NextFrame(Token()).SuppressCancellationThrow()) co_return;
    timer -= engine::Time::deltaTime();
  }
  // The loop also ends on death, so the owner is tested again before it is sent to Idle.
  if (!IsDead(owner)) owner->Idle();
}

engine::Task<> JumpSkillAction::Execute(ActorViewModelPtr target, engine::Vector2 origin, float value) {
  const auto self = Self();
  // Only units can jump. The cast comes before BeginExecute, so another kind of owner takes none
  // of the shared first steps.
  const auto unit = std::dynamic_pointer_cast<IUnitViewModel>(Owner());
  if (!unit) co_return;
  const ActionContextPtr context = BeginExecute(target, origin, value);
  if (!context) co_return;
  const TableSkillActionData& row = *SkillActionData();
  // This kind reads the attack columns as movement: AtkBase is the farthest distance, AtkMul the
  // starting upward speed.
  const float reach = ModifiedStat(SkillStatType::AtkBase, row.atkBase());
  const float lift = ModifiedStat(SkillStatType::AtkMul, row.atkMul());
  const engine::Vector2 start = unit->Position();
  const engine::Vector2 aim = context->Targets.empty() ? start : context->Targets.front()->Position();
  const engine::Vector2 d = aim - start;
  // Short jumps end at the target, long ones are cut: with a reach of 3, a target 2 away is met
  // and one 5 away is approached by 3.
  engine::Vector2 landing = start + NormalizedOrZero(d) * std::min(d.magnitude(), reach);
  // Snapped to walkable ground within one unit if there is some, then scattered by up to 0.2 on
  // each axis.
  landing = SampleNavMesh(landing, 1.0f);
  landing.x += engine::Random::Range(-0.2f, 0.2f);
  landing.y += engine::Random::Range(-0.2f, 0.2f);

  const float duration = context->Duration;
  // Navigation is switched off for the flight, because ForceMove drives the position below; it
  // comes back on at landing.
  unit->SetNavMesh().Execute(false);
  HitEffect(*context, unit);
  // A jump without duration lands at once (the per-second speed would divide by zero).
  if (duration > 0.0f) {
    const engine::Vector2 velocity = (landing - start) / duration;
    // The upward speed falls evenly from lift to -lift, so rise and drop cancel out. Lift 4 over 2
    // seconds loses 4 per second: it reaches 0 after one second, at a height of 2, and -4 at the
    // end.
    const float fall = lift * 2.0f / duration;
    float timer = duration;
    float power = lift;
    while (timer > 0.0f && !IsDead(unit)) {
      if (!unit->OnForceMove().IsDisposed()) unit->ForceMove(velocity + engine::Vector2(0.0f, power));
      if (!co_await engine::NextFrame(Token()).SuppressCancellationThrow()) co_return;
      const float dt = engine::Time::deltaTime();
      timer -= dt;
      power -= fall * dt;
    }
  }
  // A unit that died in the air stays where it fell.
  if (IsDead(unit)) co_return;
  if (!unit->SetNavMesh().IsDisposed()) unit->SetNavMesh().Execute(true);
  // Frame steps rarely add up to the exact landing point, and a jump without duration has made
  // none, so the warp sets the final place.
  if (!unit->OnWarp().IsDisposed()) unit->OnWarp().Execute(landing);
  unit->Idle();
}

CapsuleSkillAction::CapsuleSkillAction(const std::string& key, ActorViewModelWeak owner,
                                       std::weak_ptr<IWeapon> weapon)
    : BaseSkillAction(key, std::move(owner), std::move(weapon)) {
  // An empty sub key is allowed and means no capsule, so it is not reported.
  if (!SubKey().empty() && TableAccess::GetTableCapsuleGroupData(SubKey()) == nullptr) {
    ReportMissingRow(SkillActionData(), "CapsuleGroup", SubKey());
  }
}

engine::Task<> CapsuleSkillAction::Execute(ActorViewModelPtr target, engine::Vector2 origin, float value) {
  const ActionContextPtr context = BeginExecute(target, origin, value);
  if (!context || SubKey().empty()) co_return;
  // Just the first target counts, however many were selected; with none the capsule drops at the
  // action point.
  const engine::Vector2 drop =
      context->Targets.empty() ? context->ActionPos : context->Targets.front()->Position();
  if (PlanetManager* planet = PlanetManager::Instance()) {
    planet->UseCapsule(TableAccess::GetTableCapsuleGroupData(SubKey()), engine::Vector3(drop.x, drop.y, 0.0f),
                       context->Owner->ID());
  }
}

SpawnSkillAction::SpawnSkillAction(const std::string& key, ActorViewModelWeak owner,
                                   std::weak_ptr<IWeapon> weapon)
    : BaseSkillAction(key, std::move(owner), std::move(weapon)) {
  const TableSkillActionData* row = SkillActionData();
  if (row == nullptr) return;
  // A spawn without a range is reported but still built; its Execute ends before placing anything.
  if (row->TargetData == nullptr || row->TargetData->RangeData == nullptr) {
    engine::Debug::LogError("SkillAction \"" + row->Key() +
                            "\": a spawn needs a Target row with a Range row");
  }
  if (HasTargetBit(row, TargetType::Team) && TableAccess::GetTableSpawnGroupData(SubKey()) == nullptr) {
    ReportMissingRow(row, "SpawnGroup", SubKey());
  }
}

engine::Task<> SpawnSkillAction::Execute(ActorViewModelPtr target, engine::Vector2 origin, float value) {
  const auto self = Self();
  const ActionContextPtr context = BeginExecute(target, origin, value);
  if (!context) co_return;
  const TableSkillActionData* row = SkillActionData();
  const TableRangeData* range = row->TargetData != nullptr ? row->TargetData->RangeData : nullptr;
  if (range == nullptr) co_return;
  const ActorViewModelPtr owner = context->Owner;
  engine::Vector2 pos = SampleNavMesh(context->ActionPos, 20.0f);
  float dist = range->dist();
  // The modified distance serves the re-placements only; the first point comes from the action's
  // position.
  if (const StatDataPtr* stat = TargetStatDic().TryGet(TargetStatType::RanDist); stat != nullptr && *stat) {
    dist = (*stat)->Execute(dist);
  }
  // The point must be in sight of the owner past the field's obstacles. Re-placements are spread
  // over frames so that a walled-in owner costs a bounded number of ray casts per frame.
  for (int tries = 0; tries < kMaxTries; ++tries) {
    // Read anew on each try, because the owner can move while the loop waits for a frame.
    const engine::Vector2 from = owner->Position();
    const engine::Vector2 toward = pos - from;
    if (!engine::Physics2D::Raycast(from, toward, toward.magnitude(), kObstacleLayerMask)) break;
    pos = SkillFactory::GetOrigin(*range, owner, owner->Target(), dist);
    // At 25 casts per frame and 1000 tries the search waits for at most 40 frames; after that the
    // latest placement is used.
    if ((tries + 1) % kRaysPerFrame == 0) {
      if (!co_await engine::NextFrame(Token()).SuppressCancellationThrow()) co_return;
    }
  }
  context->ActionPos = pos;

  // At least one, even when the attack value is 0 or negative.
  const int count = Tamborel::Util::ToIntRound(std::max(static_cast<float>(context->Atk), 1.0f));
  // Team is tested first, so a row carrying both bits spawns squad units.
  if (HasTargetBit(row, TargetType::Team)) {
    const TableSpawnGroupData* group = TableAccess::GetTableSpawnGroupData(SubKey());
    // One pack is drawn per execution; count multiplies its entries rather than drawing again.
    const TableSpawnPackData* pack = group != nullptr ? group->RandomPack() : nullptr;
    UnitManager* unitManager = UnitManager::Instance();
    if (pack == nullptr || unitManager == nullptr) co_return;
    // Keys and counts pair up by index and the shorter list sets the limit: 3 keys with 2 counts
    // spawn 2 entries.
    const size_t entries = std::min(pack->keyList().size(), pack->cntList().size());
    for (size_t i = 0; i < entries; ++i) {
      // An attack value of 2 with a pack count of 3 makes 6 units of that key.
      const int units = count * pack->cntList()[i];
      for (int n = 0; n < units; ++n)
        unitManager->CreateCapsuleUnit(pack->keyList()[i], pos, 0, 1.0f).Forget();
    }
  } else if (HasTargetBit(row, TargetType::Enemy)) {
    PlanetManager* planet = PlanetManager::Instance();
    if (planet == nullptr) co_return;
    for (int n = 0; n < count; ++n) planet->SpawnGroup(SubKey(), engine::Vector3(pos.x, pos.y, 0.0f));
  }
}
