/*
 * Pins down the rules of ActorModel and ActorViewModel: starting values, search fields, stats,
 * damage, healing, mana, critical shots, weapon changes, the behaviour tree and disposal. Tests
 * usually prepare stats on the TestModel, act through the view model, then compare the answer, the
 * model's properties and what observers were told. Tests with a table of cases make a new actor
 * for each case, so no hit points, mana or weapon carry over.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "actors/ActorModel.h"
#include "combat/IWeapon.h"
#include "combat/weapons/WeaponFactory.h"
#include "tables/TableWeaponData.h"
#include "tests/actors/ActorTestSupport.h"

using namespace actorstest;

namespace {

// A weapon that records the attack values it is fired with.
class RecordingWeapon : public IWeapon {
 public:
  float Atk() const override { return 1.0f; }
  float RateOfFire() const override { return 1.0f; }
  float AtkDist() const override { return 1.0f; }
  float ReloadTime() const override { return 0.0f; }
  float Recoil() const override { return 0.0f; }
  int Ammo() const override { return -1; }
  int CurrentAmmo() const override { return 0; }
  const Tamborel::Table::TableWeaponData* WeaponData() const override { return nullptr; }
  void UseSkill(float value) override { shots.push_back(value); }
  void CancelSkill() override {}
  // The two ammo flags are fixed and not worked out from CurrentAmmo, so this weapon does not
  // report itself empty however often it is fired.
  bool IsFullAmmo() const override { return true; }
  bool IsEmptyAmmo() const override { return false; }
  bool IsRemove() const override { return false; }
  void Reload() override {}
  void ResetStat(const StatDataMap<StatType>*) override {}
  void AddSkillStat(const Tamborel::Table::TableSkillStatData*) override {}
  void Collision(ActorViewModelPtr) override {}
  void Dispose() override {}
  // One entry for each UseSkill call, in order, so a test can check both the value and the number
  // of shots.
  std::vector<float> shots;
};

// Has none of TestModel's overrides, so nothing sets hit points: CurHp stays null and the stat
// dictionary starts empty.
class BareModel : public ActorModel {
 public:
  BareModel() : ActorModel(::Team::Enemy) { Init("Bare"); }
};

}  // namespace

using ActorModelTest = ActorTest;

TEST_F(ActorModelTest, FreshModelAndDisposeWithoutHitPoints) {
  BareModel model;
  EXPECT_EQ(model.State().Value(), ActorState::Idle);
  EXPECT_EQ(model.CurMp().Value(), 0.0f);
  EXPECT_EQ(model.Power().Value(), 0);
  EXPECT_EQ(model.Position().Value(), engine::Vector2());
  EXPECT_EQ(model.Weapon().Value(), nullptr);
  EXPECT_EQ(model.Skill().Value(), nullptr);
  EXPECT_EQ(model.Target().Value(), nullptr);
  EXPECT_TRUE(model.StatDictionary().empty());
  EXPECT_EQ(model.CurHp(), nullptr);
  // Puts an entry in the dictionary so that the check after Dispose shows it being cleared.
  // Dispose also has to cope with the null CurHp here.
  model.SetStatValue(StatType::Atk, 3.0f);
  model.Dispose();
  EXPECT_TRUE(model.StatDictionary().empty());
}

TEST_F(ActorModelTest, InitGivesFreshValuesThatOldObserversDoNotSee) {
  TestModel model(::Team::Player);
  std::vector<ActorState> seen;
  // Subscribing calls the observer at once with the current value, which is where the single Idle
  // in seen comes from.
  auto subscription = model.State().Subscribe([&](ActorState state) { seen.push_back(state); });
  // Init replaces the state property instead of resetting it. The subscription stays with the old
  // one, so the Battle set next does not reach seen.
  model.Init("Again");
  model.State().SetValue(ActorState::Battle);
  EXPECT_EQ(seen, std::vector<ActorState>{ActorState::Idle});
}

// A search reads the plain fields; an observer of the property reading the actor must already see
// the new value, and an equal value (+0 for -0) keeps the property's bits in both.
TEST_F(ActorModelTest, SearchFieldsFollowEveryWriteBeforeItIsAnnounced) {
  auto actor = MakeActor(::Team::Enemy, 30);
  // A reference, not a copy: the later checks on fields see each write made through the view
  // model.
  const ActorSearchFields& fields = actor.viewModel->SearchFields();
  EXPECT_EQ(fields.team, ::Team::Enemy);
  EXPECT_EQ(fields.state, ActorState::Idle);

  std::vector<engine::Vector2> seenAt;
  std::vector<ActorState> seenState;
  auto onMove = actor.viewModel->PositionProperty().Subscribe(
      [&](engine::Vector2) { seenAt.push_back(actor.viewModel->SearchFields().position); });
  auto onState = actor.viewModel->StateProperty().Subscribe(
      [&](ActorState) { seenState.push_back(actor.viewModel->SearchFields().state); });
  actor.viewModel->SetPosition({0.0f, 4.0f});
  actor.viewModel->SetPosition({-0.0f, 4.0f});
  // One call on subscribing and one for the move to (0, 4). The move to (-0, 4) compares equal and
  // is not announced.
  EXPECT_EQ(seenAt.size(), 2u);
  EXPECT_EQ(seenAt.back().y, 4.0f);
  // Comparing with == cannot tell -0 from +0, so the sign bit itself is checked, in the search
  // fields and in the property.
  EXPECT_FALSE(std::signbit(fields.position.x));
  EXPECT_FALSE(std::signbit(actor.model->Position().Value().x));

  // 100 damage against 30 hit points kills, so the state observer is called a second time, with
  // Dead.
  actor.viewModel->Damage(100);
  EXPECT_EQ(seenState, (std::vector<ActorState>{ActorState::Idle, ActorState::Dead}));
  EXPECT_EQ(actor.viewModel->State(), ActorState::Dead);

  actor.viewModel->SetRadius(0.5f);
  EXPECT_EQ(fields.radius, 0.5f);
  EXPECT_EQ(actor.viewModel->Radius(), 0.5f);
  actor.viewModel->Dispose();
}

// One hit and its expected outcome. Armor is the fraction of atk taken off first; defence is then
// subtracted as a rounded amount, and at least 1 damage is left.
struct DamageCase {
  float armor;
  float defence;
  int atk;
  int hp;
  // What Damage returns: the hit points really taken, so no more than the actor had.
  int lost;
  int hpAfter;
  // What OnHit announces: the damage before it is limited to the remaining hit points. With atk 50
  // against 30 hit points, lost is 30 but hit is 50.
  int hit;
};

// The model answers stat reads from a flat copy kept beside the dictionary: writes after a read must
// show in both, a stat never set reads 0, and a type past the known ones is kept too.
TEST_F(ActorModelTest, StatsWrittenAfterAReadShow) {
  auto actor = MakeActor(::Team::Enemy, 30);
  const ActorViewModel& viewModel = *actor.viewModel;
  // Stays valid through Init and Dispose below, since the model refills and clears this same
  // dictionary.
  const StatValueMap& stats = actor.model->StatDictionary();
  EXPECT_EQ(viewModel.GetStat(StatType::Hp), 30.0f);
  EXPECT_EQ(viewModel.GetStat(StatType::Atk), 0.0f);
  // Two rounds are needed: the second write follows a read that answered 7, so a flat copy that
  // was not updated would still answer 7 instead of 9.
  for (const float atk : {7.0f, 9.0f}) {
    actor.model->SetStat(StatType::Atk, atk);
    EXPECT_EQ(viewModel.GetStat(StatType::Atk), atk);
    EXPECT_EQ(stats.at(StatType::Atk), atk);
  }
  const auto beyond = static_cast<StatType>(99);
  EXPECT_EQ(viewModel.GetStat(beyond), 0.0f);
  actor.model->SetStat(beyond, 2.0f);
  EXPECT_EQ(viewModel.GetStat(beyond), 2.0f);

  actor.model->Init("Again");  // fresh stats: only the hit points are set again
  EXPECT_EQ(viewModel.GetStat(StatType::Hp), 30.0f);
  EXPECT_EQ(viewModel.GetStat(StatType::Atk), 0.0f);
  EXPECT_EQ(viewModel.GetStat(beyond), 0.0f);
  // The one entry is Hp, written by TestModel::InitStat; Atk and the stat past the known ones are
  // gone.
  EXPECT_EQ(stats.size(), 1u);
  actor.model->Dispose();
  EXPECT_EQ(viewModel.GetStat(StatType::Hp), 0.0f);
  EXPECT_TRUE(stats.empty());
}

TEST_F(ActorModelTest, DamageThroughArmourAndDefence) {
  const DamageCase cases[] = {
      {0.25f, 10.4f, 100, 200, 65, 135, 65},  // 100 - 25 = 75, then 75 - 10 = 65
      {0.5f, 30.0f, 40, 200, 1, 199, 1},      // 40 - 20 - 30 is below 1
      {0.5f, 0.0f, 5, 200, 3, 197, 3},        // ToIntRound(2.5) is 2
      {0.0f, 0.0f, 50, 30, 30, 0, 50},        // a killing hit answers the hit points it took
  };
  for (const DamageCase& c : cases) {
    auto actor = MakeActor(::Team::Enemy, c.hp);
    actor.model->SetStat(StatType::Armor, c.armor);
    actor.model->SetStat(StatType::Defence, c.defence);
    std::vector<int> hits;
    // Unlike the state property, OnHit does not call a new observer at once, so hits holds exactly
    // the one hit that follows.
    auto subscription = actor.viewModel->OnHit().Subscribe([&](int damage) { hits.push_back(damage); });
    EXPECT_EQ(actor.viewModel->Damage(c.atk), c.lost) << c.atk;
    EXPECT_EQ(actor.model->CurHp()->Value(), c.hpAfter);
    EXPECT_EQ(hits, std::vector<int>{c.hit});
    EXPECT_EQ(actor.viewModel->State() == ActorState::Dead, c.hpAfter == 0);
    actor.viewModel->Dispose();
  }
}

TEST_F(ActorModelTest, HealAndManaBounds) {
  struct HealCase {
    int heal;
    int gained;
  };
  // Each case starts at 40 of 100 hit points. A heal of -1 fills up the missing 60, 70 is cut to
  // 60, and 20 is given in full.
  for (const HealCase c : {HealCase{-1, 60}, HealCase{70, 60}, HealCase{20, 20}}) {
    auto actor = MakeActor(::Team::Player, 100);
    actor.model->CurHp()->SetValue(40);
    EXPECT_EQ(actor.viewModel->Heal(c.heal), c.gained) << c.heal;
    EXPECT_EQ(actor.model->CurHp()->Value(), 40 + c.gained);
  }

  struct ManaCase {
    float start;
    float add;
    float result;
  };
  // 3 - 5 stops at 0 and 98 + 5 stops at the Mp stat of 100. Adding 0.5 to -2 gives -1.5: a gain
  // that starts below zero is not lifted to 0.
  for (const ManaCase c : {ManaCase{3, -5, 0}, ManaCase{98, 5, 100}, ManaCase{-2, 0.5f, -1.5f}}) {
    auto actor = MakeActor();
    actor.model->SetStat(StatType::Mp, 100.0f);
    actor.model->CurMp().SetValue(c.start);
    actor.viewModel->ManaRegen(c.add);
    EXPECT_EQ(actor.viewModel->CurMp(), c.result) << c.start << " + " << c.add;
  }
}

TEST_F(ActorModelTest, CriticalShotsMultiplyByAtLeastOneAndAHalf) {
  struct CritCase {
    float critical;
    float criticalAtk;
    float shot;
  };
  // Atk is 10 throughout. A critical chance of 0 leaves the shot at 10 despite the factor of 3. A
  // chance of 1.1 is above 1, which takes luck out of the test: the factor 1.2 is raised to 1.5
  // and gives 15, while 2.0 is used as it is and gives 20.
  for (const CritCase c :
       {CritCase{0.0f, 3.0f, 10.0f}, CritCase{1.1f, 1.2f, 15.0f}, CritCase{1.1f, 2.0f, 20.0f}}) {
    auto actor = MakeActor();
    auto target = MakeActor(::Team::Enemy);
    auto weapon = std::make_shared<RecordingWeapon>();
    actor.model->SetStat(StatType::Atk, 10.0f);
    actor.model->SetStat(StatType::Critical, c.critical);
    actor.model->SetStat(StatType::CriticalAtk, c.criticalAtk);
    actor.viewModel->SetWeaponValue(weapon);
    actor.viewModel->Shoot({1.0f, 2.0f});  // no target: nothing
    actor.viewModel->SetTarget(target.viewModel);
    actor.viewModel->Shoot({1.0f, 2.0f});
    // Exactly one entry also proves that the first Shoot, made before SetTarget, did not reach the
    // weapon.
    EXPECT_EQ(weapon->shots, std::vector<float>{c.shot});
    EXPECT_EQ(actor.viewModel->ShootPoint(), engine::Vector2(1.0f, 2.0f));
    actor.viewModel->Dispose();
  }
}

TEST_F(ActorModelTest, WeaponChanges) {
  auto actor = MakeActor();
  // Uses the same key as TestModel's default weaponKey. The test keeps the pointer to check later
  // that this very object comes back.
  const WeaponPtr defaultWeapon = WeaponFactory::CreateWeapon("Weapon0001", actor.viewModel, false);
  ASSERT_NE(defaultWeapon, nullptr);
  actor.model->SetDefaultWeapon(defaultWeapon);
  int changes = 0;
  auto subscription = actor.viewModel->OnChangeWeapon().Subscribe([&] { ++changes; });

  EXPECT_TRUE(actor.viewModel->ChangeWeapon("Weapon0002"));   // no weapon in hand: allowed
  EXPECT_FALSE(actor.viewModel->ChangeWeapon("Weapon0003"));  // a picked-up weapon stays
  EXPECT_EQ(actor.viewModel->Weapon()->WeaponData()->Key(), "Weapon0002");
  // The default weapon's key is accepted even while a picked-up weapon is in hand, where
  // Weapon0003 was refused.
  EXPECT_TRUE(actor.viewModel->ChangeWeapon("Weapon0001"));
  // Compares pointers: going back to the default reuses the stored weapon and does not create
  // another with the same key.
  EXPECT_EQ(actor.viewModel->Weapon(), defaultWeapon);
  EXPECT_TRUE(actor.viewModel->IsWeaponDefault());
  EXPECT_FALSE(actor.viewModel->ChangeWeapon("NoSuchWeapon"));  // refused, not reported as a change
  EXPECT_EQ(actor.viewModel->Weapon(), defaultWeapon);
  // Counts the change to Weapon0002 and the return to the default; the two refused calls add
  // nothing.
  EXPECT_EQ(changes, 2);

  // The empty key takes the weapon away and says so; with nothing in hand there is nothing to take.
  EXPECT_TRUE(actor.viewModel->ChangeWeapon(""));
  EXPECT_EQ(actor.viewModel->Weapon(), nullptr);
  EXPECT_FALSE(actor.viewModel->ChangeWeapon(""));
  // Still 2: taking the weapon out of the hand is not announced through OnChangeWeapon.
  EXPECT_EQ(changes, 2);
  actor.viewModel->Dispose();
}

TEST_F(ActorModelTest, TreeIsBuiltOnceAndAMissingTreeIsRetried) {
  auto actor = MakeActor();
  actor.viewModel->buildTree = false;
  // CreateBehaviorTree answers null here, so there is nothing to tick. The failed attempt must not
  // be remembered, or the plays after buildTree is set again would not tick either.
  actor.viewModel->BT_Play();
  EXPECT_EQ(actor.viewModel->ticks, 0);
  actor.viewModel->buildTree = true;
  actor.viewModel->BT_Play();
  actor.viewModel->BT_Play();
  // One tick for each of the two plays that had a tree.
  EXPECT_EQ(actor.viewModel->ticks, 2);
}

TEST_F(ActorModelTest, DisposeAndDestroyAreIdempotentAndBreakTargetCycles) {
  auto a = MakeActor();
  auto b = MakeActor(::Team::Enemy);
  // The two view models now hold each other as targets, a cycle that reference counting alone
  // would not free.
  a.viewModel->SetTarget(b.viewModel);
  b.viewModel->SetTarget(a.viewModel);
  int completed = 0;
  // The second callback runs when OnHit completes, which Dispose brings about. A count of 1 shows
  // that the repeated Dispose does not complete it again.
  auto subscription = a.viewModel->OnHit().Subscribe([](int) {}, [&] { ++completed; });
  a.viewModel->Dispose();
  a.viewModel->Dispose();
  b.viewModel->Dispose();
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(a.viewModel->Target(), nullptr);
  // Destroy has to accept an actor that is already disposed, and a second call as well.
  a.viewModel->Destroy();
  a.viewModel->Destroy();
  // Leak checking (ASan) fails this test if the two actors still own each other.
}
