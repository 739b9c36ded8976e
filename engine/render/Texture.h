#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Color.h"

struct SDL_Surface;

namespace engine {

// An image in memory (RGBA, 8 bits per channel). Render devices upload it on first use and keep the
// upload while the texture lives, so textures are always held by shared_ptr.
class Texture : public std::enable_shared_from_this<Texture> {
 public:
  // Takes ownership of `surface` (converted to RGBA32 when it is in another format).
  static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface, std::string name = {});
  // A blank (transparent) texture.
  static std::shared_ptr<Texture> Create(int width, int height, std::string name = {});
  // Null and a message in `error` when the file cannot be read as an image. Named `name`, or after the
  // file when that is empty.
  static std::shared_ptr<Texture> LoadPng(const std::filesystem::path& path, std::string* error = nullptr,
                                          std::string name = {});

  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  uint64_t id() const { return id_; }
  // Bumped by MarkChanged so devices upload the pixels again.
  uint32_t version() const { return version_; }
  SDL_Surface* surface() const { return surface_; }

  Color32 GetPixel(int x, int y) const;  // (0, 0) is the top-left pixel
  void SetPixel(int x, int y, Color32 c);
  void MarkChanged() { ++version_; }
  // The same alpha with white colour: drawn tinted over the texture it paints a solid fill.
  const std::shared_ptr<Texture>& Silhouette() const;
  // The same pixels in grey (luminance), for the grey-scale material.
  const std::shared_ptr<Texture>& Greyscale() const;
  bool SavePng(const std::filesystem::path& path) const;

 private:
  Texture(SDL_Surface* surface, std::string name);
  SDL_Surface* surface_;
  std::string name_;
  int width_;
  int height_;
  uint64_t id_;
  uint32_t version_ = 0;
  mutable std::shared_ptr<Texture> silhouette_;
  mutable uint32_t silhouetteVersion_ = 0;
  mutable std::shared_ptr<Texture> greyscale_;
  mutable uint32_t greyscaleVersion_ = 0;
};

}  // namespace engine
