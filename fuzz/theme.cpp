// The framework's theme asset.
#include <string>

#include "framework/TamborelTheme.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  wvfuzz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Tamborel::TamborelTheme theme;
  std::string error;
  // The check runs only when ReadJson returns false. Theme and error are new for each input, so no
  // earlier text can satisfy it.
  if (!theme.ReadJson(std::string(wvfuzz::Text(data, size)), error)) FUZZ_CHECK(!error.empty());
  return 0;
}
