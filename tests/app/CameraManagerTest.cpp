/*
 * Checks the camera manager with a real engine camera, three virtual cameras and a target group,
 * all built anew for each test. Zoom states switch the follow and create cameras on for a second;
 * once both are off, the base camera takes panning and zooming, either by direct calls or through
 * scheduled input. The remaining tests cover the viewport range checks and the group's members.
 */
#include "app/CameraManager.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "tests/support/EngineTest.h"

namespace {

class CameraManagerTest : public wvtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::GameObject* camObject = engine::GameObject::Create("Main Camera");
    camObject->SetTag("MainCamera");
    camObject->transform().SetPosition({0, 0, -10});
    camera = camObject->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(10);
    const auto makeVirtual = [](const char* name) {
      return engine::GameObject::Create(name)->AddComponent<engine::VirtualCamera>();
    };
    base = makeVirtual("Base");
    follow = makeVirtual("Follow");
    create = makeVirtual("Create");
    group = engine::GameObject::Create("Group")->AddComponent<engine::TargetGroup>();
    // The manager gets its cameras before Initialize, which already switches the create camera on;
    // tests that need the base camera alone first run 70 frames to let that second pass.
    manager = engine::GameObject::Create("CameraManager")->AddComponent<CameraManager>();
    manager->SetCameras(base, follow, create, nullptr);
    manager->Initialize(group);
  }
  static bool On(engine::VirtualCamera* c) { return c->gameObject().activeSelf(); }

  engine::Camera* camera = nullptr;
  engine::VirtualCamera *base = nullptr, *follow = nullptr, *create = nullptr;
  engine::TargetGroup* group = nullptr;
  CameraManager* manager = nullptr;
};

// Each zoom call switches its camera off after 60 frames. The first call's switch-off is due at
// frame 60 and the second's at frame 90, so at frame 70 a timer left over from the first would
// show as a follow camera gone too early; by frame 95 it must be off.
TEST_F(CameraManagerTest, ANewerZoomCallCancelsTheOlderSwitchOff) {
  EXPECT_TRUE(On(create));
  EXPECT_FALSE(On(follow));
  RunFrames(30);  // half a second after the initial Create
  manager->SetCameraZoom(CameraManager::kStatePlay);
  EXPECT_FALSE(On(create));
  EXPECT_TRUE(On(follow));
  RunFrames(40);  // past the first call's second: the follow camera keeps its full second
  EXPECT_TRUE(On(follow));
  RunFrames(25);
  EXPECT_FALSE(On(follow));
  EXPECT_FALSE(On(create));
}

TEST_F(CameraManagerTest, PanAndZoomStayWithinTheirLimits) {
  RunFrames(70);
  manager->PanCamera({-2000, 1200, 0});  // would reach (20, -12)
  // A pixel of drag moves the camera 0.01 units the opposite way, and each axis is clamped on its
  // own: 20 becomes 15 and -12 becomes -10.
  EXPECT_EQ(base->transform().position(), engine::Vector3(15, -10, -10));
  base->SetOrthographicSize(17.5f);
  // A positive amount shrinks the view: 17.5 - 1 = 16.5. The negative one below would give 10 + 12
  // = 22 and stops at 18.
  manager->ZoomCamera(100 * 0.01f, {});
  EXPECT_FLOAT_EQ(base->orthographicSize(), 16.5f);
  base->SetOrthographicSize(10);
  manager->ZoomCamera(-1200 * 0.01f, {});
  EXPECT_FLOAT_EQ(base->orthographicSize(), 18.0f);
}

TEST_F(CameraManagerTest, MouseDragPansAndTheWheelPinchesOnlyWhileTheBaseCameraRules) {
  RunFrames(70);
  base->transform().SetPosition({0, 0, -10});
  base->SetOrthographicSize(10);
  auto& input = engine::InputSystem::Get();
  input.Schedule(1, engine::InputEvent::MouseDown({100, 100}));
  input.Schedule(2, engine::InputEvent::MouseMove({150, 100}));
  input.Schedule(3, engine::InputEvent::MouseUp({150, 100}));
  RunFrames(4);
  // The 50 px drag to the right moves the camera 50 * 0.01 = 0.5 to the left.
  EXPECT_NEAR(base->transform().position().x, -0.5f, 1e-5f);
  input.Schedule(1, engine::InputEvent::Wheel(1));  // a notch spreads the two fingers by 100 px
  RunFrames(1);
  EXPECT_FLOAT_EQ(base->orthographicSize(), 10.0f);  // the first frame of the pinch never zooms
  RunFrames(2);
  EXPECT_FLOAT_EQ(base->orthographicSize(), 9.0f);
  // While stopped, the same notch that took the size from 10 to 9 must not take it on to 8.
  manager->IsStop = true;
  input.Schedule(1, engine::InputEvent::Wheel(1));
  RunFrames(2);
  EXPECT_FLOAT_EQ(base->orthographicSize(), 9.0f);
}

TEST_F(CameraManagerTest, RangeTestsOnTheViewsEdges) {
  RunFrames(2);
  struct Case {
    float vx, vy;
    bool inside;
  };
  // The sides and the bottom allow about 0.01 beyond the view, while the top already ends near
  // 0.85.
  const Case cases[] = {{-0.009f, 0.5f, true}, {-0.02f, 0.5f, false}, {1.009f, 0.5f, true},
                        {1.02f, 0.5f, false},  {0.5f, 0.849f, true},  {0.5f, 0.86f, false},
                        {0.5f, -0.009f, true}};
  // Going through the camera's own conversion keeps the cases independent of its size and aspect.
  for (const Case& c : cases) {
    const engine::Vector3 world = camera->ViewportToWorldPoint({c.vx, c.vy, 0});
    EXPECT_EQ(manager->IsCameraRange(world, 1.0f), c.inside) << c.vx << "," << c.vy;
  }
  for (int i = 0; i < 50; ++i) {
    const engine::Vector3 v = camera->WorldToViewportPoint(manager->GetRandomPositionInsideCamera(0.1f));
    // A range of 0.1 is centred on the view, so both axes lie in 0.45 to 0.55; the extra 0.001
    // absorbs rounding.
    EXPECT_TRUE(v.x >= 0.449f && v.x <= 0.551f && v.y >= 0.449f && v.y <= 0.551f);
    const engine::Vector2 out = manager->GetRandomPositionsOutsideCamera(1.0f);
    const engine::Vector3 vo = camera->WorldToViewportPoint({out.x, out.y, 0});
    EXPECT_TRUE(vo.x < 0 || vo.x > 1 || vo.y < 0 || vo.y > 1);
  }
}

TEST_F(CameraManagerTest, GroupMembershipKeepsTheFirstWeight) {
  engine::GameObject* unit = engine::GameObject::Create("Unit");
  manager->AddGroup(&unit->transform());
  manager->SetTargetWeight(&unit->transform(), 0.3f);
  // Adding a member again neither duplicates it nor resets its weight, so a single removal empties
  // the group.
  manager->AddGroup(&unit->transform());
  ASSERT_EQ(group->members().size(), 1u);
  EXPECT_FLOAT_EQ(group->members()[0].weight, 0.3f);
  manager->RemoveGroup(&unit->transform());
  EXPECT_TRUE(group->members().empty());
}

}  // namespace
