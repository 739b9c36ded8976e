/*
 * Lays text out as lines of measured tokens and draws a textured quad for each word or inline
 * sprite that has a texture. Layout keeps its result under a key of scale and width, and setters
 * whose value it uses clear that key. Draw takes the scale from the current mapping, while the
 * size queries take it from the canvas, so a change between the two rebuilds the layout. Word
 * textures live in a separate cache that outlasts a layout and is trimmed when the text changes.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Graphics2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Text::SetText(std::string t) {
  if (t == text_) return;
  text_ = std::move(t);
  // The cleared key has scale 0, which Draw never passes on, so the next Draw lays out again.
  layoutKey_ = {};
  // Words of older texts are dropped now and then, not on every change, so counters stay cheap. The
  // bytes count too: a text whose scale is animated (a damage number's pop) draws its words at a new
  // pixel size nearly every frame, and a pooled one would keep megabytes of sizes it never shows again.
  if (words_.size() > kMaxCachedWords || wordBytes_ > kMaxCachedWordBytes) {
    // Ends the life of references returned by WordTexture, so none may be kept across a text
    // change.
    words_.clear();
    wordBytes_ = 0;
  }
}

void Text::SetFontSize(int size) {
  fontSize_ = std::max(1, size);
  layoutKey_ = {};
}

void Text::SetSpriteSheet(std::vector<std::shared_ptr<Sprite>> sprites) {
  spriteSheet_ = std::move(sprites);
  // Sprite proportions set token widths, so the lines must be built anew.
  layoutKey_ = {};
}

namespace {
struct DefaultSpriteSheet : EngineService {
  Text::SpriteLookup lookup;
};
}  // namespace

void Text::SetDefaultSpriteSheet(SpriteLookup lookup) {
  Engine::Current().GetService<DefaultSpriteSheet>().lookup = std::move(lookup);
}

std::shared_ptr<Sprite> Text::SheetSprite(int index) const {
  if (index < 0) return nullptr;
  // A sheet of the text's own hides the default one completely: an index past its end gives null
  // and does not fall back.
  if (!spriteSheet_.empty())
    return index < static_cast<int>(spriteSheet_.size()) ? spriteSheet_[index] : nullptr;
  const DefaultSpriteSheet* fallback =
      Engine::HasCurrent() ? Engine::Current().FindService<DefaultSpriteSheet>() : nullptr;
  return fallback && fallback->lookup ? fallback->lookup(index) : nullptr;
}

float Text::ScaleForLayout() const {
  const Canvas* c = canvas();
  return c ? c->scaleFactor() : 1.0f;
}

// The scale must not be zero, since measured pixels are divided by it.
void Text::Layout(float scale, float width) {
  const LayoutKey key{scale, width};
  if (key == layoutKey_) return;
  layoutKey_ = key;
  // Runs are parsed against white and multiplied by the text's colour in Draw, so a colour change
  // needs no new layout.
  runs_ = richText_ ? ParseRichText(text_, Color::white()) : std::vector<RichTextRun>{{text_}};
  tokens_.clear();
  lines_.clear();

  // Measuring happens at the device pixel size the text is drawn at, then goes back to canvas units,
  // so what is laid out is what is drawn.
  for (int r = 0; r < static_cast<int>(runs_.size()); ++r) {
    const RichTextRun& run = runs_[r];
    // Clamped before the conversion: a font size set by code times a large scale must not overflow.
    const int px =
        static_cast<int>(std::lround(std::clamp(fontSize_ * run.sizeScale * scale, 1.0f, 16384.0f)));
    const Font::Face face =
        run.bold || fontStyle_ == FontStyle::Bold ? Font::Face::Bold : Font::Face::Regular;
    // One letter gives the height for the whole run, so words line up whatever letters they hold.
    // Size 36 at 50% and scale 2 is measured at 36 pixels, and a result of 40 pixels becomes 20
    // units.
    const float lineHeight = static_cast<float>(Font::Measure("A", px, face).y) / scale;
    if (run.sprite >= 0) {
      Token t{Token::Kind::Sprite, {}, r, px, face, 0, fontSize_ * run.sizeScale};
      if (const std::shared_ptr<Sprite> sprite = SheetSprite(run.sprite)) {
        const Rect sr = sprite->rect();
        // Keeps the sprite's proportions: height 36 with a 64 by 32 source is 72 wide. A sprite
        // that is not found keeps width 0 but still adds its height to the line.
        t.width = sr.height > 0 ? t.height * sr.width / sr.height : t.height;
      }
      tokens_.push_back(t);
      continue;
    }
    size_t i = 0;
    const std::string& s = run.text;
    while (i < s.size()) {
      Token t{Token::Kind::Word, {}, r, px, face, 0, lineHeight};
      if (s[i] == '\n') {
        t.kind = Token::Kind::Newline;
        ++i;
      } else {
        // A stretch of spaces becomes one token, as does a stretch of other characters. A style
        // change inside a word also splits it, since tokens never span runs.
        const bool space = s[i] == ' ';
        size_t j = i;
        while (j < s.size() && s[j] != '\n' && (s[j] == ' ') == space) ++j;
        t.kind = space ? Token::Kind::Space : Token::Kind::Word;
        t.text = s.substr(i, j - i);
        t.width = static_cast<float>(Font::Measure(t.text, px, face).x) / scale;
        i = j;
      }
      tokens_.push_back(std::move(t));
    }
  }

  const bool wrap = horizontalOverflow_ == HorizontalOverflow::Wrap;
  const float defaultHeight =
      static_cast<float>(
          Font::Measure("A", std::max(1, static_cast<int>(std::lround(fontSize_ * scale)))).y) /
      scale;
  Line line{0, 0, 0, 0};
  unwrappedWidth_ = 0;
  float paragraphWidth = 0;
  auto finish = [&](size_t end) {
    line.end = end;
    // Trailing spaces take no room at a line's end.
    float w = 0;
    for (size_t k = line.begin; k < end; ++k) {
      if (tokens_[k].kind != Token::Kind::Newline) w += tokens_[k].width;
    }
    for (size_t k = end; k > line.begin && tokens_[k - 1].kind == Token::Kind::Space; --k)
      w -= tokens_[k - 1].width;
    line.width = w;
    // Reached by an empty text, which has no tokens but still gets one line.
    if (line.height == 0) line.height = defaultHeight;
    lines_.push_back(line);
    // Lines are half-open token ranges, so the next one begins where this one ended.
    line = {end, end, 0, 0};
  };
  float x = 0;
  for (size_t k = 0; k < tokens_.size(); ++k) {
    const Token& t = tokens_[k];
    if (t.kind == Token::Kind::Newline) {
      unwrappedWidth_ = std::max(unwrappedWidth_, paragraphWidth);
      paragraphWidth = 0;
      line.height = std::max(line.height, t.height);
      // The newline belongs to the line it ends, which gives a blank line its height.
      finish(k + 1);
      x = 0;
      continue;
    }
    // Counted without regard to wrapping, so the preferred width does not depend on the rect's
    // width.
    paragraphWidth += t.width;
    // With width 100, a word of 45 at x 60 moves down. Spaces may hang over the edge, x > 0 keeps
    // an overlong word from leaving an empty line before it, and the tolerance absorbs rounding
    // when the rect is exactly as wide as the text.
    if (wrap && t.kind != Token::Kind::Space && x > 0 && x + t.width > width + 0.01f) {
      finish(k);
      x = 0;
    }
    x += t.width;
    line.height = std::max(line.height, t.height);
  }
  unwrappedWidth_ = std::max(unwrappedWidth_, paragraphWidth);
  // A text ending in a newline gets no further line after it.
  if (line.begin < tokens_.size() || lines_.empty()) finish(tokens_.size());
}

float Text::preferredWidth() {
  // The width has no effect on this result, but passing the current one lets preferredHeight reuse
  // the same layout.
  Layout(ScaleForLayout(), rectTransform().rect().width);
  return unwrappedWidth_;
}

float Text::preferredHeight() {
  Layout(ScaleForLayout(), rectTransform().rect().width);
  float h = 0;
  for (const Line& l : lines_) h += l.height * lineSpacing_;
  return h;
}

Vector2 Text::preferredSize() const {
  // The const query has to fill the layout cache, which the cast allows.
  auto* self = const_cast<Text*>(this);
  return {self->preferredWidth(), self->preferredHeight()};
}

int Text::lineCount() {
  Layout(ScaleForLayout(), rectTransform().rect().width);
  return static_cast<int>(lines_.size());
}

const std::shared_ptr<Texture>& Text::WordTexture(const Token& t) {
  std::string key = t.text;
  // The separator keeps text and size apart: without it "a1" at 2 and "a" at 12 would share a key.
  // Colour is left out because Draw tints through the vertices.
  key += '\x1f';
  key += std::to_string(t.pixelSize);
  key += t.face == Font::Face::Bold ? 'b' : 'r';
  auto it = words_.find(key);
  if (it == words_.end()) {
    // A null result is stored as well, so it is not rendered again on each draw; it adds no bytes.
    it = words_.emplace(std::move(key), Font::RenderText(t.text, t.pixelSize, t.face)).first;
    if (const Texture* texture = it->second.get())
      wordBytes_ += static_cast<size_t>(texture->width()) * static_cast<size_t>(texture->height()) * 4;
  }
  return it->second;
}

void Text::Draw(const UIDrawContext& context) {
  if (text_.empty()) return;
  LocalToDevice map;
  if (!LocalMapping(context, map)) return;
  // The length of the mapped x axis gives pixels per unit even when the text is rotated.
  const float scale = std::sqrt(map.axisX.sqrMagnitude());
  // Written so that NaN is refused too, before Layout divides by the scale.
  if (!(scale > 1e-4f)) return;
  const Rect r = rectTransform().rect();
  Layout(scale, r.width);

  float total = 0;
  for (const Line& l : lines_) total += l.height * lineSpacing_;
  const int a = static_cast<int>(alignment_);
  // The value is read as row times 3 plus column: 5 gives alignX 1 and alignY 0.5, the right edge
  // at mid-height.
  const float alignX = (a % 3) * 0.5f, alignY = (a / 3) * 0.5f;
  // y points up. A rect 100 high with 40 of text at alignY 0.5 starts 30 below its top; text
  // taller than the rect starts above it.
  float top = r.yMax() - (r.height - total) * alignY;
  const Color base = color_ * tint_;

  std::vector<Vertex> vertices(4);
  const std::vector<int> indices{0, 1, 2, 0, 2, 3};
  for (const Line& line : lines_) {
    const float lineHeight = line.height * lineSpacing_;
    // Leaves out whole lines that would cross the bottom edge, but the first line is drawn even
    // when it does not fit.
    if (verticalOverflow_ == VerticalOverflow::Truncate && top - lineHeight < r.yMin() - 0.01f &&
        &line != &lines_.front()) {
      break;
    }
    float x = r.xMin() + (r.width - line.width) * alignX;
    const float bottom = top - lineHeight;
    for (size_t k = line.begin; k < line.end; ++k) {
      const Token& t = tokens_[k];
      if (t.kind == Token::Kind::Newline) continue;
      const RichTextRun& run = runs_[t.run];
      const Texture* texture = nullptr;
      std::shared_ptr<Sprite> sprite;  // holds the texture while it is drawn
      Rect src;
      float w = t.width, h = t.height;
      if (t.kind == Token::Kind::Word) {
        const auto& tex = WordTexture(t);
        if (tex) {
          texture = tex.get();
          src = {0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())};
          // Dividing by the scale maps the texture one to one onto device pixels.
          w = src.width / scale;
          h = src.height / scale;
        }
      } else if (t.kind == Token::Kind::Sprite) {
        sprite = SheetSprite(run.sprite);
        if (sprite && sprite->texture()) {
          texture = sprite->texture().get();
          src = sprite->rect();
        }
      }
      if (texture) {
        // An inline icon keeps its own colours: only the text's fading reaches it.
        Color c = sprite ? Color{1, 1, 1, base.a * run.color.a} : base * run.color;
        c.a *= context.alpha;
        const Color corners[4] = {
            enableGradient_ ? c * gradient_.topLeft : c, enableGradient_ ? c * gradient_.topRight : c,
            enableGradient_ ? c * gradient_.bottomRight : c, enableGradient_ ? c * gradient_.bottomLeft : c};
        // Positions, colours and texture coordinates share one order: top-left, top-right,
        // bottom-right, bottom-left. Quads stand on the line's bottom, so extra line spacing
        // appears above them.
        const Vector2 local[4] = {{x, bottom + h}, {x + w, bottom + h}, {x + w, bottom}, {x, bottom}};
        const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
        const Vector2 uv[4] = {{src.x / tw, src.y / th},
                               {(src.x + src.width) / tw, src.y / th},
                               {(src.x + src.width) / tw, (src.y + src.height) / th},
                               {src.x / tw, (src.y + src.height) / th}};
        for (int v = 0; v < 4; ++v) vertices[v] = {map(local[v]), Color32(corners[v]), uv[v]};
        context.graphics->DrawTriangles(texture, vertices, indices);
      }
      // Advances by the laid-out width, also for spaces and for tokens without a texture.
      x += t.width;
    }
    top = bottom;
  }
}

}  // namespace engine
