// Animator controllers; the clips they name load from the game's content.
#include <memory>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/res/Resources.h"
#include "fuzz/FuzzSupport.h"

namespace {
// Held at namespace scope so that the engine outlives LLVMFuzzerInitialize and is there for every
// input.
std::unique_ptr<engine::Engine> gEngine;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  wvfuzz::Quiet();
  gEngine = std::make_unique<engine::Engine>();
  engine::Resources::SetRoot(wvfuzz::SourceContent());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto controller = engine::AnimatorController::Parse(wvfuzz::Text(data, size), "fuzz.json", error);
  // A null controller must come with a text in error; for an accepted one the first operand
  // already settles the check.
  FUZZ_CHECK(controller != nullptr || !error.empty());
  return 0;
}
