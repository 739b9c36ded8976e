/*
 * Generates the name table behind EnumInfo<E>::Table() for each enumeration listed below. The
 * member lists come from WV_ENUM_ macros, which take another macro and apply it to each member, so
 * names and values here follow those lists. EnumName, TryParseEnum and IsDefined reach their data
 * through these tables.
 */
#include "framework/Enums.h"

namespace Tamborel {

// Turns a member into a table row with its identifier as text: (Foo, 3) becomes EnumEntry{"Foo",
// 3}, followed by the comma that separates it from the next row.
#define WV_ENUM_ENTRY(name, value) EnumEntry{#name, value},
// E must be the bare name of a global enumeration, because it is pasted onto WV_ENUM_, qualified
// with :: and turned into the type name. The entries are static because the table holds just a
// span over them; a local array would dangle once Table returns. The table is built on the first
// call, and the returned reference stays valid until static destruction.
#define WV_DEFINE_ENUM_INFO(E, FLAGS)                                     \
  const EnumTable& EnumInfo<::E>::Table() {                               \
    static constexpr EnumEntry kEntries[] = {WV_ENUM_##E(WV_ENUM_ENTRY)}; \
    static const EnumTable table{#E, kEntries, FLAGS};                    \
    return table;                                                         \
  }

// The second argument becomes isFlags, which decides how Name writes a value without a member of
// its own: a union of members for true, a number for false. Parse ignores it, and the bit
// operators depend on IsFlagEnum instead.
WV_DEFINE_ENUM_INFO(ActorState, false)
WV_DEFINE_ENUM_INFO(Team, true)
WV_DEFINE_ENUM_INFO(UnitType, false)
WV_DEFINE_ENUM_INFO(BuildingType, false)
WV_DEFINE_ENUM_INFO(GradeType, false)
WV_DEFINE_ENUM_INFO(BodyType, false)
WV_DEFINE_ENUM_INFO(StatType, false)
WV_DEFINE_ENUM_INFO(AddType, false)
WV_DEFINE_ENUM_INFO(SkillStatType, false)
WV_DEFINE_ENUM_INFO(TargetStatType, false)
WV_DEFINE_ENUM_INFO(ProjectileStatType, false)
WV_DEFINE_ENUM_INFO(ArtifactStatType, false)
WV_DEFINE_ENUM_INFO(ModuleSkillType, false)
WV_DEFINE_ENUM_INFO(ModuleType, false)
WV_DEFINE_ENUM_INFO(SkillType, false)
WV_DEFINE_ENUM_INFO(CastType, false)
WV_DEFINE_ENUM_INFO(ActionType, false)
WV_DEFINE_ENUM_INFO(ExtensionType, false)
WV_DEFINE_ENUM_INFO(ConditionType, false)
WV_DEFINE_ENUM_INFO(CompareType, true)
WV_DEFINE_ENUM_INFO(SelectType, false)
WV_DEFINE_ENUM_INFO(TargetType, true)
WV_DEFINE_ENUM_INFO(TargetSortType, false)
WV_DEFINE_ENUM_INFO(RangeType, false)
WV_DEFINE_ENUM_INFO(PosType, false)
WV_DEFINE_ENUM_INFO(DirType, true)
WV_DEFINE_ENUM_INFO(SkillDivisionType, true)
WV_DEFINE_ENUM_INFO(WeaponType, false)
WV_DEFINE_ENUM_INFO(WeaponCategory, false)
WV_DEFINE_ENUM_INFO(WeaponHapticType, false)
WV_DEFINE_ENUM_INFO(ShootType, false)
WV_DEFINE_ENUM_INFO(ProjType, true)
WV_DEFINE_ENUM_INFO(ColType, false)
WV_DEFINE_ENUM_INFO(EffectParameter, true)
WV_DEFINE_ENUM_INFO(EffectPlayType, false)
WV_DEFINE_ENUM_INFO(ParentType, false)
WV_DEFINE_ENUM_INFO(PlanetResultType, false)
WV_DEFINE_ENUM_INFO(MissionType, false)
WV_DEFINE_ENUM_INFO(PlanetEventConditionType, false)
WV_DEFINE_ENUM_INFO(PlanetEventActionType, false)
WV_DEFINE_ENUM_INFO(SpawnerType, false)
WV_DEFINE_ENUM_INFO(FlowType, false)
WV_DEFINE_ENUM_INFO(ItemType, false)
WV_DEFINE_ENUM_INFO(ResourceType, false)
WV_DEFINE_ENUM_INFO(ShopType, false)
WV_DEFINE_ENUM_INFO(PurchaseType, false)
WV_DEFINE_ENUM_INFO(ResetType, false)
WV_DEFINE_ENUM_INFO(ProductConditionType, false)
WV_DEFINE_ENUM_INFO(QuestType, false)
WV_DEFINE_ENUM_INFO(LockContentType, false)
WV_DEFINE_ENUM_INFO(LockType, false)
WV_DEFINE_ENUM_INFO(NewGuideType, false)
WV_DEFINE_ENUM_INFO(SoundType, false)

}  // namespace Tamborel
