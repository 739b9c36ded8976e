/*
 * Checks the tables that tie enum members to their names and numbers, in both directions. A
 * template walks the whole table of each listed enum, and further tests pin single numbers, comma
 * lists and names that do not parse. TryParseEnum reports failure as an empty optional, while
 * Util::ParseEnum, built for callers that need a value, falls back to a default member and logs an
 * error.
 */
#include "framework/Enums.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "framework/Util.h"

namespace {

using Tamborel::EnumInfo;
using Tamborel::EnumName;
using Tamborel::TryParseEnum;

// Every member of every table parses back from its name in any letter case and from its number.
template <class E>
void ExpectRoundTrips() {
  const Tamborel::EnumTable& table = EnumInfo<E>::Table();
  // An empty table would let the loop below pass without checking a thing. A failed assertion
  // leaves this helper alone, so the calling test still goes on to the next enum.
  ASSERT_FALSE(table.entries.empty());
  for (const Tamborel::EnumEntry& entry : table.entries) {
    const E value = static_cast<E>(entry.value);
    // This also requires distinct numbers: if two members shared one, a single name would come
    // back for both and one entry would fail.
    EXPECT_EQ(EnumName(value), entry.name) << table.typeName;
    EXPECT_EQ(TryParseEnum<E>(entry.name), value) << table.typeName << "." << entry.name;
    std::string upper(entry.name);
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(TryParseEnum<E>(upper), value) << table.typeName << "." << upper;
    EXPECT_EQ(TryParseEnum<E>(std::to_string(entry.value)), value) << table.typeName;
  }
}

// An enum is covered only if it has a line here, so a new one needs its own call.
TEST(Enums, EveryMemberRoundTripsThroughItsName) {
  ExpectRoundTrips<ActorState>();
  ExpectRoundTrips<Team>();
  ExpectRoundTrips<UnitType>();
  ExpectRoundTrips<BuildingType>();
  ExpectRoundTrips<GradeType>();
  ExpectRoundTrips<BodyType>();
  ExpectRoundTrips<StatType>();
  ExpectRoundTrips<AddType>();
  ExpectRoundTrips<SkillStatType>();
  ExpectRoundTrips<TargetStatType>();
  ExpectRoundTrips<ProjectileStatType>();
  ExpectRoundTrips<ArtifactStatType>();
  ExpectRoundTrips<ModuleSkillType>();
  ExpectRoundTrips<ModuleType>();
  ExpectRoundTrips<SkillType>();
  ExpectRoundTrips<CastType>();
  ExpectRoundTrips<ActionType>();
  ExpectRoundTrips<ExtensionType>();
  ExpectRoundTrips<ConditionType>();
  ExpectRoundTrips<CompareType>();
  ExpectRoundTrips<SelectType>();
  ExpectRoundTrips<TargetType>();
  ExpectRoundTrips<TargetSortType>();
  ExpectRoundTrips<RangeType>();
  ExpectRoundTrips<PosType>();
  ExpectRoundTrips<DirType>();
  ExpectRoundTrips<SkillDivisionType>();
  ExpectRoundTrips<WeaponType>();
  ExpectRoundTrips<WeaponCategory>();
  ExpectRoundTrips<WeaponHapticType>();
  ExpectRoundTrips<ShootType>();
  ExpectRoundTrips<ProjType>();
  ExpectRoundTrips<ColType>();
  ExpectRoundTrips<EffectParameter>();
  ExpectRoundTrips<EffectPlayType>();
  ExpectRoundTrips<ParentType>();
  ExpectRoundTrips<PlanetResultType>();
  ExpectRoundTrips<MissionType>();
  ExpectRoundTrips<PlanetEventConditionType>();
  ExpectRoundTrips<PlanetEventActionType>();
  ExpectRoundTrips<SpawnerType>();
  ExpectRoundTrips<FlowType>();
  ExpectRoundTrips<ItemType>();
  ExpectRoundTrips<ResourceType>();
  ExpectRoundTrips<ShopType>();
  ExpectRoundTrips<PurchaseType>();
  ExpectRoundTrips<ResetType>();
  ExpectRoundTrips<ProductConditionType>();
  ExpectRoundTrips<QuestType>();
  ExpectRoundTrips<LockContentType>();
  ExpectRoundTrips<LockType>();
  ExpectRoundTrips<NewGuideType>();
  ExpectRoundTrips<SoundType>();
}

TEST(Enums, ValuesThatStoredFilesDependOn) {
  EXPECT_EQ(Tamborel::ToInt(DirType::Random), 32768);
  EXPECT_EQ(Tamborel::ToInt(Team::Neutral), 4);
  EXPECT_EQ(Tamborel::ToInt(CompareType::GreaterEqual), 3);
  EXPECT_EQ(Tamborel::ToInt(CompareType::GreaterLower), 5);
  // The combined member is the OR of its parts, so joining the parts must give the member itself,
  // value 5.
  EXPECT_EQ(CompareType::Greater | CompareType::Lower, CompareType::GreaterLower);
  EXPECT_EQ(Tamborel::ToInt(ResourceType::Exp), 8);
  EXPECT_EQ(Tamborel::ToInt(SkillDivisionType::Action_5), 1024);
  EXPECT_EQ(Tamborel::ToInt(ActorState::Idle), 0);
  // Declaration order is kept in the table (GreaterLower before GreaterEqual).
  const auto& compare = EnumInfo<CompareType>::Table().entries;
  // By number GreaterEqual (3) would come before GreaterLower (5), so these positions, counted
  // from 0, show that the table is not sorted by value.
  EXPECT_EQ(compare[4].name, "GreaterLower");
  EXPECT_EQ(compare[5].name, "GreaterEqual");
}

TEST(Enums, FlagUnionsAreWrittenAndParsedAsCommaLists) {
  // A dirBit cell of 32769: forward plus a random offset.
  EXPECT_EQ(EnumName(static_cast<DirType>(32769)), "Forward, Random");
  // 32769 is 32768 + 1, the OR of Random and Forward. Letter case and the blank after the comma do
  // not matter.
  EXPECT_EQ(TryParseEnum<DirType>("forward, RANDOM"), static_cast<DirType>(32769));
  EXPECT_EQ(TryParseEnum<DirType>(" Back ,Left "), DirType::Back | DirType::Left);
  // Named unions win over their bits.
  EXPECT_EQ(EnumName(CompareType::Greater | CompareType::Equal), "GreaterEqual");
  EXPECT_EQ(EnumName(static_cast<EffectParameter>(64)), "64");
  // Plain enumerations take unions too (the OR of the values); unknown values are written as numbers.
  EXPECT_EQ(TryParseEnum<WeaponType>("Melee, Shoot"), static_cast<WeaponType>(3));
  // One unknown name fails the whole list; the result is not Rare with the rest dropped.
  EXPECT_EQ(TryParseEnum<GradeType>("Rare, Nope"), std::nullopt);
  EXPECT_EQ(EnumName(static_cast<GradeType>(42)), "42");
  // The member is called Legend. A longer word that merely starts with it is no match.
  EXPECT_EQ(TryParseEnum<GradeType>("Legendary"), std::nullopt);
  EXPECT_EQ(TryParseEnum<GradeType>(""), std::nullopt);
  // The trailing comma leaves an empty last part, which fails like an empty text.
  EXPECT_EQ(TryParseEnum<DirType>("Forward,"), std::nullopt);
}

TEST(Enums, ParseEnumFallsBackToNoneAndLogs) {
  std::vector<std::string> errors;
  // The listener holds a reference to the local errors list, so it has to be removed before this
  // test returns.
  const auto listener = engine::Debug::AddListener([&](const engine::LogMessage& message) {
    // Other log types are ignored, so they cannot disturb the exact comparison at the end.
    if (message.type == engine::LogType::Error) errors.push_back(message.text);
  });
  EXPECT_EQ(Tamborel::Util::ParseEnum<GradeType>("legend"), GradeType::Legend);
  // An empty text gives None without a log entry, whereas TryParseEnum reports it as a failure.
  EXPECT_EQ(Tamborel::Util::ParseEnum<GradeType>(""), GradeType::None);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(Tamborel::Util::ParseEnum<GradeType>("Mythic"), GradeType::None);
  // The fallback here is Idle, the ActorState member with value 0.
  EXPECT_EQ(Tamborel::Util::ParseEnum<ActorState>("Sleeping"), ActorState::Idle);
  engine::Debug::RemoveListener(listener);
  // Exactly two errors in call order: the empty text and the lower-case "legend" added none.
  EXPECT_EQ(errors, (std::vector<std::string>{"Enum Dont Parse // Name : Mythic",
                                              "Enum Dont Parse // Name : Sleeping"}));
}

}  // namespace
