// Rich text: runs stay finite and bounded, and plain text keeps every character.
#include <cmath>
#include <string>

#include "engine/ui/RichText.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  wvfuzz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = wvfuzz::Text(data, size);
  size_t characters = 0;
  for (const engine::RichTextRun& run : engine::ParseRichText(text)) {
    FUZZ_CHECK(std::isfinite(run.sizeScale) && run.sizeScale >= 0.0f && run.sizeScale <= 100.0f);
    // Counts bytes, as text.size() does, so multi-byte characters compare correctly below.
    characters += run.text.size();
  }
  FUZZ_CHECK(characters <= text.size());
  // Without a '<' no tag can open, so equality is required: the runs of "a > b" must add up to all
  // 5 bytes.
  if (text.find('<') == std::string_view::npos) FUZZ_CHECK(characters == text.size());
  return 0;
}
