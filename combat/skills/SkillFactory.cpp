/*
 * Builds skills and their actions from table rows and picks the actors that a skill hits. A new
 * object gets its class from its row, is constructed, and only then is injected through the one
 * resolver handle kept here. Skills that projectiles can share are cached per engine, and a cached
 * one is handed out again only while its owner and weapon still live. Target selection runs in a
 * fixed order: find the origin, query physics by side and shape, filter the hits, then sort and
 * cut the list.
 */
#include "combat/skills/SkillFactory.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "actors/IActorView.h"
#include "actors/IActorViewModel.h"
#include "actors/UnitManager.h"
#include "app/CameraManager.h"
#include "app/Util.h"
#include "combat/ISkillAction.h"
#include "combat/effects/HitPool.h"
#include "combat/skills/CastKinds.h"
#include "combat/skills/ProjectileSkillAction.h"
#include "combat/skills/SkillActionKinds.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/di/IObjectResolver.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "framework/Extensions.h"
#include "framework/Util.h"
#include "tables/TableRangeData.h"
#include "tables/TableSkillActionData.h"
#include "tables/TableSkillData.h"
#include "tables/TableTargetData.h"
#include "tables/generated/TableAccess_TableSkill.h"
#include "tables/generated/TableAccess_TableSkillAction.h"

using namespace Tamborel::Table;

namespace {

// The keys of the skills being built, outermost first: an extension that names one of them again
// would build for ever.
std::vector<std::string>& BuildChain() {
  // One list for the whole program, so a CreateSkill call made while another skill is under
  // construction sees the keys of the outer ones.
  static std::vector<std::string> chain;
  return chain;
}

// Direction bits can be combined; AddOriginDir adds up those that are set.
bool HasDir(const TableRangeData& range, DirType bit) {
  return (static_cast<int>(range.DirType) & static_cast<int>(bit)) != 0;
}

// A vector no longer than 1e-5 gives the default vector instead of a division by almost nothing.
// An owner standing on its target therefore has no direction.
engine::Vector2 Normalized(engine::Vector2 v) {
  return v.magnitude() > 1e-5f ? v.normalized() : engine::Vector2();
}

engine::Vector2 Minus(engine::Vector2 a, engine::Vector2 b) {
  return {a.x - b.x, a.y - b.y};
}

// A type without an entry, or with a null one, keeps the value from the row.
float Modified(const StatDataMap<TargetStatType>& map, TargetStatType type, float value) {
  const StatDataPtr* stat = map.TryGet(type);
  return stat != nullptr && *stat ? (*stat)->Execute(value) : value;
}

// The shared projectile skills of one engine, one per skill row, owner and weapon. An entry is found
// by the addresses of the three; its weak handles tell whether the owner and weapon at those
// addresses are still the ones it was made for. Entries of owners gone are let go now and then.
class SharedSkills final : public engine::EngineService {
 public:
  // The pointers are only compared and hashed, never followed, and keep nothing alive; a match
  // must still pass Entry::Live.
  struct Key {
    const TableSkillData* row;
    const IActorViewModel* owner;
    const IWeapon* weapon;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      // Folds each pointer into the running hash, so the order of the three counts. A null weapon
      // is hashed like any other pointer, which gives the weaponless skill an entry of its own.
      const auto mix = [](size_t h, const void* p) {
        return h ^ (std::hash<const void*>{}(p) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
      };
      return mix(mix(std::hash<const void*>{}(k.row), k.owner), k.weapon);
    }
  };
  // The owner and weapon are held weakly but the skill strongly: the map keeps the skill alive
  // until the entry is erased, swept or cleared.
  struct Entry {
    ActorViewModelWeak owner;
    std::weak_ptr<IWeapon> weapon;
    // An empty weak_ptr reports itself expired too, so this flag tells "made without a weapon"
    // from "the weapon is gone".
    bool hasWeapon = false;
    std::shared_ptr<BaseSkill> skill;
    bool Live() const {
      return !owner.expired() && (!hasWeapon || !weapon.expired()) && skill && skill->CanBeShared();
    }
  };

  // May return null, also when no engine is current, so Inject can be called without one.
  static SharedSkills* Find() {
    return engine::Engine::HasCurrent() ? engine::Engine::Current().FindService<SharedSkills>() : nullptr;
  }

  // Forgets every kept skill (a new scope brings a new resolver). A projectile still in the air keeps
  // the one it carries, as it would keep a skill of its own, and lets go of it when it goes back.
  void Clear() { _entries.clear(); }

  std::unordered_map<Key, Entry, KeyHash>& Entries() { return _entries; }
  // Noted per row, whatever the owner or weapon. Clear leaves this set as it is.
  std::unordered_set<const TableSkillData*>& Unshareable() { return _unshareable; }

  // Lets go of the skills whose owner or weapon is gone, once the count has doubled since the last look.
  void SweepWhenGrown() {
    if (_entries.size() < _sweepAt) return;
    // A projectile holds its owner and weapon, so no projectile carries the skill of an entry let go.
    std::erase_if(_entries, [](const auto& item) { return !item.second.Live(); });
    // With 50 entries left the next sweep comes at 100, with 20 left at 64. Spacing the sweeps
    // this way keeps their cost per added skill small.
    _sweepAt = std::max<size_t>(64, _entries.size() * 2);
  }

 private:
  std::unordered_map<Key, Entry, KeyHash> _entries;
  std::unordered_set<const TableSkillData*> _unshareable;
  size_t _sweepAt = 64;
};

}  // namespace

// Made on first use, so it does not depend on the order in which other statics are set up.
// Returned by reference so that Inject can replace the handle in place.
engine::ResolverRef& SkillFactory::Container() {
  static engine::ResolverRef container;
  return container;
}

// Reset comes through here with a null handle; after that, skills and actions are still built but
// not injected.
void SkillFactory::Inject(engine::ResolverRef container) {
  Container() = std::move(container);
  // Shared skills were made through the old resolver: the next asks make them anew.
  if (SharedSkills* shared = SharedSkills::Find()) shared->Clear();
}

SkillPtr SkillFactory::ShareOrCreateSkill(const std::string& key, const ActorViewModelPtr& owner,
                                          const WeaponPtr& weapon, bool& shared) {
  // Set before anything can return, so each early exit below reports a skill that belongs to the
  // caller.
  shared = false;
  const TableSkillData* row = TableAccess::GetTableSkillData(key);
  if (row == nullptr || !owner || !engine::Engine::HasCurrent()) return CreateSkill(key, owner, weapon);
  SharedSkills& skills = engine::Engine::Current().GetService<SharedSkills>();
  if (skills.Unshareable().contains(row)) return CreateSkill(key, owner, weapon);
  // The row takes part by its address, so an ask finds its entry only if the table gives the same
  // row object for the key each time.
  const SharedSkills::Key entryKey{row, owner.get(), weapon.get()};
  auto& entries = skills.Entries();
  if (const auto it = entries.find(entryKey); it != entries.end()) {
    if (it->second.Live()) {
      shared = true;
      return it->second.skill;
    }
    // Another owner at the same address (the one it was made for is gone, with its projectiles):
    // made anew.
    entries.erase(it);
  }
  SkillPtr made = CreateSkill(key, owner, weapon);
  auto skill = std::dynamic_pointer_cast<BaseSkill>(made);
  // A null result counts as not shareable as well. Once the row is noted, later asks go straight
  // to CreateSkill without a look at the entries.
  if (!skill || !skill->CanBeShared()) {
    skills.Unshareable().insert(row);
    return made;
  }
  skill->MarkShared();
  // Sweeping comes before the insertion, so the threshold is compared with the count without the
  // new entry.
  skills.SweepWhenGrown();
  entries.emplace(entryKey, SharedSkills::Entry{owner, weapon, weapon != nullptr, skill});
  shared = true;
  return made;
}

// Checks the row, the chain and the interval before anything is constructed; each failed check
// returns null with the chain untouched.
SkillPtr SkillFactory::CreateSkill(const std::string& key, const ActorViewModelPtr& owner,
                                   const WeaponPtr& weapon) {
  const TableSkillData* row = TableAccess::GetTableSkillData(key);
  if (row == nullptr) return nullptr;
  std::vector<std::string>& chain = BuildChain();
  // If building A asks for B and B asks for A again, the chain holds A and B, the message reads "A
  // -> B -> A", and only the innermost call returns null. The outer builds go on.
  if (std::find(chain.begin(), chain.end(), key) != chain.end()) {
    std::string text;
    for (const std::string& link : chain) text += link + " -> ";
    engine::Debug::LogError("Skill extensions form a cycle: " + text + key + "; the extension is left out");
    return nullptr;
  }
  const CastType castType = row->castType();
  // Written as a negated comparison so that NaN is refused along with zero and negative values.
  if ((castType == CastType::Channeling || castType == CastType::Aoe) && !(row->interval() > 0.0f)) {
    engine::Debug::LogError("Skill \"" + key + "\": a Channeling or Aoe skill needs an interval above 0");
    return nullptr;
  }
  // Must come before the constructors run, because a nested build of an extension looks for this
  // key in the chain.
  chain.push_back(key);
  std::shared_ptr<BaseSkill> skill;
  const ActorViewModelWeak weakOwner = owner;
  switch (castType) {
    case CastType::Casting:
      skill = std::make_shared<CastingSkill>(key, weakOwner, weapon);
      break;
    case CastType::Channeling:
      skill = std::make_shared<ChannelingSkill>(key, weakOwner, weapon);
      break;
    case CastType::Aoe:
      skill = std::make_shared<AoeSkill>(key, weakOwner, weapon);
      break;
    // Any cast type not listed above becomes an instant skill.
    default:
      skill = std::make_shared<InstantSkill>(key, weakOwner, weapon);
      break;
  }
  // Once popped, the key may be built again: two extensions that both name the same third skill
  // are no cycle.
  chain.pop_back();
  engine::IObjectResolver* const container = Container().get();
  // Injection follows construction, so a skill's constructor cannot count on injected members.
  // Skills that are not IInjectable are passed over.
  if (auto* injectable = dynamic_cast<engine::IInjectable*>(skill.get()); injectable && container) {
    container->Inject(*injectable);
  }
  return skill;
}

// The row's skill type alone picks the class. The weapon is turned into a weak handle first,
// because a strong one would close an ownership ring from weapon to skill to action and keep all
// of them alive.
SkillActionPtr SkillFactory::CreateSkillAction(const std::string& key, const ActorViewModelPtr& owner,
                                               const WeaponPtr& weapon) {
  const TableSkillActionData* row = TableAccess::GetTableSkillActionData(key);
  if (row == nullptr) return nullptr;
  const ActorViewModelWeak weakOwner = owner;
  const std::weak_ptr<IWeapon> weakWeapon = weapon;
  std::shared_ptr<BaseSkillAction> action;
  switch (row->skillType()) {
    case SkillType::Projectile:
      action = std::make_shared<ProjectileSkillAction>(key, weakOwner, weakWeapon);
      break;
    case SkillType::Heal:
      action = std::make_shared<HealSkillAction>(key, weakOwner, weakWeapon);
      break;
    case SkillType::Bash:
      action = std::make_shared<BashSkillAction>(key, weakOwner, weakWeapon);
      break;
    case SkillType::Dash:
      action = std::make_shared<DashSkillAction>(key, weakOwner, weakWeapon);
      break;
    case SkillType::Jump:
      action = std::make_shared<JumpSkillAction>(key, weakOwner, weakWeapon);
      break;
    case SkillType::Spawn:
      action = std::make_shared<SpawnSkillAction>(key, weakOwner, weakWeapon);
      break;
    case SkillType::Capsule:
      action = std::make_shared<CapsuleSkillAction>(key, weakOwner, weakWeapon);
      break;
    case SkillType::Buff:
      action = std::make_shared<BuffSkillAction>(key, weakOwner, weakWeapon);
      break;
    case SkillType::Weapon:
      action = std::make_shared<WeaponSkillAction>(key, weakOwner, weakWeapon);
      break;
    case SkillType::Mp:
      action = std::make_shared<MpSkillAction>(key, weakOwner, weakWeapon);
      break;
    case SkillType::HealRate:
      action = std::make_shared<HealRateSkillAction>(key, weakOwner, weakWeapon);
      break;
    // Skill types not listed above become a plain attack.
    default:
      action = std::make_shared<AttackSkillAction>(key, weakOwner, weakWeapon);
      break;
  }
  // Every action is injected here, without the cast that CreateSkill needs. With an empty handle
  // the action is returned as constructed.
  if (engine::IObjectResolver* const container = Container().get()) container->Inject(*action);
  return action;
}

TargetType SkillFactory::GetTargetType(const ActorViewModelPtr& owner, const ActorViewModelPtr& target) {
  // Tested before the teams, since an owner is also on its own side and would otherwise come out
  // as Team. Two null pointers give Mine, a single null one Enemy.
  if (owner == target) return TargetType::Mine;
  if (owner && target && owner->Team() == target->Team()) return TargetType::Team;
  return TargetType::Enemy;
}

// With the bits Team and Enemy, a Team candidate passes Or but fails And, because the Enemy bit
// lies outside its side. With no bits set, And passes every side and Or none.
bool SkillFactory::CheckSide(TargetType side, SelectType selectType, int bits) {
  const int sideBit = static_cast<int>(side);
  switch (selectType) {
    case SelectType::And:
      return (bits & ~sideBit) == 0;
    case SelectType::Or:
      return (bits & sideBit) != 0;
    default:
      return false;
  }
}

// Adds up the set directions, then moves the origin by exactly dist along the sum. With d = (1,
// 0), Right is (0, -1) and Left is (0, 1); Forward with Right gives (1, -1), so a dist of 2 moves
// the origin by about (1.41, -1.41).
engine::Vector2 SkillFactory::AddOriginDir(const TableRangeData& range, engine::Vector2 origin,
                                           engine::Vector2 d, float dist) {
  engine::Vector2 v;
  // A random part bends the other directions rather than replacing them; the length is evened out
  // below.
  if (HasDir(range, DirType::Random)) {
    v.x += engine::Random::Range(-1.0f, 1.0f);
    v.y += engine::Random::Range(-1.0f, 1.0f);
  }
  if (HasDir(range, DirType::Forward)) v = {v.x + d.x, v.y + d.y};
  if (HasDir(range, DirType::Back)) v = {v.x - d.x, v.y - d.y};
  if (HasDir(range, DirType::Right)) v = {v.x + d.y, v.y - d.x};
  if (HasDir(range, DirType::Left)) v = {v.x - d.y, v.y + d.x};
  // No direction bit, or opposite ones such as Forward with Back, leave nothing to normalize, and
  // the origin stays put.
  if (v.magnitude() <= 1e-5f) return origin;
  const engine::Vector2 u = v.normalized();
  return {origin.x + u.x * dist, origin.y + u.y * dist};
}

// Chooses an anchor by the position type, then lets AddOriginDir push it along the line from owner
// to aim. Camera ranges take their point from the camera and use the owner only when there is no
// camera.
engine::Vector2 SkillFactory::GetOrigin(const TableRangeData& range, const ActorViewModelPtr& owner,
                                        const ActorViewModelPtr& target, float dist) {
  if (range.rangeType() == RangeType::Camera) {
    CameraManager* camera = CameraManager::Instance();
    if (camera == nullptr) return owner ? owner->Position() : engine::Vector2();
    if (range.posType() != PosType::Mine) return camera->GetRandomPositionsOutsideCamera(range.radius());
    // Decides which row value bounds the point inside the camera: dist if the Random bit is set
    // and dist is positive, else radius.
    const bool random = HasDir(range, DirType::Random) && range.dist() > 0.0f;
    const engine::Vector3 p = camera->GetRandomPositionInsideCamera(random ? range.dist() : range.radius());
    return {p.x, p.y};
  }
  if (!owner) return {};
  const engine::Vector2 mine = owner->Position();
  // Without a target the aim is the owner's own position, so the direction is empty and only the
  // Random bit can still move the anchor.
  const engine::Vector2 aim = target ? target->Position() : mine;
  engine::Vector2 anchor;
  switch (range.posType()) {
    case PosType::Target:
      anchor = aim;
      break;
    case PosType::Mine:
      anchor = mine;
      break;
    // Draws from a square around the owner, not a circle: a dist of 3 can land about 4.24 away at
    // a corner, before AddOriginDir adds its own step.
    case PosType::Random: {
      const float x = engine::Random::Range(-dist, dist);
      const float y = engine::Random::Range(-dist, dist);
      anchor = {mine.x + x, mine.y + y};
      break;
    }
    case PosType::Contact:
      anchor = Util::GetTangentPos(mine, aim, owner->Radius());
      break;
    default:
      break;
  }
  // The Target bit means "exactly at the anchor" and overrides the other direction bits.
  if (HasDir(range, DirType::Target)) return anchor;
  return AddOriginDir(range, anchor, Normalized(Minus(aim, mine)), dist);
}

// Camera ranges yield only a point and no actors, Target ranges test just the given target, and
// the rest query physics. The returned origin can differ from the one passed in, so callers should
// go on with the result.
engine::Vector2 SkillFactory::GetTargets(const TableTargetData* targetData, const ActorViewModelPtr& owner,
                                         const ActorViewModelPtr& target, engine::Vector2 origin,
                                         const StatDataMap<TargetStatType>& targetStatDic,
                                         std::vector<ActorViewModelPtr>& targets) {
  // Comes before the early returns, so a reused list does not carry over actors from an earlier
  // selection.
  targets.clear();
  if (targetData == nullptr || targetData->RangeData == nullptr || !owner) return origin;
  const TableRangeData& range = *targetData->RangeData;
  const int bits = static_cast<int>(targetData->TargetBit);
  if (range.rangeType() == RangeType::Camera) return GetOrigin(range, owner, target, range.dist());
  if (range.rangeType() == RangeType::Target) {
    if (target && CheckSide(GetTargetType(owner, target), targetData->tgtSelect(), bits))
      targets.push_back(target);
    return origin;
  }

  // From here on the modified values apply. The count passes through float because the modifiers
  // work on floats.
  const float r = Modified(targetStatDic, TargetStatType::Radius, range.radius());
  const float a = Modified(targetStatDic, TargetStatType::Angle, range.angle());
  const int n = Tamborel::Util::ToIntRound(
      Modified(targetStatDic, TargetStatType::TargetCnt, static_cast<float>(targetData->tgtCnt())));
  const float s = Modified(targetStatDic, TargetStatType::RanDist, range.dist());
  const engine::Vector2 mine = owner->Position();
  const engine::Vector2 d = Normalized(Minus(target ? target->Position() : origin, mine));
  // With no origin given, GetOrigin makes one, including its push. A given origin is only pushed,
  // and with the Target bit it stays where it is.
  if (origin.sqrMagnitude() == 0.0f) {
    origin = GetOrigin(range, owner, target, s);
  } else if (!HasDir(range, DirType::Target)) {
    origin = AddOriginDir(range, origin, d, s);
  }

  // The pair holds the hit buffer and the contact filter. It goes back to the pool at the end, so
  // a return added between here and there would have to release it too.
  auto buffers = HitPool::Get();
  uint32_t mask = 0;
  const bool playerOwner = owner->Team() == Team::Player;
  // A layer outside 0 to 31 adds nothing to the mask, since shifting by such a number is
  // undefined. Layer 8 gives 256.
  const auto layerBit = [](int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; };
  // Layers are chosen relative to the owner: "own side" is the player layer for a player's actor
  // and the enemy layer for anyone else. Mine and Team share a layer here; CheckSide tells them
  // apart later.
  if ((bits & (static_cast<int>(TargetType::Mine) | static_cast<int>(TargetType::Team))) != 0) {
    mask |= layerBit(playerOwner ? UnitManager::PlayerUnitLayer : UnitManager::EnemyUnitLayer);
  }
  if ((bits & static_cast<int>(TargetType::Enemy)) != 0) {
    mask |= layerBit(playerOwner ? UnitManager::EnemyUnitLayer : UnitManager::PlayerUnitLayer);
  }
  buffers.second->SetLayerMask(engine::LayerMask(mask));

  // A selection larger than the pooled buffer is run again on a larger one, so nobody is left out.
  HitPool::Hits larger;
  HitPool::Hits* hits = buffers.first.get();
  int count = 0;
  for (;;) {
    switch (range.rangeType()) {
      case RangeType::Circle:
        count = engine::Physics2D::OverlapCircle(origin, r, *buffers.second, *hits);
        break;
      case RangeType::Box: {
        // The box starts at the origin and reaches r along d, with the angle value serving as its
        // width. For origin (1, 1), d = (1, 0), r = 4 and a = 2 the centre is (3, 1), covering x
        // from 1 to 5 and y from 0 to 2.
        const engine::Vector2 centre{origin.x + d.x * (r * 0.5f), origin.y + d.y * (r * 0.5f)};
        count = engine::Physics2D::OverlapBox(centre, {r, a}, std::atan2(d.y, d.x) * 57.29578f,
                                              *buffers.second, *hits);
        break;
      }
      // Other range types take everyone on the layers within 1000 units of the origin.
      default:
        count = engine::Physics2D::OverlapCircle(origin, 1000.0f, *buffers.second, *hits);
        break;
    }
    // A full buffer cannot be told from one that was cut short, so only a count below the size
    // ends the loop. With 64 slots, 63 hits are accepted and 64 lead to a second run with 128.
    if (static_cast<size_t>(count) < hits->size()) break;
    larger.assign(hits->size() * 2, nullptr);
    hits = &larger;
  }

  if (count > 0) {
    // Half the opening angle as a cosine, so the sector test needs just a dot product. An angle of
    // 90 gives about 0.707, which admits directions less than 45 degrees from d.
    const float c = std::cos(range.angle() * 0.5f * 0.017453292f);
    for (int i = 0; i < count; ++i) {
      engine::Collider2D* collider = (*hits)[static_cast<size_t>(i)].get();
      IActorView* view = collider ? collider->gameObject().GetComponent<IActorView>() : nullptr;
      ActorViewModelPtr candidate = view ? view->ActorViewModel() : nullptr;
      // Colliders without an actor view end here too, as their candidate is null.
      if (!candidate || candidate->Team() == Team::None || candidate->State() == ActorState::Dead) continue;
      if (range.rangeType() == RangeType::Circle && range.angle() < 360.0f) {
        // The sector opens from the owner's position, even if the circle's centre has been moved
        // away from it.
        const engine::Vector2 u = Normalized(Minus(candidate->Position(), mine));
        if (!(engine::Vector2::Dot(d, u) > c)) continue;
      }
      if (!CheckSide(GetTargetType(owner, candidate), targetData->tgtSelect(), bits)) continue;
      // An actor with several colliders turns up once for each of them, and a duplicate would use
      // up a place in the count.
      if (std::find(targets.begin(), targets.end(), candidate) != targets.end()) continue;
      targets.push_back(std::move(candidate));
    }
    // Cutting has to wait until the filters are done, or rejected candidates would take places
    // from valid ones.
    SortTargets(targetData->tgtSort(), targetData->tgtCompare(), n, owner, targets);
  } else if (HasDir(range, DirType::Target)) {
    // Nothing was hit, so an origin that the Target bit has held in place is now pushed by its
    // other direction bits. The test counts raw hits: if all of them were filtered out, the origin
    // stays.
    origin = AddOriginDir(range, origin, d, s);
  }
  for (auto& ref : larger) ref = nullptr;
  // hits may point into this buffer, so it must not be used after this line.
  HitPool::Release(std::move(buffers));
  return origin;
}

void SkillFactory::SortTargets(TargetSortType sort, CompareType compare, int count,
                               const ActorViewModelPtr& owner, std::vector<ActorViewModelPtr>& targets) {
  // Any comparison other than Lower sorts from the highest value down.
  const bool ascending = compare == CompareType::Lower;
  const auto order = [ascending](float a, float b) { return ascending ? a < b : a > b; };
  const engine::Vector2 mine = owner ? owner->Position() : engine::Vector2();
  switch (sort) {
    case TargetSortType::Dist:
      std::stable_sort(targets.begin(), targets.end(),
                       [&](const ActorViewModelPtr& x, const ActorViewModelPtr& y) {
                         // Squared distances sort in the same order as real ones and save the
                         // square root.
                         return order(Minus(x->Position(), mine).sqrMagnitude(),
                                      Minus(y->Position(), mine).sqrMagnitude());
                       });
      break;
    case TargetSortType::Hp:
      std::stable_sort(targets.begin(), targets.end(),
                       [&](const ActorViewModelPtr& x, const ActorViewModelPtr& y) {
                         return order(x->GetStat(StatType::Hp), y->GetStat(StatType::Hp));
                       });
      break;
    case TargetSortType::HpRate:
      std::stable_sort(targets.begin(), targets.end(),
                       [&](const ActorViewModelPtr& x, const ActorViewModelPtr& y) {
                         return order(x->HpRate(), y->HpRate());
                       });
      break;
    case TargetSortType::Random:
      // Shuffling before the cut makes the result a random pick of count actors.
      Tamborel::ListExtensions::Shuffle(targets);
      break;
    default:
      break;
  }
  // A negative count would turn into a huge number in the cast and keep everybody. The size test
  // below matters as well: resizing a shorter list would append null actors.
  if (count < 0) count = 0;
  if (targets.size() > static_cast<size_t>(count)) targets.resize(static_cast<size_t>(count));
}
