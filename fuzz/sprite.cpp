// Sprite descriptions (rasterised shapes, glyphs, atlases; PNG entries below a scratch folder).
#include <string>

#include "engine/render/SpriteLoader.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  wvfuzz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path folder = wvfuzz::FreshScratchFolder();
  std::string error;
  const auto atlas = engine::SpriteLoader::Parse(wvfuzz::Text(data, size), folder, &error);
  FUZZ_CHECK(atlas != nullptr || !error.empty());
  return 0;
}
