/*
 * Checks that a TilemapCollider2D gains and loses solid cells as its Tilemap changes, by probing
 * points with Physics2D after a frame has run.
 */
#include <array>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/TilemapCollider2D.h"
#include "engine/render/Tilemap.h"
#include "tests/support/EngineTest.h"

namespace {

class TilemapCollider : public wvtest::EngineTest {};

TEST_F(TilemapCollider, FollowsTheMapsTiles) {
  engine::GameObject* go = engine::GameObject::Create("Walls");
  auto* map = go->AddComponent<engine::Tilemap>();
  map->SetCellSize({2, 2, 0});
  go->AddComponent<engine::TilemapCollider2D>();
  const auto tile = std::make_shared<engine::Tile>();
  map->SetTile({1, 1, 0}, tile);
  RunFrames(1);
  // Cell (1, 1) of size 2 covers [2, 4) x [2, 4).
  EXPECT_NE(engine::Physics2D::OverlapPoint({3, 3}), nullptr);
  EXPECT_EQ(engine::Physics2D::OverlapPoint({1, 1}), nullptr);
  map->SetTile({1, 1, 0}, nullptr);
  // Cell (0, 0) covers [0, 2) x [0, 2), so the solid area moves from around (3, 3) to around (1,
  // 1).
  map->SetTile({0, 0, 0}, tile);
  RunFrames(1);
  EXPECT_EQ(engine::Physics2D::OverlapPoint({3, 3}), nullptr);
  EXPECT_NE(engine::Physics2D::OverlapPoint({1, 1}), nullptr);
}

}  // namespace
