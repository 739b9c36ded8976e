// A text keeps the words it drew as textures. A damage number pops by scaling its text, so each frame
// draws its word at a new pixel size; a pooled number shows one value after another, and its kept words
// must not add up to megabytes of sizes it never shows again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UITest.h"

namespace {

class TextWordCacheTest : public wvtest::DrawnUITest {};

TEST_F(TextWordCacheTest, APoppingTextShowingValueAfterValueKeepsItsDrawnWordsBounded) {
  auto* rect =
      engine::GameObject::Create("damage", &canvas->transform())->AddComponent<engine::RectTransform>();
  rect->SetSizeDelta({600, 300});
  auto* text = rect->gameObject().AddComponent<engine::Text>();
  text->SetFontSize(240);
  text->SetAlignment(engine::TextAnchor::MiddleCenter);

  size_t most = 0, onePop = 0;
  for (int value = 0; value < 40; ++value) {
    text->SetText(std::to_string(1000 + value * 37));
    // The pop: a new scale, so a new pixel size, every frame.
    for (int frame = 0; frame < 30; ++frame) {
      const float scale = 0.4f + 0.03f * static_cast<float>(frame);
      rect->transform().SetLocalScale({scale, scale, 1.0f});
      RunFrames(1);
      most = std::max(most, text->cachedWordBytes());
    }
    if (value == 0) onePop = text->cachedWordBytes();
  }
  ASSERT_GT(onePop, 0u);
  // What one value's pop draws (a quarter more for wider digits) can come on top of the budget before
  // the next value lets it all go.
  EXPECT_LE(most, engine::Text::kMaxCachedWordBytes + onePop + onePop / 4);
  EXPECT_EQ(text->text(), std::to_string(1000 + 39 * 37));
}

}  // namespace
