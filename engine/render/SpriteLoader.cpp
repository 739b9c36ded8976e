#include "engine/render/SpriteLoader.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "engine/render/Font.h"

namespace engine {
namespace {
using nlohmann::json;

constexpr int kMaxSide = 4096;

struct Shape {
  std::string kind = "rect";
  float width = 0, height = 0, radius = 0;
  std::vector<Vector2> points;
};

float BoxDistance(Vector2 p, Vector2 half, float radius) {
  const float qx = std::fabs(p.x) - half.x + radius;
  const float qy = std::fabs(p.y) - half.y + radius;
  const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

float PolygonDistance(Vector2 p, const std::vector<Vector2>& v) {
  if (v.size() < 3) return 1e9f;
  float d = Vector2::Dot(p - v[0], p - v[0]);
  float s = 1.0f;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const Vector2 e = v[j] - v[i];
    const Vector2 w = p - v[i];
    const float t = Mathf::Clamp(Vector2::Dot(w, e) / std::max(Vector2::Dot(e, e), 1e-12f), 0.0f, 1.0f);
    const Vector2 b = w - e * t;
    d = std::min(d, Vector2::Dot(b, b));
    const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

// Signed distance in pixels from the shape's edge, negative inside.
float Distance(const Shape& s, Vector2 p) {
  const Vector2 centre{s.width * 0.5f, s.height * 0.5f};
  const Vector2 half{s.width * 0.5f - 0.5f, s.height * 0.5f - 0.5f};
  const Vector2 q = p - centre;
  if (s.kind == "circle") return q.magnitude() - std::min(half.x, half.y);
  if (s.kind == "ellipse") {
    const float k = std::sqrt((q.x * q.x) / (half.x * half.x) + (q.y * q.y) / (half.y * half.y));
    return (k - 1.0f) * std::min(half.x, half.y);
  }
  if (s.kind == "roundrect") return BoxDistance(q, half, std::min(s.radius, std::min(half.x, half.y)));
  if (s.kind == "capsule") return BoxDistance(q, half, std::min(half.x, half.y));
  if (s.kind == "triangle" || s.kind == "diamond" || s.kind == "polygon") return PolygonDistance(p, s.points);
  return BoxDistance(q, half, 0.0f);
}

bool ColorField(const json& j, const char* key, Color& out, Color fallback, std::string& error) {
  out = fallback;
  if (!j.contains(key)) return true;
  if (!j[key].is_string() || !SpriteLoader::ParseColor(j[key].get<std::string>(), out)) {
    error = std::string("\"") + key + "\" is not a colour like \"#RRGGBB\"";
    return false;
  }
  return true;
}

void BlendOver(Texture& t, int x, int y, Color src) {
  if (src.a <= 0.0f) return;
  const Color dst = t.GetPixel(x, y);
  const float a = src.a + dst.a * (1.0f - src.a);
  if (a <= 0.0f) return;
  const auto mix = [&](float s, float d) { return (s * src.a + d * dst.a * (1.0f - src.a)) / a; };
  t.SetPixel(x, y, Color(mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), a));
}

void DrawGlyph(Texture& target, const json& glyph, std::string& error) {
  std::string text;
  Color color = Color::white();
  int size = static_cast<int>(std::min(target.width(), target.height()) * 0.6f);
  bool bold = false;
  if (glyph.is_string()) {
    text = glyph.get<std::string>();
  } else if (glyph.is_object()) {
    text = glyph.value("text", std::string());
    if (!ColorField(glyph, "color", color, Color::white(), error)) return;
    size = glyph.value("size", size);
    bold = glyph.value("bold", false);
  }
  if (text.empty()) return;
  auto rendered = Font::RenderText(text, size, bold ? Font::Face::Bold : Font::Face::Regular);
  if (!rendered) return;
  const int ox = (target.width() - rendered->width()) / 2;
  const int oy = (target.height() - rendered->height()) / 2;
  for (int y = 0; y < rendered->height(); ++y) {
    for (int x = 0; x < rendered->width(); ++x) {
      const Color g = rendered->GetPixel(x, y);
      BlendOver(target, ox + x, oy + y, Color(color.r, color.g, color.b, color.a * g.a));
    }
  }
  target.MarkChanged();
}

std::shared_ptr<Sprite> Rasterise(const json& j, std::string& error) {
  const std::string name = j.value("name", std::string("sprite"));
  Shape shape;
  shape.kind = j.value("shape", std::string("rect"));
  static const char* kKinds[] = {"rect",    "roundrect", "circle",  "ellipse",
                                 "capsule", "triangle",  "diamond", "polygon"};
  if (std::find(std::begin(kKinds), std::end(kKinds), shape.kind) == std::end(kKinds)) {
    error = "sprite \"" + name + "\": unknown shape \"" + shape.kind + "\"";
    return nullptr;
  }
  const int w = j.value("width", 64), h = j.value("height", 64);
  if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) {
    error = "sprite \"" + name + "\": size must be 1.." + std::to_string(kMaxSide) + " pixels";
    return nullptr;
  }
  shape.width = static_cast<float>(w);
  shape.height = static_cast<float>(h);
  shape.radius = j.value("radius", 8.0f);
  if (shape.kind == "triangle") {
    shape.points = {
        {shape.width * 0.5f, 0.5f}, {shape.width - 0.5f, shape.height - 0.5f}, {0.5f, shape.height - 0.5f}};
  } else if (shape.kind == "diamond") {
    shape.points = {{shape.width * 0.5f, 0.5f},
                    {shape.width - 0.5f, shape.height * 0.5f},
                    {shape.width * 0.5f, shape.height - 0.5f},
                    {0.5f, shape.height * 0.5f}};
  } else if (shape.kind == "polygon") {
    if (!j.contains("points") || !j["points"].is_array()) {
      error = "sprite \"" + name + "\": a polygon needs \"points\"";
      return nullptr;
    }
    for (const auto& p : j["points"]) {
      if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
        error = "sprite \"" + name + "\": a point is [x, y]";
        return nullptr;
      }
      shape.points.push_back({p[0].get<float>(), p[1].get<float>()});
    }
  }
  Color fill, outline;
  if (!ColorField(j, "fill", fill, Color::white(), error)) return nullptr;
  float outlineWidth = 0.0f;
  outline = Color::black();
  if (j.contains("outline")) {
    const auto& o = j["outline"];
    if (!o.is_object() || !ColorField(o, "color", outline, Color::black(), error)) {
      if (error.empty()) error = "\"outline\" is {\"color\": ..., \"width\": ...}";
      return nullptr;
    }
    outlineWidth = std::max(0.0f, o.value("width", 2.0f));
  }

  auto texture = Texture::Create(w, h, name);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const float d = Distance(shape, {x + 0.5f, y + 0.5f});
      const float coverage = Mathf::Clamp01(0.5f - d);
      if (coverage <= 0.0f) continue;
      Color c = fill;
      if (outlineWidth > 0.0f) c = Color::Lerp(outline, fill, Mathf::Clamp01(0.5f - (d + outlineWidth)));
      c.a *= coverage;
      texture->SetPixel(x, y, c);
    }
  }
  if (j.contains("glyph")) DrawGlyph(*texture, j["glyph"], error);
  if (j.contains("text")) DrawGlyph(*texture, j["text"], error);
  if (!error.empty()) return nullptr;
  texture->MarkChanged();

  Vector2 pivot{0.5f, 0.5f};
  if (j.contains("pivot")) {
    const auto& p = j["pivot"];
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
      error = "sprite \"" + name + "\": \"pivot\" is [x, y]";
      return nullptr;
    }
    pivot = {p[0].get<float>(), p[1].get<float>()};
  }
  return Sprite::Create(name, std::move(texture), pivot, j.value("pixelsPerUnit", 100.0f));
}

std::shared_ptr<Sprite> FromPng(const json& j, const std::filesystem::path& baseDir, std::string& error) {
  const std::string file = j["png"].is_string() ? j["png"].get<std::string>() : std::string();
  const std::filesystem::path rel(file);
  // Descriptions are content files: a PNG they name must stay inside their own folder.
  const auto normal = rel.lexically_normal();
  if (file.empty() || rel.is_absolute() || (!normal.empty() && *normal.begin() == "..")) {
    error = "\"png\" must be a relative path inside the description's folder: \"" + file + "\"";
    return nullptr;
  }
  auto texture = Texture::LoadPng(baseDir / normal, &error);
  if (!texture) return nullptr;
  Vector2 pivot{0.5f, 0.5f};
  if (j.contains("pivot") && j["pivot"].is_array() && j["pivot"].size() == 2) {
    pivot = {j["pivot"][0].get<float>(), j["pivot"][1].get<float>()};
  }
  return Sprite::Create(j.value("name", normal.stem().string()), std::move(texture), pivot,
                        j.value("pixelsPerUnit", 100.0f));
}

std::shared_ptr<Sprite> OneSprite(const json& j, const std::filesystem::path& baseDir, std::string& error) {
  if (!j.is_object()) {
    error = "a sprite description is a JSON object";
    return nullptr;
  }
  return j.contains("png") ? FromPng(j, baseDir, error) : Rasterise(j, error);
}
}  // namespace

bool SpriteLoader::ParseColor(std::string_view text, Color& out) {
  if (text.empty() || text[0] != '#') return false;
  text.remove_prefix(1);
  if (text.size() != 3 && text.size() != 6 && text.size() != 8) return false;
  uint32_t v = 0;
  for (const char ch : text) {
    int d;
    if (ch >= '0' && ch <= '9')
      d = ch - '0';
    else if (ch >= 'a' && ch <= 'f')
      d = ch - 'a' + 10;
    else if (ch >= 'A' && ch <= 'F')
      d = ch - 'A' + 10;
    else
      return false;
    v = v * 16 + static_cast<uint32_t>(d);
  }
  if (text.size() == 3) {
    out = Color32(static_cast<uint8_t>(((v >> 8) & 0xF) * 17), static_cast<uint8_t>(((v >> 4) & 0xF) * 17),
                  static_cast<uint8_t>((v & 0xF) * 17), 255);
  } else if (text.size() == 6) {
    out = Color32(static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v), 255);
  } else {
    out = Color32(static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
                  static_cast<uint8_t>(v));
  }
  return true;
}

std::shared_ptr<SpriteAtlas> SpriteLoader::Parse(std::string_view text, const std::filesystem::path& baseDir,
                                                 std::string* errorOut) {
  std::string error;
  const json j = json::parse(text, nullptr, false);
  std::shared_ptr<SpriteAtlas> atlas;
  if (j.is_discarded()) {
    error = "sprite description is not valid JSON";
  } else if (j.is_object() && j.contains("sprites")) {
    atlas = std::make_shared<SpriteAtlas>(j.value("atlas", std::string("atlas")));
    if (!j["sprites"].is_array()) error = "\"sprites\" must be a list";
    for (const auto& entry : j["sprites"]) {
      if (!error.empty()) break;
      if (auto s = OneSprite(entry, baseDir, error)) atlas->Add(std::move(s));
    }
  } else if (auto s = OneSprite(j, baseDir, error)) {
    atlas = std::make_shared<SpriteAtlas>(s->name());
    atlas->Add(std::move(s));
  }
  if (!error.empty()) {
    if (errorOut) *errorOut = error;
    return nullptr;
  }
  return atlas;
}

std::shared_ptr<SpriteAtlas> SpriteLoader::LoadFile(const std::filesystem::path& path, std::string* error) {
  if (path.extension() == ".png") {
    auto texture = Texture::LoadPng(path, error);
    if (!texture) return nullptr;
    auto atlas = std::make_shared<SpriteAtlas>(path.stem().string());
    atlas->Add(Sprite::Create(path.stem().string(), std::move(texture)));
    return atlas;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open " + path.string();
    return nullptr;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string parseError;
  auto atlas = Parse(text.str(), path.parent_path(), &parseError);
  if (!atlas && error) *error = path.string() + ": " + parseError;
  return atlas;
}

std::shared_ptr<Sprite> SpriteLoader::LoadSprite(const std::filesystem::path& path, std::string* error) {
  auto atlas = LoadFile(path, error);
  if (!atlas) return nullptr;
  if (atlas->spriteCount() == 0) {
    if (error) *error = path.string() + ": no sprite";
    return nullptr;
  }
  return atlas->GetSprites().front();
}

}  // namespace engine
