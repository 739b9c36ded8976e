#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RichText.h"

namespace engine {

// Colours of a text's four corners, multiplied with its colour when the gradient is on. Each word drawn
// gets the whole gradient, top edge to bottom edge.
struct VertexGradient {
  Color topLeft = Color::white(), topRight = Color::white();
  Color bottomLeft = Color::white(), bottomRight = Color::white();
  constexpr VertexGradient() = default;
  constexpr VertexGradient(Color tl, Color tr, Color bl, Color br)
      : topLeft(tl), topRight(tr), bottomLeft(bl), bottomRight(br) {}
};

// Text in a rect: font size in canvas units, alignment, wrapping or overflowing horizontally, truncated
// or overflowing vertically, rich-text tags (see ParseRichText) with inline sprites from a sprite sheet.
class Text : public Graphic {
 public:
  enum class HorizontalOverflow { Wrap, Overflow };
  enum class VerticalOverflow { Truncate, Overflow };
  enum class FontStyle { Normal, Bold };

  const std::string& text() const { return text_; }
  void SetText(std::string t);
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size);
  FontStyle fontStyle() const { return fontStyle_; }
  void SetFontStyle(FontStyle s) {
    fontStyle_ = s;
    layoutKey_ = {};
  }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a) { alignment_ = a; }
  HorizontalOverflow horizontalOverflow() const { return horizontalOverflow_; }
  void SetHorizontalOverflow(HorizontalOverflow o) {
    horizontalOverflow_ = o;
    layoutKey_ = {};
  }
  VerticalOverflow verticalOverflow() const { return verticalOverflow_; }
  void SetVerticalOverflow(VerticalOverflow o) { verticalOverflow_ = o; }
  bool supportRichText() const { return richText_; }
  void SetSupportRichText(bool v) {
    richText_ = v;
    layoutKey_ = {};
  }
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float v) {
    lineSpacing_ = v;
    layoutKey_ = {};
  }
  // The sprites <sprite=N> picks from; an index outside it draws nothing. A text without a sheet of
  // its own picks from the engine's default sheet.
  const std::vector<std::shared_ptr<Sprite>>& spriteSheet() const { return spriteSheet_; }
  void SetSpriteSheet(std::vector<std::shared_ptr<Sprite>> sprites);
  // The default sheet of the current engine, as a lookup by index (null: nothing drawn); none until
  // set. Looked up at each layout and draw, so it may name sprites loaded later.
  using SpriteLookup = std::function<std::shared_ptr<Sprite>(int index)>;
  static void SetDefaultSpriteSheet(SpriteLookup lookup);
  bool enableVertexGradient() const { return enableGradient_; }
  void SetEnableVertexGradient(bool v) { enableGradient_ = v; }
  const VertexGradient& colorGradient() const { return gradient_; }
  void SetColorGradient(const VertexGradient& g) {
    gradient_ = g;
    enableGradient_ = true;
  }

  // Size of the text on one line per paragraph (width), and of its lines at the rect's width (height).
  float preferredWidth();
  float preferredHeight();
  Vector2 preferredSize() const override;
  // Number of lines at the current rect width.
  int lineCount();

  void Draw(const UIDrawContext& context) override;

  // A text keeps the words it drew, as textures, until a new text is set while they are more than
  // kMaxCachedWords or hold more than kMaxCachedWordBytes of pixels.
  static constexpr size_t kMaxCachedWords = 256;
  static constexpr size_t kMaxCachedWordBytes = size_t{1} << 20;
  size_t cachedWordBytes() const { return wordBytes_; }

 private:
  struct Token {
    enum class Kind { Word, Space, Newline, Sprite } kind;
    std::string text;
    int run = 0;
    int pixelSize = 0;
    Font::Face face = Font::Face::Regular;
    float width = 0, height = 0;
  };
  struct Line {
    size_t begin = 0, end = 0;
    float width = 0, height = 0;
  };
  struct LayoutKey {
    float scale = 0, width = 0;
    bool operator==(const LayoutKey&) const = default;
  };
  void Layout(float scale, float width);
  float ScaleForLayout() const;
  const std::shared_ptr<Texture>& WordTexture(const Token& t);

  std::string text_;
  int fontSize_ = 36;
  FontStyle fontStyle_ = FontStyle::Normal;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  HorizontalOverflow horizontalOverflow_ = HorizontalOverflow::Wrap;
  VerticalOverflow verticalOverflow_ = VerticalOverflow::Truncate;
  bool richText_ = true;
  float lineSpacing_ = 1.0f;
  std::vector<std::shared_ptr<Sprite>> spriteSheet_;
  std::shared_ptr<Sprite> SheetSprite(int index) const;
  bool enableGradient_ = false;
  VertexGradient gradient_;

  // The laid-out text, valid for layoutKey_.
  std::vector<RichTextRun> runs_;
  std::vector<Token> tokens_;
  std::vector<Line> lines_;
  float unwrappedWidth_ = 0;
  LayoutKey layoutKey_;
  // Drawn words by text, pixel size and face, and the bytes of their pixels (four a pixel).
  std::unordered_map<std::string, std::shared_ptr<Texture>> words_;
  size_t wordBytes_ = 0;
};

}  // namespace engine
