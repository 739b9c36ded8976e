#pragma once
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineTest.h"

namespace wvtest {

// An engine with one screen-overlay canvas. On the default 540x960 null device the canvas is the
// 1080x1920 reference at half scale, so canvas units are two per screen pixel.
class UITest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
    canvas->FitToScreen();
  }
  engine::RectTransform& Root() { return *canvas->GetComponent<engine::RectTransform>(); }

  // A child element with a rect of `size` at the parent's centre.
  static engine::RectTransform* Element(const std::string& name, engine::RectTransform& parent,
                                        engine::Vector2 size = {100, 100}) {
    auto* go = engine::GameObject::Create(name, &parent.transform());
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->SetSizeDelta(size);
    return rt;
  }
  static engine::Image* ImageOn(engine::RectTransform& rt, engine::Color c = engine::Color::white()) {
    auto* image = rt.gameObject().AddComponent<engine::Image>();
    image->SetColor(c);
    return image;
  }

  engine::Canvas* canvas = nullptr;
};

// An engine that draws every frame on a 360x640 offscreen device (the reference at a third), with one
// screen-overlay canvas, for tests that read what was drawn.
class DrawnUITest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    std::string error;
    auto device = engine::SdlRenderDevice::CreateOffscreen(360, 640, &error);
    ASSERT_TRUE(device) << error;
    engine::RenderSystem::Get().SetDevice(std::move(device));
    canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
    canvas->FitToScreen();
  }

  engine::Canvas* canvas = nullptr;
};

}  // namespace wvtest
