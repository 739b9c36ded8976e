#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Tilemap.h"
#include "engine/render/TrailRenderer.h"
#include "tests/engine/render/RenderTest.h"

namespace {
using engine::Color;
using engine::Color32;
using engine::ParticleSystem;
using engine::Vector3;
using engine::Vector3Int;

class WorldRenderersTest : public wvtest::RenderTest {};

std::shared_ptr<engine::Tile> MakeTile(std::shared_ptr<engine::Sprite> sprite, Color color = Color::white()) {
  auto t = std::make_shared<engine::Tile>();
  t->sprite = std::move(sprite);
  t->color = color;
  return t;
}

TEST_F(WorldRenderersTest, TilemapCellsConversionsAndChangeHook) {
  auto* go = engine::GameObject::Create("map");
  go->transform().SetPosition({10, 20, 0});
  auto* map = go->AddComponent<engine::Tilemap>();
  map->SetCellSize({2, 1, 0});
  int changes = 0;
  const auto id = map->AddTilesChangedListener([&changes] { ++changes; });
  const struct {
    Vector3 world;
    Vector3Int cell;
  } cases[] = {{{10, 20, 0}, {0, 0, 0}},
               {{11.99f, 20.99f, 5}, {0, 0, 0}},
               {{9.99f, 19.99f, 0}, {-1, -1, 0}},
               {{6, 23.5f, 0}, {-2, 3, 0}}};
  for (const auto& c : cases) EXPECT_EQ(map->WorldToCell(c.world), c.cell) << c.world.x << "," << c.world.y;
  EXPECT_EQ(map->CellToWorld({-2, 3, 0}), Vector3(6, 23, 0));
  EXPECT_EQ(map->GetCellCenterWorld({-2, 3, 0}), Vector3(7, 23.5f, 0));
  EXPECT_EQ(map->GetCellWorldRect({0, 0, 0}), engine::Rect(10, 20, 2, 1));

  const auto tile = MakeTile(Square());
  map->SetTile({-2, 3, 0}, tile);
  map->SetTile({-2, 3, 0}, tile);  // same cell again: no new shape for the collider
  map->SetTile({1, 0, 0}, tile);
  EXPECT_TRUE(map->HasTile(map->WorldToCell({6.5f, 23.2f, 0})));
  EXPECT_FALSE(map->HasTile({0, 0, 0}));
  EXPECT_EQ(map->GetTile({1, 0, 0}), tile);
  EXPECT_EQ(map->GetUsedCells(), (std::vector<Vector3Int>{{-2, 3, 0}, {1, 0, 0}}));
  map->SetColor({1, 0, 0}, Color::green());
  map->SetColor({5, 5, 0}, Color::red());  // empty cell: nothing
  EXPECT_EQ(map->GetColor({1, 0, 0}), Color::green());
  EXPECT_EQ(map->GetColor({5, 5, 0}), Color::white());
  map->SetTile({1, 0, 0}, nullptr);
  EXPECT_EQ(changes, 3);
  map->RemoveTilesChangedListener(id);
  map->ClearAllTiles();
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(map->tileCount(), 0);
}

TEST_F(WorldRenderersTest, TilemapDrawsTintedTiles) {
  auto* go = engine::GameObject::Create("map");
  go->transform().SetPosition({-2.5f, -3, 0});
  auto* map = go->AddComponent<engine::Tilemap>();
  const auto ground =
      MakeTile(Shape(R"({"shape":"roundrect","radius":6,"width":32,"height":32,"fill":"#C8C8C8",
                                         "outline":{"color":"#505050","width":2},"pixelsPerUnit":32})"));
  const auto grass = MakeTile(Square(), Color(0.3f, 0.7f, 0.3f, 1));
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 5; ++x) map->SetTile({x, y, 0}, (x + y) % 2 ? ground : grass);
  map->SetColor({2, 2, 0}, Color::red());
  map->SetColor({1, 4, 0}, Color(0, 1, 0, 1));
  const auto frame = Frame();
  EXPECT_EQ(PixelAt(*frame, map->GetCellCenterWorld({2, 2, 0})), Color32(Color(0.3f, 0, 0, 1)));
  EXPECT_EQ(PixelAt(*frame, map->GetCellCenterWorld({1, 4, 0})), Color32(0, 200, 0, 255));
  EXPECT_EQ(PixelAt(*frame, map->GetCellCenterWorld({0, 0, 0})), Color32(Color(0.3f, 0.7f, 0.3f, 1)));
  // The whole map's colour multiplies in, as the placement range's green/red/white tint does.
  map->SetColor(Color(1, 0, 0, 1));
  const auto red = Frame();
  EXPECT_EQ(PixelAt(*red, map->GetCellCenterWorld({0, 0, 0})), Color32(Color(0.3f, 0, 0, 1)));
  map->SetColor(Color::white());
  EXPECT_TRUE(wvtest::MatchesGolden(*Frame(), "render_tilemap"));
}

TEST_F(WorldRenderersTest, ParticleSystemPlayStopAndLifetime) {
  auto* ps = engine::GameObject::Create("fx")->AddComponent<ParticleSystem>();
  EXPECT_TRUE(ps->isPlaying());  // plays on awake
  ps->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
  EXPECT_TRUE(ps->isStopped());
  ps->loop = false;
  ps->duration = 1.0f;
  ps->rateOverTime = 30;
  ps->startLifetime = 0.5f;
  ps->Play();
  RunFrames(30);  // half a second: 15 born, none dead yet
  EXPECT_EQ(ps->particleCount(), 15);
  EXPECT_TRUE(ps->isEmitting());
  RunFrames(31);  // past the duration: emission has stopped, the last ones still live
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_GT(ps->particleCount(), 0);
  RunFrames(31);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->isStopped());

  // Simulation speed 2 runs the same in half the frames; Stop keeps what is alive.
  ps->simulationSpeed = 2;
  ps->loop = true;
  ps->Play();
  RunFrames(15);
  EXPECT_EQ(ps->particleCount(), 15);
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 15);
  RunFrames(1);
  EXPECT_LT(ps->particleCount(), 15);
  EXPECT_FALSE(ps->isStopped());
  // Stop and Play reach child systems.
  auto* child = engine::GameObject::Create("child", &ps->transform())->AddComponent<ParticleSystem>();
  ps->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
  EXPECT_FALSE(child->isPlaying());
  ps->Play(false);
  EXPECT_FALSE(child->isPlaying());
  ps->Play();
  EXPECT_TRUE(child->isPlaying());
}

TEST_F(WorldRenderersTest, LinesTrailsAndParticlesAfterSomeFrames) {
  auto* line = engine::GameObject::Create("line")->AddComponent<engine::LineRenderer>();
  line->SetPositions({{-2.5f, 4, 0}, {0, 3, 0}, {2.5f, 4, 0}});
  line->SetStartWidth(0.1f);
  line->SetEndWidth(0.4f);
  line->SetStartColor(Color::white());
  line->SetEndColor(Color::red());

  auto* mover = engine::GameObject::Create("projectile");
  mover->transform().SetPosition({-2.5f, 1, 0});
  auto* trail = mover->AddComponent<engine::TrailRenderer>();
  trail->SetTime(0.5f);
  trail->SetStartWidth(0.3f);
  trail->SetMinVertexDistance(0.05f);
  trail->SetStartColor(Color(0.2f, 0.8f, 1, 1));
  trail->SetEndColor(Color(0.2f, 0.8f, 1, 0));

  auto* fx = engine::GameObject::Create("sparks");
  fx->transform().SetPosition({0, -2, 0});
  auto* ps = fx->AddComponent<ParticleSystem>();
  ps->SetRandomSeed(7);
  ps->startColor = Color(1, 0.6f, 0.1f, 1);
  ps->startSize = 0.25f;
  ps->startSpeed = 2;
  ps->startLifetime = 1;
  ps->rateOverTime = 40;
  ps->radius = 0.3f;
  ps->shape = ParticleSystem::Shape::Square;
  ps->SetSortingOrder(5);

  for (int i = 0; i < 45; ++i) {
    mover->transform().Translate({5.0f / 60.0f, 0.03f * std::sin(i * 0.3f), 0});
    RunFrames(1);
  }
  EXPECT_LT(trail->positionCount(), 45);  // points older than half a second are gone
  EXPECT_GT(trail->positionCount(), 20);
  EXPECT_EQ(ps->particleCount(), 30);
  const auto frame = engine::RenderSystem::Get().device().ReadPixels();
  EXPECT_TRUE(wvtest::MatchesGolden(*frame, "render_lines_trails_particles"));
  trail->Clear();
  EXPECT_EQ(trail->positionCount(), 0);
  // Refilled after a clear (a pooled projectile's next flight), old points expiring as new ones come:
  // the points still run from the oldest to the newest.
  for (int i = 0; i < 40; ++i) {
    mover->transform().Translate({-5.0f / 60.0f, 0, 0});
    RunFrames(1);
  }
  ASSERT_GT(trail->positionCount(), 20);
  for (int i = 1; i < trail->positionCount(); ++i)
    EXPECT_LT(trail->GetPosition(i).x, trail->GetPosition(i - 1).x);
  EXPECT_EQ(trail->GetPosition(trail->positionCount() - 1).x, mover->transform().position().x);
}

// A short trail runs round its small ring for a while; a longer life then makes it outgrow the ring
// with its oldest point anywhere in it: the points keep running from the oldest to the newest.
TEST_F(WorldRenderersTest, TrailOutgrowsAWrappedRingInOrder) {
  auto* mover = engine::GameObject::Create("bullet");
  auto* trail = mover->AddComponent<engine::TrailRenderer>();
  trail->SetTime(0.05f);
  trail->SetMinVertexDistance(0.01f);
  const auto fly = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      mover->transform().Translate({0.1f, 0, 0});
      RunFrames(1);
    }
  };
  fly(21);
  ASSERT_LT(trail->positionCount(), 8);
  trail->SetTime(10.0f);
  fly(30);
  ASSERT_GT(trail->positionCount(), 30);
  for (int i = 1; i < trail->positionCount(); ++i)
    EXPECT_GT(trail->GetPosition(i).x, trail->GetPosition(i - 1).x) << i;
  EXPECT_EQ(trail->GetPosition(trail->positionCount() - 1).x, mover->transform().position().x);
}

// A system played and stopped again and again on its own object still reaches a second system added
// to that object later, and goes on without one destroyed since.
TEST_F(WorldRenderersTest, PlayAndStopFollowTheObjectsSystems) {
  engine::GameObject* fx = engine::GameObject::Create("fx");
  auto* ps = fx->AddComponent<ParticleSystem>();
  ps->Stop();
  ps->Play();
  ps->Stop();
  auto* second = fx->AddComponent<ParticleSystem>();
  ps->Stop();
  EXPECT_FALSE(second->isPlaying());
  ps->Play();
  EXPECT_TRUE(second->isPlaying());
  ps->Stop();
  engine::Object::Destroy(second);
  RunFrames(1);
  ps->Play();
  EXPECT_TRUE(ps->isPlaying());
  ps->Stop();
  ps->Play();
  EXPECT_TRUE(ps->isPlaying());
}

// Particles born later with a shorter life die before older ones; the rest keep their order.
TEST_F(WorldRenderersTest, ParticlesOfDifferentLifetimesDieInTheirOwnTime) {
  auto* ps = engine::GameObject::Create("fx")->AddComponent<ParticleSystem>();
  ps->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
  const auto emitWithLife = [ps](float lifetime, float size) {
    ps->startLifetime = lifetime;
    ps->startSize = size;
    ps->Emit(1);
  };
  for (int i = 0; i < 40; ++i) emitWithLife(i % 2 == 0 ? 1.0f : 0.1f, 0.01f * static_cast<float>(i));
  RunFrames(12);  // a fifth of a second: every short one is gone
  ASSERT_EQ(ps->particleCount(), 20);
  for (int i = 0; i < ps->particleCount(); ++i) {
    EXPECT_EQ(ps->GetParticle(i).size, 0.01f * static_cast<float>(2 * i));
    EXPECT_EQ(ps->GetParticle(i).lifetime, 1.0f);
  }
  emitWithLife(0.5f, 0.5f);
  RunFrames(60);
  ASSERT_EQ(ps->particleCount(), 0);
  EXPECT_EQ(ps->GetParticle(0).size, ParticleSystem::Particle{}.size);
}

TEST_F(WorldRenderersTest, ParticlesAreTheSameForTheSameSeed) {
  ParticleSystem* systems[2];
  for (auto*& ps : systems) {
    ps = engine::GameObject::Create("fx")->AddComponent<ParticleSystem>();
    ps->SetRandomSeed(99);
    ps->radius = 1;
  }
  RunFrames(20);
  ASSERT_EQ(systems[0]->particleCount(), systems[1]->particleCount());
  ASSERT_GT(systems[0]->particleCount(), 0);
  for (int i = 0; i < systems[0]->particleCount(); ++i) {
    EXPECT_EQ(systems[0]->GetParticle(i).position, systems[1]->GetParticle(i).position);
  }
}

}  // namespace
