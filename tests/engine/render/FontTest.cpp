#include "engine/render/Font.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/EngineTest.h"

namespace {

class FontTest : public wvtest::EngineTest {};

// Hangul comes from the fallback face; a character that no face has is an empty box, said once.
TEST_F(FontTest, ACharacterNoFaceHasIsSaidOnceAndHangulIsNot) {
  ASSERT_NE(engine::Font::GetFallback(24), nullptr) << "no fallback font (Debian's fonts-nanum)";
  const auto said = [this] {
    return std::count_if(log().begin(), log().end(), [](const engine::LogMessage& message) {
      return message.text.find("no glyph for U+A000") != std::string::npos;
    });
  };
  EXPECT_GT(engine::Font::Measure("전투력", 24).x, 0);
  EXPECT_TRUE(log().empty());
  // A Yi syllable: neither DejaVu nor Nanum Gothic has the script.
  EXPECT_NE(engine::Font::RenderText("A\xEA\x80\x80", 24), nullptr);
  engine::Font::Measure("\xEA\x80\x80 B", 24);
  EXPECT_EQ(said(), 1);
}

}  // namespace
