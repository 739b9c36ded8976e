/*
 * Tests skill conditions: comparisons against a threshold, and sets of conditions joined by And or
 * Or that read their values from an owner and its target. The fixture writes the condition rows
 * and makes an owner at 80 of 100 hit points. Asking a set with ConditionType::None refreshes its
 * values and then joins them, while asking for one kind uses the values already there. Cool-time
 * advances with the frames, counters advance through AddCondtion, and ResetCondition starts both
 * again.
 */
#include <gtest/gtest.h>

#include "actors/ActorModel.h"
#include "actors/ActorViewModel.h"
#include "combat/skills/SkillCondition.h"
#include "engine/task/Tasks.h"
#include "tables/generated/TableAccess_TableSkillStat.h"
#include "tables/generated/TableConditionStat.h"
#include "tables/generated/TableSkillCondition.h"
#include "tables/generated/TableSkillStat.h"
#include "tables/generated/TableWeapon.h"
#include "tests/actors/ActorTestSupport.h"
#include "tests/tables/TableTestSupport.h"

namespace {

class SkillConditionTest : public tablestest::TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    // types, compares and values are parallel lists: CloseAndHurt pairs Dist with Lower and 5, and
    // HpRate with Lower and 0.5. Short has two types but a single compare and value, which makes
    // it the malformed row.
    Write<Tamborel::Table::TableSkillCondition>(
        "SkillCondition", {"selectType", "types", "compares", "values"},
        {{"Cool3", "Or", "CoolTime", "GreaterEqual", "3"},
         {"Shots5", "Or", "AtkCnt", "GreaterEqual", "5"},
         {"Touch", "Or", "Collision", "Always", "0"},
         {"CloseAndHurt", "And", "Dist,HpRate", "Lower,Lower", "5,0.5"},
         {"CloseOrHurt", "Or", "Dist,HpRate", "Lower,Lower", "5,0.5"},
         {"Rates", "And", "AmmoRate,MaxAmmoRate", "Equal,Equal", "0,0"},
         {"Short", "Or", "HpRate,Dist", "Lower", "0.5"}});
    Write<Tamborel::Table::TableConditionStat>("ConditionStat", {"conditionType", "value"},
                                               {{"CS_Cool", "CoolTime", "-1"}});
    // addValue holds the key of a ConditionStat row here, not a number. CS_None has no such row,
    // so SS_Missing leads nowhere.
    Write<Tamborel::Table::TableSkillStat>("SkillStat",
                                           {"targetType", "skillStatType", "addType", "addValue", "tgtBit"},
                                           {{"SS_Cool", "Unit", "ConditionValue", "Add", "CS_Cool", "2"},
                                            {"SS_Missing", "Unit", "ConditionValue", "Add", "CS_None", "2"}});
    // Claw has 0 for both ammo and maxAmmo, so a plain division for its rates would be by zero.
    Write<Tamborel::Table::TableWeapon>(
        "Weapon",
        {"category", "index", "power", "atkMul", "atkDist", "ammo", "maxAmmo", "rTime", "wType", "wCategory",
         "skill", "recoil", "rps", "skin", "haptic", "icon"},
        {{"Claw", "0", "0", "0", "1", "1", "0", "0", "0", "Shoot", "None", "", "0", "1", "", "None", ""}});
    auto ownerModel = std::make_shared<actorstest::TestModel>(Team::Player, 100, "");
    ownerModel->CurHp()->SetValue(80);
    owner = std::make_shared<ActorViewModel>(ownerModel, std::weak_ptr<IActorFactory>());
    target = std::make_shared<ActorViewModel>(std::make_shared<actorstest::TestModel>(Team::Player, 100, ""),
                                              std::weak_ptr<IActorFactory>());
  }
  void TearDown() override {
    // The sets were made with the owner, so they are disposed before it.
    for (auto& set : sets) set->Dispose();
    owner->Dispose();
    target->Dispose();
    TableFixture::TearDown();
  }
  // The returned reference stays good when later calls grow the vector, because the vector moves
  // only the pointers and not the sets. Tests rely on this when they hold two sets at once.
  SkillCondition& Make(const std::string& key) {
    sets.push_back(std::make_unique<SkillCondition>(key, owner));
    sets.back()->InitCondition();
    return *sets.back();
  }

  std::shared_ptr<ActorViewModel> owner;
  std::shared_ptr<ActorViewModel> target;
  std::vector<std::unique_ptr<SkillCondition>> sets;
};

}  // namespace

// The threshold is 5 in all cases. At 5 the comparisons split by whether they include equality:
// GreaterEqual and LowerEqual hold, Greater and GreaterLower do not. None fails even there, and
// Always holds at -100.
TEST(ConditionTest, CompareBits) {
  struct Case {
    CompareType compare;
    float current;
    bool holds;
  };
  const Case cases[] = {
      {CompareType::Greater, 6, true},       {CompareType::Greater, 5, false},
      {CompareType::Equal, 5, true},         {CompareType::GreaterEqual, 5, true},
      {CompareType::GreaterEqual, 4, false}, {CompareType::Lower, 4, true},
      {CompareType::GreaterLower, 5, false}, {CompareType::LowerEqual, 5, true},
      {CompareType::None, 5, false},         {CompareType::Always, -100, true},
  };
  for (const Case& c : cases) {
    Condition condition(ConditionType::AtkCnt, c.compare, 5.0f);
    condition.Set(c.current);
    EXPECT_EQ(condition.IsAvailable(), c.holds) << static_cast<int>(c.compare) << " " << c.current;
  }
}

TEST_F(SkillConditionTest, CoolTimeCountsScaledFramesAndAModifierMakesItReady) {
  SkillCondition& set = Make("Cool3");
  EXPECT_TRUE(set.IsAvailable(ConditionType::None));  // ready from the start
  set.ResetCondition();
  EXPECT_FALSE(set.IsAvailable(ConditionType::None));
  RunFrames(170);  // about 2.85 s
  EXPECT_FALSE(set.IsAvailable(ConditionType::None));
  // 182 frames in all, just past three seconds.
  RunFrames(12);
  EXPECT_TRUE(set.IsAvailable(ConditionType::None));
  // The count stops at the threshold, so it reads exactly 3 although a little more time has
  // passed.
  EXPECT_EQ(set.Conditions()[0]->Get(), 3.0f);

  // A threshold modifier in the middle of a countdown: ready at once, at the new threshold.
  set.ResetCondition();
  RunFrames(10);
  // SS_Cool leads to CS_Cool, which adds -1 to the cool-time threshold: 3 becomes 2, only ten
  // frames into the count.
  set.AddStat(Tamborel::Table::TableAccess::GetTableSkillStatData("SS_Cool"));
  EXPECT_TRUE(set.IsAvailable(ConditionType::None));
  EXPECT_EQ(set.Conditions()[0]->Get(), 2.0f);
}

TEST_F(SkillConditionTest, CountersAndSingleKinds) {
  SkillCondition& shots = Make("Shots5");
  // Four shots of the five needed, so the set must still refuse.
  for (int i = 0; i < 4; ++i) shots.AddCondtion(ConditionType::AtkCnt, 1.0f);
  EXPECT_FALSE(shots.IsAvailable(ConditionType::None));
  shots.AddCondtion(ConditionType::AtkCnt, 1.0f);
  EXPECT_TRUE(shots.IsAvailable(ConditionType::None));
  shots.ResetCondition();
  EXPECT_EQ(shots.Conditions()[0]->Get(), 0.0f);

  EXPECT_TRUE(Make("Touch").IsAvailable(ConditionType::Collision));
  // A set that has no condition of the kind asked for answers false.
  EXPECT_FALSE(shots.IsAvailable(ConditionType::Collision));

  // Asking one kind does not refresh it: HpRate answers from the last whole-set test.
  SkillCondition& set = Make("CloseOrHurt");
  owner->SetTarget(target);
  set.IsAvailable(ConditionType::None);
  // Values follow the order of the types column, so index 1 is HpRate: 80 of 100.
  EXPECT_EQ(set.Conditions()[1]->Get(), 0.8f);
}

TEST_F(SkillConditionTest, DistanceIsSquaredAndAMissingTargetFailsOnlyItself) {
  // The two sets have the same conditions and the same owner and differ only in And against Or, so
  // one position tests both joins.
  SkillCondition& both = Make("CloseAndHurt");
  SkillCondition& either = Make("CloseOrHurt");
  owner->SetTarget(target);
  target->SetPosition({3.0f, 3.9f});                    // 24.21 < 25
  EXPECT_FALSE(both.IsAvailable(ConditionType::None));  // hit points 0.8 are not below 0.5
  EXPECT_TRUE(either.IsAvailable(ConditionType::None));
  target->SetPosition({3.0f, 4.0f});  // 25 is not below 25
  EXPECT_FALSE(either.IsAvailable(ConditionType::None));

  // Without a target the distance fails, and the refresh still reads the hit points after it.
  owner->SetTarget(nullptr);
  // Puts the old target right on the owner. A distance still read from it would be 0 and hold, and
  // the And set below would wrongly pass.
  target->SetPosition({0.0f, 0.0f});
  owner->Damage(50);  // 30 of 100
  EXPECT_TRUE(either.IsAvailable(ConditionType::None));
  EXPECT_EQ(either.Conditions()[1]->Get(), 0.3f);
  EXPECT_FALSE(both.IsAvailable(ConditionType::None));
}

TEST_F(SkillConditionTest, AmmunitionWithoutMagazineOrWeaponReadsZero) {
  SkillCondition& set = Make("Rates");
  EXPECT_TRUE(set.IsAvailable(ConditionType::None));  // no weapon: 0
  // The threshold is 0 with Equal, so a rate of NaN or inf would make the set fail as well as
  // spoil the values read below.
  ASSERT_TRUE(owner->ChangeWeapon("Claw"));
  // A weapon without magazine or reserve size: the rates read 0, never inf or NaN.
  EXPECT_TRUE(set.IsAvailable(ConditionType::None));
  EXPECT_EQ(set.Conditions()[0]->Get(), 0.0f);
  EXPECT_EQ(set.Conditions()[1]->Get(), 0.0f);
}

TEST_F(SkillConditionTest, BadRowsAreReportedAndNeverHold) {
  // A key without a row still gives a set that can be asked. It just does not hold.
  SkillCondition& missing = Make("NoSuchCondition");
  EXPECT_FALSE(missing.IsAvailable(ConditionType::None));
  EXPECT_TRUE(Logged(engine::LogType::Error, "NoSuchCondition"));
  SkillCondition& shortRow = Make("Short");
  EXPECT_FALSE(shortRow.IsAvailable(ConditionType::None));
  EXPECT_TRUE(Logged(engine::LogType::Error, "Short"));
  Make("Cool3").AddStat(Tamborel::Table::TableAccess::GetTableSkillStatData("SS_Missing"));
  EXPECT_TRUE(Logged(engine::LogType::Error, "CS_None"));
}
