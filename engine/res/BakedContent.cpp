#include "engine/res/BakedContent.h"

#include <cstdint>
#include <string>

namespace engine {
namespace {

// FNV-1a, 64 bits: the name only has to change with the text, not to resist anyone.
uint64_t Hash(uint64_t h, std::string_view text) {
  for (const unsigned char c : text) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  return h;
}

}  // namespace

std::filesystem::path BakedPath(const std::filesystem::path& folder, std::string_view maker,
                                std::string_view description, std::string_view extension) {
  uint64_t h = Hash(0xcbf29ce484222325ull, maker);
  h = Hash(h, std::string_view("\0", 1));
  h = Hash(h, description);
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string name(16, '0');
  for (int i = 15; i >= 0; --i, h >>= 4) name[static_cast<size_t>(i)] = kDigits[h & 0xF];
  name += extension;
  return folder / std::string(kBakedFolder) / name;
}

}  // namespace engine
