#include "engine/render/Font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <tuple>

#include "engine/core/LazyLibrary.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// The font library's functions, opened at the first text laid out (a headless start to the lobby
// lays out none); each pointer has the header's type.
struct TtfApi {
  decltype(&::TTF_Init) Init = nullptr;
  decltype(&::TTF_WasInit) WasInit = nullptr;
  decltype(&::TTF_OpenFont) OpenFont = nullptr;
  decltype(&::TTF_CloseFont) CloseFont = nullptr;
  decltype(&::TTF_GlyphIsProvided32) GlyphIsProvided32 = nullptr;
  decltype(&::TTF_SizeUTF8) SizeUTF8 = nullptr;
  decltype(&::TTF_FontAscent) FontAscent = nullptr;
  decltype(&::TTF_FontDescent) FontDescent = nullptr;
  decltype(&::TTF_FontHeight) FontHeight = nullptr;
  decltype(&::TTF_RenderUTF8_Blended) RenderUTF8_Blended = nullptr;
};

// Null (with `error`) when the library cannot be opened.
const TtfApi* LoadTtf(std::string* error) {
  static LazyApi<TtfApi> ttf("libSDL2_ttf-2.0.so.0", "libsdl2-ttf-2.0-0", [](LazyLibrary& l, TtfApi& api) {
    return l.Bind(api.Init, "TTF_Init") && l.Bind(api.WasInit, "TTF_WasInit") &&
           l.Bind(api.OpenFont, "TTF_OpenFont") && l.Bind(api.CloseFont, "TTF_CloseFont") &&
           l.Bind(api.GlyphIsProvided32, "TTF_GlyphIsProvided32") && l.Bind(api.SizeUTF8, "TTF_SizeUTF8") &&
           l.Bind(api.FontAscent, "TTF_FontAscent") && l.Bind(api.FontDescent, "TTF_FontDescent") &&
           l.Bind(api.FontHeight, "TTF_FontHeight") &&
           l.Bind(api.RenderUTF8_Blended, "TTF_RenderUTF8_Blended");
  });
  return ttf.Get(error);
}

// Every font is opened after StartFonts succeeded, so whatever holds a font has the library.
const TtfApi& Ttf() {
  return *LoadTtf(nullptr);
}

struct FontCloser {
  void operator()(TTF_Font* f) const {
    if (Ttf().WasInit()) Ttf().CloseFont(f);
  }
};

const char* FallbackFileOf(Font::Face face) {
  switch (face) {
    case Font::Face::Bold:
      return "NanumGothicBold.ttf";
    case Font::Face::Mono:
      return "NanumGothicCoding.ttf";
    default:
      return "NanumGothic.ttf";
  }
}

bool StartFonts() {
  std::string error;
  const TtfApi* ttf = LoadTtf(&error);
  if (ttf && (ttf->WasInit() || ttf->Init() == 0)) return true;
  Debug::LogError("font system failed to start: " + (ttf ? std::string(TTF_GetError()) : error));
  return false;
}

// The next code point of UTF-8 text from `at` (moved past it); U+FFFD for a malformed sequence.
uint32_t NextCodePoint(std::string_view text, size_t& at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at++);
  if (lead < 0x80) return lead;
  const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  uint32_t cp = lead & (0x3F >> extra);
  for (int i = 0; i < extra; ++i) {
    if (at >= text.size() || (byte(at) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (byte(at++) & 0x3F);
  }
  return cp;
}

// A character that neither the face nor its fallback has is drawn as an empty box: said once per
// character for the process (the fonts are opened once per process too). Without any fallback font the
// warning of GetFallback says it for them all.
void WarnMissingGlyph(uint32_t cp) {
  static std::set<uint32_t> warned;
  if (cp < 0x20 || !warned.insert(cp).second) return;
  char hex[16];
  std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(cp));
  Debug::LogWarning(std::string("no glyph for ") + hex +
                    " in DejaVu or Nanum Gothic: it is drawn as an empty box");
}

// A stretch of text drawn with one font.
struct Run {
  std::string text;
  TTF_Font* font;
};

// Splits the text where it moves between the face and its fallback: a character goes to the fallback
// only when the face lacks it and the fallback has it. The fallback is opened only for such a character.
std::vector<Run> RunsOf(std::string_view utf8, TTF_Font* primary, int pixelSize, Font::Face face) {
  std::vector<Run> runs;
  TTF_Font* fallback = nullptr;
  bool fallbackLooked = false;
  size_t at = 0;
  while (at < utf8.size()) {
    const size_t start = at;
    const uint32_t cp = NextCodePoint(utf8, at);
    TTF_Font* font = primary;
    if (!Ttf().GlyphIsProvided32(primary, cp)) {
      if (!fallbackLooked) {
        fallback = Font::GetFallback(pixelSize, face);
        fallbackLooked = true;
      }
      if (fallback && Ttf().GlyphIsProvided32(fallback, cp)) {
        font = fallback;
      } else if (fallback) {
        WarnMissingGlyph(cp);
      }
    }
    if (runs.empty() || runs.back().font != font) runs.push_back({std::string(), font});
    runs.back().text.append(utf8.substr(start, at - start));
  }
  return runs;
}

// One line of runs: their widths side by side, on a common baseline.
struct Layout {
  std::vector<int> widths;
  int width = 0, ascent = 0, descent = 0;
};

Layout LayOut(const std::vector<Run>& runs) {
  Layout layout;
  for (const Run& run : runs) {
    int w = 0, h = 0;
    Ttf().SizeUTF8(run.font, run.text.c_str(), &w, &h);
    layout.widths.push_back(w);
    layout.width += w;
    layout.ascent = std::max(layout.ascent, Ttf().FontAscent(run.font));
    layout.descent = std::max(layout.descent, -Ttf().FontDescent(run.font));
  }
  return layout;
}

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

std::vector<std::filesystem::path> Font::FallbackCandidates(Face face) {
  std::vector<std::filesystem::path> candidates;
  if (const char* dir = std::getenv("WV_FONT_DIR"); dir && *dir)
    candidates.push_back(std::filesystem::path(dir) / FallbackFileOf(face));
  candidates.push_back(std::filesystem::path("/usr/share/fonts/truetype/nanum") / FallbackFileOf(face));
  return candidates;
}

TTF_Font* Font::GetFallback(int pixelSize, Face face) {
  static std::map<std::tuple<int, int>, std::unique_ptr<TTF_Font, FontCloser>> fonts;
  static bool warned = false;
  pixelSize = std::clamp(pixelSize, 1, 512);
  const auto key = std::make_tuple(static_cast<int>(face), pixelSize);
  if (auto it = fonts.find(key); it != fonts.end()) return it->second.get();
  TTF_Font* font = nullptr;
  if (StartFonts()) {
    const auto candidates = FallbackCandidates(face);
    for (const auto& path : candidates) {
      std::error_code ec;
      if (!std::filesystem::is_regular_file(path, ec)) continue;
      font = Ttf().OpenFont(path.string().c_str(), pixelSize);
      if (font) break;
    }
    if (!font && !warned) {
      warned = true;
      Debug::LogWarning("no fallback font for characters that DejaVu lacks, such as Hangul: " +
                        candidates.back().string() + " is missing (Debian's fonts-nanum)");
    }
  }
  fonts[key].reset(font);
  return font;
}

TTF_Font* Font::Get(int pixelSize, Face face) {
  static std::map<std::tuple<int, int>, std::unique_ptr<TTF_Font, FontCloser>> fonts;
  pixelSize = std::clamp(pixelSize, 1, 512);
  const auto key = std::make_tuple(static_cast<int>(face), pixelSize);
  if (auto it = fonts.find(key); it != fonts.end()) return it->second.get();
  if (!StartFonts()) {
    fonts[key] = nullptr;
    return nullptr;
  }
  const auto path = Directory() / FileOf(face);
  TTF_Font* font = Ttf().OpenFont(path.string().c_str(), pixelSize);
  if (!font) Debug::LogError("cannot open font " + path.string() + ": " + TTF_GetError());
  fonts[key].reset(font);
  return font;
}

std::shared_ptr<Texture> Font::RenderText(std::string_view utf8, int pixelSize, Face face) {
  if (utf8.empty()) return nullptr;
  TTF_Font* font = Get(pixelSize, face);
  if (!font) return nullptr;
  const std::string text(utf8);
  constexpr SDL_Color kWhite{255, 255, 255, 255};
  const std::vector<Run> runs = RunsOf(utf8, font, pixelSize, face);
  if (runs.size() == 1 && runs.front().font == font) {
    SDL_Surface* s = Ttf().RenderUTF8_Blended(font, text.c_str(), kWhite);
    return s ? Texture::FromSurface(s, text) : nullptr;
  }
  const Layout layout = LayOut(runs);
  SDL_Surface* line = SDL_CreateRGBSurfaceWithFormat(
      0, std::max(1, layout.width), std::max(1, layout.ascent + layout.descent), 32, SDL_PIXELFORMAT_RGBA32);
  if (!line) return nullptr;
  SDL_FillRect(line, nullptr, SDL_MapRGBA(line->format, 255, 255, 255, 0));
  int x = 0;
  for (size_t i = 0; i < runs.size(); ++i) {
    SDL_Surface* part = Ttf().RenderUTF8_Blended(runs[i].font, runs[i].text.c_str(), kWhite);
    if (part) {
      // Copied, not blended: runs do not overlap, and each keeps its own coverage as alpha.
      SDL_SetSurfaceBlendMode(part, SDL_BLENDMODE_NONE);
      SDL_Rect at{x, layout.ascent - Ttf().FontAscent(runs[i].font), part->w, part->h};
      SDL_BlitSurface(part, nullptr, line, &at);
      SDL_FreeSurface(part);
    }
    x += layout.widths[i];
  }
  return Texture::FromSurface(line, text);
}

Vector2Int Font::Measure(std::string_view utf8, int pixelSize, Face face) {
  TTF_Font* font = Get(pixelSize, face);
  if (!font || utf8.empty()) return {0, font ? Ttf().FontHeight(font) : 0};
  const std::vector<Run> runs = RunsOf(utf8, font, pixelSize, face);
  if (runs.size() == 1 && runs.front().font == font) {
    int w = 0, h = 0;
    Ttf().SizeUTF8(font, runs.front().text.c_str(), &w, &h);
    return {w, h};
  }
  const Layout layout = LayOut(runs);
  return {layout.width, layout.ascent + layout.descent};
}

}  // namespace engine
