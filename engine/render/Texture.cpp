/*
 * Holds images as 32-bit RGBA SDL surfaces that start blank, come from a surface or a PNG file, or
 * are painted later by a callback. Pixel access goes through Pixels(), which makes a deferred
 * surface on the first call, so even const methods can allocate and run the callback. SetPixel
 * leaves the version alone: a caller that has finished painting calls MarkChanged, and the cached
 * Silhouette and Greyscale copies are rebuilt once they see a new version.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <new>
#include <string>

#include "engine/core/LazyLibrary.h"

namespace engine {
namespace {

// The image library's functions, opened at the first PNG read or written (the baked content a start
// reads is raw pixels); each pointer has the header's type.
struct ImageApi {
  decltype(&::IMG_Load) Load = nullptr;
  decltype(&::IMG_SavePNG) SavePNG = nullptr;
};

// Null (with `error`) when the library cannot be opened.
const ImageApi* LoadImageApi(std::string* error) {
  static LazyApi<ImageApi> image("libSDL2_image-2.0.so.0", "libsdl2-image-2.0-0",
                                 [](LazyLibrary& l, ImageApi& api) {
                                   // Both functions must bind, or the whole table counts as
                                   // failed.
                                   return l.Bind(api.Load, "IMG_Load") && l.Bind(api.SavePNG, "IMG_SavePNG");
                                 });
  return image.Get(error);
}

// Ids count up from 1 and are not handed out again when a texture dies, whereas its address may be
// reused.
uint64_t NextTextureId() {
  static uint64_t next = 1;
  return next++;
}

// Sides below 1 become 1, so a request for 0 x 5 gives a 1 x 5 surface. The caller owns the
// result, which is null when SDL cannot allocate it.
SDL_Surface* BlankSurface(int width, int height) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width > 0 ? width : 1, height > 0 ? height : 1, 32,
                                                  SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  SDL_FillRect(s, nullptr, 0);
  SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
  return s;
}
}  // namespace

// Needs a non-null RGBA32 surface, which FromSurface has already ensured.
Texture::Texture(SDL_Surface* surface, std::string name)
    : surface_(surface),
      name_(std::move(name)),
      width_(surface->w),
      height_(surface->h),
      id_(NextTextureId()) {}

Texture::Texture(int width, int height, std::string name, std::function<void(Texture&)> fill)
    : surface_(nullptr),
      fill_(std::move(fill)),
      name_(std::move(name)),
      width_(width > 0 ? width : 1),
      height_(height > 0 ? height : 1),
      id_(NextTextureId()) {}

SDL_Surface* Texture::Pixels() const {
  if (surface_) return surface_;
  surface_ = BlankSurface(width_, height_);
  if (!surface_) throw std::bad_alloc();
  // Taken first: what fill does to this texture finds its pixels there and does not fill again.
  if (const std::function<void(Texture&)> fill = std::move(fill_)) {
    // A moved-from std::function may still hold something; this leaves it surely empty.
    fill_ = nullptr;
    fill(const_cast<Texture&>(*this));
  }
  return surface_;
}

Texture::~Texture() {
  if (surface_) SDL_FreeSurface(surface_);
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface, std::string name) {
  if (!surface) return nullptr;
  if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    // The source is freed before the result is checked, so the caller's surface is gone even when
    // the conversion fails and null is returned.
    SDL_FreeSurface(surface);
    if (!converted) return nullptr;
    surface = converted;
  }
  SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
  // The constructor is private, which std::make_shared cannot reach.
  return std::shared_ptr<Texture>(new Texture(surface, std::move(name)));
}

std::shared_ptr<Texture> Texture::Create(int width, int height, std::string name) {
  SDL_Surface* s = BlankSurface(width, height);
  if (!s) return nullptr;
  return FromSurface(s, std::move(name));
}

std::shared_ptr<Texture> Texture::CreateDeferred(int width, int height, std::string name,
                                                 std::function<void(Texture&)> fill) {
  return std::shared_ptr<Texture>(new Texture(width, height, std::move(name), std::move(fill)));
}

bool Texture::ReadPngSize(const std::filesystem::path& path, int& width, int& height) {
  // The signature, then the header chunk, which a PNG has first: its length (13), "IHDR", the width
  // and the height as big-endian 32-bit numbers.
  static constexpr unsigned char kStart[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                             0,    0,   0,   13,  'I',  'H',  'D',  'R'};
  unsigned char head[24] = {};
  std::ifstream in(path, std::ios::binary);
  // A file shorter than 24 bytes fails here; width and height stay untouched on every false
  // return.
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
  if (std::memcmp(head, kStart, sizeof kStart) != 0) return false;
  const auto big = [&](int at) {
    // Each byte is widened before the shift, since a byte of 0x80 or more shifted by 24 would
    // overflow an int. The bytes 0, 0, 1, 0 give 256.
    return (uint32_t{head[at]} << 24) | (uint32_t{head[at + 1]} << 16) | (uint32_t{head[at + 2]} << 8) |
           uint32_t{head[at + 3]};
  };
  const uint32_t w = big(16), h = big(20);
  // PNG allows up to 2^31 - 1 on a side; nothing we draw comes near, and a zero side is no image.
  if (w == 0 || h == 0 || w > 0x7FFFFFFFu || h > 0x7FFFFFFFu) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

bool Texture::CopyPixels(const Texture& from) {
  if (from.width_ != width_ || from.height_ != height_) return false;
  SDL_Surface* const source = from.Pixels();
  SDL_Surface* const target = Pixels();
  if (source == target) return true;
  // Copied row by row because the two surfaces may have different pitches, that is, different
  // padding at the end of a row.
  for (int y = 0; y < height_; ++y) {
    std::memcpy(static_cast<uint8_t*>(target->pixels) + y * target->pitch,
                static_cast<const uint8_t*>(source->pixels) + y * source->pitch,
                static_cast<size_t>(width_) * 4);
  }
  MarkChanged();
  return true;
}

std::shared_ptr<Texture> Texture::LoadPng(const std::filesystem::path& path, std::string* error,
                                          std::string name) {
  std::string why;
  const ImageApi* image = LoadImageApi(&why);
  SDL_Surface* s = image ? image->Load(path.string().c_str()) : nullptr;
  if (!s) {
    // IMG_GetError is another name for SDL's own SDL_GetError, so it needs no pointer in ImageApi.
    // When the library did not open, the reason is in `why` instead.
    if (error)
      *error = "cannot read image " + path.string() + ": " + (image ? std::string(IMG_GetError()) : why);
    return nullptr;
  }
  return FromSurface(s, name.empty() ? path.stem().string() : std::move(name));
}

Color32 Texture::GetPixel(int x, int y) const {
  // Tested before Pixels(), so a read outside the image neither fails nor makes a deferred texture
  // paint itself.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color32(0, 0, 0, 0);
  const SDL_Surface* const pixels = Pixels();
  const auto* row = static_cast<const uint8_t*>(pixels->pixels) + y * pixels->pitch;
  const uint8_t* p = row + x * 4;
  return Color32(p[0], p[1], p[2], p[3]);
}

void Texture::SetPixel(int x, int y, Color32 c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  SDL_Surface* const pixels = Pixels();
  auto* row = static_cast<uint8_t*>(pixels->pixels) + y * pixels->pitch;
  uint8_t* p = row + x * 4;
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

const std::shared_ptr<Texture>& Texture::Silhouette() const {
  if (!silhouette_ || silhouetteVersion_ != version_) {
    auto s = Create(width_, height_, name_ + "#silhouette");
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) s->SetPixel(x, y, Color32(255, 255, 255, GetPixel(x, y).a));
    }
    silhouette_ = std::move(s);
    // Read after the loop: GetPixel may have run the fill callback, which can itself call
    // MarkChanged.
    silhouetteVersion_ = version_;
  }
  return silhouette_;
}

const std::shared_ptr<Texture>& Texture::Greyscale() const {
  if (!greyscale_ || greyscaleVersion_ != version_) {
    auto s = Create(width_, height_, name_ + "#grey");
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        const Color32 c = GetPixel(x, y);
        // The three weights add up to 1 and the 0.5 rounds to nearest: pure red (255, 0, 0) gives
        // 76.7, stored as 76, and white stays 255.
        const auto l = static_cast<uint8_t>(0.299f * c.r + 0.587f * c.g + 0.114f * c.b + 0.5f);
        s->SetPixel(x, y, Color32(l, l, l, c.a));
      }
    }
    greyscale_ = std::move(s);
    greyscaleVersion_ = version_;
  }
  return greyscale_;
}

bool Texture::SavePng(const std::filesystem::path& path) const {
  const ImageApi* image = LoadImageApi(nullptr);
  // Without the library the && stops before Pixels(), so a deferred texture is not painted for
  // nothing.
  return image && image->SavePNG(Pixels(), path.string().c_str()) == 0;
}

}  // namespace engine
