#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Color.h"

struct SDL_Surface;

namespace engine {

// An image in memory (RGBA, 8 bits per channel). Render devices upload it on first use and keep the
// upload while the texture lives, so textures are always held by shared_ptr. A deferred texture knows
// its size at once and makes its pixels when they are first used (drawn, read, written, saved), so a
// run that never draws it never pays for them.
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
  // A texture of that size whose pixels `fill` paints into its blank (transparent) self on first use.
  static std::shared_ptr<Texture> CreateDeferred(int width, int height, std::string name,
                                                 std::function<void(Texture&)> fill);
  // The size a PNG file's header declares, without decoding it; false when it is no PNG.
  static bool ReadPngSize(const std::filesystem::path& path, int& width, int& height);

  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  uint64_t id() const { return id_; }
  // Bumped by MarkChanged so devices upload the pixels again.
  uint32_t version() const { return version_; }
  SDL_Surface* surface() const { return Pixels(); }

  Color32 GetPixel(int x, int y) const;  // (0, 0) is the top-left pixel
  void SetPixel(int x, int y, Color32 c);
  void MarkChanged() { ++version_; }
  // The same alpha with white colour: drawn tinted over the texture it paints a solid fill.
  const std::shared_ptr<Texture>& Silhouette() const;
  // The same pixels in grey (luminance), for the grey-scale material.
  const std::shared_ptr<Texture>& Greyscale() const;
  bool SavePng(const std::filesystem::path& path) const;
  // Takes the pixels of `from`, which has the same size; false (nothing changed) otherwise.
  bool CopyPixels(const Texture& from);

 private:
  Texture(SDL_Surface* surface, std::string name);
  Texture(int width, int height, std::string name, std::function<void(Texture&)> fill);
  // The pixels, made first when deferred.
  SDL_Surface* Pixels() const;
  mutable SDL_Surface* surface_;
  mutable std::function<void(Texture&)> fill_;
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
