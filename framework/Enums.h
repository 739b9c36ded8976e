/*
 * Defines the game's enumerations at global scope, then, in namespace Tamborel, declares the
 * EnumInfo specialization that leads to each one's name table and marks those whose values are
 * bits. All of it happens at compile time: a list macro takes another macro as X and applies it to
 * each name and number, and WV_ENUM_MEMBER turns those pairs into enumerators. The list macros
 * stay defined after the header, so an includer can expand the same list in a different way. A new
 * enumeration needs a list, an enum class line and an EnumInfo line, and a bit-valued one also
 * needs IsFlagEnum.
 */
#pragma once
// The game's shared vocabulary: every kind, state, stat and rule, with the numbers that table cells,
// saved files and code rely on. Each list is written once (as an X-macro) and expands both into the
// enumeration and into its name table, so the two cannot drift apart. Tables store member names,
// saves store numbers (and names for dictionary keys); see EnumTable.h for names and parsing.
#include <cstdint>

#include "framework/EnumTable.h"

// clang-format off
// Actors, units and grades
#define WV_ENUM_ActorState(X) X(Idle, 0) X(Move, 1) X(MoveTarget, 2) X(Skill, 3) X(Battle, 4) X(Dead, 5)
// One bit per side, so sides can be joined: Player with Neutral is 1 + 4 = 5, a value without a
// name. The number 3 is left out because it already means Player with Enemy.
#define WV_ENUM_Team(X) X(None, 0) X(Player, 1) X(Enemy, 2) X(Neutral, 4)
// Consecutive numbers that stand for one kind at a time. Joining them as bits gives a wrong kind:
// Shooter with Monster, 1 | 2 = 3, reads as Tank.
#define WV_ENUM_UnitType(X) X(None, 0) X(Shooter, 1) X(Monster, 2) X(Tank, 3) X(Wagon, 4) X(Turret, 5) X(Building, 6) X(Robot, 7) X(Drone, 8) X(Citizen, 9) X(Miner, 10)
#define WV_ENUM_BuildingType(X) X(None, 0) X(Normal, 1) X(Hive, 2)
// The numbers put Epic (5) above Legend (4) and Plus (6) above both, so a sort or comparison by
// number ranks grades that way.
#define WV_ENUM_GradeType(X) X(None, 0) X(Normal, 1) X(Rare, 2) X(Unique, 3) X(Legend, 4) X(Epic, 5) X(Plus, 6)
#define WV_ENUM_BodyType(X) X(None, 0) X(Head, 1) X(Body, 2) X(Foot, 3) X(GunPoint, 4)
// Stats and modifiers
#define WV_ENUM_StatType(X) X(None, 0) X(Atk, 1) X(Hp, 2) X(MoveSpeed, 3) X(DetectRange, 4) X(Critical, 5) X(CriticalAtk, 6) X(Armor, 7) X(Defence, 8) X(Mp, 9) X(MpRegen, 10) X(WeaponAtk, 11) X(Dist, 12) X(Ammo, 13) X(Reload, 14) X(Recoil, 15) X(Rps, 16)
#define WV_ENUM_AddType(X) X(None, 0) X(Add, 1) X(Multi, 2) X(Change, 3)
// Mp has a different number in each list that holds it: 1 here, 9 in StatType and 11 in SkillType.
#define WV_ENUM_SkillStatType(X) X(None, 0) X(Mp, 1) X(AtkBase, 2) X(AtkMul, 3) X(Duration, 4) X(Interval, 5) X(Detail, 6) X(Stat, 7) X(ConditionValue, 8) X(TargetValue, 9) X(ProjectileValue, 10)
#define WV_ENUM_TargetStatType(X) X(None, 0) X(Radius, 1) X(TargetCnt, 2) X(Angle, 3) X(RanDist, 4)
// Angle and Dist are 2 and 3 here, while in TargetStatType Angle is 3. A bare 3 is therefore Dist
// or Angle depending on the enumeration it is read as, so a stored number must be kept with its
// type.
#define WV_ENUM_ProjectileStatType(X) X(None, 0) X(BulletCnt, 1) X(Angle, 2) X(Dist, 3) X(ColRate, 4) X(ColAtk, 5) X(ColCnt, 6) X(ColDist, 7)
#define WV_ENUM_ArtifactStatType(X) X(None, 0) X(UnitStat, 1) X(EnemyStat, 2) X(WaveIncome, 3) X(UnitCost, 4) X(MergeIncome, 5) X(CostIncome, 6) X(BossIncome, 7) X(CreateUpgrade, 8) X(CreateUnit, 9) X(Capacity, 10) X(SellCost, 11)
#define WV_ENUM_ModuleSkillType(X) X(None, 0) X(Atk, 1) X(Duration, 2) X(CoolTime, 3) X(Range, 4)
#define WV_ENUM_ModuleType(X) X(None, 0) X(Red, 1) X(Green, 2) X(Blue, 3) X(Purple, 4) X(Black, 5) X(White, 6)
// Skills, conditions and targeting
#define WV_ENUM_SkillType(X) X(None, 0) X(Attack, 1) X(Projectile, 2) X(Heal, 3) X(Bash, 4) X(Dash, 5) X(Jump, 6) X(Spawn, 7) X(Capsule, 8) X(Buff, 9) X(Weapon, 10) X(Mp, 11) X(HealRate, 12)
#define WV_ENUM_CastType(X) X(None, 0) X(Instant, 1) X(Casting, 2) X(Channeling, 3) X(Aoe, 4)
#define WV_ENUM_ActionType(X) X(None, 0) X(All, 1) X(InOrder, 2) X(Random, 3) X(List, 4)
#define WV_ENUM_ExtensionType(X) X(None, 0) X(Start, 1) X(Playing, 2) X(End, 3) X(Target, 4)
// None (0) and NoneCheck (13) are two different members: a zero-initialised condition is None, and
// code that switches on this type has to treat them separately.
#define WV_ENUM_ConditionType(X) X(None, 0) X(CoolTime, 1) X(AtkCnt, 2) X(DmgCnt, 3) X(HpRate, 4) X(Dist, 5) X(TargetCnt, 6) X(Collision, 7) X(Ammo, 8) X(AmmoRate, 9) X(MaxAmmo, 10) X(MaxAmmoRate, 11) X(IsDefaultWeapon, 12) X(NoneCheck, 13)
// Greater, Equal and Lower are the three bits and the other names are their sums: GreaterEqual is
// 1 + 2 = 3, GreaterLower is 1 + 4 = 5 (anything but equal), LowerEqual is 2 + 4 = 6 and Always is
// all three, 7. The list is not in numeric order, as 5 comes before 3, so a member's position must
// not be taken for its number.
#define WV_ENUM_CompareType(X) X(None, 0) X(Greater, 1) X(Equal, 2) X(Lower, 4) X(GreaterLower, 5) X(GreaterEqual, 3) X(LowerEqual, 6) X(Always, 7)
#define WV_ENUM_SelectType(X) X(None, 0) X(Or, 1) X(And, 2)
// Not interchangeable with the Team enumeration, although both hold bits and both name an Enemy.
// Enemy is 4 here and 2 there, so casting Team::Enemy to this type would give TargetType::Team.
#define WV_ENUM_TargetType(X) X(None, 0) X(Mine, 1) X(Team, 2) X(Enemy, 4)
#define WV_ENUM_TargetSortType(X) X(None, 0) X(Dist, 1) X(Hp, 2) X(HpRate, 3) X(Random, 4)
#define WV_ENUM_RangeType(X) X(None, 0) X(Target, 1) X(Circle, 2) X(Box, 3) X(Camera, 4) X(Global, 5)
#define WV_ENUM_PosType(X) X(None, 0) X(Mine, 1) X(Target, 2) X(Random, 3) X(Contact, 4)
// Forward to Target take bits 0 to 4 and Random stands apart at bit 15 (32768), which leaves bits
// 5 to 14 without a name. Directions can be joined: Forward with Right is 1 + 4 = 5.
#define WV_ENUM_DirType(X) X(None, 0) X(Forward, 1) X(Back, 2) X(Right, 4) X(Left, 8) X(Target, 16) X(Random, 32768)
// Action and the numbered actions are separate bits, so a test for Action (4) does not find a
// value that holds only Action_1 (64). The numbered ones follow 32 shifted left by their number:
// Action_3 is 32 << 3 = 256.
#define WV_ENUM_SkillDivisionType(X) X(None, 0) X(Skill, 1) X(Condition, 2) X(Action, 4) X(Passive, 8) X(Extension, 16) X(Projectile, 32) X(Action_1, 64) X(Action_2, 128) X(Action_3, 256) X(Action_4, 512) X(Action_5, 1024)
// Weapons, projectiles and effects
#define WV_ENUM_WeaponType(X) X(None, 0) X(Melee, 1) X(Shoot, 2)
#define WV_ENUM_WeaponCategory(X) X(None, 0) X(Blaze, 1) X(Volt, 2) X(Frost, 3) X(Venom, 4) X(Kinetic, 5)
#define WV_ENUM_WeaponHapticType(X) X(None, 0) X(SMG, 1) X(AR, 2) X(Shotgun, 3) X(SR, 4) X(GL, 5) X(MG, 6) X(RL, 7) X(FT, 8) X(EG, 9) X(TL, 10) X(LG, 11) X(BG, 12) X(HG, 13)
#define WV_ENUM_ShootType(X) X(None, 0) X(Direct, 1) X(Arc, 2) X(Guide, 3) X(Laser, 4) X(Wobbling, 5) X(Bounce, 6)
// Bits, unlike the consecutive numbers of ShootType: Collision with End is 1 + 4 = 5, and both can
// be read back from it.
#define WV_ENUM_ProjType(X) X(None, 0) X(Collision, 1) X(Target, 2) X(End, 4) X(Continuous, 8)
// The values 1 and 2 are merely consecutive here. The type has no IsFlagEnum mark, and Pierce with
// Chain would give 3, which has no name.
#define WV_ENUM_ColType(X) X(None, 0) X(Pierce, 1) X(Chain, 2)
// Each parameter has its own bit, so one value can carry a whole set; all five together are 1 + 2
// + 4 + 8 + 16 = 31.
#define WV_ENUM_EffectParameter(X) X(None, 0) X(Scale, 1) X(Direction, 2) X(Rotation, 4) X(SkillTime, 8) X(Range, 16)
#define WV_ENUM_EffectPlayType(X) X(None, 0) X(Loop, 1) X(Once, 2)
#define WV_ENUM_ParentType(X) X(None, 0) X(World, 1) X(Object, 2)
// Planets and battle
#define WV_ENUM_PlanetResultType(X) X(None, 0) X(Success, 1) X(Dead, 2) X(Timeout, 3) X(Exit, 4)
#define WV_ENUM_MissionType(X) X(None, 0) X(Monster, 1) X(Building, 2) X(Conquest, 3) X(Escort, 4) X(Collection, 5) X(Survive, 6) X(Defence, 7) X(Assassination, 8)
#define WV_ENUM_PlanetEventConditionType(X) X(None, 0) X(Kill, 1) X(Item, 2) X(Time, 3) X(Step, 4) X(Power, 5) X(LimitTime, 6) X(Unit, 7)
// Item is 4 here but 2 in PlanetEventConditionType, where 4 is Step, so an event's condition and
// action numbers must not be swapped.
#define WV_ENUM_PlanetEventActionType(X) X(None, 0) X(DifficultyLv, 1) X(SpawnLv, 2) X(Skill, 3) X(Item, 4) X(Escape, 5) X(TriggerSpawn, 6)
#define WV_ENUM_SpawnerType(X) X(None, 0) X(Fixed, 1) X(Flexible, 2) X(Trigger, 3)
#define WV_ENUM_FlowType(X) X(None, 0) X(Direct, 1) X(Curve, 2) X(Spread, 3)
// Items, resources, shop and quests
#define WV_ENUM_ItemType(X) X(None, 0) X(Resource, 1) X(Capsule, 2) X(Unit, 3) X(Weapon, 4) X(Skill, 5) X(DrawBox, 6) X(Item, 7) X(ItemContainer, 8)
#define WV_ENUM_ResourceType(X) X(None, 0) X(Coin, 1) X(Gem, 2) X(Energy, 3) X(PromoteCost, 4) X(DrawCost, 5) X(DrawConvert, 6) X(InGameCost, 7) X(Exp, 8)
#define WV_ENUM_ShopType(X) X(None, 0) X(Shop, 1) X(TimePop, 2) X(InstantPop, 3) X(Pass, 4) X(CostOnly, 5) X(Market, 6)
// Free takes 1, which puts Coin and Gem one higher than in ResourceType (2 and 3 against 1 and 2),
// while DrawConvert is 6 in both. A cast would turn PurchaseType::Coin into ResourceType::Gem, so
// convert member by member.
#define WV_ENUM_PurchaseType(X) X(None, 0) X(Free, 1) X(Coin, 2) X(Gem, 3) X(Ads, 4) X(Inapp, 5) X(DrawConvert, 6)
#define WV_ENUM_ResetType(X) X(None, 0) X(Hour, 1) X(Day, 2) X(Week, 3) X(Month, 4) X(Planet, 5)
#define WV_ENUM_ProductConditionType(X) X(None, 0) X(EmptyCoin, 1) X(PlanetLv, 2)
#define WV_ENUM_QuestType(X) X(None, 0) X(UnitLv, 1) X(UnitCnt, 2) X(StageLv, 3) X(StageCnt, 4) X(UnitDraw, 5) X(AbilityDraw, 6) X(PatrolCnt, 7)
// Lobby content, guides and sound
#define WV_ENUM_LockContentType(X) X(None, 0) X(Recruit, 1) X(Unit, 2) X(Shop, 3) X(PlanetReward, 4) X(MasterLevel, 5) X(Ability, 6) X(Patrol, 7)
#define WV_ENUM_LockType(X) X(None, 0) X(Hide, 1) X(Lock, 2)
// Ability and Patrol happen to share their numbers with LockContentType (6 and 7), but
// PlanetReward is 5 here and 4 there, so a cast between the two is wrong for some members.
#define WV_ENUM_NewGuideType(X) X(None, 0) X(UnitDraw, 1) X(UnitLevelUp, 2) X(CreateUnit, 3) X(MaxUnit, 4) X(PlanetReward, 5) X(Ability, 6) X(Patrol, 7) X(Intrs, 8)
#define WV_ENUM_SoundType(X) X(None, 0) X(BGM, 1) X(SFX, 2)
// clang-format on

#define WV_ENUM_MEMBER(name, value) name = value,

// The one list without None: a zero-initialised ActorState is Idle, a real state, whereas zero in
// the other enumerations is None.
enum class ActorState : int32_t { WV_ENUM_ActorState(WV_ENUM_MEMBER) };
// Expands to None = 0, Player = 1, Enemy = 2, Neutral = 4, with a trailing comma that C++ allows.
// The fixed int32_t type lets any 32-bit number be cast to the enumeration, including joined
// values such as 5 and numbers that no member has, so a successful cast does not show that a
// number is valid.
enum class Team : int32_t { WV_ENUM_Team(WV_ENUM_MEMBER) };
enum class UnitType : int32_t { WV_ENUM_UnitType(WV_ENUM_MEMBER) };
enum class BuildingType : int32_t { WV_ENUM_BuildingType(WV_ENUM_MEMBER) };
enum class GradeType : int32_t { WV_ENUM_GradeType(WV_ENUM_MEMBER) };
enum class BodyType : int32_t { WV_ENUM_BodyType(WV_ENUM_MEMBER) };
enum class StatType : int32_t { WV_ENUM_StatType(WV_ENUM_MEMBER) };
enum class AddType : int32_t { WV_ENUM_AddType(WV_ENUM_MEMBER) };
enum class SkillStatType : int32_t { WV_ENUM_SkillStatType(WV_ENUM_MEMBER) };
enum class TargetStatType : int32_t { WV_ENUM_TargetStatType(WV_ENUM_MEMBER) };
enum class ProjectileStatType : int32_t { WV_ENUM_ProjectileStatType(WV_ENUM_MEMBER) };
enum class ArtifactStatType : int32_t { WV_ENUM_ArtifactStatType(WV_ENUM_MEMBER) };
enum class ModuleSkillType : int32_t { WV_ENUM_ModuleSkillType(WV_ENUM_MEMBER) };
enum class ModuleType : int32_t { WV_ENUM_ModuleType(WV_ENUM_MEMBER) };
enum class SkillType : int32_t { WV_ENUM_SkillType(WV_ENUM_MEMBER) };
enum class CastType : int32_t { WV_ENUM_CastType(WV_ENUM_MEMBER) };
enum class ActionType : int32_t { WV_ENUM_ActionType(WV_ENUM_MEMBER) };
enum class ExtensionType : int32_t { WV_ENUM_ExtensionType(WV_ENUM_MEMBER) };
enum class ConditionType : int32_t { WV_ENUM_ConditionType(WV_ENUM_MEMBER) };
// A scoped enumeration has no built-in bitwise operators and does not turn into an integer by
// itself, so joining or testing bits takes casts or overloaded operators.
enum class CompareType : int32_t { WV_ENUM_CompareType(WV_ENUM_MEMBER) };
enum class SelectType : int32_t { WV_ENUM_SelectType(WV_ENUM_MEMBER) };
enum class TargetType : int32_t { WV_ENUM_TargetType(WV_ENUM_MEMBER) };
enum class TargetSortType : int32_t { WV_ENUM_TargetSortType(WV_ENUM_MEMBER) };
enum class RangeType : int32_t { WV_ENUM_RangeType(WV_ENUM_MEMBER) };
enum class PosType : int32_t { WV_ENUM_PosType(WV_ENUM_MEMBER) };
enum class DirType : int32_t { WV_ENUM_DirType(WV_ENUM_MEMBER) };
enum class SkillDivisionType : int32_t { WV_ENUM_SkillDivisionType(WV_ENUM_MEMBER) };
enum class WeaponType : int32_t { WV_ENUM_WeaponType(WV_ENUM_MEMBER) };
enum class WeaponCategory : int32_t { WV_ENUM_WeaponCategory(WV_ENUM_MEMBER) };
enum class WeaponHapticType : int32_t { WV_ENUM_WeaponHapticType(WV_ENUM_MEMBER) };
enum class ShootType : int32_t { WV_ENUM_ShootType(WV_ENUM_MEMBER) };
enum class ProjType : int32_t { WV_ENUM_ProjType(WV_ENUM_MEMBER) };
enum class ColType : int32_t { WV_ENUM_ColType(WV_ENUM_MEMBER) };
enum class EffectParameter : int32_t { WV_ENUM_EffectParameter(WV_ENUM_MEMBER) };
enum class EffectPlayType : int32_t { WV_ENUM_EffectPlayType(WV_ENUM_MEMBER) };
enum class ParentType : int32_t { WV_ENUM_ParentType(WV_ENUM_MEMBER) };
enum class PlanetResultType : int32_t { WV_ENUM_PlanetResultType(WV_ENUM_MEMBER) };
enum class MissionType : int32_t { WV_ENUM_MissionType(WV_ENUM_MEMBER) };
enum class PlanetEventConditionType : int32_t { WV_ENUM_PlanetEventConditionType(WV_ENUM_MEMBER) };
enum class PlanetEventActionType : int32_t { WV_ENUM_PlanetEventActionType(WV_ENUM_MEMBER) };
enum class SpawnerType : int32_t { WV_ENUM_SpawnerType(WV_ENUM_MEMBER) };
enum class FlowType : int32_t { WV_ENUM_FlowType(WV_ENUM_MEMBER) };
enum class ItemType : int32_t { WV_ENUM_ItemType(WV_ENUM_MEMBER) };
enum class ResourceType : int32_t { WV_ENUM_ResourceType(WV_ENUM_MEMBER) };
enum class ShopType : int32_t { WV_ENUM_ShopType(WV_ENUM_MEMBER) };
enum class PurchaseType : int32_t { WV_ENUM_PurchaseType(WV_ENUM_MEMBER) };
enum class ResetType : int32_t { WV_ENUM_ResetType(WV_ENUM_MEMBER) };
enum class ProductConditionType : int32_t { WV_ENUM_ProductConditionType(WV_ENUM_MEMBER) };
enum class QuestType : int32_t { WV_ENUM_QuestType(WV_ENUM_MEMBER) };
enum class LockContentType : int32_t { WV_ENUM_LockContentType(WV_ENUM_MEMBER) };
enum class LockType : int32_t { WV_ENUM_LockType(WV_ENUM_MEMBER) };
enum class NewGuideType : int32_t { WV_ENUM_NewGuideType(WV_ENUM_MEMBER) };
enum class SoundType : int32_t { WV_ENUM_SoundType(WV_ENUM_MEMBER) };

namespace Tamborel {

// The leading :: names the global enumeration, since the specialization itself sits in Tamborel.
// Table is only declared and returns a reference, so including this header brings in no table
// contents.
#define WV_DECLARE_ENUM_INFO(E)      \
  template <>                        \
  struct EnumInfo<::E> {             \
    static const EnumTable& Table(); \
  };

// One line per enumeration, in the order of the definitions above. C++ requires a full
// specialization to be declared before the first use that would instantiate the template for that
// type, which is why these lines stand next to the enumerations.
WV_DECLARE_ENUM_INFO(ActorState)
WV_DECLARE_ENUM_INFO(Team)
WV_DECLARE_ENUM_INFO(UnitType)
WV_DECLARE_ENUM_INFO(BuildingType)
WV_DECLARE_ENUM_INFO(GradeType)
WV_DECLARE_ENUM_INFO(BodyType)
WV_DECLARE_ENUM_INFO(StatType)
WV_DECLARE_ENUM_INFO(AddType)
WV_DECLARE_ENUM_INFO(SkillStatType)
WV_DECLARE_ENUM_INFO(TargetStatType)
WV_DECLARE_ENUM_INFO(ProjectileStatType)
WV_DECLARE_ENUM_INFO(ArtifactStatType)
WV_DECLARE_ENUM_INFO(ModuleSkillType)
WV_DECLARE_ENUM_INFO(ModuleType)
WV_DECLARE_ENUM_INFO(SkillType)
WV_DECLARE_ENUM_INFO(CastType)
WV_DECLARE_ENUM_INFO(ActionType)
WV_DECLARE_ENUM_INFO(ExtensionType)
WV_DECLARE_ENUM_INFO(ConditionType)
WV_DECLARE_ENUM_INFO(CompareType)
WV_DECLARE_ENUM_INFO(SelectType)
WV_DECLARE_ENUM_INFO(TargetType)
WV_DECLARE_ENUM_INFO(TargetSortType)
WV_DECLARE_ENUM_INFO(RangeType)
WV_DECLARE_ENUM_INFO(PosType)
WV_DECLARE_ENUM_INFO(DirType)
WV_DECLARE_ENUM_INFO(SkillDivisionType)
WV_DECLARE_ENUM_INFO(WeaponType)
WV_DECLARE_ENUM_INFO(WeaponCategory)
WV_DECLARE_ENUM_INFO(WeaponHapticType)
WV_DECLARE_ENUM_INFO(ShootType)
WV_DECLARE_ENUM_INFO(ProjType)
WV_DECLARE_ENUM_INFO(ColType)
WV_DECLARE_ENUM_INFO(EffectParameter)
WV_DECLARE_ENUM_INFO(EffectPlayType)
WV_DECLARE_ENUM_INFO(ParentType)
WV_DECLARE_ENUM_INFO(PlanetResultType)
WV_DECLARE_ENUM_INFO(MissionType)
WV_DECLARE_ENUM_INFO(PlanetEventConditionType)
WV_DECLARE_ENUM_INFO(PlanetEventActionType)
WV_DECLARE_ENUM_INFO(SpawnerType)
WV_DECLARE_ENUM_INFO(FlowType)
WV_DECLARE_ENUM_INFO(ItemType)
WV_DECLARE_ENUM_INFO(ResourceType)
WV_DECLARE_ENUM_INFO(ShopType)
WV_DECLARE_ENUM_INFO(PurchaseType)
WV_DECLARE_ENUM_INFO(ResetType)
WV_DECLARE_ENUM_INFO(ProductConditionType)
WV_DECLARE_ENUM_INFO(QuestType)
WV_DECLARE_ENUM_INFO(LockContentType)
WV_DECLARE_ENUM_INFO(LockType)
WV_DECLARE_ENUM_INFO(NewGuideType)
WV_DECLARE_ENUM_INFO(SoundType)

template <>
struct IsFlagEnum<::Team> : std::true_type {};
// The mark is set by hand; nothing derives it from the numbers. The seven marked types are those
// whose lists go on from 2 to 4 as separate bits, while the numbers in every other list rise by
// one from 0.
template <>
struct IsFlagEnum<::CompareType> : std::true_type {};
template <>
struct IsFlagEnum<::TargetType> : std::true_type {};
template <>
struct IsFlagEnum<::DirType> : std::true_type {};
template <>
struct IsFlagEnum<::SkillDivisionType> : std::true_type {};
template <>
struct IsFlagEnum<::ProjType> : std::true_type {};
// None is 0 in all the marked types and so means the empty set: joining it changes nothing, and a
// masked test for its bits holds for any value. Compare with None for equality instead.
template <>
struct IsFlagEnum<::EffectParameter> : std::true_type {};

#undef WV_DECLARE_ENUM_INFO

}  // namespace Tamborel
