/*
 * Base fixture for tests that look at drawn pixels. SetUp installs the offscreen device and a
 * tagged main camera; the helpers then turn JSON shape descriptions into sprites, place them in
 * the scene, draw a frame and look up the pixel under a world point. Call Frame once the scene is
 * complete, and PixelAt before the camera moves again, since it uses the camera's current state.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLoader.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/golden/GoldenImage.h"
#include "tests/support/EngineTest.h"

namespace wvtest {

// An engine drawing into a 180x320 offscreen software surface, with a main camera at (0, 0, -10)
// seeing 10 world units vertically (orthographic size 5; 32 pixels per unit).
class RenderTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    std::string error;
    auto device = engine::SdlRenderDevice::CreateOffscreen(180, 320, &error);
    // A fatal failure here makes GoogleTest skip the test body, so tests can count on the device
    // and camera.
    ASSERT_TRUE(device) << error;
    engine::RenderSystem::Get().SetDevice(std::move(device));
    auto* camObject = engine::GameObject::Create("Main Camera");
    camObject->SetTag("MainCamera");
    camObject->transform().SetPosition({0, 0, -10});
    camera = camObject->AddComponent<engine::Camera>();
    camera->SetBackgroundColor(engine::Color(0.1f, 0.1f, 0.1f, 1));
  }

  // Returns the first sprite of the description, or null after recording a failure. The shared
  // pointer keeps the sprite alive once the local atlas is gone.
  static std::shared_ptr<engine::Sprite> Shape(const std::string& json) {
    std::string error;
    auto atlas = engine::SpriteLoader::Parse(json, {}, &error);
    EXPECT_TRUE(atlas) << error;
    return atlas ? atlas->GetSprites().front() : nullptr;
  }
  // A white square of `pixels` at 32 pixels per unit: one world unit per 32 pixels.
  static std::shared_ptr<engine::Sprite> Square(int pixels = 32) {
    return Shape(R"({"name":"sq","shape":"rect","width":)" + std::to_string(pixels) + R"(,"height":)" +
                 std::to_string(pixels) + R"(,"pixelsPerUnit":32})");
  }
  engine::SpriteRenderer* AddSprite(const std::string& name, std::shared_ptr<engine::Sprite> sprite,
                                    engine::Vector3 position, engine::Color color,
                                    engine::Transform* parent = nullptr) {
    auto* go = engine::GameObject::Create(name, parent);
    go->transform().SetPosition(position);
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->SetSprite(std::move(sprite));
    r->SetColor(color);
    return r;
  }
  // Runs a frame first, so changes made just before the call are in the pixels.
  std::shared_ptr<engine::Texture> Frame() {
    RunFrames(1);
    return engine::RenderSystem::Get().device().ReadPixels();
  }
  // The device pixel under a world point.
  engine::Color32 PixelAt(const engine::Texture& frame, engine::Vector3 world) const {
    // With 32 pixels per unit, (0, 4.5) becomes device pixel (90, 16): half of 180 across, and (5
    // - 4.5) * 32 down from the top. The casts drop the fraction.
    const engine::Vector2 p = camera->WorldToDevicePoint(world);
    return frame.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
  }

  engine::Camera* camera = nullptr;
};

}  // namespace wvtest
