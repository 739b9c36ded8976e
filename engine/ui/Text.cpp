#include "engine/ui/Text.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Graphics2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

std::vector<std::shared_ptr<Sprite>>& DefaultSheet() {
  static std::vector<std::shared_ptr<Sprite>> sheet;
  return sheet;
}
// Changes with each new default sheet, so that layouts measured with the old one are redone.
unsigned defaultSheetGeneration = 0;

}  // namespace

const std::vector<std::shared_ptr<Sprite>>& Text::DefaultSpriteSheet() {
  return DefaultSheet();
}

void Text::SetDefaultSpriteSheet(std::vector<std::shared_ptr<Sprite>> sprites) {
  DefaultSheet() = std::move(sprites);
  ++defaultSheetGeneration;
}

void Text::SetText(std::string t) {
  if (t == text_) return;
  text_ = std::move(t);
  layoutKey_ = {};
  // Words of older texts are dropped now and then, not on every change, so counters stay cheap.
  if (words_.size() > 256) words_.clear();
}

void Text::SetFontSize(int size) {
  fontSize_ = std::max(1, size);
  layoutKey_ = {};
}

void Text::SetSpriteSheet(std::vector<std::shared_ptr<Sprite>> sprites) {
  spriteSheet_ = std::move(sprites);
  layoutKey_ = {};
}

const Sprite* Text::SheetSprite(int index) const {
  const auto& sheet = spriteSheet();
  return index >= 0 && index < static_cast<int>(sheet.size()) ? sheet[index].get() : nullptr;
}

float Text::ScaleForLayout() const {
  const Canvas* c = canvas();
  return c ? c->scaleFactor() : 1.0f;
}

void Text::Layout(float scale, float width) {
  const LayoutKey key{scale, width, defaultSheetGeneration};
  if (key == layoutKey_) return;
  layoutKey_ = key;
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
    const float lineHeight = static_cast<float>(Font::Measure("A", px, face).y) / scale;
    if (run.sprite >= 0) {
      // An icon stands on the baseline of the words around it and reaches the top of their line, so
      // it is as tall as a capital with its accent room and never pushes the line apart.
      Token t{Token::Kind::Sprite, {}, r, px, face, 0, lineHeight};
      TTF_Font* font = Font::Get(px, face);
      t.descent = font ? static_cast<float>(-TTF_FontDescent(font)) / scale : 0.2f * lineHeight;
      if (const Sprite* sprite = SheetSprite(run.sprite)) {
        const Rect sr = sprite->rect();
        const float iconHeight = lineHeight - t.descent;
        t.width = sr.height > 0 ? iconHeight * sr.width / sr.height : iconHeight;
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
    if (line.height == 0) line.height = defaultHeight;
    lines_.push_back(line);
    line = {end, end, 0, 0};
  };
  float x = 0;
  for (size_t k = 0; k < tokens_.size(); ++k) {
    const Token& t = tokens_[k];
    if (t.kind == Token::Kind::Newline) {
      unwrappedWidth_ = std::max(unwrappedWidth_, paragraphWidth);
      paragraphWidth = 0;
      line.height = std::max(line.height, t.height);
      finish(k + 1);
      x = 0;
      continue;
    }
    paragraphWidth += t.width;
    if (wrap && t.kind != Token::Kind::Space && x > 0 && x + t.width > width + 0.01f) {
      finish(k);
      x = 0;
    }
    x += t.width;
    line.height = std::max(line.height, t.height);
  }
  unwrappedWidth_ = std::max(unwrappedWidth_, paragraphWidth);
  if (line.begin < tokens_.size() || lines_.empty()) finish(tokens_.size());
}

float Text::preferredWidth() {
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
  auto* self = const_cast<Text*>(this);
  return {self->preferredWidth(), self->preferredHeight()};
}

int Text::lineCount() {
  Layout(ScaleForLayout(), rectTransform().rect().width);
  return static_cast<int>(lines_.size());
}

const std::shared_ptr<Texture>& Text::WordTexture(const Token& t) {
  std::string key = t.text;
  key += '\x1f';
  key += std::to_string(t.pixelSize);
  key += t.face == Font::Face::Bold ? 'b' : 'r';
  auto it = words_.find(key);
  if (it == words_.end())
    it = words_.emplace(std::move(key), Font::RenderText(t.text, t.pixelSize, t.face)).first;
  return it->second;
}

void Text::Draw(const UIDrawContext& context) {
  if (text_.empty()) return;
  LocalToDevice map;
  if (!LocalMapping(context, map)) return;
  const float scale = std::sqrt(map.axisX.sqrMagnitude());
  if (!(scale > 1e-4f)) return;
  const Rect r = rectTransform().rect();
  Layout(scale, r.width);

  float total = 0;
  for (const Line& l : lines_) total += l.height * lineSpacing_;
  const int a = static_cast<int>(alignment_);
  const float alignX = (a % 3) * 0.5f, alignY = (a / 3) * 0.5f;
  float top = r.yMax() - (r.height - total) * alignY;
  const Color base = color_ * tint_;

  std::vector<Vertex> vertices(4);
  const std::vector<int> indices{0, 1, 2, 0, 2, 3};
  for (const Line& line : lines_) {
    const float lineHeight = line.height * lineSpacing_;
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
      Rect src;
      float w = t.width, h = t.height, baseline = 0;
      if (t.kind == Token::Kind::Word) {
        const auto& tex = WordTexture(t);
        if (tex) {
          texture = tex.get();
          src = {0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())};
          w = src.width / scale;
          h = src.height / scale;
        }
      } else if (t.kind == Token::Kind::Sprite) {
        const Sprite* sprite = SheetSprite(run.sprite);
        if (sprite && sprite->texture()) {
          texture = sprite->texture().get();
          src = sprite->rect();
          baseline = t.descent;
          h = t.height - t.descent;
        }
      }
      if (texture) {
        Color c = base * run.color;
        c.a *= context.alpha;
        const Color corners[4] = {
            enableGradient_ ? c * gradient_.topLeft : c, enableGradient_ ? c * gradient_.topRight : c,
            enableGradient_ ? c * gradient_.bottomRight : c, enableGradient_ ? c * gradient_.bottomLeft : c};
        const float y = bottom + baseline;
        const Vector2 local[4] = {{x, y + h}, {x + w, y + h}, {x + w, y}, {x, y}};
        const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
        const Vector2 uv[4] = {{src.x / tw, src.y / th},
                               {(src.x + src.width) / tw, src.y / th},
                               {(src.x + src.width) / tw, (src.y + src.height) / th},
                               {src.x / tw, (src.y + src.height) / th}};
        for (int v = 0; v < 4; ++v) vertices[v] = {map(local[v]), Color32(corners[v]), uv[v]};
        context.graphics->DrawTriangles(texture, vertices, indices);
      }
      x += t.width;
    }
    top = bottom;
  }
}

}  // namespace engine
