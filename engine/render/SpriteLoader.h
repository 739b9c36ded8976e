#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/render/SpriteAtlas.h"

namespace engine {

// Loads sprites from our own descriptions (JSON, rasterised here) and from PNG files.
//
// One sprite:  {"name": "coin", "width": 64, "height": 64, "shape": "circle", "fill": "#FFD000",
//               "outline": {"color": "#7A5A00", "width": 3}, "glyph": {"text": "$", "color": "#FFFFFF",
//               "size": 40, "bold": true}, "pivot": [0.5, 0.5], "pixelsPerUnit": 100}
// Shapes: rect, roundrect ("radius"), circle, ellipse, capsule, triangle, diamond, polygon ("points":
// [[x, y], ...] in pixels, top-left origin). "text" instead of "glyph" is accepted as a shorthand.
// An atlas:    {"atlas": "icons", "sprites": [ <sprite>, ..., {"name": "x", "png": "x.png"} ]}
// PNG paths are relative to the description's folder and may not leave it.
//
// A description read from a file uses the pixels baked for it at build time (see BakedContent.h) when
// they are there, and draws them otherwise; `Parse` always draws.
class SpriteLoader {
 public:
  // A description (one sprite or an atlas) as an atlas; null and `error` on bad input.
  static std::shared_ptr<SpriteAtlas> Parse(std::string_view json, const std::filesystem::path& baseDir,
                                            std::string* error = nullptr);
  // A .json description or a .png image.
  static std::shared_ptr<SpriteAtlas> LoadFile(const std::filesystem::path& path,
                                               std::string* error = nullptr);
  // Draws every drawn sprite of a .json description and writes its pixels beside it, for later loads
  // of the file; the number of sprites it holds, or -1 and `error`.
  static int Bake(const std::filesystem::path& path, std::string* error = nullptr);
  // The first sprite of a file.
  static std::shared_ptr<Sprite> LoadSprite(const std::filesystem::path& path, std::string* error = nullptr);
  // "#RGB", "#RRGGBB" or "#RRGGBBAA"; false for anything else.
  static bool ParseColor(std::string_view text, Color& out);
};

}  // namespace engine
