#include <gtest/gtest.h>

#include <vector>

#include "actors/UnitManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "framework/Extensions.h"
#include "tests/actors/ActorTestSupport.h"

using namespace actorstest;

namespace {

class ReplayTest : public ActorTest {};

// Everything a battle draws: the engine source, the unit manager's generator and the framework's
// shuffles, interleaved the way a battle interleaves them.
std::vector<int> DrawBattle(uint32_t seed) {
  engine::Random::InitState(seed);
  auto* unitManager = engine::GameObject::Create("UnitManager")->AddComponent<UnitManager>();
  auto container = engine::ContainerBuilder().Build();
  unitManager->Initialize(*container);
  std::vector<int> drawn;
  for (int round = 0; round < 8; ++round) {
    std::vector<int> order{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    Tamborel::ListExtensions::Shuffle(order);
    drawn.insert(drawn.end(), order.begin(), order.end());
    drawn.push_back(unitManager->GetRandom());
    drawn.push_back(engine::Random::Range(0, 1000));
  }
  engine::Object::DestroyImmediate(&unitManager->gameObject());
  return drawn;
}

}  // namespace

TEST_F(ReplayTest, OneSeedReplaysTheSameDrawsInOneProcess) {
  const std::vector<int> first = DrawBattle(77);
  // Another battle in between moves every generator on; the seed must still win.
  const std::vector<int> other = DrawBattle(78);
  const std::vector<int> second = DrawBattle(77);
  EXPECT_EQ(first, second);
  EXPECT_NE(first, other);
}
