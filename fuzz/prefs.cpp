// The key-value store's file. Whatever it holds, the store starts (empty when damaged), and what it
// then saves reads back without damage.
#include <string>

#include "engine/core/Log.h"
#include "engine/store/PrefsStore.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  wvfuzz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto file = wvfuzz::FreshScratchFolder() / "prefs.json";
  wvfuzz::WriteFile(file, wvfuzz::Text(data, size));
  {
    engine::PrefsStore store(file);
    (void)store.GetInt("gold");
    (void)store.GetFloat("volume");
    (void)store.GetString("name");
    store.SetInt("fuzz", 1);
    FUZZ_CHECK(static_cast<bool>(store.Save()));
  }
  int errors = 0;
  const engine::LogListenerId listener = engine::Debug::AddListener([&errors](const engine::LogMessage& m) {
    if (m.type == engine::LogType::Error) ++errors;
  });
  engine::PrefsStore again(file);
  FUZZ_CHECK(again.GetInt("fuzz") == 1);
  engine::Debug::RemoveListener(listener);
  FUZZ_CHECK(errors == 0);
  return 0;
}
