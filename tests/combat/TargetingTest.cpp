/*
 * Runs target selection from table rows to the resulting actor list. The fixture writes range and
 * target rows, Spawn puts actors with real colliders into the scene, and Select steps the physics
 * once before asking SkillFactory for the targets of a row. Each test then compares the list, its
 * order or the returned point with the positions it chose. A last test covers the pool of hit
 * buffers by itself.
 */
#include <gtest/gtest.h>

#include "actors/ActorModel.h"
#include "actors/ActorViewModel.h"
#include "actors/IActorView.h"
#include "actors/UnitManager.h"
#include "combat/effects/HitPool.h"
#include "combat/skills/SkillFactory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "tables/TableTargetData.h"
#include "tables/generated/TableAccess_TableTarget.h"
#include "tables/generated/TableRange.h"
#include "tables/generated/TableTarget.h"
#include "tests/actors/ActorTestSupport.h"
#include "tests/actors/UnitTestSupport.h"
#include "tests/tables/TableTestSupport.h"

namespace {

class TargetingTest : public tablestest::TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    // The layer numbers must match in three places: these names, the UnitManager fields below and
    // the SetLayer call in Spawn. An actor on another layer would not count as the side its team
    // says.
    engine::LayerMask::SetLayerName(8, "Player");
    engine::LayerMask::SetLayerName(9, "Monster");
    UnitManager::PlayerUnitLayer = 8;
    UnitManager::EnemyUnitLayer = 9;
    // Each row starts with its key, which the column list leaves out: R_Cone has radius 10 and
    // angle 90. Target rows name these keys in their range column, so a renamed range must be
    // changed there too.
    Write<Tamborel::Table::TableRange>("Range", {"radius", "angle", "posType", "rangeType", "dirBit", "dist"},
                                       {{"R_Circle", "5", "360", "Mine", "Circle", "16", "0"},
                                        {"R_Cone", "10", "90", "Mine", "Circle", "16", "0"},
                                        {"R_Box", "6", "2", "Mine", "Box", "16", "0"},
                                        {"R_Global", "0", "360", "Mine", "Global", "16", "0"},
                                        {"R_Forward", "1", "360", "Mine", "Circle", "17", "3"}});
    // The tests below show how tgtBit reads: 4 picks enemies, 2 allies other than the owner, and 3
    // the owner and its allies together. Or accepts an actor that matches one of the bits, And
    // wants all of them, and None selects nobody.
    Write<Tamborel::Table::TableTarget>("Target",
                                        {"range", "tgtCnt", "tgtSort", "tgtCompare", "tgtSelect", "tgtBit"},
                                        {{"T_Enemies", "R_Circle", "10", "None", "None", "Or", "4"},
                                         {"T_Allies", "R_Circle", "10", "None", "None", "And", "2"},
                                         {"T_MineTeamAnd", "R_Circle", "10", "None", "None", "And", "3"},
                                         {"T_MineTeamOr", "R_Circle", "10", "None", "None", "Or", "3"},
                                         {"T_NoSelect", "R_Circle", "10", "None", "None", "None", "7"},
                                         {"T_Near2", "R_Circle", "2", "Dist", "Lower", "Or", "4"},
                                         {"T_Far2", "R_Circle", "2", "Dist", "Greater", "Or", "4"},
                                         {"T_Hp", "R_Circle", "10", "Hp", "Lower", "Or", "4"},
                                         {"T_Cone", "R_Cone", "10", "None", "None", "Or", "4"},
                                         {"T_Box", "R_Box", "10", "None", "None", "Or", "4"},
                                         {"T_All", "R_Global", "1000", "None", "None", "Or", "4"},
                                         {"T_Forward", "R_Forward", "10", "None", "None", "Or", "4"}});
    // The owner stands at the origin, so a spawn position is also the offset from the owner.
    owner = Spawn(Team::Player, {0.0f, 0.0f});
  }
  void TearDown() override {
    // Actors are disposed while the tables still exist. The owner is in this list too, as its
    // first entry, so it needs no call of its own.
    for (auto& actor : actors) actor->Dispose();
    actors.clear();
    TableFixture::TearDown();
  }
  // Several colliders on one object let a single actor be hit more than once by a query, which the
  // duplicate test relies on.
  ActorViewModelPtr Spawn(Team team, engine::Vector2 pos, int hp = 100, int colliders = 1) {
    auto* object = engine::GameObject::Create("Body");
    object->SetLayer(team == Team::Player ? 8 : 9);
    object->transform().SetPosition({pos.x, pos.y, 0.0f});
    auto* view = object->AddComponent<actorstest::StubView>();
    for (int i = 0; i < colliders; ++i) object->AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
    auto viewModel = std::make_shared<ActorViewModel>(std::make_shared<actorstest::TestModel>(team, hp),
                                                      std::weak_ptr<IActorFactory>());
    // The position is set on the view model as well as on the transform, so that the body physics
    // finds and the actor's own position agree.
    viewModel->SetPosition(pos);
    view->Initialize(viewModel, nullptr);
    actors.push_back(viewModel);
    return viewModel;
  }
  std::vector<ActorViewModelPtr> Select(const std::string& targetKey,
                                        const ActorViewModelPtr& target = nullptr,
                                        engine::Vector2 origin = {},
                                        const StatDataMap<TargetStatType>& mods = {}) {
    RunFrames(1);  // the physics step places the bodies
    std::vector<ActorViewModelPtr> found;
    // The actors come back through found, while the return value is the point, kept in lastPoint
    // for the test of the empty selection.
    lastPoint = SkillFactory::GetTargets(Tamborel::Table::TableAccess::GetTableTargetData(targetKey), owner,
                                         target, origin, mods, found);
    return found;
  }

  ActorViewModelPtr owner;
  std::vector<ActorViewModelPtr> actors;
  engine::Vector2 lastPoint;
};

}  // namespace

TEST_F(TargetingTest, SidesAndSelectRules) {
  const auto ally = Spawn(Team::Player, {1.0f, 0.0f});
  const auto enemy = Spawn(Team::Enemy, {0.0f, 1.0f});
  Spawn(Team::Enemy, {20.0f, 0.0f});  // out of range
  EXPECT_EQ(Select("T_Enemies"), std::vector<ActorViewModelPtr>{enemy});
  EXPECT_EQ(Select("T_Allies"), std::vector<ActorViewModelPtr>{ally});  // never the owner itself
  // Bits 3 joined by And ask for an actor that is both the owner and another ally, which nobody
  // can be.
  EXPECT_TRUE(Select("T_MineTeamAnd").empty());
  const auto both = Select("T_MineTeamOr");
  // The same bits joined by Or give the owner and the ally.
  EXPECT_EQ(both.size(), 2u);
  EXPECT_TRUE(Select("T_NoSelect").empty());
}

TEST_F(TargetingTest, EachActorIsListedOnceAndTiesKeepTheirOrder) {
  const auto big = Spawn(Team::Enemy, {1.0f, 0.0f}, 100, 3);
  const auto a = Spawn(Team::Enemy, {0.0f, 2.0f}, 50);
  const auto b = Spawn(Team::Enemy, {2.0f, 0.0f}, 50);
  const auto found = Select("T_Enemies");
  // Three actors carry five colliders in total, so a list with one entry per collider would have
  // 5.
  EXPECT_EQ(found.size(), 3u);
  const auto byHp = Select("T_Hp");
  ASSERT_EQ(byHp.size(), 3u);
  // a and b tie on hit points: they keep the order the query gave them.
  const auto indexA = std::find(found.begin(), found.end(), a) - found.begin();
  const auto indexB = std::find(found.begin(), found.end(), b) - found.begin();
  // The expected winner is worked out from the unsorted query, since the order in which physics
  // reports a and b is not fixed here. An unstable sort could swap them.
  EXPECT_EQ(byHp[0], indexA < indexB ? a : b);
  EXPECT_EQ(byHp[2], big);
}

TEST_F(TargetingTest, DistanceSortCountsAndModifiers) {
  const auto near = Spawn(Team::Enemy, {1.0f, 0.0f});
  const auto middle = Spawn(Team::Enemy, {2.0f, 0.0f});
  const auto far = Spawn(Team::Enemy, {4.0f, 0.0f});
  // All three enemies are within radius 5, so the count of 2 cuts the list. It has to be cut after
  // sorting, or the nearest two could be lost.
  EXPECT_EQ(Select("T_Near2"), (std::vector<ActorViewModelPtr>{near, middle}));
  EXPECT_EQ(Select("T_Far2"), (std::vector<ActorViewModelPtr>{far, middle}));
  StatDataMap<TargetStatType> fewer;
  fewer.insert_or_assign(TargetStatType::TargetCnt, std::make_shared<StatData>(0.5f, 0.0f));  // 2.5 keeps 2
  // A count of 2.5 rounded up would let the third enemy in.
  EXPECT_EQ(Select("T_Near2", nullptr, {}, fewer).size(), 2u);
  StatDataMap<TargetStatType> none;
  // 2 - 2 = 0, and a count of zero means no targets rather than no limit.
  none.insert_or_assign(TargetStatType::TargetCnt, std::make_shared<StatData>(-2.0f, 0.0f));
  EXPECT_TRUE(Select("T_Near2", nullptr, {}, none).empty());
  StatDataMap<TargetStatType> wider;
  // 5 * (1 - 0.5) = 2.5. The far enemy at 4 has a collider of radius 0.5, so its nearest edge is
  // at 3.5 and it drops out.
  wider.insert_or_assign(TargetStatType::Radius, std::make_shared<StatData>(0.0f, -0.5f));  // radius 2.5
  EXPECT_EQ(Select("T_Enemies", nullptr, {}, wider).size(), 2u);
}

TEST_F(TargetingTest, ConeAndBoxFollowTheDirectionToTheTarget) {
  const auto ahead = Spawn(Team::Enemy, {5.0f, 1.0f});
  const auto aside = Spawn(Team::Enemy, {1.0f, 5.0f});
  // The direction runs from the owner to (5, 1). The other enemy is about 67 degrees off that
  // line, beyond the 45 degrees a 90 degree cone allows on either side.
  EXPECT_EQ(Select("T_Cone", ahead), std::vector<ActorViewModelPtr>{ahead});
  // The other enemy is also about 4.7 units away from that line, too far aside for the box.
  EXPECT_EQ(Select("T_Box", ahead), std::vector<ActorViewModelPtr>{ahead});
  // Without a target and at the owner's own position the direction is zero: a 90 degree cone keeps
  // nobody; the box is axis-aligned around the origin.
  EXPECT_TRUE(Select("T_Cone").empty());
}

TEST_F(TargetingTest, AGlobalSelectionIsNotCutAtTheBufferSize) {
  // Fills a grid of 15 columns and 10 rows. The row's own limit is 1000, so only a fixed buffer
  // length could cut the result below 150.
  for (int i = 0; i < 150; ++i) Spawn(Team::Enemy, {static_cast<float>(i % 15), static_cast<float>(i / 15)});
  const size_t idle = HitPool::IdleHits();
  EXPECT_EQ(Select("T_All").size(), 150u);
  EXPECT_EQ(HitPool::IdleHits(), idle);  // the pooled buffer went back
}

TEST_F(TargetingTest, AnEmptySelectionMovesTheFallbackPoint) {
  const auto target = Spawn(Team::Enemy, {10.0f, 0.0f});
  EXPECT_EQ(Select("T_Forward", target, {1.0f, 0.0f}), std::vector<ActorViewModelPtr>{});
  // The direction to the target is (1, 0) and the range row has dist 3, so the point moves from
  // (1, 0) to (4, 0). The circle of radius 1 there ends at 5, well short of the enemy at 10, which
  // is why the list is empty.
  EXPECT_EQ(lastPoint, engine::Vector2(4.0f, 0.0f));
}

TEST(HitPoolTest, BuffersAreReused) {
  std::vector<HitPool::HitsPtr> taken;
  const size_t idle = HitPool::IdleHits();
  // The pool is shared by the whole process, so the test starts from whatever it holds. Taking one
  // more than that empties it and makes GetHit supply a buffer the pool did not have.
  for (size_t i = 0; i < idle + 1; ++i) taken.push_back(HitPool::GetHit());
  EXPECT_EQ(HitPool::IdleHits(), 0u);
  // Ownership moves back to the pool; the pointers left in taken are null afterwards.
  for (auto& hit : taken) HitPool::ReleaseHit(std::move(hit));
  EXPECT_EQ(HitPool::IdleHits(), idle + 1);
  HitPool::ReleaseHit(std::make_unique<HitPool::Hits>(3));  // another length is not kept
  EXPECT_EQ(HitPool::IdleHits(), idle + 1);
}
