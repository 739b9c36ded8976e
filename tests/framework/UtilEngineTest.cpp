#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/res/Resources.h"
#include "engine/store/Storage.h"
#include "framework/Extensions.h"
#include "framework/IOHelper.h"
#include "framework/Singletons.h"
#include "framework/Util.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using Tamborel::Util;
using Runs = std::vector<std::pair<int, int>>;

constexpr int kWallLayer = 8;

class UtilEngineTest : public wvtest::EngineTest {
 protected:
  // A wall across the top: 10 wide, its lower edge at y = 2.2.
  void AddWall() {
    GameObject* wall = GameObject::Create("wall");
    wall->SetLayer(kWallLayer);
    wall->transform().SetPosition({0, 2.45f, 0});
    wall->AddComponent<engine::BoxCollider2D>()->SetSize({10, 0.5f});
  }
  engine::Camera* AddCamera(Vector3 at, float size) {
    engine::RenderSystem::Get().SetDevice(
        std::make_unique<engine::NullRenderDevice>(engine::Vector2Int{540, 960}));
    GameObject* go = GameObject::Create("camera");
    go->SetTag("MainCamera");
    go->transform().SetPosition(at);
    auto* camera = go->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(size);
    return camera;
  }
  GameObject* AddBox(Vector3 at, engine::Vector2 size) {
    GameObject* go = GameObject::Create("box");
    go->transform().SetPosition(at);
    go->AddComponent<engine::BoxCollider2D>()->SetSize(size);
    return go;
  }
};

TEST_F(UtilEngineTest, SpawnDegreesAreTheFreeRunsAroundTheFacing) {
  AddWall();
  GameObject* spawner = GameObject::Create("spawner");
  const uint32_t wallMask = 1u << kWallLayer;
  // A 4-unit ray reaches the wall's edge within 56.6 degrees either side of up.
  EXPECT_EQ(Util::GetPossibleMobSpawnDegree(&spawner->transform(), 4, wallMask), (Runs{{57, 304}}));
  // Turned a quarter to the left, the wall lies at headings 214..326 relative to the facing, and the run
  // still open at 360 ends there.
  spawner->transform().SetEulerAngles({0, 0, 90});
  EXPECT_EQ(Util::GetPossibleMobSpawnDegree(&spawner->transform(), 4, wallMask),
            (Runs{{1, 214}, {327, 360}}));
  // Too short to reach it, or a mask without its layer: free all round.
  EXPECT_EQ(Util::GetPossibleMobSpawnDegree(&spawner->transform(), 2, wallMask), (Runs{{1, 360}}));
  EXPECT_EQ(Util::GetPossibleMobSpawnDegree(&spawner->transform(), 4, 1u), (Runs{{1, 360}}));
  EXPECT_TRUE(Util::GetPossibleMobSpawnDegree(nullptr, 4, wallMask).empty());
}

TEST_F(UtilEngineTest, RandomSpawnPositionLiesOnAFreeHeading) {
  AddWall();
  // The facing comes from a turned parent: the point must use the same world heading as the runs.
  GameObject* parent = GameObject::Create("parent");
  parent->transform().SetPosition({0, 0, 0});
  parent->transform().SetEulerAngles({0, 0, 90});
  GameObject* spawner = GameObject::Create("spawner", &parent->transform());
  bool left = false, right = false;
  for (int i = 0; i < 200; ++i) {
    const Vector3 p = Util::GetRandomSpawnPosition(&spawner->transform(), 400, 1u << kWallLayer);
    ASSERT_NEAR(std::hypot(p.x, p.y), 4.0f, 1e-4f);
    // A free heading from the origin stays below the wall's edge within the wall's width.
    ASSERT_LT(p.y, 2.2f) << p.x;
    left |= p.x < -3;
    right |= p.x > 3;
  }
  EXPECT_TRUE(left && right);

  // Standing inside a collider every ray hits at once: nowhere to spawn.
  spawner->AddComponent<engine::CircleCollider2D>();
  EXPECT_EQ(Util::GetRandomSpawnPosition(&spawner->transform(), 400, ~0u), Vector3::zero());
  EXPECT_EQ(Util::GetRandomSpawnPosition(nullptr, 400, ~0u), Vector3::zero());
}

TEST_F(UtilEngineTest, OutOfViewAgainstAMovedCamera) {
  // 5 high and 2.8125 wide either side of x = 100.
  engine::Camera* camera = AddCamera({100, 0, -10}, 5);
  struct Case {
    Vector3 at, offset, inner;
    bool out;
  };
  const Case cases[] = {
      {{100, 0, 0}, {}, {1, 1, 1}, false},
      {{103.2f, 0, 0}, {}, {1, 1, 1}, false},  // half inside the right edge
      {{104, 0, 0}, {}, {1, 1, 1}, true},
      {{104, 0, 0}, {-3, 0, 0}, {1, 1, 1}, false},  // the offset moves it back in
      {{100, 6, 0}, {}, {1, 1, 1}, true},
      // Narrowed to 1.41 either side of the camera, wherever the camera stands.
      {{100.5f, 0, 0}, {}, {0.5f, 1, 1}, false},
      {{102, 0, 0}, {}, {0.5f, 1, 1}, true},
      {{102, 0, 0}, {}, {1, 0.5f, 1}, false},
      {{100, 4, 0}, {}, {1, 0.5f, 1}, true},
      {{100, 4, 0}, {}, {1.5f, 1, 1}, false},
  };
  for (const Case& c : cases) {
    GameObject* box = AddBox(c.at, {1, 1});
    EXPECT_EQ(Util::IsOutofView2D(box, c.offset, c.inner), c.out) << c.at.x << "," << c.at.y;
    GameObject::DestroyImmediate(box);
  }
  GameObject* box = AddBox({100, 0, 0}, {1, 1});
  // Beyond the far plane, and behind the camera.
  camera->SetFarClipPlane(5);
  EXPECT_TRUE(Util::IsOutofView2D(box, {}, {1, 1, 1}));
  camera->SetFarClipPlane(1000);
  camera->transform().SetPosition({100, 0, 10});
  EXPECT_TRUE(Util::IsOutofView2D(box, {}, {1, 1, 1}));
  // Nothing to test: not reported as out of view.
  EXPECT_FALSE(Util::IsOutofView2D(GameObject::Create("bare"), {}, {1, 1, 1}));
  EXPECT_FALSE(Util::IsOutofView2D(nullptr, {}, {1, 1, 1}));
}

TEST_F(UtilEngineTest, ScreenOffsetFollowsTheDirectionFromTheCamera) {
  AddCamera({0, 0, -10}, 5);
  GameObject* target = GameObject::Create("target");
  const Vector3 ahead = Util::GetScreenOffset(target->transform(), {1, 2, 3});
  EXPECT_NEAR(ahead.x, -1, 1e-5f);
  EXPECT_NEAR(ahead.y, 2, 1e-5f);
  EXPECT_NEAR(ahead.z, 3, 1e-5f);
  // Straight above the camera there is no horizontal direction: only the up part is left.
  target->transform().SetPosition({0, 7, -10});
  EXPECT_EQ(Util::GetScreenOffset(target->transform(), {1, 2, 3}), Vector3(0, 2, 0));
}

struct Marker : engine::Behaviour {};

TEST_F(UtilEngineTest, TemplatesLoadInstantiateAndReportFailures) {
  engine::Templates::Register("Prefabs/Hero", [](GameObject& root) { root.AddComponent<Marker>(); });
  engine::Templates::Register("Prefabs/Plain", [](GameObject&) {});
  engine::Templates::Register("Prefabs/Broken",
                              [](GameObject& root) { GameObject::DestroyImmediate(&root); });
  const int roots = engine().Scenes().GetActiveScene().rootCount();

  GameObject* hero = Util::LoadInstantiate("Prefabs/Hero");
  ASSERT_NE(hero, nullptr);
  EXPECT_NE(hero->GetComponent<Marker>(), nullptr);
  Marker* marker = Util::LoadInstantiate<Marker>("Prefabs/Hero");
  ASSERT_NE(marker, nullptr);
  EXPECT_NE(&marker->gameObject(), hero);
  engine::Transform* placed = Util::Clone(Util::LoadTemplate("Prefabs/Plain").get(), {1, 2, 3},
                                          engine::Quaternion::Euler({0, 0, 90}));
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->position(), Vector3(1, 2, 3));
  EXPECT_NEAR(placed->eulerAngles().z, 90, 1e-3f);
  EXPECT_TRUE(Errors().empty());

  // The typed form is silent when there is no such template or its root lacks the component, and
  // leaves no instance behind.
  const int before = engine().Scenes().GetActiveScene().rootCount();
  EXPECT_EQ(Util::LoadInstantiate<Marker>("Prefabs/Nobody"), nullptr);
  EXPECT_EQ(Util::LoadInstantiate<Marker>("Prefabs/Plain"), nullptr);
  EXPECT_EQ(engine().Scenes().GetActiveScene().rootCount(), before);
  EXPECT_EQ(Util::Clone(nullptr), nullptr);
  EXPECT_TRUE(Errors().empty());

  EXPECT_EQ(Util::LoadTemplate("Prefabs/Nobody"), nullptr);
  EXPECT_TRUE(Logged(engine::LogType::Error, "Resources.Load() is failed !! / fullName = Prefabs/Nobody"));
  ClearLog();
  EXPECT_EQ(Util::LoadInstantiate(""), nullptr);
  EXPECT_EQ(Util::LoadInstantiate<Marker>(""), nullptr);
  EXPECT_EQ(Errors(), (std::vector<std::string>(2, "fullName is invalid !!")));
  ClearLog();
  EXPECT_EQ(Util::LoadInstantiate("Prefabs/Broken"), nullptr);
  EXPECT_EQ(Errors(), std::vector<std::string>{"Object.Instantiate() is failed !!"});
  EXPECT_EQ(engine().Scenes().GetActiveScene().rootCount(), roots + 3);
}

TEST_F(UtilEngineTest, EngineObjectFromPath) {
  GameObject* root = GameObject::Create("root");
  GameObject* a = GameObject::Create("a", &root->transform());
  GameObject* target = GameObject::Create("target", &a->transform());
  GameObject::Create("target");  // a root of the same name

  EXPECT_EQ(Util::GetEngineObjectFromPath(Util::GetPathFromEngineObject(target)), target);
  EXPECT_EQ(Util::GetEngineObjectFromPath("a/target"), target);    // may start below a root
  EXPECT_EQ(Util::GetEngineObjectFromPath("/a/target"), nullptr);  // must start at a root
  EXPECT_EQ(Util::GetEngineObjectFromPath("/root"), root);
  EXPECT_EQ(Util::GetEngineObjectFromPath("root/target"), nullptr);
  EXPECT_EQ(Util::GetEngineObjectFromPath(""), nullptr);
  a->SetActive(false);  // inactive objects are not found
  EXPECT_EQ(Util::GetEngineObjectFromPath("a/target"), nullptr);
}

TEST_F(UtilEngineTest, NearAndFarComponentsFromATransform) {
  GameObject* from = GameObject::Create("from");
  std::vector<engine::Transform*> items;
  for (const Vector3 at : {Vector3{5, 0, 0}, Vector3{-1, 3, 0}, Vector3{2, -0.5f, 0}}) {
    items.push_back(&GameObject::Create("item")->transform());
    items.back()->SetPosition(at);
  }
  items.insert(items.begin() + 1, nullptr);  // absent entries never win

  // Distances 5, 3.16 and 2.06; along x 5, 1 and 2; along y 0, 3 and 0.5.
  EXPECT_EQ(Util::GetNear(&from->transform(), items), items[3]);
  EXPECT_EQ(Util::GetFar(&from->transform(), items), items[0]);
  EXPECT_EQ(Util::GetNearX(&from->transform(), items), items[2]);
  EXPECT_EQ(Util::GetFarX(&from->transform(), items), items[0]);
  EXPECT_EQ(Util::GetNearY(&from->transform(), items), items[0]);
  EXPECT_EQ(Util::GetFarY(&from->transform(), items), items[2]);
  EXPECT_EQ(Util::GetNear(nullptr, items), nullptr);
}

TEST_F(UtilEngineTest, ColliderRadius) {
  GameObject* flipped = GameObject::Create("flipped");
  flipped->transform().SetLocalScale({-2, 2, 1});
  flipped->AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
  EXPECT_FLOAT_EQ(Tamborel::Vector3Extensions::Radius(flipped->GetComponent<engine::Collider2D>()), 1.0f);
  // Other shapes: half the larger side of the world bounds, which carry the scale already.
  GameObject* scaled = GameObject::Create("scaled");
  scaled->transform().SetLocalScale({2, 2, 1});
  scaled->AddComponent<engine::BoxCollider2D>()->SetSize({1, 1.5f});
  EXPECT_NEAR(Tamborel::Vector3Extensions::Radius(scaled->GetComponent<engine::Collider2D>()), 1.5f, 1e-4f);
  EXPECT_EQ(Tamborel::Vector3Extensions::Radius(nullptr), 0.0f);
}

struct ResourceAsset : Tamborel::ScriptableObjectSingleton<ResourceAsset> {
  int created = 0;
  void OnCreated() override { ++created; }
};

TEST_F(UtilEngineTest, AssetSingletonFallsBackToTheResources) {
  ResourceAsset::ResetInstance();
  // Loaders are process-wide, so the loader owns what it records.
  auto asked = std::make_shared<std::vector<std::string>>();
  engine::Resources::RegisterLoader<ResourceAsset>([asked](const engine::ResourceRequest& request) {
    asked->push_back(request.Path());
    return engine::LoadResult<ResourceAsset>::Ok(std::make_shared<ResourceAsset>());
  });
  ResourceAsset* asset = ResourceAsset::Instance();
  ASSERT_NE(asset, nullptr);
  EXPECT_EQ(ResourceAsset::Instance(), asset);
  EXPECT_EQ(asset->created, 1);
  EXPECT_EQ(*asked, std::vector<std::string>{"ResourceAsset"});
  EXPECT_TRUE(ResourceAsset::IsValid());
  ResourceAsset::ResetInstance();
}

TEST_F(UtilEngineTest, PersistentFolderIsTheEngines) {
  engine::Storage::SetPersistentDataPath(tempDir() / "data");
  const std::string folder = Tamborel::IOHelper::GetDirectoryPath(static_cast<Tamborel::ePathType>(2));
  EXPECT_EQ(folder, (tempDir() / "data").string());
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_EQ(Tamborel::IOHelper::GetDirectoryPath(Tamborel::ePathType::ResourceFont), "Level");
}

}  // namespace
