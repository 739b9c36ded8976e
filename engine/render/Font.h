#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Vector2.h"
#include "engine/render/Texture.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// The fonts text is drawn with: DejaVu TrueType files, opened once per (face, pixel size) for the whole
// process. The folder is WV_FONT_DIR when set, else the system's DejaVu folder.
class Font {
 public:
  enum class Face { Regular, Bold, Mono };

  static std::filesystem::path Directory();
  // Null (and an error logged once) when the font file cannot be opened.
  static TTF_Font* Get(int pixelSize, Face face = Face::Regular);
  // White text on a transparent background; null for empty text or a missing font.
  static std::shared_ptr<Texture> RenderText(std::string_view utf8, int pixelSize, Face face = Face::Regular);
  // Size in pixels of the text on one line.
  static Vector2Int Measure(std::string_view utf8, int pixelSize, Face face = Face::Regular);
};

}  // namespace engine
