// Navigation sources: outlines, holes, obstacles and the build settings, built into mesh data.
#include <string>

#include "engine/nav/NavMesh.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  wvfuzz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto mesh = engine::NavMeshData::FromJson(wvfuzz::Text(data, size), &error);
  FUZZ_CHECK(mesh != nullptr || !error.empty());
  return 0;
}
