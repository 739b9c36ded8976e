#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace engine {
namespace {
uint64_t NextTextureId() {
  static uint64_t next = 1;
  return next++;
}
}  // namespace

Texture::Texture(SDL_Surface* surface, std::string name)
    : surface_(surface),
      name_(std::move(name)),
      width_(surface->w),
      height_(surface->h),
      id_(NextTextureId()) {}

Texture::~Texture() {
  SDL_FreeSurface(surface_);
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface, std::string name) {
  if (!surface) return nullptr;
  if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!converted) return nullptr;
    surface = converted;
  }
  SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
  return std::shared_ptr<Texture>(new Texture(surface, std::move(name)));
}

std::shared_ptr<Texture> Texture::Create(int width, int height, std::string name) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width > 0 ? width : 1, height > 0 ? height : 1, 32,
                                                  SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  SDL_FillRect(s, nullptr, 0);
  return FromSurface(s, std::move(name));
}

std::shared_ptr<Texture> Texture::LoadPng(const std::filesystem::path& path, std::string* error,
                                          std::string name) {
  SDL_Surface* s = IMG_Load(path.string().c_str());
  if (!s) {
    if (error) *error = "cannot read image " + path.string() + ": " + IMG_GetError();
    return nullptr;
  }
  return FromSurface(s, name.empty() ? path.stem().string() : std::move(name));
}

Color32 Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color32(0, 0, 0, 0);
  const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
  const uint8_t* p = row + x * 4;
  return Color32(p[0], p[1], p[2], p[3]);
}

void Texture::SetPixel(int x, int y, Color32 c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  auto* row = static_cast<uint8_t*>(surface_->pixels) + y * surface_->pitch;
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
  return IMG_SavePNG(surface_, path.string().c_str()) == 0;
}

}  // namespace engine
