/*
 * Draws small canvases and judges the pixels read back from the render device. One test composes a
 * whole screen of texts, layout and filled images and compares the frame with a stored golden
 * image; the other counts pixels of one colour to tell whether an icon was drawn. Both make their
 * sprites from JSON shapes, and both must run a frame before reading, since that is when layout
 * and drawing happen.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLoader.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UITest.h"
#include "tests/support/golden/GoldenImage.h"

namespace {
using engine::Color;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::Vector2;

std::shared_ptr<engine::Sprite> Shape(const std::string& json) {
  std::string error;
  auto atlas = engine::SpriteLoader::Parse(json, {}, &error);
  EXPECT_TRUE(atlas) << error;
  // A failed parse is reported with its message and gives null, so the test carries on. Otherwise
  // the first sprite of the atlas is the result, so the JSON needs to describe at least one.
  return atlas ? atlas->GetSprites().front() : nullptr;
}

class UIGoldenTest : public wvtest::DrawnUITest {};

// A small screen: a header text with colour, size, bold and sprite tags, a gradient text, a row of three
// cards placed by a horizontal layout, a radial cooldown fill and a half-filled bar, on a 360x640 frame
// (the reference resolution at a third).
TEST_F(UIGoldenTest, SmallScreenWithLayoutRichTextAndFills) {
  RectTransform& root = *canvas->GetComponent<RectTransform>();
  auto element = [](const std::string& name, RectTransform& parent, Vector2 anchor, Vector2 pos,
                    Vector2 size) {
    auto* rt = engine::GameObject::Create(name, &parent.transform())->AddComponent<RectTransform>();
    // Both anchors sit on one point, so the size delta is the element's full size and the position
    // counts from that point of the parent.
    rt->SetAnchorMin(anchor);
    rt->SetAnchorMax(anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
  };

  auto* background = element("bg", root, {0.5f, 0.5f}, {}, {1080, 1920});
  background->gameObject().AddComponent<Image>()->SetColor(Color(0.12f, 0.14f, 0.2f));

  auto* title = element("title", root, {0.5f, 1}, {0, -160}, {1000, 200})->gameObject().AddComponent<Text>();
  title->SetFontSize(72);
  title->SetAlignment(engine::TextAnchor::MiddleCenter);
  title->SetSpriteSheet({Shape(R"({"name":"coin","shape":"circle","radius":16,"fill":"#FFC83C"})")});
  // Sprite 0 is the coin, the only entry of the title's own sheet. At font size 72, the 60% part
  // comes out at 43.2.
  title->SetText("<color=#FFD700>Gold</color> <sprite=0> <b>x3</b> <size=60%>small</size>");

  auto* banner =
      element("banner", root, {0.5f, 1}, {0, -340}, {1000, 140})->gameObject().AddComponent<Text>();
  banner->SetFontSize(90);
  banner->SetAlignment(engine::TextAnchor::MiddleCenter);
  banner->SetFontStyle(Text::FontStyle::Bold);
  banner->SetColorGradient({Color::red(), Color::yellow(), Color::blue(), Color::green()});
  banner->SetText("RAINBOW");

  auto* row = element("row", root, {0.5f, 0.5f}, {0, 150}, {960, 360});
  auto* layout = row->gameObject().AddComponent<engine::HorizontalLayoutGroup>();
  layout->SetPadding({20, 20, 20, 20});
  layout->SetSpacing(30);
  // With both sizes controlled, the layout replaces the 10x10 each card is created with: (960 - 40
  // - 60) / 3, about 286.7 wide, and 360 - 40 = 320 high.
  layout->SetChildControlWidth(true);
  layout->SetChildControlHeight(true);
  const Color cards[] = {{0.85f, 0.3f, 0.3f}, {0.3f, 0.75f, 0.4f}, {0.3f, 0.5f, 0.9f}};
  for (const Color& c : cards) {
    auto* card = element("card", *row, {0, 1}, {}, {10, 10});
    card->gameObject().AddComponent<Image>()->SetColor(c);
  }
  // Added after the cards but drawn behind them, because an object's own graphic comes before
  // those of its children.
  row->gameObject().AddComponent<Image>()->SetColor(Color(1, 1, 1, 0.15f));

  auto* radial =
      element("cooldown", root, {0.5f, 0.5f}, {-250, -350}, {300, 300})->gameObject().AddComponent<Image>();
  radial->SetSprite(Shape(R"({"name":"disc","shape":"circle","radius":64,"color":"#FFFFFF"})"));
  radial->SetType(Image::Type::Filled);
  radial->SetFillMethod(Image::FillMethod::Radial360);
  radial->SetFillOrigin(2);
  radial->SetFillAmount(0.7f);
  radial->SetColor(Color(0.95f, 0.6f, 0.2f));

  auto* track = element("track", root, {0.5f, 0.5f}, {200, -350}, {500, 80});
  track->gameObject().AddComponent<Image>()->SetColor(Color(0.3f, 0.3f, 0.3f));
  // The bar has the track's size and place, so the track's grey shows where the bar is not filled.
  auto* bar = element("bar", *track, {0.5f, 0.5f}, {}, {500, 80})->gameObject().AddComponent<Image>();
  bar->SetType(Image::Type::Filled);
  bar->SetFillAmount(0.5f);
  bar->SetColor(Color(0.3f, 0.9f, 0.9f));

  auto* footer = element("footer", root, {0.5f, 0}, {0, 250}, {900, 300})->gameObject().AddComponent<Text>();
  footer->SetFontSize(54);
  // The last < never meets a closing >, so it and the words after it are printed as they stand.
  footer->SetText("Wrapped text in a box: <color=#FF6060>red</color> and plain, with a <broken tag");

  RunFrames(1);
  const auto frame = engine::RenderSystem::Get().device().ReadPixels();
  ASSERT_TRUE(frame);
  // Wrapping has its own check, so losing it is reported apart from an image mismatch. The count
  // is read after the frame has laid the text out.
  EXPECT_GT(footer->lineCount(), 1);
  EXPECT_TRUE(wvtest::MatchesGolden(*frame, "ui_small_screen"));
}

// A text without a sheet of its own takes its icons from the engine's default sheet, drawn in their own
// colours whatever colour the text is.
TEST_F(UIGoldenTest, IconsOfATextWithoutASheetComeFromTheDefaultOneInTheirOwnColours) {
  const auto coin = Shape(R"({"name":"coin","shape":"circle","radius":16,"fill":"#FFC83C"})");
  auto* rect = engine::GameObject::Create("price", &canvas->transform())->AddComponent<RectTransform>();
  rect->SetSizeDelta({1000, 400});
  auto* text = rect->gameObject().AddComponent<Text>();
  text->SetFontSize(240);
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  text->SetColor(Color(0, 1, 0));
  text->SetText("<sprite=0><sprite=7>");
  // Counts the pixels within 30 of the coin's #FFC83C in all three channels. The text colour has
  // no red, so an icon tinted by it would not be counted. A missing frame counts as 0, which the
  // second check would catch.
  const auto coinPixels = [&] {
    RunFrames(1);
    const auto frame = engine::RenderSystem::Get().device().ReadPixels();
    int count = 0;
    for (int y = 0; frame && y < frame->height(); ++y) {
      for (int x = 0; x < frame->width(); ++x) {
        const auto p = frame->GetPixel(x, y);
        count += std::abs(p.r - 0xFF) < 30 && std::abs(p.g - 0xC8) < 30 && std::abs(p.b - 0x3C) < 30;
      }
    }
    return count;
  };
  EXPECT_EQ(coinPixels(), 0) << "no sheet yet";
  // Index 7 gets no sprite from this sheet, and that must not keep the coin from being drawn.
  Text::SetDefaultSpriteSheet([&coin](int index) { return index == 0 ? coin : nullptr; });
  text->SetText("<sprite=0><sprite=7> ");  // laid out again
  EXPECT_GT(coinPixels(), 500);
}

}  // namespace
