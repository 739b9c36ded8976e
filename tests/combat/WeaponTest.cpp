/*
 * Drives weapons built from table rows through firing, reloading and stat changes. The factory
 * makes a weapon for an owner, UseSkill passes each shot to the attached skill at the owner's
 * current target, and Reload moves rounds from the reserve to the magazine. A recording skill
 * stands in for a real one, so the tests can count casts as well as rounds. A reserve of -1 means
 * unlimited.
 */
#include <gtest/gtest.h>

#include "actors/ActorModel.h"
#include "actors/ActorViewModel.h"
#include "combat/ISkill.h"
#include "combat/weapons/BaseWeapon.h"
#include "combat/weapons/WeaponFactory.h"
#include "tables/TableSkillData.h"
#include "tables/generated/TableWeapon.h"
#include "tests/tables/TableTestSupport.h"

namespace {

// A skill that records the casts it is asked for.
class RecordingSkill : public ISkill {
 public:
  const Tamborel::Table::TableSkillData* SkillData() const override { return &_row; }
  const Tamborel::Table::TableSkillActionData* FirstActionData() const override { return nullptr; }
  float Mp() const override { return 0.0f; }
  bool IsPlaying() const override { return false; }
  // With this and IsPlaying returning false, the skill never holds a shot back, so a missing cast
  // is the weapon's decision.
  bool IsAvailable(ConditionType) override { return true; }
  // Nothing is awaited before the cast is recorded, and the tests read casts right after UseSkill
  // without running frames.
  engine::Task<bool> ExecuteSkill(ActorViewModelPtr target, float value, ConditionType) override {
    casts.push_back({target, value});
    co_return true;
  }
  // Casts at a point are not recorded, so a weapon that used this overload would leave the count
  // short.
  engine::Task<bool> ExecuteSkill(engine::Vector2, float, ConditionType) override { co_return true; }
  void Collision(ActorViewModelPtr, float) override {}
  void CancelSkill() override {}
  void AddCondition(ConditionType, float) override {}
  void AddStat(const Tamborel::Table::TableSkillStatData*, int) override {}
  void AutoDispose() override {}
  void Dispose() override {}

  std::vector<std::pair<ActorViewModelPtr, float>> casts;

 private:
  // SkillData hands out the address of this default row, which stays valid as long as the skill
  // lives.
  Tamborel::Table::TableSkillData _row;
};

class Owner : public ActorModel {
 public:
  Owner() : ActorModel(Team::Player) { Init("Owner"); }
};

class WeaponTest : public tablestest::TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    Write<Tamborel::Table::TableWeapon>(
        "Weapon",
        {"category", "index", "power", "atkMul", "atkDist", "ammo", "maxAmmo", "rTime", "wType", "wCategory",
         "skill", "recoil", "rps", "skin", "haptic", "icon"},
        {{"Rifle", "0", "0", "30", "1.5", "3", "5", "12", "1.5", "Shoot", "None", "", "0.1", "4", "", "AR",
          ""},
         {"Claw", "0", "0", "0", "1", "1", "0", "0", "0", "Melee", "None", "", "0", "1", "", "None", ""},
         {"Broken", "0", "0", "0", "1", "1", "5", "5", "1", "Shoot", "None", "", "0", "0", "", "None", ""}});
    owner = std::make_shared<ActorViewModel>(std::make_shared<Owner>(), std::weak_ptr<IActorFactory>());
    target = std::make_shared<ActorViewModel>(std::make_shared<Owner>(), std::weak_ptr<IActorFactory>());
  }
  void TearDown() override {
    owner->Dispose();
    target->Dispose();
    TableFixture::TearDown();
  }
  std::shared_ptr<BaseWeapon> Make(const std::string& key, bool unlimitAmmo = false) {
    // A refused weapon comes back as null, because the cast of a null pointer is null too.
    return std::dynamic_pointer_cast<BaseWeapon>(WeaponFactory::CreateWeapon(key, owner, unlimitAmmo));
  }

  std::shared_ptr<ActorViewModel> owner;
  std::shared_ptr<ActorViewModel> target;
};

}  // namespace

TEST_F(WeaponTest, StatsAndReserves) {
  const auto rifle = Make("Rifle");
  ASSERT_NE(rifle, nullptr);
  // The row's rps of 4 becomes the time between shots, 1 / 4 = 0.25.
  EXPECT_EQ(rifle->RateOfFire(), 0.25f);
  // The distance is kept squared: atkDist 3 gives 9.
  EXPECT_EQ(rifle->AtkDist(), 9.0f);
  EXPECT_EQ(rifle->Atk(), 1.5f);
  EXPECT_EQ(rifle->CurrentAmmo(), 5);
  EXPECT_EQ(rifle->Ammo(), 12);

  StatDataMap<StatType> modifiers;
  modifiers.insert_or_assign(StatType::Dist, std::make_shared<StatData>(1.0f, 0.0f));
  modifiers.insert_or_assign(StatType::Rps, std::make_shared<StatData>(0.0f, 1.0f));
  rifle->ResetStat(&modifiers);
  // The modifier applies before squaring: (3 + 1) * (3 + 1) = 16, not 9 + 1.
  EXPECT_EQ(rifle->AtkDist(), 16.0f);
  // 4 * (1 + 1) = 8 shots a second, so 1 / 8 = 0.125.
  EXPECT_EQ(rifle->RateOfFire(), 0.125f);

  EXPECT_EQ(Make("Rifle", true)->Ammo(), -1);
  const auto claw = Make("Claw");
  EXPECT_EQ(claw->Ammo(), -1);  // a row without a magazine has an unlimited reserve
  EXPECT_FALSE(claw->IsEmptyAmmo());
  EXPECT_EQ(Make("NoSuchWeapon"), nullptr);
}

TEST_F(WeaponTest, ZeroRateOfFireIsRefusedWithAReport) {
  // The row has rps 0, for which 1 / rps has no usable value. The report must name the row's key.
  EXPECT_EQ(Make("Broken"), nullptr);
  EXPECT_TRUE(Logged(engine::LogType::Error, "Broken"));
}

TEST_F(WeaponTest, FireAndReloadCycle) {
  const auto rifle = Make("Rifle");
  const auto skill = std::make_shared<RecordingSkill>();
  rifle->SetSkill(skill);
  owner->SetTarget(target);
  // The shots follow each other within one frame and all of them fire: UseSkill does not itself
  // wait out the rate of fire.
  for (int i = 0; i < 3; ++i) rifle->UseSkill(10.0f);
  ASSERT_EQ(skill->casts.size(), 3u);
  EXPECT_EQ(skill->casts[0].first, target);
  EXPECT_EQ(skill->casts[0].second, 10.0f);
  EXPECT_EQ(rifle->CurrentAmmo(), 2);
  EXPECT_FALSE(rifle->IsFullAmmo());
  rifle->Reload();
  EXPECT_EQ(rifle->CurrentAmmo(), 5);
  // Only the 3 missing rounds leave the reserve: 12 - 3 = 9.
  EXPECT_EQ(rifle->Ammo(), 9);
  EXPECT_TRUE(rifle->IsFullAmmo());

  // Empty the magazine twice: the second refill takes what the reserve still holds.
  for (int i = 0; i < 5; ++i) rifle->UseSkill(1.0f);
  // Takes 5 of the 9 rounds, leaving 4 for the last refill.
  rifle->Reload();
  for (int i = 0; i < 5; ++i) rifle->UseSkill(1.0f);
  EXPECT_TRUE(rifle->IsEmptyAmmo());
  rifle->UseSkill(1.0f);  // an empty magazine fires nothing
  // 3 + 5 + 5 = 13 casts; the shot on the empty magazine adds none.
  EXPECT_EQ(skill->casts.size(), 13u);
  EXPECT_EQ(rifle->CurrentAmmo(), 0);
  rifle->Reload();
  EXPECT_EQ(rifle->CurrentAmmo(), 4);
  EXPECT_EQ(rifle->Ammo(), 0);
  EXPECT_TRUE(rifle->IsFullAmmo());  // nothing left to reload with
  for (int i = 0; i < 4; ++i) rifle->UseSkill(1.0f);
  // Magazine and reserve are both at 0 now, which marks the weapon for removal.
  EXPECT_TRUE(rifle->IsRemove());
}

TEST_F(WeaponTest, ModifiedMagazineIsWhatReloadFillsAndWhatFullMeans) {
  const auto rifle = Make("Rifle");
  StatDataMap<StatType> bigger;
  bigger.insert_or_assign(StatType::Ammo, std::make_shared<StatData>(1.5f, 0.0f));
  rifle->ResetStat(&bigger);
  // ResetStat changes the size of the magazine, not the rounds in it, so 5 are still loaded.
  EXPECT_FALSE(rifle->IsFullAmmo());  // 5 of 6.5, rounded half to even: 6
  rifle->Reload();
  EXPECT_EQ(rifle->CurrentAmmo(), 6);
  EXPECT_EQ(rifle->Ammo(), 11);
  EXPECT_TRUE(rifle->IsFullAmmo());  // an idle unit does not reload for ever

  // Shrunk below what the magazine holds: the reserve does not grow.
  StatDataMap<StatType> smaller;
  smaller.insert_or_assign(StatType::Ammo, std::make_shared<StatData>(-3.0f, 0.0f));
  rifle->ResetStat(&smaller);
  // The magazine now holds more than its size. Taking that negative shortfall from the reserve
  // would add rounds to it, so Reload must leave both numbers alone.
  rifle->Reload();
  EXPECT_EQ(rifle->CurrentAmmo(), 6);
  EXPECT_EQ(rifle->Ammo(), 11);
  EXPECT_TRUE(rifle->IsFullAmmo());

  const auto unlimited = Make("Rifle", true);
  unlimited->ResetStat(&bigger);
  unlimited->UseSkill(1.0f);
  // Refills from 4 to the modified size of 6. The -1 is a marker, not a count, so nothing may be
  // subtracted from it.
  unlimited->Reload();
  EXPECT_EQ(unlimited->CurrentAmmo(), 6);
  EXPECT_EQ(unlimited->Ammo(), -1);
  EXPECT_FALSE(unlimited->IsRemove());
}
