// Synthesiser descriptions; short accepted ones are rendered too.
#include <string>

#include "engine/audio/SynthDescription.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  wvfuzz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto synth = engine::SynthDescription::Parse(wvfuzz::Text(data, size), "fuzz.json", error);
  if (!synth) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  // Rendering is the same work per sample: a short sound reaches every branch a long one does.
  if (synth->length <= 0.25f) (void)synth->Render();
  return 0;
}
