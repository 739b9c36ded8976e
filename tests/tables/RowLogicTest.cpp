/*
 * Checks what table rows work out beyond their raw cells: expanded spawn lists, weighted picks,
 * flattened capsule groups, the step that follows in an upgrade chain, and keys resolved to rows
 * of other tables. Each test writes small tables through the fixture, then reads them through
 * TableAccess, so loading, linking and lookup run together. The captured log is part of the
 * result: some faults must be reported, while others, such as an empty reference, must stay
 * silent.
 */
#include <map>

#include "tables/TableAccess_TableUpgrade_Extensions.h"
#include "tables/TableCapsuleData.h"
#include "tables/TableCapsuleGroupData.h"
#include "tables/TableItemData.h"
#include "tables/TablePassiveData.h"
#include "tables/TablePlanetEventConditionData.h"
#include "tables/TableProjectileData.h"
#include "tables/TableRangeData.h"
#include "tables/TableSkillStatData.h"
#include "tables/TableSpawnGroupData.h"
#include "tables/TableSpawnPackData.h"
#include "tables/TableStatData.h"
#include "tables/TableTargetData.h"
#include "tables/TableUnitData.h"
#include "tables/TableUnitStatData.h"
#include "tables/TableUpgradeData.h"
#include "tables/TableUpgradeGroupData.h"
#include "tables/generated/TableAccess_TableCapsule.h"
#include "tables/generated/TableAccess_TableCapsuleGroup.h"
#include "tables/generated/TableAccess_TableItem.h"
#include "tables/generated/TableAccess_TablePassive.h"
#include "tables/generated/TableAccess_TablePlanetEventCondition.h"
#include "tables/generated/TableAccess_TableProjectile.h"
#include "tables/generated/TableAccess_TableSkillStat.h"
#include "tables/generated/TableAccess_TableSpawnGroup.h"
#include "tables/generated/TableAccess_TableSpawnPack.h"
#include "tables/generated/TableAccess_TableStat.h"
#include "tables/generated/TableAccess_TableTarget.h"
#include "tables/generated/TableAccess_TableUnit.h"
#include "tables/generated/TableAccess_TableUnitStat.h"
#include "tables/generated/TableAccess_TableUpgradeGroup.h"
#include "tables/generated/TableCapsule.h"
#include "tables/generated/TableCapsuleGroup.h"
#include "tables/generated/TableItem.h"
#include "tables/generated/TablePassive.h"
#include "tables/generated/TablePlanetEventCondition.h"
#include "tables/generated/TableProjectile.h"
#include "tables/generated/TableRange.h"
#include "tables/generated/TableSkillStat.h"
#include "tables/generated/TableSpawnGroup.h"
#include "tables/generated/TableSpawnPack.h"
#include "tables/generated/TableStat.h"
#include "tables/generated/TableTarget.h"
#include "tables/generated/TableUnit.h"
#include "tables/generated/TableUnitStat.h"
#include "tables/generated/TableUpgrade.h"
#include "tables/generated/TableUpgradeGroup.h"
#include "tests/tables/TableTestSupport.h"

namespace {

using namespace Tamborel::Table;

using RowLogic = tablestest::TableFixture;

// Packs first, as the groups refer to them by key. A pack repeats each key by its count; a group
// then picks one of its packs by weight.
TEST_F(RowLogic, SpawnPacksRepeatKeysAndGroupsPickByInclusiveWeight) {
  // P0 plays two parts: its count of 0 must drop "a" from the list, and its weight of 0 must keep
  // the group from picking it.
  Write<TableSpawnPack>("SpawnPack", {"keyList", "cntList", "weight"},
                        {{"P0", "a,b", "0,3", "0"},
                         {"P1", "m1,m2", "2,1", "10"},
                         {"P2", "x", "1", "10"},
                         {"Short", "a,b", "2", "1"}});
  Write<TableSpawnGroup>("SpawnGroup", {"interval", "spawnCnt", "spawnEffect", "groups"},
                         {{"G", "1", "1", "", "P0,P1,P2"},
                          {"Empty", "1", "1", "", ""},
                          {"Zero", "1", "1", "", "P0"},
                          {"Missing", "1", "1", "", "Nope,P2"}});
  EXPECT_EQ(TableAccess::GetTableSpawnPackData("P0")->SpawnKeyList,
            (std::vector<std::string>{"b", "b", "b"}));
  EXPECT_EQ(TableAccess::GetTableSpawnPackData("P1")->SpawnKeyList,
            (std::vector<std::string>{"m1", "m1", "m2"}));
  // "b" has no count and is left out; the row still loads with the entries that have both parts,
  // and the fault is reported.
  EXPECT_EQ(TableAccess::GetTableSpawnPackData("Short")->SpawnKeyList, (std::vector<std::string>{"a", "a"}));
  EXPECT_TRUE(Logged(engine::LogType::Error, "SpawnPack \"Short\": keyList has 2 entries, cntList 1"));

  const TableSpawnGroupData* group = TableAccess::GetTableSpawnGroupData("G");
  ASSERT_NE(group, nullptr);
  engine::RandomGenerator random(9);
  std::map<std::string, int> seen;
  // The weights 0, 10 and 10 sum to 20 and the draw includes both ends, so there are 21 values. P1
  // gets 0 to 10, eleven of them, and P2 gets 11 to 20, ten. With 21000 draws about 11000 and
  // 10000 are expected.
  constexpr int kDraws = 21000;
  for (int n = 0; n < kDraws; ++n) ++seen[group->RandomPack(random)->Key()];
  // A draw of 0 must pass over P0, although it stands first.
  EXPECT_EQ(seen["P0"], 0);
  EXPECT_NEAR(seen["P1"] / double(kDraws), 11.0 / 21.0, 0.02);
  EXPECT_NEAR(seen["P2"] / double(kDraws), 10.0 / 21.0, 0.02);

  // Nothing to pick gives no pack, reported, instead of indexing -1; a missing pack is never picked.
  ClearLog();
  // Empty has no packs at all and Zero has one without weight; both end in a null pack, which a
  // caller must check for.
  EXPECT_EQ(TableAccess::GetTableSpawnGroupData("Empty")->RandomPack(random), nullptr);
  EXPECT_EQ(TableAccess::GetTableSpawnGroupData("Zero")->RandomPack(random), nullptr);
  EXPECT_TRUE(Logged(engine::LogType::Error, "SpawnGroup \"Zero\" has no pack of positive weight"));
  for (int n = 0; n < 20; ++n)
    EXPECT_EQ(TableAccess::GetTableSpawnGroupData("Missing")->RandomPack(random)->Key(), "P2");

  // A second Initialize rebuilds rather than doubles.
  TableSpawnPackData copy = *TableAccess::GetTableSpawnPackData("P1");
  // The copy already holds m1, m1, m2. Appending to that list would give 6 keys.
  copy.Initialize();
  EXPECT_EQ(copy.SpawnKeyList.size(), 3u);
}

TEST_F(RowLogic, CapsuleGroupsFlattenInOrderAndReportCycles) {
  // The items link to capsules in two ways: CapItem is a Capsule item naming c1, while NamedC2
  // names c2 but is a Weapon item. UnitItem names u1, the content of c1. The lookups below differ
  // in which of these links they follow.
  Write<TableItem>("Item", {"name", "desc", "grade", "itemType", "itemKey", "icon"},
                   {{"CapItem", "n", "d", "Rare", "Capsule", "c1", "IconC1"},
                    {"UnitItem", "n", "d", "Legend", "Unit", "u1", "IconU1"},
                    {"NamedC2", "n", "d", "Epic", "Weapon", "c2", "IconW"}});
  Write<TableCapsule>("Capsule", {"capType", "desc", "open", "cost", "weight", "dropWeight", "sub"},
                      {{"c1", "Unit", "", "false", "0", "1", "1", "u1"},
                       {"c2", "Weapon", "", "true", "0", "1", "1", "w1"},
                       {"c3", "Resource", "", "true", "0", "1", "1", "Coin"}});
  // An entry of capList may be a capsule, another group or neither. loopA and loopB name each
  // other.
  Write<TableCapsuleGroup>("CapsuleGroup", {"prefab", "capList"},
                           {{"g1", "Cap", "c1,g2,nothing"},
                            {"g2", "Cap", "c2,c3"},
                            {"loopA", "Cap", "c1,loopB"},
                            {"loopB", "Cap", "loopA,c2"},
                            {"none", "Cap", "nothing"}});
  std::vector<std::string> keys;
  for (const TableCapsuleData* c : TableAccess::GetTableCapsuleGroupData("g1")->CapsuleDatas())
    keys.push_back(c->Key());
  // g2 is replaced by its capsules at the place where it stood, and "nothing" falls out without a
  // report.
  EXPECT_EQ(keys, (std::vector<std::string>{"c1", "c2", "c3"}));
  EXPECT_TRUE(Errors().empty());

  keys.clear();
  for (const TableCapsuleData* c : TableAccess::GetTableCapsuleGroupData("loopA")->CapsuleDatas())
    keys.push_back(c->Key());
  // loopA gives c1, enters loopB, stops at the second loopA, and goes on with c2. A cycle cuts
  // just the repeated branch and does not end the walk.
  EXPECT_EQ(keys, (std::vector<std::string>{"c1", "c2"}));
  EXPECT_TRUE(Logged(engine::LogType::Error, "CapsuleGroup cycle : loopA > loopB > loopA"));
  // A group whose entries all fail to resolve gives an empty list.
  EXPECT_TRUE(TableAccess::GetTableCapsuleGroupData("none")->CapsuleDatas().empty());

  const TableCapsuleData* c1 = TableAccess::GetTableCapsuleData("c1");
  // The icon comes from the Capsule item that names c1, not from the item of its content, which
  // has IconU1.
  EXPECT_EQ(c1->Icon, "IconC1");
  // No item names c3, so its icon stays empty.
  EXPECT_EQ(TableAccess::GetTableCapsuleData("c3")->Icon, "");
  EXPECT_EQ(c1->GetGradeType(), GradeType::Legend);  // the Unit item of its content u1
  EXPECT_EQ(c1->GetItemType(), ItemType::None);      // only a Capsule item names c1
  // NamedC2 is a Weapon item naming c2 itself, and its type is the answer.
  EXPECT_EQ(TableAccess::GetTableCapsuleData("c2")->GetItemType(), ItemType::Weapon);
  // CapItem is of type Capsule but answers Unit, as c1 is a Unit capsule; UnitItem answers with
  // its own type.
  EXPECT_EQ(TableAccess::GetTableItemData("CapItem")->GetNameType(), ItemType::Unit);
  EXPECT_EQ(TableAccess::GetTableItemData("UnitItem")->GetNameType(), ItemType::Unit);
}

// A lookup starts from a shooter key, finds the step that has it as its unit, and returns the step
// after that one in the same chain.
TEST_F(RowLogic, UpgradeChainLookup) {
  // A2 stands in two chains and C twice in one chain, to fix which match counts. d0 is a valid
  // step that no group lists.
  Write<TableUpgrade>("Upgrade", {"grade", "cost", "unit"},
                      {{"a0", "Normal", "3", "A"},
                       {"a1", "Normal", "3", "A2"},
                       {"a2", "Normal", "0", "A3"},
                       {"b0", "Rare", "3", "B"},
                       {"bA2", "Rare", "3", "A2"},
                       {"b2", "Rare", "0", "B3"},
                       {"c0", "Rare", "3", "C"},
                       {"c1", "Rare", "3", "C2"},
                       {"cx", "Rare", "3", "C"},
                       {"c2", "Rare", "0", "C3"},
                       {"n0", "Rare", "0", "N"},
                       {"d0", "Rare", "0", "D"}});
  Write<TableUpgradeGroup>("UpgradeGroup", {"cost", "upgradeList"},
                           {{"A", "10", "a0,a1,a2"},
                            {"B", "10", "b0,bA2,b2"},
                            {"C", "10", "c0,c1,cx,c2"},
                            {"N", "10", "missing,n0,gone"}});
  // Turns a null result into "none", so that both outcomes compare as strings.
  const auto next = [](const std::string& key) {
    const TableUpgradeData* step = TableAccess::GetNextUpgradeData(key);
    return step ? step->Key() : std::string("none");
  };
  const auto& chain = TableAccess::GetTableUpgradeGroupData("N")->UpgradeDataList;
  // The null places keep the chain as long as its list. A search has to step over the first one to
  // reach n0.
  ASSERT_EQ(chain.size(), 3u);
  EXPECT_EQ(chain[0], nullptr) << "a key that names no row is kept as a null step";
  EXPECT_EQ(next("A"), "a1");
  // The chain of B also lists A2 and would lead to b2.
  EXPECT_EQ(next("A2"), "a2") << "the first group that lists the shooter decides";
  EXPECT_EQ(next("A3"), "none") << "last step of its chain";
  EXPECT_EQ(next("B"), "bA2");
  // Starting from cx, the later step for C, would give c2.
  EXPECT_EQ(next("C"), "c1") << "the step after the first occurrence";
  EXPECT_EQ(next("N"), "none") << "the step after it names no row";
  EXPECT_EQ(next("D"), "none") << "an upgrade step in no chain";
  EXPECT_EQ(next("Z"), "none");
  EXPECT_EQ(next(""), "none");
}

// Goes through one small rule per table. All tables are written before the first lookup, so that a
// key pointing into another table finds its row there.
TEST_F(RowLogic, ResolvedFieldsAndSmallQueries) {
  Write<TableRange>("Range", {"radius", "angle", "posType", "rangeType", "dirBit", "dist"},
                    {{"R", "3", "360", "Mine", "Circle", "32769", "1"}});
  Write<TableTarget>(
      "Target", {"range", "tgtCnt", "tgtSort", "tgtCompare", "tgtSelect", "tgtBit"},
      {{"T", "R", "2", "Dist", "Lower", "Or", "6"}, {"NoRange", "", "1", "None", "None", "Or", "0"}});
  Write<TableProjectile>(
      "Projectile",
      {"prefab", "skill", "cnt", "angle", "speed", "height", "dist", "shootType", "colType", "projBit",
       "colBit", "shootEffect", "endEffect", "shootValues", "colValues", "projValues"},
      {{"P", "B", "", "1", "0", "3", "0", "5", "Direct", "Pierce", "5", "4", "", "", "", "1,1,0", ""}});
  // addValue may hold a number or a name. Num is a plain number, Ref a name, and Partial starts
  // like a number but has a letter after it.
  Write<TableSkillStat>("SkillStat", {"targetType", "skillStatType", "addType", "addValue", "tgtBit"},
                        {{"Num", "Unit", "AtkMul", "Multi", "0.25", "1"},
                         {"Ref", "Unit", "ConditionValue", "Add", "CS_Cool", "2"},
                         {"Partial", "Unit", "AtkMul", "Add", "1.5x", "1"}});
  Write<TableStat>("Stat", {"statType", "addType", "addValue"},
                   {{"SpeedMul", "MoveSpeed", "Multi", "0.1"},
                    {"AtkAdd", "Atk", "Add", "5"},
                    {"Armor", "Armor", "Add", "1"}});
  Write<TablePassive>("Passive", {"condition", "stat", "skill"},
                      {{"Pa", "", "AtkAdd", ""}, {"Pb", "", "", ""}});
  Write<TablePlanetEventCondition>("PlanetEventCondition", {"conditionType", "min", "max", "targetKeys"},
                                   {{"Any", "Kill", "0", "5", ""}, {"Some", "Kill", "0", "5", "m1"}});
  // Skin comes first and also names U1, but as a Weapon item; it is there to show that the grade
  // lookup passes over it.
  Write<TableItem>(
      "Item", {"name", "desc", "grade", "itemType", "itemKey", "icon"},
      {{"Skin", "n", "d", "Epic", "Weapon", "U1", ""}, {"U1Item", "n", "d", "Rare", "Unit", "U1", ""}});
  Write<TableUnit>("Unit", {"category", "index", "unitType", "gradeType", "scale", "prefab", "skeleton"},
                   {{"U1", "0", "1", "Shooter", "Rare", "1", "Shooter", "Sk1"},
                    {"U2", "0", "2", "Shooter", "Rare", "1", "Shooter", "Sk2"}});
  Write<TableUnitStat>(
      "UnitStat",
      {"index", "hp", "atk", "speed", "detectRange", "weapon", "unlimitAmmo", "skill", "passive", "power",
       "initMp", "mp", "mpRegen", "killMp", "dropItem", "minDrop", "maxDrop"},
      {{"U1", "1", "1", "1", "1", "1", "", "false", "", "", "0", "0", "0", "0", "0", "", "0", "0"}});

  const TableTargetData* target = TableAccess::GetTableTargetData("T");
  ASSERT_NE(target->RangeData, nullptr);
  EXPECT_EQ(target->RangeData->Key(), "R");
  // Flag columns take a number as their bits: 6 is 4 + 2, kept as it is even where no single name
  // stands for it.
  EXPECT_EQ(target->TargetBit, static_cast<TargetType>(6));
  // An empty range key leaves the pointer null, so users of RangeData must check it.
  EXPECT_EQ(TableAccess::GetTableTargetData("NoRange")->RangeData, nullptr);
  // 32769 is 32768 + 1: the highest of 16 bits must survive along with the lowest.
  EXPECT_EQ(target->RangeData->DirType, static_cast<DirType>(32769));

  const TableProjectileData* projectile = TableAccess::GetTableProjectileData("P");
  // The loaded speed is not the raw cell: the sheet says 3 and the row holds 9.
  EXPECT_FLOAT_EQ(projectile->Speed, 9.0f);
  // Here the number 4 in the cell equals a named value and compares with it.
  EXPECT_EQ(projectile->ColBit, TargetType::Enemy);
  EXPECT_EQ(projectile->ProjType, static_cast<ProjType>(5));

  EXPECT_FLOAT_EQ(TableAccess::GetTableSkillStatData("Num")->NumberValue, 0.25f);
  // A name is no number and gives 0, without an error.
  EXPECT_FLOAT_EQ(TableAccess::GetTableSkillStatData("Ref")->NumberValue, 0.0f);
  // The whole text must be a number: "1.5x" gives 0, not the 1.5 at its start.
  EXPECT_FLOAT_EQ(TableAccess::GetTableSkillStatData("Partial")->NumberValue, 0.0f);

  EXPECT_TRUE(TableAccess::GetTableStatData("SpeedMul")->IsPercent());
  EXPECT_FALSE(TableAccess::GetTableStatData("AtkAdd")->IsPercent());
  // Armor counts as a percentage although its add type is Add, which makes Atk a plain amount
  // above.
  EXPECT_TRUE(TableAccess::GetTableStatData("Armor")->IsPercent());

  // The pointer leads to the very row that the Stat table hands out, not to a copy.
  EXPECT_EQ(TableAccess::GetTablePassiveData("Pa")->TableStatData, TableAccess::GetTableStatData("AtkAdd"));
  // Empty stat and skill cells both stay null; a passive may have neither.
  EXPECT_EQ(TableAccess::GetTablePassiveData("Pb")->TableStatData, nullptr);
  EXPECT_EQ(TableAccess::GetTablePassiveData("Pb")->TableSkillData, nullptr);

  // An empty targetKeys cell means that the condition names no target.
  EXPECT_FALSE(TableAccess::GetTablePlanetEventConditionData("Any")->HasTarget());
  EXPECT_TRUE(TableAccess::GetTablePlanetEventConditionData("Some")->HasTarget());

  EXPECT_EQ(TableAccess::GetTableUnitData("U1")->GetGrade(), GradeType::Rare)
      << "the first Unit item decides";
  // U2 has Rare in its own gradeType column and still answers None, as no item names it: the grade
  // is taken from the Item table.
  EXPECT_EQ(TableAccess::GetTableUnitData("U2")->GetGrade(), GradeType::None);
  // spine() answers with the skeleton column, not the prefab.
  EXPECT_EQ(TableAccess::GetTableUnitData("U1")->spine(), "Sk1");
  EXPECT_EQ(TableAccess::GetTableUnitStatData("U1")->TableDropItemData, nullptr);
  // None of the empty references or non-numeric values above may log an error.
  EXPECT_TRUE(Errors().empty());
}

}  // namespace
