/*
 * Tests what ends up on screen when sprites, materials and overlays are drawn, and in which order.
 * Sorting tests look either at pixels where sprites overlap or at positions in the list from
 * CollectSorted, where a later entry is drawn over an earlier one. That list is kept between
 * calls, so several tests change groups, parents or renderers and ask again at once. Material
 * tests check which value wins between a shared material, a private copy and a property block.
 * Some frames are also compared with golden images.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayer.h"
#include "tests/engine/render/RenderTest.h"

namespace {
using engine::Color;
using engine::Color32;
using engine::Vector3;

class SpriteRenderTest : public wvtest::RenderTest {};

// An unknown name falls back to id 0, the Default layer, while an unknown id gives an empty name.
// Adding a name twice returns the same id, and the new layer sits above UI.
TEST(SortingLayerNames, BuiltInOrderAndUnknownNames) {
  EXPECT_EQ(engine::SortingLayer::NameToID("Default"), 0);
  EXPECT_EQ(engine::SortingLayer::IDToName(engine::SortingLayer::NameToID("Character")), "Character");
  EXPECT_LT(engine::SortingLayer::GetLayerValueFromName("Default"),
            engine::SortingLayer::GetLayerValueFromName("Character"));
  EXPECT_LT(engine::SortingLayer::GetLayerValueFromName("Character"),
            engine::SortingLayer::GetLayerValueFromName("UI"));
  EXPECT_EQ(engine::SortingLayer::NameToID("NoSuchLayer"), 0);
  EXPECT_EQ(engine::SortingLayer::IDToName(999), "");
  const int id = engine::SortingLayer::Add("Overlay");
  EXPECT_EQ(engine::SortingLayer::Add("Overlay"), id);
  EXPECT_GT(engine::SortingLayer::GetLayerValueFromID(id), engine::SortingLayer::GetLayerValueFromName("UI"));
}

TEST_F(SpriteRenderTest, LayersOrdersAndGroupsDecideWhatIsOnTop) {
  const auto sq = Square(64);  // 2x2 units
  // Same spot, drawn in registration order unless layer or order says otherwise.
  auto* ui = AddSprite("ui", sq, {-1.5f, 2, 0}, Color::yellow());
  ui->SetSortingLayerName("UI");
  auto* character = AddSprite("character", sq, {-1.5f, 2, 0}, Color::red());
  character->SetSortingLayerName("Character");
  character->SetSortingOrder(-5);
  AddSprite("default", sq, {-1.5f, 2, 0}, Color::green())->SetSortingOrder(100);

  // Order within a layer; the farther z draws first on ties.
  auto* low = AddSprite("low", sq, {1.5f, 2, 0}, Color::blue());
  low->SetSortingOrder(1);
  AddSprite("high", sq, {1.5f, 2.5f, 0}, Color::white())->SetSortingOrder(2);
  // near spans y -1.5 to 0.5 and far -2 to 0, so both cover the sampled point at y = -1; the
  // camera looks from z = -10, which makes -1 the closer depth.
  AddSprite("near", sq, {1.5f, -0.5f, -1}, Color::red());
  AddSprite("far", sq, {1.5f, -1, 1}, Color::green());

  // A group at Default order 10 draws under a loose sprite at order 50, although its child says 100.
  auto* groupObject = engine::GameObject::Create("group");
  groupObject->AddComponent<engine::SortingGroup>()->SetSortingOrder(10);
  AddSprite("grouped", sq, {-1.5f, -2.5f, 0}, Color::blue(), &groupObject->transform())->SetSortingOrder(100);
  AddSprite("loose", sq, {-1.5f, -2, 0}, Color::white())->SetSortingOrder(50);

  const auto frame = Frame();
  ASSERT_TRUE(frame);
  EXPECT_EQ(PixelAt(*frame, {-1.5f, 2, 0}), Color32(Color::yellow()));
  EXPECT_EQ(PixelAt(*frame, {1.5f, 2, 0}), Color32(Color::white()));
  EXPECT_EQ(PixelAt(*frame, {1.5f, -1, 0}), Color32(Color::red()));
  // grouped covers y -3.5 to -1.5 and loose -3 to -1. At -2.25 they overlap and order 50 beats the
  // group's 10; at -3.25 only grouped is there, which proves that it was drawn at all.
  EXPECT_EQ(PixelAt(*frame, {-1.5f, -2.25f, 0}), Color32(Color::white()));
  EXPECT_EQ(PixelAt(*frame, {-1.5f, -3.25f, 0}), Color32(Color::blue()));
  EXPECT_EQ(PixelAt(*frame, {0, 4.5f, 0}), Color32(Color(0.1f, 0.1f, 0.1f, 1)));  // background
  EXPECT_TRUE(wvtest::MatchesGolden(*frame, "render_sorting"));

  // Moving the group above the loose sprite changes the answer; disabling the group restores the child's own
  // order.
  groupObject->GetComponent<engine::SortingGroup>()->SetSortingOrder(60);
  auto again = Frame();
  EXPECT_EQ(PixelAt(*again, {-1.5f, -2.25f, 0}), Color32(Color::blue()));
  // The pixel stays blue for a different reason: before, the group's 60 beat 50, now the child's
  // own 100 does.
  groupObject->GetComponent<engine::SortingGroup>()->SetEnabled(false);
  again = Frame();
  EXPECT_EQ(PixelAt(*again, {-1.5f, -2.25f, 0}), Color32(Color::blue()));
}

TEST_F(SpriteRenderTest, TheOutermostSortingGroupPlacesNestedOnes) {
  const auto sq = Square(64);
  auto* outer = engine::GameObject::Create("outer");
  outer->AddComponent<engine::SortingGroup>()->SetSortingOrder(10);
  auto* inner = engine::GameObject::Create("inner", &outer->transform());
  inner->AddComponent<engine::SortingGroup>()->SetSortingOrder(99);
  AddSprite("deep", sq, {0, 0, 0}, Color::blue(), &inner->transform())->SetSortingOrder(500);
  AddSprite("loose", sq, {0, 0, 0}, Color::green())->SetSortingOrder(50);
  // deep's 500 counts only within inner, and inner's 99 only within outer, so the whole stack
  // enters the scene at 10 and loses to 50.
  EXPECT_EQ(PixelAt(*Frame(), {0, 0, 0}), Color32(Color::green()));
  // Switching the outer group off leaves the inner one in charge: 99 is above 50.
  outer->GetComponent<engine::SortingGroup>()->SetEnabled(false);
  EXPECT_EQ(PixelAt(*Frame(), {0, 0, 0}), Color32(Color::blue()));
  // A renderer destroyed mid-game leaves the draw list cleanly.
  engine::Object::DestroyImmediate(inner);
  EXPECT_EQ(PixelAt(*Frame(), {0, 0, 0}), Color32(Color::green()));
}

// The enclosing group of a renderer is remembered between frames; every change that can move a
// renderer into, out of or between groups must show in the very next order.
TEST_F(SpriteRenderTest, TheOrderFollowsEveryChangeOfTheGroupsAbove) {
  auto& rs = engine::RenderSystem::Get();
  auto* groupObject = engine::GameObject::Create("group");
  groupObject->AddComponent<engine::SortingGroup>()->SetSortingOrder(10);
  auto* holder = engine::GameObject::Create("holder");
  auto* sprite = AddSprite("sprite", Square(), {0, 0, 0}, Color::blue(), &holder->transform());
  sprite->SetSortingOrder(100);
  auto* loose = AddSprite("loose", Square(), {0, 0, 0}, Color::green());
  loose->SetSortingOrder(50);
  // Filled in by a step below. The lambdas capture it by reference, so later steps see the object
  // made there.
  engine::GameObject* outer = nullptr;
  // Compares positions in the list; a later one means drawn on top. A missing sprite would sit at
  // end() and look topmost, hence the check before the comparison.
  const auto spriteAboveLoose = [&] {
    const auto& order = rs.CollectSorted();
    const auto at = [&](const engine::Renderer* r) { return std::find(order.begin(), order.end(), r); };
    EXPECT_NE(at(sprite), order.end());
    return at(sprite) > at(loose);
  };
  ASSERT_TRUE(spriteAboveLoose());  // its own order 100 beats 50

  // The steps build on each other and can't be reordered. loose stays at 50 throughout, while the
  // sprite counts with its own 100 when no enabled group is above it, and otherwise with the order
  // of the outermost enabled group: 10 puts it below loose, 60 above.
  const struct {
    const char* change;
    std::function<void()> apply;
    bool spriteAbove;
  } steps[] = {
      {"the sprite moves under the group (order 10)",
       [&] { sprite->transform().SetParent(&groupObject->transform(), true); }, false},
      {"the sprite moves out again", [&] { sprite->transform().SetParent(&holder->transform(), true); },
       true},
      {"its parent moves under the group",
       [&] { holder->transform().SetParent(&groupObject->transform(), true); }, false},
      {"the group is destroyed",
       [&] { engine::Object::DestroyImmediate(groupObject->GetComponent<engine::SortingGroup>()); }, true},
      {"a group is added to its parent",
       [&] { holder->AddComponent<engine::SortingGroup>()->SetSortingOrder(10); }, false},
      {"its parent moves under an outer group (order 60)",
       [&] {
         outer = engine::GameObject::Create("outer");
         outer->AddComponent<engine::SortingGroup>()->SetSortingOrder(60);
         holder->transform().SetParent(&outer->transform(), true);
       },
       true},
      {"the outer group is switched off",
       [&] { outer->GetComponent<engine::SortingGroup>()->SetEnabled(false); }, false},
      {"the inner group goes while the sprite is inactive",
       [&] {
         // While inactive the sprite is out of the draw list, so the group's removal must be
         // noticed when it comes back. The outer group is still off, so the sprite's own 100
         // decides.
         sprite->gameObject().SetActive(false);
         engine::Object::DestroyImmediate(holder->GetComponent<engine::SortingGroup>());
         sprite->gameObject().SetActive(true);
       },
       true},
      {"the outer group is switched on again",
       [&] { outer->GetComponent<engine::SortingGroup>()->SetEnabled(true); }, true},
      {"the outer object is deactivated and its child moved under a group of order 10",
       [&] {
         groupObject->AddComponent<engine::SortingGroup>()->SetSortingOrder(10);
         outer->SetActive(false);
         holder->transform().SetParent(&groupObject->transform(), true);
       },
       false},
  };
  for (const auto& step : steps) {
    // The order is checked before a frame runs, so it must be right straight after the change. The
    // frame that follows makes the next step start from an order already used for drawing.
    step.apply();
    EXPECT_EQ(spriteAboveLoose(), step.spriteAbove) << step.change;
    RunFrames(1);
  }
}

TEST_F(SpriteRenderTest, RotatedFlippedTintedSprite) {
  const auto arrow = Shape(R"({"name":"arrow","shape":"triangle","width":64,"height":96,"fill":"#FFFFFF",
                               "outline":{"color":"#202020","width":3},"pixelsPerUnit":32,"pivot":[0.5,0]})");
  AddSprite("plain", arrow, {-1.5f, 0, 0}, Color::white());
  auto* rotated = AddSprite("rotated", arrow, {1.5f, 0, 0}, Color(1, 0.5f, 0, 1));
  rotated->transform().SetEulerAngles({0, 0, 30});
  auto* flipped = AddSprite("flipped", arrow, {0, -1, 0}, Color(0.3f, 0.6f, 1, 0.8f));
  flipped->SetFlipY(true);
  // Flipping mirrors the arrow about its pivot at y = -1. At half scale it is 1.5 units long, so
  // the tip points down to y = -2.5 and the sample at -2 is inside.
  flipped->transform().SetLocalScale({0.5f, 0.5f, 1});
  const auto frame = Frame();
  // The pivot is the bottom centre: the tip of the plain arrow is 3 units up, of the flipped one 1.5 down.
  EXPECT_EQ(PixelAt(*frame, {-1.5f, 2.5f, 0}).r, 255);
  EXPECT_EQ(PixelAt(*frame, {-1.5f, -0.5f, 0}), Color32(Color(0.1f, 0.1f, 0.1f, 1)));
  const auto tinted = PixelAt(*frame, {1.3f, 1, 0});
  EXPECT_EQ(tinted.r, 255);
  EXPECT_NEAR(tinted.g, 128, 2);
  EXPECT_EQ(tinted.b, 0);
  // Blue at alpha 0.8 over the 0.1 background comes to about 0.8 * 255 + 0.2 * 25.5 = 209.
  EXPECT_GT(PixelAt(*frame, {0, -2, 0}).b, 150);
  EXPECT_TRUE(wvtest::MatchesGolden(*frame, "render_rotated_tinted"));
}

TEST_F(SpriteRenderTest, FillGlowBlendsTheFillColourByThePhase) {
  auto glow = std::make_shared<engine::Material>("Glow", "Sprites/Fill");
  const auto ball =
      Shape(R"({"name":"ball","shape":"circle","width":48,"height":48,"fill":"#2040FF","pixelsPerUnit":32})");
  const float phases[] = {0.0f, 0.5f, 1.0f};
  std::vector<engine::SpriteRenderer*> balls;
  for (int i = 0; i < 3; ++i) {
    // The balls are 1.5 units wide and 1.8 apart, so they don't touch and each centre shows one
    // phase.
    auto* r = AddSprite("ball", ball, {-1.8f + 1.8f * i, 0, 0}, Color::white());
    r->SetSharedMaterial(glow);
    // The block goes out of scope before the frame is drawn, so the phases seen in the pixels are
    // those the renderer kept.
    engine::MaterialPropertyBlock block;
    block.SetFloat("_FillPhase", phases[i]);
    block.SetColor("_FillColor", Color(1, 0.9f, 0, 1));
    r->SetPropertyBlock(block);
    balls.push_back(r);
  }
  // The block overrides per renderer: the shared material itself keeps no glow.
  EXPECT_EQ(glow->GetFloat("_FillPhase"), 0.0f);
  const auto frame = Frame();
  const Color32 base(0x20, 0x40, 0xFF), fill(Color(1, 0.9f, 0, 1));
  for (int i = 0; i < 3; ++i) {
    const Color32 c = PixelAt(*frame, {-1.8f + 1.8f * i, 0, 0});
    // At phase 0.5, (32, 64, 255) and (255, 230, 0) mix to about (144, 147, 128).
    const Color expected = Color::Lerp(base, fill, phases[i]);
    EXPECT_NEAR(c.r, Color32(expected).r, 2) << i;
    EXPECT_NEAR(c.g, Color32(expected).g, 2) << i;
    EXPECT_NEAR(c.b, Color32(expected).b, 2) << i;
  }
  EXPECT_TRUE(wvtest::MatchesGolden(*frame, "render_glow"));
}

TEST_F(SpriteRenderTest, MaterialCopiesStayPrivate) {
  auto shared = std::make_shared<engine::Material>("Glow", "Sprites/Fill");
  auto* a = AddSprite("a", Square(), {0, 0, 0}, Color::white());
  a->SetSharedMaterial(shared);
  // material() gives this renderer a copy of its own and returns the same one on later calls, as
  // reading 0.7 back shows; the shared material keeps 0.
  a->material()->SetFloat("_FillPhase", 0.7f);
  EXPECT_EQ(shared->GetFloat("_FillPhase"), 0.0f);
  EXPECT_EQ(a->material()->GetFloat("_FillPhase"), 0.7f);
  EXPECT_EQ(a->material()->shader(), "Sprites/Fill");
  engine::MaterialPropertyBlock block;
  // An empty block falls through to the material's value, and a value in the block wins over it.
  // The lookup goes by name: the block has no colour, so the material's white is used below.
  EXPECT_EQ(shared->ResolveFloat("_FillPhase", &block), 0.0f);
  block.SetFloat("_FillPhase", 0.25f);
  EXPECT_EQ(shared->ResolveFloat("_FillPhase", &block), 0.25f);
  EXPECT_EQ(shared->ResolveColor("_FillColor", &block), Color::white());
}

// The first float sits inside the block and the rest elsewhere: copies and assignments must carry
// every value into the new block's own storage, and a later change stays in the block it was made in.
TEST(MaterialPropertyBlockTest, CopiesKeepEveryValueApart) {
  engine::MaterialPropertyBlock block;
  const std::pair<const char*, float> floats[] = {
      {"_FillPhase", 0.25f}, {"_Outline", 2.0f}, {"_Dissolve", 0.5f}};
  for (const auto& [name, value] : floats) block.SetFloat(name, value);
  block.SetColor("_FillColor", Color::red());
  block.SetFloat("_Outline", 3.0f);  // overwritten by name, not added again

  engine::MaterialPropertyBlock copy(block);
  engine::MaterialPropertyBlock assigned;
  // Gives the target a value of its own first, which the assignment must drop, not merge.
  assigned.SetFloat("_Other", 9.0f);
  assigned = block;
  // Changing and then emptying the source would show up in the copies if they shared storage with
  // it.
  block.SetFloat("_FillPhase", 0.75f);
  block.Clear();
  for (const engine::MaterialPropertyBlock* kept : {&copy, &assigned}) {
    EXPECT_EQ(kept->GetFloat("_FillPhase"), 0.25f);
    EXPECT_EQ(kept->GetFloat("_Outline"), 3.0f);
    EXPECT_EQ(kept->GetFloat("_Dissolve"), 0.5f);
    EXPECT_FALSE(kept->HasFloat("_Other"));
    EXPECT_EQ(kept->GetColor("_FillColor"), Color::red());
  }
  EXPECT_TRUE(block.isEmpty());
  EXPECT_FALSE(block.HasFloat("_FillPhase"));
}

TEST_F(SpriteRenderTest, TextAndShapesThroughTheDrawingApi) {
  auto& rs = engine::RenderSystem::Get();
  // Added first but drawn last: the lower order 5 paints the red band from y 20 to 60, and this
  // text centred at y 40 goes over it. Coordinates are pixels running down from the top.
  rs.AddOverlay(10, [](engine::Graphics2D& g) {
    g.DrawText("Wave 3", {90, 40}, 28, Color::white(), {0.5f, 0.5f}, engine::Font::Face::Bold);
    g.DrawText("ä€ x2\nsecond line", {10, 80}, 16, Color(1, 0.8f, 0.2f, 1));
  });
  rs.AddOverlay(5, [](engine::Graphics2D& g) {
    g.FillRect({0, 20, 180, 40}, Color(0.6f, 0.1f, 0.1f, 1));
    const engine::Vector2 hexagon[] = {{90, 180}, {130, 200}, {130, 240}, {90, 260}, {50, 240}, {50, 200}};
    g.FillPolygon(hexagon, 6, Color(0.2f, 0.8f, 0.3f, 0.7f));
    g.FillCircle({90, 290}, 20, Color::white());
    const engine::Vector2 zigzag[] = {{20, 140}, {60, 170}, {100, 140}, {160, 170}};
    g.DrawPolyline(zigzag, 4, 2, 10, Color::blue(), Color::red());
  });
  const auto frame = Frame();
  const engine::Vector2 size = rs.graphics().MeasureText("Wave 3", 28, engine::Font::Face::Bold);
  EXPECT_GT(size.x, 60);
  EXPECT_GT(size.y, 20);
  int bright = 0;
  // The band's green is about 26, so on this row a value above 200 comes from the text.
  for (int x = 0; x < 180; ++x) bright += frame->GetPixel(x, 40).g > 200 ? 1 : 0;
  EXPECT_GT(bright, 5);  // text on the red band
  EXPECT_EQ(frame->GetPixel(90, 290), Color32(255, 255, 255, 255));
  EXPECT_TRUE(wvtest::MatchesGolden(*frame, "render_text_shapes"));
}

TEST_F(SpriteRenderTest, CullingDisabledObjectsAndDestroyedRenderers) {
  auto& rs = engine::RenderSystem::Get();
  auto* inside = AddSprite("inside", Square(), {0, 0, 0}, Color::white());
  AddSprite("outside", Square(), {50, 0, 0}, Color::white());
  auto* hidden = AddSprite("hidden", Square(), {1, 0, 0}, Color::white());
  hidden->gameObject().SetActive(false);
  // The list holds active renderers whether or not they are in view; culling happens at drawing,
  // where x = 50 is far beyond the half width of about 2.8.
  EXPECT_EQ(rs.CollectSorted().size(), 2u);
  RunFrames(1);
  EXPECT_EQ(rs.device().drawCalls(), 1);  // the far one is culled
  // Destroy is given a frame to take effect. What is still counted then is the far sprite; the
  // inactive one isn't.
  engine::Object::Destroy(&inside->gameObject());
  RunFrames(1);
  EXPECT_EQ(rs.rendererCount(), 1u);
  EXPECT_TRUE(rs.SaveScreenshot(tempDir() / "shots" / "frame.png"));
  EXPECT_TRUE(std::filesystem::exists(tempDir() / "shots" / "frame.png"));
  rs.SetDevice(std::make_unique<engine::NullRenderDevice>());
  EXPECT_FALSE(rs.SaveScreenshot(tempDir() / "null.png"));
}

// Pooled bullets, effects and damage numbers leave and rejoin the draw list every frame; the list kept
// between frames must always be exactly what sorting every live renderer from scratch gives.
TEST_F(SpriteRenderTest, TheDrawListStaysFullySortedWhileRenderersComeAndGo) {
  auto& rs = engine::RenderSystem::Get();
  const auto sprite = Square();
  std::vector<engine::SpriteRenderer*> all;
  // The fixed seed makes a failing step repeatable.
  std::mt19937 random(7);
  const auto pick = [&](int below) { return std::uniform_int_distribution<int>(0, below - 1)(random); };
  // Two layers, three orders and two depths: most neighbours tie and the instance id decides.
  const auto add = [&] {
    auto* r = AddSprite("r", sprite, {0, 0, static_cast<float>(pick(2))}, Color::white());
    r->SetSortingLayerName(pick(2) ? "Character" : "Default");
    r->SetSortingOrder(pick(3));
    all.push_back(r);
  };
  // The reference order, rebuilt from nothing on each call. Slots of destroyed renderers are null
  // and skipped.
  const auto fullSort = [&] {
    std::vector<engine::Renderer*> live;
    for (auto* r : all) {
      if (r && r->isActiveAndEnabled()) live.push_back(r);
    }
    // Layer, order, farther z first, then the instance id (ids count down: the newest draws first).
    const auto rank = [](const engine::Renderer* r) {
      // The tuple compares left to right, and negating z puts the farther one first. The id makes
      // ranks unique, so the sort has a single valid result and can be compared element by
      // element.
      return std::tuple(engine::SortingLayer::GetLayerValueFromID(r->sortingLayerID()), r->sortingOrder(),
                        -r->transform().position().z, r->GetInstanceID());
    };
    std::sort(live.begin(), live.end(), [&](auto* a, auto* b) { return rank(a) < rank(b); });
    return live;
  };
  for (int i = 0; i < 40; ++i) add();

  const std::function<void(engine::SpriteRenderer*)> changes[] = {
      [](engine::SpriteRenderer* r) { r->SetEnabled(!r->enabled()); },
      [](engine::SpriteRenderer* r) { r->gameObject().SetActive(!r->gameObject().activeSelf()); },
      [&](engine::SpriteRenderer* r) {
        // The slot is set to null because fullSort must not touch the dead object, and a
        // replacement is added, which keeps 40 renderers in existence.
        engine::Object::DestroyImmediate(&r->gameObject());
        std::replace(all.begin(), all.end(), r, static_cast<engine::SpriteRenderer*>(nullptr));
        add();
      },
      [&](engine::SpriteRenderer* r) { r->SetSortingOrder(pick(3)); },
      [&](engine::SpriteRenderer* r) {
        // Depth changes through the transform, without a call on the renderer, and must still
        // reorder the list.
        r->transform().SetPosition({0, 0, static_cast<float>(pick(2))});
      },
  };
  for (int step = 0; step < 300; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    // A few changes of any kind between passes, some passes through a drawn frame.
    for (int n = pick(4); n >= 0; --n) {
      // Picks again until it hits a slot that isn't null; 40 such slots exist at any step.
      engine::SpriteRenderer* r = nullptr;
      while (!r) r = all[static_cast<size_t>(pick(static_cast<int>(all.size())))];
      changes[pick(static_cast<int>(std::size(changes)))](r);
    }
    // About half the passes go through a frame; the others ask for the list straight after the
    // changes.
    if (pick(2)) RunFrames(1);
    const std::vector<engine::Renderer*> kept = rs.CollectSorted();
    ASSERT_EQ(kept, fullSort());
  }
}

}  // namespace
