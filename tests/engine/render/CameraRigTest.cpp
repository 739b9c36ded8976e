/*
 * Tests how a brain on the real camera follows virtual cameras, and how a target group steers one
 * of them. The fixture puts a Camera and a CameraBrain on one object; tests add virtual cameras,
 * run frames and read the result off the real camera's position and size. The choice of live
 * camera goes through the shared CameraRig and shows at once, while the real camera is checked
 * after RunFrames. The group tests check the weighted centre and the box first, then the framing
 * derived from them.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/CameraRig.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TargetGroup.h"
#include "engine/render/VirtualCamera.h"
#include "tests/support/EngineTest.h"

namespace {
using engine::Vector3;

class CameraRigTest : public wvtest::EngineTest {
 protected:
  // The base class is set up first, then the device, whose 540x960 size gives the camera the
  // aspect 0.5625 that the framing test divides by.
  void SetUp() override {
    EngineTest::SetUp();
    engine::RenderSystem::Get().SetDevice(
        std::make_unique<engine::NullRenderDevice>(engine::Vector2Int{540, 960}));
    auto* go = engine::GameObject::Create("camera");
    go->transform().SetPosition({0, 0, -10});
    camera = go->AddComponent<engine::Camera>();
    brain = go->AddComponent<engine::CameraBrain>();
    brain->blendTime = 1.0f;
  }
  // Priority is set after the component is added, so the camera first joins with its default one.
  // Callers only borrow the returned pointer.
  engine::VirtualCamera* Virtual(const char* name, Vector3 position, float size, int priority) {
    auto* go = engine::GameObject::Create(name);
    go->transform().SetPosition(position);
    auto* v = go->AddComponent<engine::VirtualCamera>();
    v->SetOrthographicSize(size);
    v->SetPriority(priority);
    return v;
  }
  engine::Camera* camera = nullptr;
  engine::CameraBrain* brain = nullptr;
};

TEST_F(CameraRigTest, ShowsTheHighestPriorityAndBlendsToANewOne) {
  auto* base = Virtual("base", {0, 0, -10}, 10, 10);
  RunFrames(1);  // the first live camera is cut to
  EXPECT_EQ(brain->activeVirtualCamera(), base);
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 10);

  auto* create = Virtual("create", {6, 4, -10}, 6, 20);
  RunFrames(30);  // half of the one-second blend (eased in and out: halfway at the middle)
  EXPECT_EQ(brain->activeVirtualCamera(), create);
  EXPECT_TRUE(brain->IsBlending());
  // Halfway between the two cameras: x from 0 to 6 gives 3, size from 10 to 6 gives 8.
  EXPECT_NEAR(camera->transform().position().x, 3, 0.01f);
  EXPECT_NEAR(camera->orthographicSize(), 8, 0.01f);
  RunFrames(30);
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_EQ(camera->transform().position(), Vector3(6, 4, -10));
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 6);

  // Switching it off hands back to the base camera, again blended; a cut with blend time 0.
  create->gameObject().SetActive(false);
  RunFrames(1);
  EXPECT_EQ(brain->activeVirtualCamera(), base);
  EXPECT_TRUE(brain->IsBlending());
  // With no blend time the next switch lands within one frame, even though the blend back to base
  // was still running.
  brain->blendTime = 0;
  create->gameObject().SetActive(true);
  RunFrames(1);
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_EQ(camera->transform().position(), Vector3(6, 4, -10));
}

TEST_F(CameraRigTest, EqualPrioritiesGoToTheOneEnabledLast) {
  auto* a = Virtual("a", {1, 0, -10}, 5, 10);
  auto* b = Virtual("b", {2, 0, -10}, 5, 10);
  EXPECT_EQ(engine::CameraRig::Get().LiveCamera(), b);
  // Going off and on makes a the latest enabled, so it takes the tie at priority 10 without a
  // frame being run.
  a->SetEnabled(false);
  a->SetEnabled(true);
  EXPECT_EQ(engine::CameraRig::Get().LiveCamera(), a);
  EXPECT_TRUE(a->IsLive());
  b->SetPriority(11);
  EXPECT_EQ(engine::CameraRig::Get().LiveCamera(), b);
  engine::Object::DestroyImmediate(&b->gameObject());
  EXPECT_EQ(engine::CameraRig::Get().LiveCamera(), a);
}

TEST_F(CameraRigTest, TargetGroupMembershipAndWeights) {
  auto* group = engine::GameObject::Create("group")->AddComponent<engine::TargetGroup>();
  auto* p = engine::GameObject::Create("p");
  auto* q = engine::GameObject::Create("q");
  p->transform().SetPosition({-4, 0, 0});
  q->transform().SetPosition({4, 2, 0});
  group->AddMember(&p->transform(), 1, 1);
  group->SetWeight(&p->transform(), 3);
  group->AddMember(&p->transform(), 1, 1);  // already a member: keeps weight 3
  group->AddMember(&q->transform(), 1, 1);
  ASSERT_EQ(group->members().size(), 2u);
  EXPECT_EQ(group->members()[0].weight, 3);
  // Weights 3 and 1: x is (-4*3 + 4*1) / 4 = -2 and y is (0*3 + 2*1) / 4 = 0.5.
  EXPECT_EQ(group->Center(), Vector3(-2, 0.5f, 0));
  group->SetWeight(&camera->transform(), 5);  // not a member: nothing
  group->SetWeight(&p->transform(), 1);
  EXPECT_EQ(group->Center(), Vector3(0, 1, 0));
  const auto box = group->BoundingBox();
  // The members span -4 to 4 and 0 to 2; the box reaches 1 further on each side in x and y and
  // stays flat in z.
  EXPECT_EQ(box.min(), Vector3(-5, -1, 0));
  EXPECT_EQ(box.max(), Vector3(5, 3, 0));
  // A destroyed member no longer counts.
  engine::Object::DestroyImmediate(q);
  EXPECT_EQ(group->Center(), Vector3(-4, 0, 0));
  group->RemoveMember(&p->transform());
  EXPECT_TRUE(group->IsEmpty());
}

TEST_F(CameraRigTest, FramingCameraFitsTheWeightedGroup) {
  auto* group = engine::GameObject::Create("group")->AddComponent<engine::TargetGroup>();
  auto* a = engine::GameObject::Create("a");
  auto* b = engine::GameObject::Create("b");
  a->transform().SetPosition({-4, 1, 0});
  b->transform().SetPosition({4, 1, 0});
  group->AddMember(&a->transform());
  group->AddMember(&b->transform());
  auto* follow = Virtual("follow", {0, 0, -10}, 5, 30);
  follow->SetTargetGroup(group);
  follow->groupFramingSize = 0.8f;
  brain->blendTime = 0;
  RunFrames(1);
  // Box 10 wide, 2 high; at aspect 540/960 the width decides: 5 / 0.5625 / 0.8.
  EXPECT_NEAR(camera->orthographicSize(), 5.0f / 0.5625f / 0.8f, 1e-3f);
  EXPECT_EQ(camera->transform().position(), Vector3(0, 1, -10));
  // Dropping a member's weight to 0 frames only the other one, with the lens at its minimum bound.
  group->SetWeight(&b->transform(), 0);
  follow->minimumOrthoSize = 4;
  // One member leaves a box 2 wide, which would need 1 / 0.5625 / 0.8, about 2.2, so the bound of
  // 4 wins.
  RunFrames(1);
  EXPECT_EQ(camera->transform().position(), Vector3(-4, 1, -10));
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 4);
  // Damping approaches the goal gradually.
  follow->damping = 0.5f;
  group->SetWeight(&b->transform(), 1);
  // The goal is back at x = 0. One frame covers less than a quarter of the way from -4; 300
  // frames, five seconds at 60 a second, are enough to settle.
  RunFrames(1);
  const float x = camera->transform().position().x;
  EXPECT_GT(x, -4);
  EXPECT_LT(x, -3);
  RunFrames(300);
  EXPECT_NEAR(camera->transform().position().x, 0, 1e-3f);
}

}  // namespace
