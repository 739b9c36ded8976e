#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/render/Texture.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// The fonts text is drawn with: DejaVu TrueType files, opened once per (face, pixel size) for the whole
// process. The folder is WV_FONT_DIR when set, else the system's DejaVu folder.
//
// DejaVu has no Hangul, so text falls back glyph by glyph: a character that the DejaVu face lacks is
// drawn with the same face of the Nanum Gothic family (Debian's fonts-nanum: NanumGothic.ttf,
// NanumGothicBold.ttf, NanumGothicCoding.ttf), looked for first in WV_FONT_DIR (when set), then in
// /usr/share/fonts/truetype/nanum. Without it such characters stay empty boxes, and a warning says so
// once; a character that neither face has stays an empty box too, with a warning once per character.
class Font {
 public:
  enum class Face { Regular, Bold, Mono };

  static std::filesystem::path Directory();
  // Where the fallback face is looked for, in order.
  static std::vector<std::filesystem::path> FallbackCandidates(Face face = Face::Regular);
  // Null (and an error logged once) when the font file cannot be opened.
  static TTF_Font* Get(int pixelSize, Face face = Face::Regular);
  // The fallback face; null (and a warning logged once) when none of its candidates opens.
  static TTF_Font* GetFallback(int pixelSize, Face face = Face::Regular);
  // White text on a transparent background; null for empty text or a missing font.
  static std::shared_ptr<Texture> RenderText(std::string_view utf8, int pixelSize, Face face = Face::Regular);
  // Size in pixels of the text on one line.
  static Vector2Int Measure(std::string_view utf8, int pixelSize, Face face = Face::Regular);
};

}  // namespace engine
