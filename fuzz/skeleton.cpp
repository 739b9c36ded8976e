// Skeleton descriptions.
#include <string>

#include "engine/skeleton/SkeletonData.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  wvfuzz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto skeleton = engine::SkeletonData::Parse(wvfuzz::Text(data, size), "fuzz.json", error);
  // Only a null skeleton needs a text in error; whatever error holds beside an accepted one is not
  // looked at.
  FUZZ_CHECK(skeleton != nullptr || !error.empty());
  return 0;
}
