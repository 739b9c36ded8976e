/*
 * Runs tweens and animator curves on UI and sprite components for a counted number of frames, then
 * compares the component values partway and at the end. The expected numbers rest on a frame step
 * of 1/60 second, so 30 frames carry a one-second linear change halfway. Tweens start on live
 * components, advance as the engine steps its frames, and are found again by the component they
 * target. The last test drives the same properties from a clip file instead, which needs the
 * bindings, the loaders and the resource root set up before the clip is loaded.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/res/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIAnimatorBindings.h"
#include "engine/ui/UITweens.h"
#include "tests/engine/ui/UITest.h"

namespace {

using engine::Color;
using engine::Ease;
using engine::Tween;
using engine::Tweens;
using engine::Vector2;

// Partway values come from float interpolation over many small steps, so they get a tolerance. End
// values are mostly compared exactly, because a finished tween or curve must land on its target.
constexpr float kTol = 1e-3f;

class UITweens : public wvtest::UITest {};

// Each fade goes from alpha 1 to 0 over one second, linearly, and leaves the colour channels alone.
TEST_F(UITweens, FadesGroupsImagesAndSpritesOverTime) {
  // One row per component type: start adds the component and returns its running tween, and read
  // finds that component on the same object again.
  struct Case {
    std::string name;
    std::function<Tween(engine::GameObject&)> start;
    std::function<Color(const engine::GameObject&)> read;  // alpha in .a; channels must stay red
  };
  const Case cases[] = {
      {"canvas group",
       [](engine::GameObject& go) {
         return engine::TweenFade(*go.AddComponent<engine::CanvasGroup>(), 0.0f, 1.0f);
       },
       [](const engine::GameObject& go) {
         // A group has no colour to read, so red is filled in here to satisfy the channel check
         // that the rows share.
         return Color{1, 0, 0, go.GetComponent<engine::CanvasGroup>()->alpha()};
       }},
      {"image",
       [](engine::GameObject& go) {
         auto* image = go.AddComponent<engine::Image>();
         image->SetColor(Color::red());
         return engine::TweenFade(*image, 0.0f, 1.0f);
       },
       [](const engine::GameObject& go) { return go.GetComponent<engine::Image>()->color(); }},
      {"sprite renderer",
       [](engine::GameObject& go) {
         auto* sprite = go.AddComponent<engine::SpriteRenderer>();
         sprite->SetColor(Color::red());
         return engine::TweenFade(*sprite, 0.0f, 1.0f);
       },
       [](const engine::GameObject& go) { return go.GetComponent<engine::SpriteRenderer>()->color(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows run one after another in the same engine, so each gets an element of its own.
    engine::RectTransform* rt = Element(c.name, Root());
    Tween tween = c.start(rt->gameObject());
    // Set before the first frame. With another easing curve a quarter of the time would not mean a
    // quarter of the way.
    tween.SetEase(Ease::Linear);
    bool completed = false;
    tween.OnComplete([&] { completed = true; });

    // 15 frames are 0.25 s, so alpha is 1 - 0.25 = 0.75.
    RunFrames(15);
    EXPECT_NEAR(c.read(rt->gameObject()).a, 0.75f, kTol);
    RunFrames(15);
    const Color half = c.read(rt->gameObject());
    EXPECT_NEAR(half.a, 0.5f, kTol);
    // Alpha is replaced by 1 so that this compares the three channels alone.
    EXPECT_EQ((Color{half.r, half.g, half.b, 1}), Color::red());
    EXPECT_FALSE(completed);
    // 15 + 15 + 30 = 60 frames, the full second: alpha is exactly 0 and the tween is no longer
    // active.
    RunFrames(30);
    EXPECT_EQ(c.read(rt->gameObject()).a, 0.0f);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(tween.IsActive());
  }
}

TEST_F(UITweens, ColourTweensAndKillByComponent) {
  engine::Image* image = ImageOn(*Element("Icon", Root()), Color::white());
  auto* sprite = Element("Sprite", Root())->gameObject().AddComponent<engine::SpriteRenderer>();
  engine::TweenColor(*image, Color{0, 0, 1, 0.5f}, 1.0f).SetEase(Ease::Linear);
  engine::TweenColor(*sprite, Color::black(), 1.0f).SetEase(Ease::Linear);

  RunFrames(30);
  // Halfway from white to (0, 0, 1, 0.5): red 0.5, blue stays 1, alpha 0.75.
  const Color halfImage = image->color();
  EXPECT_NEAR(halfImage.r, 0.5f, kTol);
  EXPECT_NEAR(halfImage.b, 1.0f, kTol);
  EXPECT_NEAR(halfImage.a, 0.75f, kTol);
  EXPECT_NEAR(sprite->color().g, 0.5f, kTol);

  // The shortcuts target the component, so killing by it finds exactly its tween.
  EXPECT_EQ(Tweens::KillTarget(image), 1);
  RunFrames(30);
  // A kill freezes the colour where it stood instead of jumping to the end, while the sprite's
  // tween, with its own target, runs on to black.
  EXPECT_EQ(image->color(), halfImage);
  EXPECT_EQ(sprite->color(), Color::black());
}

// Two tweens on one rect run side by side because they drive different properties. Half a second
// is 30 frames, so after 15 the position is (100, -50) and the size, coming from (100, 100), is
// (200, 75).
TEST_F(UITweens, AnchoredPositionAndSizeReachTheirEnds) {
  engine::RectTransform* rt = Element("Panel", Root(), {100, 100});
  rt->SetAnchoredPosition({0, 0});
  engine::TweenAnchorPos(*rt, {200, -100}, 0.5f).SetEase(Ease::Linear);
  engine::TweenSizeDelta(*rt, {300, 50}, 0.5f).SetEase(Ease::Linear);

  RunFrames(15);
  EXPECT_NEAR(rt->anchoredPosition().x, 100.0f, 0.05f);
  EXPECT_NEAR(rt->anchoredPosition().y, -50.0f, 0.05f);
  EXPECT_NEAR(rt->sizeDelta().x, 200.0f, 0.05f);
  EXPECT_NEAR(rt->sizeDelta().y, 75.0f, 0.05f);
  RunFrames(15);
  EXPECT_EQ(rt->anchoredPosition(), (Vector2{200, -100}));
  EXPECT_EQ(rt->sizeDelta(), (Vector2{300, 50}));
  // Finished tweens must also leave the active list, not just stop changing values.
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(UITweens, DestroyedGraphicStopsItsTweenQuietly) {
  engine::RectTransform* rt = Element("Icon", Root());
  engine::Image* image = ImageOn(*rt, Color::white());
  // The three callbacks share this flag, so a late call from whichever one shows up.
  bool called = false;
  Tween fade = engine::TweenFade(*image, 0.0f, 1.0f)
                   .OnComplete([&] { called = true; })
                   .OnUpdate([&] { called = true; })
                   .OnKill([&] { called = true; });
  // The object lives on and keeps its other tweens: only the graphic goes.
  engine::TweenAnchorPos(*rt, {50, 0}, 1.0f);
  engine::Object::Destroy(image);  // goes at the end of the frame, after this frame's step
  RunFrames(2);
  ASSERT_EQ(rt->GetComponent<engine::Image>(), nullptr);
  // The fade could still step before the image was gone, which may have set the flag. Clearing it
  // here makes the check below count later calls only.
  called = false;
  // With the two frames above this makes 72, past the 60 that both tweens were given, so the
  // position tween has time to finish.
  RunFrames(70);
  EXPECT_FALSE(called);
  EXPECT_FALSE(fade.IsActive());
  EXPECT_EQ(rt->anchoredPosition(), (Vector2{50, 0}));
  EXPECT_TRUE(Errors().empty());
  EXPECT_TRUE(Warnings().empty());
}

TEST_F(UITweens, AnimatorCurvesDriveAlphaAndColour) {
  engine::RegisterUIAnimatorBindings();
  engine::RegisterUIAnimatorBindings();  // repeated start-up calls add nothing
  engine::RegisterAnimationLoaders();
  engine::Resources::SetRoot(tempDir());
  std::filesystem::create_directories(tempDir() / "Anim");
  // The stream is a temporary that closes at the end of this statement, so the file is fully
  // written before the load below.
  std::ofstream(tempDir() / "Anim" / "PanelFade.json") << R"({
    "curves": [
      {"property": "alpha", "keys": [{"time": 0, "value": 1}, {"time": 1, "value": 0}]},
      {"path": "Icon", "property": "alpha", "keys": [{"time": 0, "value": 1}, {"time": 1, "value": 0.5}]},
      {"path": "Icon", "property": "color",
       "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 1, "value": [0, 0, 1]}]},
      {"path": "Sprite", "property": "color",
       "keys": [{"time": 0, "value": [1, 1, 1, 1]}, {"time": 1, "value": [1, 0, 0, 0]}]}
    ]
  })";
  // The name is relative to the root set above and carries no extension.
  const auto clip = engine::Resources::Load<engine::AnimationClip>("Anim/PanelFade");
  ASSERT_NE(clip, nullptr);

  engine::RectTransform* panel = Element("Panel", Root());
  // A canvas group and a graphic on one object: the alpha curve drives the group.
  auto* group = panel->gameObject().AddComponent<engine::CanvasGroup>();
  engine::Image* panelImage = ImageOn(*panel, Color::white());
  // Curve paths are relative to the animator's object: "Icon" and "Sprite" must match the names of
  // the panel's children, and a curve without a path acts on the panel itself.
  engine::Image* icon = ImageOn(*Element("Icon", *panel), Color::white());
  auto* sprite = Element("Sprite", *panel)->gameObject().AddComponent<engine::SpriteRenderer>();
  auto* animator = panel->gameObject().AddComponent<engine::Animator>();
  animator->AddState("fade", clip);
  animator->Play("fade");

  RunFrames(30);
  EXPECT_NEAR(group->alpha(), 0.5f, kTol);
  // The panel's image keeps alpha 1 too, so the curve did not drive both components.
  EXPECT_EQ(panelImage->color(), Color::white());
  EXPECT_NEAR(icon->color().a, 0.75f, kTol);  // the 3-value colour curve keeps the alpha
  EXPECT_NEAR(icon->color().r, 0.5f, kTol);
  EXPECT_NEAR(icon->color().b, 1.0f, kTol);
  EXPECT_NEAR(sprite->color().g, 0.5f, kTol);
  EXPECT_NEAR(sprite->color().a, 0.5f, kTol);
  // 70 frames go past the last key at one second. The values must hold there, not start over.
  RunFrames(40);
  EXPECT_EQ(group->alpha(), 0.0f);
  EXPECT_EQ(sprite->color(), (Color{1, 0, 0, 0}));
  EXPECT_TRUE(Warnings().empty());
}

}  // namespace
