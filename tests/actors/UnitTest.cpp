#include <gtest/gtest.h>

#include "actors/BaseUnitModel.h"
#include "actors/BaseUnitViewModel.h"
#include "combat/IWeapon.h"
#include "combat/skills/Passive.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "planet/PlanetManager.h"
#include "tables/TableWeaponData.h"
#include "tests/actors/ActorTestSupport.h"
#include "userdata/UserDataItem.h"

using namespace actorstest;

namespace {

std::shared_ptr<BaseUnitModel> MakeModel(const std::string& key, ::Team team = ::Team::Player) {
  return ActorModel::Create<BaseUnitModel>(key, team);
}

float Stat(BaseUnitModel& model, StatType type) {
  return model.StatDictionary().at(type);
}

class UnitTest : public ActorTest {
 protected:
  void SetUp() override {
    ActorTest::SetUp();
    planetManager = engine::GameObject::Create("PlanetManager")->AddComponent<PlanetManager>();
    planetManager->PlanetState = PlanetState::Play;
    engine::ContainerBuilder builder;
    builder.RegisterInstance(*planetManager);
    builder.RegisterInstance(items);
    container = builder.Build();
  }
  void TearDown() override {
    for (auto& unit : units) {
      unit->Dispose();
      unit->Destroy();
    }
    units.clear();
    container.reset();
    ActorTest::TearDown();
  }
  std::shared_ptr<BaseUnitViewModel> MakeUnit(const std::string& key,
                                              std::shared_ptr<BaseUnitModel>* model = nullptr) {
    auto unitModel = MakeModel(key);
    auto unit = std::make_shared<BaseUnitViewModel>(unitModel, std::weak_ptr<IActorFactory>());
    container->Inject(*unit);
    if (model) *model = unitModel;
    units.push_back(unit);
    return unit;
  }

  PlanetManager* planetManager = nullptr;
  UserDataItem items;
  std::unique_ptr<engine::Container> container;
  std::vector<std::shared_ptr<BaseUnitViewModel>> units;
};

}  // namespace

TEST_F(UnitTest, TableStatsOfAShooter) {
  const auto model = MakeModel("Unit0001");
  EXPECT_EQ(Stat(*model, StatType::Hp), 120.0f);
  EXPECT_EQ(Stat(*model, StatType::Atk), 12.0f);
  EXPECT_EQ(Stat(*model, StatType::MoveSpeed), 3.0f);
  EXPECT_EQ(Stat(*model, StatType::DetectRange), 64.0f);  // stored squared
  EXPECT_EQ(Stat(*model, StatType::Mp), 100.0f);
  EXPECT_EQ(Stat(*model, StatType::MpRegen), 10.0f);
  EXPECT_EQ(Stat(*model, StatType::Critical), 0.0f);
  EXPECT_EQ(Stat(*model, StatType::CriticalAtk), 1.5f);
  EXPECT_EQ(model->CurHp()->Value(), 120);
  EXPECT_EQ(model->CurMp().Value(), 0.0f);
  EXPECT_EQ(model->Power().Value(), 0);  // no power before a recompute or a weapon
  model->ResetStat();
  EXPECT_EQ(model->Power().Value(), 12 * 5 + 120 + 300);
  model->Dispose();
}

TEST_F(UnitTest, GrowthByLevelAndStars) {
  struct Case {
    const char* key;
    int level;
    int stars;
    float atk;
    int hp;
    float critical;
    int power;
  };
  // Level groups add 10 Atk and 50 Hp each (the first at its table value, later ones at the
  // category's growth rate); stars add 5 % Atk each, the fifth 5 % critical instead.
  const Case cases[] = {
      {"Unit0001", 1, 0, 22.0f, 170, 0.0f, 580}, {"Unit0001", 3, 0, 42.0f, 270, 0.0f, 780},
      {"Unit0001", 3, 2, 46.2f, 270, 0.0f, 801}, {"Unit0001", 12, 5, 112.0f * 1.2f, 620, 0.05f, 1592},
      {"Unit0101", 3, 0, 50.0f, 340, 0.0f, 890},  // merged form: rate 1.1, base form's growth
  };
  for (const Case& c : cases) {
    const auto model = MakeModel(c.key);
    const ShooterLevels owned{c.level, c.stars};
    model->SetStat(&owned);
    EXPECT_FLOAT_EQ(Stat(*model, StatType::Atk), c.atk) << c.key << " " << c.level << " " << c.stars;
    EXPECT_EQ(Stat(*model, StatType::Hp), static_cast<float>(c.hp)) << c.key << " " << c.level;
    EXPECT_FLOAT_EQ(Stat(*model, StatType::Critical), c.critical);
    EXPECT_EQ(model->Power().Value(), c.power) << c.key << " " << c.level << " " << c.stars;
    EXPECT_EQ(model->CurHp()->Value(), c.hp);  // starts at full health
    model->Dispose();
  }
  EXPECT_EQ(MakeModel("Unit0101")->RosterKey(), "Unit0001");

  // Enemies get no growth, whatever the roster holds.
  const auto enemy = MakeModel("Unit0001", ::Team::Enemy);
  const ShooterLevels owned{5, 5};
  enemy->SetStat(&owned);
  EXPECT_EQ(Stat(*enemy, StatType::Atk), 12.0f);
  enemy->Dispose();
}

TEST_F(UnitTest, InjectionEquipsTheUnit) {
  std::shared_ptr<BaseUnitModel> model;
  const auto unit = MakeUnit("Unit0001", &model);
  ASSERT_NE(unit->Weapon(), nullptr);
  EXPECT_EQ(unit->Weapon(), model->DefaultWeapon());
  EXPECT_EQ(unit->Weapon()->WeaponData()->Key(), "Weapon0001");
  EXPECT_EQ(unit->Power().Value(), 60 + 30);  // table power + weapon power until a recompute
  EXPECT_EQ(unit->Key(), "Unit0001");
  EXPECT_EQ(unit->GradeType(), GradeType::Normal);
  EXPECT_EQ(unit->Passive(), nullptr);
}

TEST_F(UnitTest, TimedBuffsEndOneByOne) {
  const auto unit = MakeUnit("Unit0001");
  unit->Buff(StatType::Atk, 10.0f, AddType::Add, 1.0f);
  unit->Buff(StatType::Atk, 10.0f, AddType::Add, 2.0f);
  EXPECT_EQ(unit->GetStat(StatType::Atk), 32.0f);
  RunFrames(61);
  EXPECT_EQ(unit->GetStat(StatType::Atk), 22.0f);
  RunFrames(60);
  EXPECT_EQ(unit->GetStat(StatType::Atk), 12.0f);

  // Buffs act on the stored value: a DetectRange buff on the squared range, a Multi on the speed.
  unit->Buff(StatType::DetectRange, 1.0f, AddType::Add, 5.0f);
  unit->Buff(StatType::MoveSpeed, 0.1f, AddType::Multi, 5.0f);
  EXPECT_EQ(unit->GetStat(StatType::DetectRange), 65.0f);
  EXPECT_FLOAT_EQ(unit->GetStat(StatType::MoveSpeed), 3.3f);
}

TEST_F(UnitTest, BuffClearLeavesTheGlobalBuffsAppliedRightAfter) {
  std::shared_ptr<BaseUnitModel> model;
  const auto unit = MakeUnit("Unit0001", &model);
  unit->Buff(StatType::Atk, 10.0f, AddType::Add, 1.0f);
  unit->Buff(StatType::Hp, 0.5f, AddType::Multi, 3.0f);
  model->CurHp()->SetValue(10);
  StatDataMap<StatType> global;
  global.insert_or_assign(StatType::Atk, std::make_shared<StatData>(5.0f, 0.5f));

  unit->BuffClear();
  unit->GlobalBuff(global);
  const auto check = [&] {
    EXPECT_EQ(unit->GetStat(StatType::Atk), (12.0f + 5.0f) * 1.5f);
    EXPECT_EQ(unit->GetStat(StatType::Hp), 120.0f);
    EXPECT_EQ(model->CurHp()->Value(), 120);  // refilled
  };
  check();
  RunFrames(1);
  check();
  RunFrames(200);  // the cancelled buffs' times pass: nothing comes back or goes away
  check();
}

TEST_F(UnitTest, MovesStatesAndDamageGate) {
  const auto unit = MakeUnit("Unit0001");
  int moves = 0;
  std::vector<MoveData> dirs;
  std::vector<MoveTargetData> targets;
  int idles = 0;
  int deaths = 0;
  std::vector<int> hits;
  auto s1 = unit->OnMove().Subscribe([&] { ++moves; });
  auto s2 = unit->OnMoveDir().Subscribe([&](const MoveData& d) { dirs.push_back(d); });
  auto s3 = unit->OnMoveTarget().Subscribe([&](const MoveTargetData& d) { targets.push_back(d); });
  auto s4 = unit->OnIdle().Subscribe([&] { ++idles; });
  auto s5 = unit->OnDead().Subscribe([&] { ++deaths; });
  auto s6 = unit->OnHit().Subscribe([&](int d) { hits.push_back(d); });

  unit->Move({1.0f, 0.0f}, true);
  unit->Move({0.0f, 1.0f}, true);
  EXPECT_EQ(moves, 1);
  ASSERT_EQ(dirs.size(), 2u);
  EXPECT_EQ(dirs[1].Speed, 3.0f);
  // Walking to a point keeps the row's own speed; a speed buff changes only steering.
  unit->Buff(StatType::MoveSpeed, 1.0f, AddType::Add, 5.0f);
  unit->Move({1.0f, 0.0f}, true);
  EXPECT_EQ(dirs.back().Speed, 4.0f);
  unit->MoveTarget({2.0f, 2.0f, 0.0f}, false);
  ASSERT_EQ(targets.size(), 1u);
  EXPECT_EQ(targets[0].Speed, 3.0f);
  EXPECT_EQ(moves, 2);  // a new state

  planetManager->PlanetState = PlanetState::Create;
  EXPECT_EQ(unit->Damage(50), 0);
  EXPECT_TRUE(hits.empty());
  planetManager->PlanetState = PlanetState::Play;
  EXPECT_EQ(unit->Damage(500), 120);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(idles, 0);
  unit->Revive();
  EXPECT_EQ(idles, 1);
}

TEST_F(UnitTest, BashPushesEveryFrameAndStuns) {
  const auto unit = MakeUnit("Unit0001");
  int pushes = 0;
  bool turned = false;
  auto subscription = unit->OnForceMove().Subscribe([&](const ForceMoveData& d) {
    ++pushes;
    turned = turned || d.Turn;
  });
  RunFrames(1);
  unit->Bash({1.0f, 0.0f}, 0.5f).Forget();
  EXPECT_TRUE(unit->IsSturn());
  RunFrames(20);
  EXPECT_TRUE(unit->IsSturn());
  RunFrames(15);
  EXPECT_FALSE(unit->IsSturn());
  EXPECT_GE(pushes, 29);
  EXPECT_LE(pushes, 31);
  EXPECT_FALSE(turned);
}

TEST_F(UnitTest, ManaLoopRegainsTenthsAndEndsWithDispose) {
  std::shared_ptr<BaseUnitModel> model;
  const auto unit = MakeUnit("Unit0001", &model);
  EXPECT_EQ(unit->CurMp(), 1.0f);  // the loop's first step runs at injection
  RunFrames(30);                   // five more steps of 100 ms at MpRegen 10
  EXPECT_FLOAT_EQ(unit->CurMp(), 6.0f);
  RunFrames(6 * 200);
  EXPECT_EQ(unit->CurMp(), 100.0f);  // capped at the Mp stat

  model->CurMp().SetValue(0.0f);
  unit->Damage(1000);
  RunFrames(30);
  EXPECT_EQ(unit->CurMp(), 0.0f);  // the dead gain none

  // Disposed with a timed buff pending: the mana loop and the deferred recompute do nothing.
  const auto other = MakeUnit("Unit0002", &model);
  other->Buff(StatType::Atk, 1.0f, AddType::Add, 1.0f);
  RunFrames(12);
  const float mana = other->CurMp();
  other->Dispose();
  RunFrames(120);
  EXPECT_EQ(other->CurMp(), mana);
  EXPECT_TRUE(model->StatDictionary().empty());
}

TEST_F(UnitTest, PassiveSwitchesItsStatWithItsConditionSet) {
  std::shared_ptr<BaseUnitModel> model;
  const auto unit = MakeUnit("Unit0006", &model);  // below 30 % hit points: Atk +30 %
  const auto passive = unit->Passive();
  ASSERT_NE(passive, nullptr);
  const float atk = unit->GetStat(StatType::Atk);
  passive->Active();
  EXPECT_FALSE(passive->IsActive());  // the set does not hold at full health

  model->CurHp()->SetValue(10);
  passive->Active();
  passive->Active();  // on twice in a row applies once
  EXPECT_TRUE(passive->IsActive());
  EXPECT_FLOAT_EQ(unit->GetStat(StatType::Atk), atk * 1.3f);

  model->CurHp()->SetValue(140);
  passive->Inactive();
  EXPECT_FALSE(passive->IsActive());
  EXPECT_FLOAT_EQ(unit->GetStat(StatType::Atk), atk);

  // A unit that dies while the set holds keeps the passive on.
  model->CurHp()->SetValue(10);
  passive->Active();
  unit->Damage(1000);
  EXPECT_TRUE(passive->IsActive());
  EXPECT_FLOAT_EQ(unit->GetStat(StatType::Atk), atk * 1.3f);
}

TEST_F(UnitTest, InjectionGrowsAnOwnedUnitFromTheRoster) {
  items.GrantShooter("Unit0001");
  auto* owned = const_cast<ShooterData*>(items.GetShooterData("Unit0001"));
  for (int i = 0; i < 3; ++i) owned->LevelUp();
  owned->UpgradeLevelUp();
  std::shared_ptr<BaseUnitModel> model;
  const auto merged = MakeUnit("Unit0101", &model);  // the merged form grows as its base form
  // The star's Atk row is not the first Atk row of the growth: it counts at the rate of 1.1 too.
  EXPECT_FLOAT_EQ(merged->GetStat(StatType::Atk), (18.0f + 32.0f) * 1.055f);
  EXPECT_EQ(model->CurHp()->Value(), 340);
  EXPECT_EQ(MakeUnit("Unit0002")->GetStat(StatType::Atk), 14.0f);  // not owned: no growth
}
