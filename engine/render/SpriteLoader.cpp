/*
 * Turns JSON descriptions and PNG files into atlases of sprites. Parse, LoadFile and Bake share
 * ParseDescription, which differs for them only in the Baked mode; it sends each entry through
 * OneSprite to FromPng or Rasterise. Shapes are drawn from a signed distance per pixel, which
 * gives both smooth edges and the outline. The helpers report failure by filling one error string
 * that starts empty, and the first error ends the whole load. One pixel budget is passed by
 * reference through all entries of a description, so they are limited together.
 */
#include "engine/render/SpriteLoader.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/res/BakedContent.h"
#include "engine/res/ResourcePath.h"

namespace engine {
namespace {
using nlohmann::json;

// Longest side of a drawn sprite, and the largest glyph size, in pixels.
constexpr int kMaxSide = 4096;
// All sprites of one description together: one sprite of the largest size. Each sprite is capped on its
// own too, but an atlas of many large ones would take seconds and gigabytes to rasterise.
constexpr size_t kMaxPixelsPerLoad = static_cast<size_t>(kMaxSide) * kMaxSide;

// The rasteriser's name in the baked files' hash: raise its number whenever drawn pixels change.
constexpr std::string_view kRasteriser = "sprite-rasteriser-1";

// What a load does with the baked pixels: use them when there (Load), ignore them and draw (Draw), or
// draw and write them (Bake, the build step).
enum class Baked { Load, Draw, Bake };

// Bake and Load must both come here with the same entry, or a load would look for another file
// than the one written. dump() gives compact text with sorted keys, so spacing and key order in
// the description do not matter, while a changed value leads to a new file.
std::filesystem::path BakedPixels(const std::filesystem::path& baseDir, const json& entry) {
  return BakedPath(baseDir, kRasteriser, entry.dump(), ".png");
}

// What Distance needs to know of a shape, in texture pixels with y pointing down. `radius` counts
// only for roundrect, `points` only for the three kinds measured as polygons.
struct Shape {
  std::string kind = "rect";
  float width = 0, height = 0, radius = 0;
  std::vector<Vector2> points;
};

// Signed distance from a box centred on the origin, with corners rounded by `radius`. The square
// root covers points outside, the min term points inside. With half (10, 10) and radius 0, the
// point (12, 5) gives 2 and the point (4, 0) gives -6.
float BoxDistance(Vector2 p, Vector2 half, float radius) {
  const float qx = std::fabs(p.x) - half.x + radius;
  const float qy = std::fabs(p.y) - half.y + radius;
  const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Takes the distance to the nearest edge and flips the sign at each edge that a horizontal ray
// from p crosses, so an odd number of crossings means inside. Fewer than three points enclose
// nothing: the huge distance makes every pixel uncovered. Distances stay squared until the return,
// so one square root is enough.
float PolygonDistance(Vector2 p, const std::vector<Vector2>& v) {
  if (v.size() < 3) return 1e9f;
  float d = Vector2::Dot(p - v[0], p - v[0]);
  float s = 1.0f;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const Vector2 e = v[j] - v[i];
    const Vector2 w = p - v[i];
    // Place of the nearest point along the edge, held between its two ends. The small floor keeps
    // two equal neighbouring points from dividing by zero.
    const float t = Mathf::Clamp(Vector2::Dot(w, e) / std::max(Vector2::Dot(e, e), 1e-12f), 0.0f, 1.0f);
    const Vector2 b = w - e * t;
    d = std::min(d, Vector2::Dot(b, b));
    // The edge is crossed when its ends lie on different sides of p.y and p lies on the matching
    // side of it. Pairing >= with < counts a corner shared by two edges once.
    const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

// Signed distance in pixels from the shape's edge, negative inside.
float Distance(const Shape& s, Vector2 p) {
  const Vector2 centre{s.width * 0.5f, s.height * 0.5f};
  // The edge runs through the centres of the outermost pixels. A 64-pixel side has half 31.5, so
  // the first pixel's centre, at 0.5, is at distance 0 and is half covered.
  const Vector2 half{s.width * 0.5f - 0.5f, s.height * 0.5f - 0.5f};
  const Vector2 q = p - centre;
  if (s.kind == "circle") return q.magnitude() - std::min(half.x, half.y);
  if (s.kind == "ellipse") {
    // A one-pixel side has no half-width left: hold it at half a pixel rather than divide by zero.
    const float hx = std::max(half.x, 0.5f), hy = std::max(half.y, 0.5f);
    // k is 1 on the edge and grows in proportion to the distance from the centre. Scaling by the
    // shorter half makes this an estimate, exact only along the shorter axis: with halves 30 and
    // 10, the point (33, 0) gives k 1.1 and distance 1, though the edge is 3 away.
    const float k = std::sqrt((q.x * q.x) / (hx * hx) + (q.y * q.y) / (hy * hy));
    return (k - 1.0f) * std::min(hx, hy);
  }
  // The radius is held to the shorter half side, as a corner cannot be rounder than that; a
  // capsule is a roundrect at this limit.
  if (s.kind == "roundrect") return BoxDistance(q, half, std::min(s.radius, std::min(half.x, half.y)));
  if (s.kind == "capsule") return BoxDistance(q, half, std::min(half.x, half.y));
  if (s.kind == "triangle" || s.kind == "diamond" || s.kind == "polygon") return PolygonDistance(p, s.points);
  // Only "rect" gets here, since Rasterise refuses unknown kinds.
  return BoxDistance(q, half, 0.0f);
}

// Typed readers: a value of the wrong type or out of range is an error naming the key, never an
// exception or an undefined conversion.
bool NumberField(const json& j, const char* key, double fallback, double lo, double hi, double& out,
                 std::string& error) {
  out = fallback;
  const auto it = j.find(key);
  if (it == j.end()) return true;
  // Written as a negated "in range" test so that NaN, which fails every comparison, is refused
  // too.
  if (!it->is_number() || !(it->get<double>() >= lo && it->get<double>() <= hi)) {
    std::ostringstream message;
    message << "\"" << key << "\" must be a number from " << lo << " to " << hi;
    error = message.str();
    return false;
  }
  out = it->get<double>();
  return true;
}

// A fraction is cut off after the range check: 64.9 gives 64, but 0.5 is refused where the minimum
// is 1.
bool IntField(const json& j, const char* key, int fallback, int lo, int hi, int& out, std::string& error) {
  double value = 0;
  if (!NumberField(j, key, fallback, lo, hi, value, error)) return false;
  out = static_cast<int>(value);  // in range, checked above
  return true;
}

bool FloatField(const json& j, const char* key, float fallback, float& out, std::string& error) {
  constexpr double kLimit = 1e9;  // far beyond any sensible size, and exact enough as a float
  double value = 0;
  if (!NumberField(j, key, fallback, -kLimit, kLimit, value, error)) return false;
  out = static_cast<float>(value);
  return true;
}

bool StringField(const json& j, const char* key, std::string fallback, std::string& out, std::string& error) {
  out = std::move(fallback);
  const auto it = j.find(key);
  if (it == j.end()) return true;
  if (!it->is_string()) {
    error = std::string("\"") + key + "\" must be a string";
    return false;
  }
  out = it->get<std::string>();
  return true;
}

bool BoolField(const json& j, const char* key, bool fallback, bool& out, std::string& error) {
  out = fallback;
  const auto it = j.find(key);
  if (it == j.end()) return true;
  if (!it->is_boolean()) {
    error = std::string("\"") + key + "\" must be true or false";
    return false;
  }
  out = it->get<bool>();
  return true;
}

// Values outside 0..1 are allowed and put the pivot outside the sprite; the limit of 1e6 only
// keeps them sensible as floats.
bool PivotField(const json& j, Vector2& out, std::string& error) {
  out = {0.5f, 0.5f};
  const auto it = j.find("pivot");
  if (it == j.end()) return true;
  const json& p = *it;
  if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number() ||
      !(std::fabs(p[0].get<double>()) <= 1e6) || !(std::fabs(p[1].get<double>()) <= 1e6)) {
    error = "\"pivot\" is [x, y]";
    return false;
  }
  out = {p[0].get<float>(), p[1].get<float>()};
  return true;
}

// The minimum is above zero, so a description's value does not trigger the fallback in Sprite's
// constructor.
bool PixelsPerUnitField(const json& j, float& out, std::string& error) {
  double value = 0;
  if (!NumberField(j, "pixelsPerUnit", 100.0, 1e-3, 1e6, value, error)) return false;
  out = static_cast<float>(value);
  return true;
}

bool ColorField(const json& j, const char* key, Color& out, Color fallback, std::string& error) {
  out = fallback;
  // The key must be known to exist before j[key] below, because operator[] on a const json does
  // not add a missing one.
  if (!j.contains(key)) return true;
  if (!j[key].is_string() || !SpriteLoader::ParseColor(j[key].get<std::string>(), out)) {
    error = std::string("\"") + key + "\" is not a colour like \"#RRGGBB\"";
    return false;
  }
  return true;
}

// Source-over blending with colours that are not premultiplied, hence the division by the
// resulting alpha. A white source of alpha 0.5 over black of alpha 0.5 gives alpha 0.75 and
// channels of 0.5 / 0.75, about 0.67.
void BlendOver(Texture& t, int x, int y, Color src) {
  if (src.a <= 0.0f) return;
  const Color dst = t.GetPixel(x, y);
  const float a = src.a + dst.a * (1.0f - src.a);
  if (a <= 0.0f) return;
  const auto mix = [&](float s, float d) { return (s * src.a + d * dst.a * (1.0f - src.a)) / a; };
  t.SetPixel(x, y, Color(mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), a));
}

// Draws a text centred over what the texture already holds. Problems in the description go to
// `error`; an empty text, or one the font renders nothing for, leaves the texture as it was
// without an error.
void DrawGlyph(Texture& target, const json& glyph, std::string& error) {
  std::string text;
  Color color = Color::white();
  // The default is 60% of the shorter side, 38 for a 64 by 64 sprite, and at least 1 so that a
  // one-pixel sprite still has a valid size.
  int size = std::max(1, static_cast<int>(std::min(target.width(), target.height()) * 0.6f));
  bool bold = false;
  if (glyph.is_string()) {
    text = glyph.get<std::string>();
  } else if (glyph.is_object()) {
    if (!StringField(glyph, "text", {}, text, error) ||
        !ColorField(glyph, "color", color, Color::white(), error) ||
        !IntField(glyph, "size", size, 1, kMaxSide, size, error) ||
        !BoolField(glyph, "bold", false, bold, error)) {
      error = "glyph: " + error;
      return;
    }
  } else {
    error = "\"glyph\" is a text or {\"text\": ..., \"color\": ..., \"size\": ..., \"bold\": ...}";
    return;
  }
  if (text.empty()) return;
  auto rendered = Font::RenderText(text, size, bold ? Font::Face::Bold : Font::Face::Regular);
  if (!rendered) return;
  const int ox = (target.width() - rendered->width()) / 2;
  const int oy = (target.height() - rendered->height()) / 2;
  for (int y = 0; y < rendered->height(); ++y) {
    for (int x = 0; x < rendered->width(); ++x) {
      const Color g = rendered->GetPixel(x, y);
      // Only the alpha of the rendered text is used, as a mask; the colour comes from the
      // description.
      BlendOver(target, ox + x, oy + y, Color(color.r, color.g, color.b, color.a * g.a));
    }
  }
  target.MarkChanged();
}

// Reads and checks the fields, then either hands out a texture that reads its baked pixels later
// or draws at once. Checks come first so that a bad field fails the same way in every mode and
// before time is spent on drawing.
std::shared_ptr<Sprite> Rasterise(const json& j, const std::filesystem::path& baseDir, Baked baked,
                                  size_t& pixelBudget, std::string& error) {
  std::string name;
  if (!StringField(j, "name", "sprite", name, error)) return nullptr;
  // `what` may refer to `error` itself: the new message is complete before it is assigned, so the
  // old text is still there to be read.
  const auto fail = [&](const std::string& what) {
    error = "sprite \"" + name + "\": " + what;
    return nullptr;
  };
  Shape shape;
  if (!StringField(j, "shape", "rect", shape.kind, error)) return fail(error);
  static const char* kKinds[] = {"rect",    "roundrect", "circle",  "ellipse",
                                 "capsule", "triangle",  "diamond", "polygon"};
  if (std::find(std::begin(kKinds), std::end(kKinds), shape.kind) == std::end(kKinds)) {
    return fail("unknown shape \"" + shape.kind + "\"");
  }
  int w = 0, h = 0;
  if (!IntField(j, "width", 64, 1, kMaxSide, w, error) || !IntField(j, "height", 64, 1, kMaxSide, h, error)) {
    return fail("size must be 1.." + std::to_string(kMaxSide) + " pixels (" + error + ")");
  }
  const size_t pixels = static_cast<size_t>(w) * static_cast<size_t>(h);
  // Still needed after the check in DeclaredPixels, because PNG entries that came earlier in the
  // atlas have used up part of the budget. It also keeps the subtraction below from wrapping
  // around.
  if (pixels > pixelBudget) {
    return fail("the description's sprites together exceed " + std::to_string(kMaxPixelsPerLoad) + " pixels");
  }
  pixelBudget -= pixels;
  shape.width = static_cast<float>(w);
  shape.height = static_cast<float>(h);
  // Read for every shape, so a malformed radius is an error even on a circle.
  if (!FloatField(j, "radius", 8.0f, shape.radius, error)) return fail(error);
  // The corners are set in by half a pixel, matching the edge in Distance. y points down, so the
  // first corner is the tip at the top.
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
      if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number() ||
          !(std::fabs(p[0].get<double>()) <= 1e6) || !(std::fabs(p[1].get<double>()) <= 1e6)) {
        return fail("a point is [x, y]");
      }
      // Used as given, without the half-pixel inset of the built-in shapes. A list of fewer than
      // three points is accepted and draws no shape.
      shape.points.push_back({p[0].get<float>(), p[1].get<float>()});
    }
  }
  Color fill, outline;
  if (!ColorField(j, "fill", fill, Color::white(), error)) return fail(error);
  // Stays 0 without an "outline", which turns the outline off in `draw`; an outline that names no
  // width gets 2.
  float outlineWidth = 0.0f;
  outline = Color::black();
  if (j.contains("outline")) {
    const auto& o = j["outline"];
    if (!o.is_object() || !ColorField(o, "color", outline, Color::black(), error) ||
        !FloatField(o, "width", 2.0f, outlineWidth, error)) {
      // An empty error means that no field reader ran, so "outline" itself was not an object. This
      // relies on `error` being empty on entry.
      return fail(error.empty() ? "\"outline\" is {\"color\": ..., \"width\": ...}" : "outline: " + error);
    }
    outlineWidth = std::max(0.0f, outlineWidth);
  }

  Vector2 pivot;
  float pixelsPerUnit = 0;
  if (!PivotField(j, pivot, error) || !PixelsPerUnitField(j, pixelsPerUnit, error)) return fail(error);
  // The shape, then its glyph or text, drawn into a blank texture of the sprite's size.
  json marks = json::array();
  // Both keys take the same forms, and if both are present both are drawn, "glyph" first.
  for (const char* key : {"glyph", "text"}) {
    if (j.contains(key)) marks.push_back(j[key]);
  }
  // Captures by value, because a deferred texture may call it after this function has returned.
  const auto draw = [shape, fill, outline, outlineWidth, marks](Texture& texture, std::string& drawError) {
    for (int y = 0; y < texture.height(); ++y) {
      for (int x = 0; x < texture.width(); ++x) {
        // Measured at the pixel's centre, hence the added half.
        const float d = Distance(shape, {x + 0.5f, y + 0.5f});
        // Turns distance into a one-pixel-wide soft edge: -0.5 or less is fully covered, 0 is half
        // covered, 0.5 or more is left blank.
        const float coverage = Mathf::Clamp01(0.5f - d);
        if (coverage <= 0.0f) continue;
        Color c = fill;
        // The outline lies inside the edge. With width 3, distance -1 gives 0 and so the outline
        // colour, -3 an even mix, and -4 the fill.
        if (outlineWidth > 0.0f) c = Color::Lerp(outline, fill, Mathf::Clamp01(0.5f - (d + outlineWidth)));
        c.a *= coverage;
        texture.SetPixel(x, y, c);
      }
    }
    for (const json& mark : marks) {
      if (drawError.empty()) DrawGlyph(texture, mark, drawError);
    }
    texture.MarkChanged();
  };

  if (baked == Baked::Load) {
    // Drawn at build time: the same pixels, read back when they are first used (a headless run that
    // draws nothing never decodes them). A file of the wrong size is not this description's, and the
    // sprite is drawn instead; so is one that turns out unreadable when its pixels are wanted.
    std::error_code ec;
    const std::filesystem::path file = BakedPixels(baseDir, j);
    int bakedWidth = 0, bakedHeight = 0;
    if (std::filesystem::is_regular_file(file, ec) && Texture::ReadPngSize(file, bakedWidth, bakedHeight) &&
        bakedWidth == w && bakedHeight == h) {
      auto texture = Texture::CreateDeferred(w, h, name, [file, name, draw](Texture& blank) {
        if (const auto read = Texture::LoadPng(file, nullptr, name); read && blank.CopyPixels(*read)) return;
        Debug::LogWarning("sprite \"" + name + "\": its baked pixels " + file.string() +
                          " cannot be read; it is drawn instead");
        // A local string, since the caller's may no longer exist when the pixels are wanted.
        std::string drawError;
        draw(blank, drawError);
      });
      return Sprite::Create(name, std::move(texture), pivot, pixelsPerUnit);
    }
  }

  auto texture = Texture::Create(w, h, name);
  // `error` doubles as the success flag here, so it must still be empty at this point.
  draw(*texture, error);
  if (!error.empty()) return fail(error);
  // Reached only after drawing succeeded, so a description with a faulty glyph leaves no baked
  // file.
  if (baked == Baked::Bake) {
    const std::filesystem::path file = BakedPixels(baseDir, j);
    std::error_code ec;
    // The result is not examined: if the folder could not be made, the save below fails and
    // reports it.
    std::filesystem::create_directories(file.parent_path(), ec);
    if (!texture->SavePng(file)) return fail("cannot write " + file.string());
  }
  return Sprite::Create(name, std::move(texture), pivot, pixelsPerUnit);
}

// Loads an entry that names a PNG. The path is checked first as text and then on disk, before the
// file is opened; the name, pivot and scale are read after decoding.
std::shared_ptr<Sprite> FromPng(const json& j, const std::filesystem::path& baseDir, size_t& pixelBudget,
                                std::string& error) {
  const std::string file = j["png"].is_string() ? j["png"].get<std::string>() : std::string();
  // Descriptions are content files: a PNG they name must stay inside their own folder, by the same rule
  // as every resource path, and its real path (links followed) too.
  const NormalisedResourcePath normal = NormaliseResourcePath(file);
  if (!normal.ok()) {
    error = "\"png\" must be a relative path inside the description's folder: \"" + file + "\" (" +
            normal.problem + ")";
    return nullptr;
  }
  const std::filesystem::path path = baseDir / normal.path;
  std::error_code ec;
  // A file that does not exist has no real path to check; it goes on to LoadPng, whose failure
  // ends the entry.
  if (std::string problem; std::filesystem::exists(path, ec) && !RealPathBelow(baseDir, path, problem)) {
    error = "\"png\" must stay inside the description's folder: " + problem;
    return nullptr;
  }
  auto texture = Texture::LoadPng(path, &error);
  if (!texture) return nullptr;
  const size_t pixels = static_cast<size_t>(texture->width()) * static_cast<size_t>(texture->height());
  // The size is known only after decoding, so the budget is charged here and not in
  // DeclaredPixels.
  if (pixels > pixelBudget) {
    error = "\"" + normal.path + "\": the description's sprites together exceed " +
            std::to_string(kMaxPixelsPerLoad) + " pixels";
    return nullptr;
  }
  pixelBudget -= pixels;
  std::string name;
  Vector2 pivot;
  float pixelsPerUnit = 0;
  // Without a "name" the sprite is called after its file: "icons/x.png" gives "x".
  if (!StringField(j, "name", std::filesystem::path(normal.path).stem().string(), name, error) ||
      !PivotField(j, pivot, error) || !PixelsPerUnitField(j, pixelsPerUnit, error)) {
    error = "\"" + normal.path + "\": " + error;
    return nullptr;
  }
  return Sprite::Create(name, std::move(texture), pivot, pixelsPerUnit);
}

// The pixels that the drawn entries of an atlas ask for, each side held to the per-sprite limit (the
// entries are checked one by one later; PNG entries count once decoded).
size_t DeclaredPixels(const json& sprites) {
  size_t total = 0;
  // Must follow Rasterise in its default of 64 and in cutting off fractions: a width of 100.7
  // without a height counts 100 * 64 = 6400. A side that is no number or is below 1 counts as 0,
  // leaving Rasterise to refuse it with a message naming the key.
  const auto side = [](const json& entry, const char* key) -> size_t {
    const auto it = entry.find(key);
    if (it == entry.end()) return 64;
    if (!it->is_number() || !(it->get<double>() >= 1)) return 0;
    return static_cast<size_t>(std::min(it->get<double>(), static_cast<double>(kMaxSide)));
  };
  for (const json& entry : sprites) {
    if (!entry.is_object() || entry.contains("png")) continue;
    total += side(entry, "width") * side(entry, "height");
  }
  return total;
}

// A "png" key takes precedence over any shape keys. Such entries do not get the Baked mode, as
// their pixels already come from a file.
std::shared_ptr<Sprite> OneSprite(const json& j, const std::filesystem::path& baseDir, Baked baked,
                                  size_t& pixelBudget, std::string& error) {
  if (!j.is_object()) {
    error = "a sprite description is a JSON object";
    return nullptr;
  }
  return j.contains("png") ? FromPng(j, baseDir, pixelBudget, error)
                           : Rasterise(j, baseDir, baked, pixelBudget, error);
}

// Yields either a complete atlas or null with a message. The error is collected in a local string
// and copied out at the end, so the steps in between need not care whether the caller passed a
// pointer.
std::shared_ptr<SpriteAtlas> ParseDescription(std::string_view text, const std::filesystem::path& baseDir,
                                              Baked baked, std::string* errorOut) {
  std::string error;
  // With exceptions turned off, bad input gives a discarded value, tested below.
  const json j = json::parse(text, nullptr, false);
  std::shared_ptr<SpriteAtlas> atlas;
  size_t pixelBudget = kMaxPixelsPerLoad;
  std::string atlasName;
  if (j.is_discarded()) {
    error = "sprite description is not valid JSON";
  } else if (j.is_object() && j.contains("sprites")) {
    if (!j["sprites"].is_array()) {
      error = "\"sprites\" must be a list";
    } else if (const size_t declared = DeclaredPixels(j["sprites"]); declared > kMaxPixelsPerLoad) {
      // Refused before any sprite is drawn: rasterising up to the budget first would take seconds.
      error = "the description's sprites together exceed " + std::to_string(kMaxPixelsPerLoad) + " pixels (" +
              std::to_string(declared) + " declared)";
    } else if (StringField(j, "atlas", "atlas", atlasName, error)) {
      atlas = std::make_shared<SpriteAtlas>(atlasName);
      // Stops at the first bad entry. An empty list is valid and gives an atlas without sprites.
      for (size_t i = 0; i < j["sprites"].size() && error.empty(); ++i) {
        if (auto s = OneSprite(j["sprites"][i], baseDir, baked, pixelBudget, error)) atlas->Add(std::move(s));
        if (!error.empty()) error = "sprites[" + std::to_string(i) + "]: " + error;
      }
    }
  } else if (auto s = OneSprite(j, baseDir, baked, pixelBudget, error)) {
    // A lone sprite is wrapped in an atlas of its own name, so callers handle one type.
    atlas = std::make_shared<SpriteAtlas>(s->name());
    atlas->Add(std::move(s));
  }
  // Also drops an atlas that was partly filled when an entry failed.
  if (!error.empty()) {
    if (errorOut) *errorOut = error;
    return nullptr;
  }
  return atlas;
}

// Opened as binary so that the bytes reach the parser unchanged.
std::optional<std::string> ReadText(const std::filesystem::path& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open " + path.string();
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}
}  // namespace

// `out` is written only on success, so a caller's earlier value survives a bad text.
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
    // Eight digits at most, by the length check above, so the value fits in 32 bits.
    v = v * 16 + static_cast<uint32_t>(d);
  }
  if (text.size() == 3) {
    // Multiplying by 17 doubles a hex digit (F becomes FF), so "#F80" gives 255, 136, 0.
    out = Color32(static_cast<uint8_t>(((v >> 8) & 0xF) * 17), static_cast<uint8_t>(((v >> 4) & 0xF) * 17),
                  static_cast<uint8_t>((v & 0xF) * 17), 255);
  } else if (text.size() == 6) {
    // The casts keep the low eight bits, which drops the channels above: "#FFD000" gives 255, 208,
    // 0.
    out = Color32(static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v), 255);
  } else {
    out = Color32(static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
                  static_cast<uint8_t>(v));
  }
  return true;
}

std::shared_ptr<SpriteAtlas> SpriteLoader::Parse(std::string_view text, const std::filesystem::path& baseDir,
                                                 std::string* errorOut) {
  return ParseDescription(text, baseDir, Baked::Draw, errorOut);
}

// A PNG becomes an atlas of one sprite with default pivot and scale, both named after the file,
// and is not charged to the pixel budget. Everything else is read as a description, with its own
// folder as the base for PNG paths and baked files.
std::shared_ptr<SpriteAtlas> SpriteLoader::LoadFile(const std::filesystem::path& path, std::string* error) {
  if (path.extension() == ".png") {
    auto texture = Texture::LoadPng(path, error);
    if (!texture) return nullptr;
    auto atlas = std::make_shared<SpriteAtlas>(path.stem().string());
    atlas->Add(Sprite::Create(path.stem().string(), std::move(texture)));
    return atlas;
  }
  const std::optional<std::string> text = ReadText(path, error);
  if (!text) return nullptr;
  std::string parseError;
  auto atlas = ParseDescription(*text, path.parent_path(), Baked::Load, &parseError);
  if (!atlas && error) *error = path.string() + ": " + parseError;
  return atlas;
}

// The count includes PNG entries, for which nothing is written. Files are written entry by entry,
// so those made before a failing entry remain.
int SpriteLoader::Bake(const std::filesystem::path& path, std::string* error) {
  const std::optional<std::string> text = ReadText(path, error);
  if (!text) return -1;
  std::string parseError;
  const auto atlas = ParseDescription(*text, path.parent_path(), Baked::Bake, &parseError);
  if (!atlas) {
    if (error) *error = path.string() + ": " + parseError;
    return -1;
  }
  return static_cast<int>(atlas->spriteCount());
}

std::shared_ptr<Sprite> SpriteLoader::LoadSprite(const std::filesystem::path& path, std::string* error) {
  auto atlas = LoadFile(path, error);
  if (!atlas) return nullptr;
  // A description with an empty list loads without error, and front() on an empty vector is
  // undefined.
  if (atlas->spriteCount() == 0) {
    if (error) *error = path.string() + ": no sprite";
    return nullptr;
  }
  // The sprite is shared, so it outlives the atlas released here.
  return atlas->GetSprites().front();
}

}  // namespace engine
