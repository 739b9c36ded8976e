/*
 * Checks a camera's conversions between world, viewport, screen and device coordinates, and the
 * choice of the main camera. The fixture places an orthographic camera of size 8 at (2, 3, -10) on
 * a 540x960 null device, so the view is 16 units high and 9 wide, from (-2.5, -5) to (6.5, 11).
 * The expected points are worked out from those numbers.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "tests/support/EngineTest.h"

namespace {
using engine::Vector3;

class CameraTest : public wvtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::RenderSystem::Get().SetDevice(
        std::make_unique<engine::NullRenderDevice>(engine::Vector2Int{540, 960}));
    auto* go = engine::GameObject::Create("cam");
    go->SetTag("MainCamera");
    go->transform().SetPosition({2, 3, -10});
    cam = go->AddComponent<engine::Camera>();
    cam->SetOrthographicSize(8);
  }
  engine::Camera* cam = nullptr;
};

// Compares the components one by one within eps. A failure is reported at a line in here, not at
// the caller's.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(CameraTest, ConversionsBetweenWorldViewportAndScreen) {
  EXPECT_EQ(engine::Camera::main(), cam);
  EXPECT_EQ(cam->pixelWidth(), 540);
  EXPECT_EQ(cam->pixelHeight(), 960);
  EXPECT_FLOAT_EQ(cam->aspect(), 0.5625f);
  EXPECT_FLOAT_EQ(cam->worldUnitsPerPixel(), 16.0f / 960.0f);
  // Centre, corners, and the distance in front of the camera as z.
  ExpectNear(cam->WorldToViewportPoint({2, 3, 0}), {0.5f, 0.5f, 10});
  ExpectNear(cam->ViewportToWorldPoint({1, 1, 10}), {2 + 4.5f, 3 + 8, 0});
  // z is the distance from the camera, so 0 lands on its own plane at -10.
  ExpectNear(cam->ViewportToWorldPoint({0, 0, 0}), {2 - 4.5f, 3 - 8, -10});
  ExpectNear(cam->WorldToScreenPoint({2, 3, 0}), {270, 480, 10});
  ExpectNear(cam->ScreenToWorldPoint({0, 960, 10}), {-2.5f, 11, 0});
  // Device pixels run downwards.
  const auto device = cam->WorldToDevicePoint({2 - 4.5f, 3 + 8, 0});
  EXPECT_NEAR(device.x, 0, 1e-3f);
  EXPECT_NEAR(device.y, 0, 1e-3f);
  // These points lie outside the visible area; the conversions must invert each other there too,
  // without clamping.
  for (const Vector3 p : {Vector3{-7, 1, 0}, Vector3{0.25f, -9, 3}, Vector3{13, 40, -2}}) {
    ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p)), p);
    ExpectNear(cam->ViewportToWorldPoint(cam->WorldToViewportPoint(p)), p);
  }
}

TEST_F(CameraTest, RotationViewportRectAndScreenScale) {
  cam->transform().SetEulerAngles({0, 0, 90});
  // Rotated a quarter turn: the view's right points up the world.
  ExpectNear(cam->ViewportToWorldPoint({1, 0.5f, 10}), {2, 3 + 4.5f, 0});
  cam->transform().SetEulerAngles({0, 0, 0});
  // The right half of the screen starts at pixel 270 and is 270 wide, so its centre is 270 + 135 =
  // 405.
  cam->SetRect({0.5f, 0, 0.5f, 1});
  EXPECT_EQ(cam->pixelWidth(), 270);
  ExpectNear(cam->ScreenToViewportPoint({405, 480, 0}), {0.5f, 0.5f, 0});
  ExpectNear(cam->ViewportToScreenPoint({0, 0, 0}), {270, 0, 0});
  EXPECT_FLOAT_EQ(engine::Screen::referenceScale(), 0.5f);
}

TEST_F(CameraTest, MainPrefersTheTaggedEnabledCamera) {
  auto* other = engine::GameObject::Create("other")->AddComponent<engine::Camera>();
  EXPECT_EQ(engine::Camera::main(), cam);
  // The untagged camera takes over only once the tagged one is off. A disabled camera also leaves
  // allCameras, so after other is destroyed there is no main camera.
  cam->SetEnabled(false);
  EXPECT_EQ(engine::Camera::main(), other);
  EXPECT_EQ(engine::Camera::allCameras().size(), 1u);
  engine::Object::DestroyImmediate(&other->gameObject());
  EXPECT_EQ(engine::Camera::main(), nullptr);
}

}  // namespace
