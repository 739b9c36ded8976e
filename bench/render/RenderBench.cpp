#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteLoader.h"
#include "engine/render/SpriteRenderer.h"

namespace {
using namespace engine;

std::shared_ptr<Sprite> MakeSprite(const char* json) {
  auto atlas = SpriteLoader::Parse(json, {});
  return atlas ? atlas->GetSprites().front() : nullptr;
}

Camera* AddCamera() {
  auto* go = GameObject::Create("Main Camera");
  go->SetTag("MainCamera");
  go->transform().SetPosition({0, 0, -10});
  auto* cam = go->AddComponent<Camera>();
  cam->SetOrthographicSize(9.6f);
  return cam;
}

// A busy battle frame at 540x960 with the software renderer: 2,000 sprites, 200 texts, 500 particles.
void BM_Frame_2000Sprites_200Texts_500Particles(benchmark::State& state) {
  Debug::SetStderrEnabled(false);
  Engine engine;
  Random::InitState(1);
  RenderSystem::Get().SetDevice(SdlRenderDevice::CreateOffscreen(540, 960));
  AddCamera();
  const std::shared_ptr<Sprite> sprites[] = {
      MakeSprite(
          R"({"shape":"circle","width":48,"height":48,"fill":"#E04040","outline":{"color":"#000","width":2}})"),
      MakeSprite(R"({"shape":"roundrect","width":64,"height":40,"fill":"#40A0E0"})"),
      MakeSprite(R"({"shape":"triangle","width":40,"height":56,"fill":"#F0D040"})"),
      MakeSprite(R"({"shape":"diamond","width":32,"height":32,"fill":"#60E060"})"),
  };
  for (int i = 0; i < 2000; ++i) {
    auto* go = GameObject::Create("s");
    go->transform().SetPosition({Random::Range(-5.4f, 5.4f), Random::Range(-9.6f, 9.6f), 0});
    if (i % 3 == 0) go->transform().SetEulerAngles({0, 0, Random::Range(0.0f, 360.0f)});
    auto* r = go->AddComponent<SpriteRenderer>();
    r->SetSprite(sprites[i % 4]);
    r->SetSortingOrder(i % 7);
    r->SetColor(Color(1, 1, 1, i % 5 == 0 ? 0.6f : 1.0f));
  }
  auto* fx = GameObject::Create("fx");
  auto* ps = fx->AddComponent<ParticleSystem>();
  ps->maxParticles = 500;
  ps->rateOverTime = 5000;
  ps->startLifetime = 1000;
  ps->startSpeed = 0.5f;
  ps->startSize = 0.15f;
  ps->radius = 5;
  RenderSystem::Get().AddOverlay(0, [](Graphics2D& g) {
    for (int i = 0; i < 200; ++i) {
      g.DrawText(std::to_string(i * 37 % 1000),
                 {static_cast<float>(20 + (i % 10) * 50), static_cast<float>(30 + (i / 10) * 45)}, 20,
                 Color::white());
    }
  });
  HeadlessDriver driver(engine);
  driver.RunFrames(10);  // warm caches; the particle system fills up
  for (auto _ : state) driver.RunFrame();
  state.counters["particles"] = ps->particleCount();
  state.counters["drawCalls"] = RenderSystem::Get().device().drawCalls();
}
BENCHMARK(BM_Frame_2000Sprites_200Texts_500Particles)->Unit(benchmark::kMillisecond);

// Collecting and sorting 5,000 renderers in several layers, orders and sorting groups. With
// state.range(0) set, a tenth of the renderers change their order before every pass (otherwise the
// order stays as in most frames).
void BM_Sort5000Renderers(benchmark::State& state) {
  Debug::SetStderrEnabled(false);
  Engine engine;
  Random::InitState(2);
  const char* layers[] = {"Default", "Character", "UI", "Character"};
  std::vector<Transform*> groups;
  std::vector<SpriteRenderer*> all;
  for (int g = 0; g < 100; ++g) {
    auto* go = GameObject::Create("unit");
    auto* group = go->AddComponent<SortingGroup>();
    group->SetSortingLayerName("Character");
    group->SetSortingOrder(20);
    groups.push_back(&go->transform());
  }
  for (int i = 0; i < 5000; ++i) {
    // One in five sits inside a unit's sorting group, two levels down like a skeleton's parts.
    Transform* parent = i % 5 == 0 ? groups[static_cast<size_t>(i) % groups.size()] : nullptr;
    auto* go = GameObject::Create("r", parent);
    go->transform().SetPosition({0, 0, Random::Range(-1.0f, 1.0f)});
    auto* r = go->AddComponent<SpriteRenderer>();
    r->SetSortingLayerName(layers[i % 4]);
    r->SetSortingOrder(Random::Range(-50, 50));
    all.push_back(r);
  }
  auto& rs = RenderSystem::Get();
  const bool changing = state.range(0) != 0;
  size_t next = 0;
  for (auto _ : state) {
    if (changing) {
      for (int i = 0; i < 500; ++i, next = (next + 7) % all.size())
        all[next]->SetSortingOrder(Random::Range(-50, 50));
    }
    benchmark::DoNotOptimize(rs.CollectSorted().data());
  }
  state.counters["renderers"] = static_cast<double>(rs.CollectSorted().size());
}
BENCHMARK(BM_Sort5000Renderers)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Drawn frames (null device) of 5,000 renderers in several layers and orders while pooled objects come
// and go: before each frame state.range(0) renderers leave the draw list and the ones that left before
// the previous frame come back, as bullets, effects and damage numbers do in a battle.
void BM_Draw5000Renderers_Churn(benchmark::State& state) {
  Debug::SetStderrEnabled(false);
  Engine engine;
  Random::InitState(3);
  AddCamera();
  const char* layers[] = {"Default", "Character", "UI", "Character"};
  std::vector<SpriteRenderer*> all;
  for (int i = 0; i < 5000; ++i) {
    auto* go = GameObject::Create("r");
    go->transform().SetPosition(
        {Random::Range(-5.4f, 5.4f), Random::Range(-9.6f, 9.6f), Random::Range(-1.0f, 1.0f)});
    auto* r = go->AddComponent<SpriteRenderer>();
    r->SetSortingLayerName(layers[i % 4]);
    r->SetSortingOrder(Random::Range(-50, 50));
    all.push_back(r);
  }
  auto& rs = RenderSystem::Get();
  const size_t churn = static_cast<size_t>(state.range(0));
  std::vector<SpriteRenderer*> away;
  size_t next = 0;
  rs.Render();
  for (auto _ : state) {
    for (SpriteRenderer* r : away) r->SetEnabled(true);
    away.clear();
    for (size_t i = 0; i < churn; ++i, next = (next + 97) % all.size()) {
      all[next]->SetEnabled(false);
      away.push_back(all[next]);
    }
    rs.Render();
  }
  state.counters["renderers"] = static_cast<double>(rs.rendererCount());
}
BENCHMARK(BM_Draw5000Renderers_Churn)->Arg(0)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace
