// Resource paths: the one normaliser. An accepted path is in normal form, stays relative, and
// normalising it again changes nothing.
#include <string>

#include "engine/res/ResourcePath.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  wvfuzz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input = wvfuzz::Text(data, size);
  const engine::NormalisedResourcePath normal = engine::NormaliseResourcePath(input);
  if (!normal.ok()) {
    // A refusal must not leave a partly normalised path behind for a caller to use by mistake.
    FUZZ_CHECK(normal.path.empty());
    return 0;
  }
  const std::string& p = normal.path;
  FUZZ_CHECK(!p.empty());
  FUZZ_CHECK(p.front() != '/' && p.back() != '/');
  FUZZ_CHECK(p.find("//") == std::string::npos);
  // Broader than a test for ".." segments: an accepted "a..b" would fail here too.
  FUZZ_CHECK(p.find("..") == std::string::npos);
  FUZZ_CHECK(p.find('\0') == std::string::npos && p.find('\\') == std::string::npos);
  FUZZ_CHECK(p != "." && p.rfind("./", 0) != 0 && p.find("/./") == std::string::npos);
  // The size test comes first because size() - 2 would wrap around for a one-character path. "a/."
  // fails, "a." passes.
  FUZZ_CHECK(p.size() < 2 || p.substr(p.size() - 2) != "/.");
  const engine::NormalisedResourcePath again = engine::NormaliseResourcePath(p);
  FUZZ_CHECK(again.ok() && again.path == p);
  return 0;
}
