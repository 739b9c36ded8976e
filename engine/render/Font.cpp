#include "engine/render/Font.h"

#include <SDL_ttf.h>

#include <cstdlib>
#include <map>
#include <tuple>

#include "engine/core/Log.h"

namespace engine {
namespace {
struct FontCloser {
  void operator()(TTF_Font* f) const {
    if (TTF_WasInit()) TTF_CloseFont(f);
  }
};

const char* FileOf(Font::Face face) {
  switch (face) {
    case Font::Face::Bold:
      return "DejaVuSans-Bold.ttf";
    case Font::Face::Mono:
      return "DejaVuSansMono.ttf";
    default:
      return "DejaVuSans.ttf";
  }
}
}  // namespace

std::filesystem::path Font::Directory() {
  if (const char* dir = std::getenv("WV_FONT_DIR"); dir && *dir) return dir;
  return "/usr/share/fonts/truetype/dejavu";
}

TTF_Font* Font::Get(int pixelSize, Face face) {
  static std::map<std::tuple<int, int>, std::unique_ptr<TTF_Font, FontCloser>> fonts;
  if (pixelSize < 1) pixelSize = 1;
  if (pixelSize > 512) pixelSize = 512;
  const auto key = std::make_tuple(static_cast<int>(face), pixelSize);
  if (auto it = fonts.find(key); it != fonts.end()) return it->second.get();
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Debug::LogError(std::string("font system failed to start: ") + TTF_GetError());
    fonts[key] = nullptr;
    return nullptr;
  }
  const auto path = Directory() / FileOf(face);
  TTF_Font* font = TTF_OpenFont(path.string().c_str(), pixelSize);
  if (!font) Debug::LogError("cannot open font " + path.string() + ": " + TTF_GetError());
  fonts[key].reset(font);
  return font;
}

std::shared_ptr<Texture> Font::RenderText(std::string_view utf8, int pixelSize, Face face) {
  if (utf8.empty()) return nullptr;
  TTF_Font* font = Get(pixelSize, face);
  if (!font) return nullptr;
  const std::string text(utf8);
  SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!s) return nullptr;
  return Texture::FromSurface(s, text);
}

Vector2Int Font::Measure(std::string_view utf8, int pixelSize, Face face) {
  TTF_Font* font = Get(pixelSize, face);
  if (!font || utf8.empty()) return {0, font ? TTF_FontHeight(font) : 0};
  int w = 0, h = 0;
  const std::string text(utf8);
  TTF_SizeUTF8(font, text.c_str(), &w, &h);
  return {w, h};
}

}  // namespace engine
