/*
 * Turns sprites, shapes and text into textured or indexed draws on the render device. The shape
 * builders share one vertex and one index buffer, clearing and refilling them before handing them
 * on, so their contents last only until the next shape. Text is split into lines whose textures
 * are cached and stamped with the frame counter, which BeginFrame advances and uses to drop stale
 * entries. Clip rectangles form a stack in which each entry is already cut to the one below it.
 */
#include "engine/render/Graphics2D.h"

#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {
// Counted in frames, not time: 300 is five seconds at 60 frames per second and ten at 30.
constexpr uint64_t kTextKeepFrames = 300;

// The pieces are views into the caller's text, which must outlive them. Empty text yields one
// empty line, and a trailing newline yields an empty last line.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (true) {
    const size_t nl = text.find('\n', start);
    lines.push_back(text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return lines;
}
}  // namespace

// Starts the new device with an empty clip stack, so a PopClip left over from before the switch
// does nothing.
void Graphics2D::SetDevice(RenderDevice* device) {
  device_ = device;
  clips_.clear();
}

void Graphics2D::DrawTexture(const Texture& texture, const Rect& src, const Rect& dst, Vector2 pivot,
                             float angleDegrees, bool flipX, bool flipY, Color tint, BlendMode blend) {
  device_->DrawTexture(texture, src, dst, pivot, angleDegrees, flipX, flipY, tint, blend);
}

void Graphics2D::DrawSprite(const Sprite& sprite, const Rect& dst, Vector2 pivot, float angleDegrees,
                            bool flipX, bool flipY, Color tint, const Material* material,
                            const MaterialPropertyBlock* block) {
  const Texture& texture = *sprite.texture();
  // Without a material this is a temporary string, which the const reference keeps alive until the
  // method returns.
  const std::string& shader = material ? material->shader() : std::string();
  if (material) tint = tint * material->color();
  if (shader == "UI/GreyScale") {
    device_->DrawTexture(*texture.Greyscale(), sprite.rect(), dst, pivot, angleDegrees, flipX, flipY, tint,
                         BlendMode::Alpha);
    return;
  }
  const BlendMode blend = shader == "Sprites/Additive" ? BlendMode::Additive : BlendMode::Alpha;
  device_->DrawTexture(texture, sprite.rect(), dst, pivot, angleDegrees, flipX, flipY, tint, blend);
  if (shader == "Sprites/Fill") {
    // lerp(sprite, fill, phase) on the sprite's shape: the white silhouette tinted with the fill colour,
    // drawn over it with the phase as its opacity.
    const float phase = Mathf::Clamp01(material->ResolveFloat("_FillPhase", block));
    if (phase > 0.0f) {
      Color fill = material->ResolveColor("_FillColor", block);
      // Replaces the fill colour's own alpha. Scaling by the tint keeps the overlay in step with a
      // fading sprite: phase 0.5 at tint alpha 0.5 gives 0.25.
      fill.a = phase * tint.a;
      device_->DrawTexture(*texture.Silhouette(), sprite.rect(), dst, pivot, angleDegrees, flipX, flipY, fill,
                           BlendMode::Alpha);
    }
  }
}

void Graphics2D::DrawQuad(const Texture& texture, const Rect& src, const Vector2 corners[4], Color tint,
                          BlendMode blend) {
  const float w = static_cast<float>(texture.width()), h = static_cast<float>(texture.height());
  // Converts pixels to 0..1 texture coordinates: x = 32 in a texture 128 wide becomes 0.25.
  const float u0 = src.x / w, v0 = src.y / h, u1 = (src.x + src.width) / w, v1 = (src.y + src.height) / h;
  const Color32 c(tint);
  const Vertex v[4] = {{corners[0], c, {u0, v0}},
                       {corners[1], c, {u1, v0}},
                       {corners[2], c, {u1, v1}},
                       {corners[3], c, {u0, v1}}};
  static const int idx[6] = {0, 1, 2, 0, 2, 3};
  device_->DrawGeometry(&texture, v, 4, idx, 6, blend);
}

void Graphics2D::DrawTriangles(const Texture* texture, const std::vector<Vertex>& vertices,
                               const std::vector<int>& indices, BlendMode blend) {
  // An empty index list is passed as null with a count of 0.
  device_->DrawGeometry(texture, vertices.data(), static_cast<int>(vertices.size()),
                        indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()), blend);
}

void Graphics2D::FillRect(const Rect& r, Color color) {
  const Vector2 p[4] = {
      {r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
  FillPolygon(p, 4, color);
}

void Graphics2D::FillPolygon(const Vector2* points, int count, Color color, BlendMode blend) {
  if (count < 3) return;
  const Color32 c(color);
  vertices_.clear();
  indices_.clear();
  for (int i = 0; i < count; ++i) vertices_.push_back({points[i], c, {}});
  // Every triangle starts at point 0, which is why the outline must be convex. Five points give
  // (0,1,2), (0,2,3) and (0,3,4).
  for (int i = 1; i + 1 < count; ++i) {
    indices_.push_back(0);
    indices_.push_back(i);
    indices_.push_back(i + 1);
  }
  DrawTriangles(nullptr, vertices_, indices_, blend);
}

void Graphics2D::FillCircle(Vector2 centre, float radius, Color color, int segments, BlendMode blend) {
  if (radius <= 0.0f) return;
  // Larger circles get more segments to keep the edge smooth: radius 20 gives 24, and the cap of
  // 64 is reached at radius 70.
  if (segments <= 0) segments = Mathf::Clamp(static_cast<int>(radius * 0.8f) + 8, 8, 64);
  const Color32 c(color);
  vertices_.clear();
  indices_.clear();
  vertices_.push_back({centre, c, {}});
  for (int i = 0; i < segments; ++i) {
    const float a = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
    vertices_.push_back({{centre.x + std::cos(a) * radius, centre.y + std::sin(a) * radius}, c, {}});
    indices_.push_back(0);
    indices_.push_back(1 + i);
    // The modulo closes the circle: with 8 segments the last triangle is (0, 8, 1), reusing the
    // first rim vertex.
    indices_.push_back(1 + (i + 1) % segments);
  }
  DrawTriangles(nullptr, vertices_, indices_, blend);
}

void Graphics2D::DrawPolyline(const Vector2* points, int count, float startWidth, float endWidth,
                              Color startColor, Color endColor, bool loop) {
  if (count < 2) return;
  // A loop visits the first point again at the end, so three points make four stations and the
  // closing segment gets its own quad.
  const int n = loop ? count + 1 : count;
  vertices_.clear();
  indices_.clear();
  for (int i = 0; i < n; ++i) {
    const Vector2 p = points[i % count];
    // Neighbours wrap around, which gives the first and last stations of a loop the same
    // direction. An open line ignores the wrapped neighbour at its ends.
    const Vector2 prev = points[(i - 1 + count) % count];
    const Vector2 next = points[(i + 1) % count];
    Vector2 dir;
    if (!loop && i == 0)
      dir = (next - p).normalized();
    else if (!loop && i == n - 1)
      dir = (p - prev).normalized();
    else
      dir = ((p - prev).normalized() + (next - p).normalized()).normalized();
    // Progress goes by point index, not by distance: the middle of three points gets 0.5 wherever
    // it lies.
    const float t = static_cast<float>(i) / static_cast<float>(n - 1);
    const float half = Mathf::LerpUnclamped(startWidth, endWidth, t) * 0.5f;
    const Vector2 normal = Vector2::Perpendicular(dir) * half;
    const Color32 c(Color::Lerp(startColor, endColor, t));
    vertices_.push_back({p + normal, c, {}});
    vertices_.push_back({p - normal, c, {}});
    if (i > 0) {
      // Each station adds two vertices, so b is the previous station's first one. At i = 1 the
      // quad is (0,1,2) and (1,3,2).
      const int b = (i - 1) * 2;
      indices_.insert(indices_.end(), {b, b + 1, b + 2, b + 1, b + 3, b + 2});
    }
  }
  DrawTriangles(nullptr, vertices_, indices_);
}

// The returned reference points into the cache and holds until BeginFrame erases the entry; adding
// other entries doesn't move it. A null texture isn't treated as cached, so rendering is tried
// again at each call.
const std::shared_ptr<Texture>& Graphics2D::TextTexture(std::string_view line, int pixelSize,
                                                        Font::Face face) {
  std::string key;
  key.reserve(line.size() + 8);
  key += std::to_string(pixelSize);
  // The face is a single digit just before the bar, so size and face can't run together
  // ambiguously: size 24 in bold with "Hi" gives "241|Hi".
  key += static_cast<char>('0' + static_cast<int>(face));
  key += '|';
  key += line;
  auto& entry = text_[key];
  if (!entry.texture) entry.texture = Font::RenderText(line, pixelSize, face);
  entry.lastUsed = frame_;
  return entry.texture;
}

void Graphics2D::DrawText(std::string_view utf8, Vector2 position, int pixelSize, Color color, Vector2 anchor,
                          Font::Face face) {
  if (utf8.empty()) return;
  const Vector2 box = MeasureText(utf8, pixelSize, face);
  const auto lines = Lines(utf8);
  const float lineHeight = lines.empty() ? 0.0f : box.y / static_cast<float>(lines.size());
  float y = position.y - box.y * anchor.y;
  for (const auto line : lines) {
    if (const auto& t = TextTexture(line, pixelSize, face)) {
      const float w = static_cast<float>(t->width());
      const float x = position.x - box.x * anchor.x + (box.x - w) * anchor.x;
      const Rect src(0, 0, w, static_cast<float>(t->height()));
      device_->DrawTexture(*t, src, Rect(x, y, w, static_cast<float>(t->height())), {}, 0.0f, false, false,
                           color, BlendMode::Alpha);
    }
    // Advances even when the line has no texture, so blank lines keep their space.
    y += lineHeight;
  }
}

Vector2 Graphics2D::MeasureText(std::string_view utf8, int pixelSize, Font::Face face) const {
  float w = 0.0f, h = 0.0f;
  for (const auto line : Lines(utf8)) {
    // An empty line still measures the font's height when the font is available, so blank lines
    // count towards the total.
    const Vector2Int s = Font::Measure(line, pixelSize, face);
    w = std::max(w, static_cast<float>(s.x));
    h += static_cast<float>(s.y);
  }
  return {w, h};
}

void Graphics2D::PushClip(const Rect& rect) {
  Rect r = rect;
  if (!clips_.empty()) {
    const Rect& o = clips_.back();
    // Intersects with the enclosing clip, so a nested one can only shrink: 0..100 inside 50..200
    // leaves 50..100. Rectangles that don't meet give a negative size, which is set to zero below.
    r = Rect::MinMaxRect(std::max(r.xMin(), o.xMin()), std::max(r.yMin(), o.yMin()),
                         std::min(r.xMax(), o.xMax()), std::min(r.yMax(), o.yMax()));
    if (r.width < 0) r.width = 0;
    if (r.height < 0) r.height = 0;
  }
  clips_.push_back(r);
  device_->SetClip(&clips_.back());
}

void Graphics2D::PopClip() {
  // A pop without a matching push is ignored. Otherwise the enclosing rectangle is restored as
  // stored, since it was already intersected when pushed.
  if (clips_.empty()) return;
  clips_.pop_back();
  device_->SetClip(clips_.empty() ? nullptr : &clips_.back());
}

void Graphics2D::BeginFrame() {
  ++frame_;
  clips_.clear();
  // Sweeping the cache only every 60th frame spares the scan on the others, so an unused texture
  // goes 301 to 360 frames after its last use.
  if (frame_ % 60 == 0) {
    for (auto it = text_.begin(); it != text_.end();) {
      if (frame_ - it->second.lastUsed > kTextKeepFrames)
        it = text_.erase(it);
      else
        ++it;
    }
  }
}

}  // namespace engine
