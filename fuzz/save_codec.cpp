// The save codec: the cipher (Base64 of an IV and AES-256-CBC) and the populate-on-read JSON of the
// user-data objects. Any file either decrypts or is refused with the codec's error; any text either
// populates an object or is refused with a format error; what an object writes reads back the same.
#include <cstdlib>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "userdata/JsonConverterHelper.h"
#include "userdata/UserDataDefault.h"
#include "userdata/UserDataOption.h"
#include "userdata/UtilEncryption.h"

namespace {

template <class TData>
void Populate(const std::string& text) {
  TData data;
  try {
    data.PopulateFromJsonText(text);
  } catch (const JsonConverterHelper::SaveFormatError&) {
    return;
  }
  const std::string written = data.ToJsonText();
  TData again;
  again.PopulateFromJsonText(written);  // what was written must read back
  FUZZ_CHECK(again.ToJsonText() == written);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  wvfuzz::Quiet();
  // A fixed device, so that the key is the same in every run and needs no engine.
  ::setenv("WV_DEVICE_ID", "fuzz-device", 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(wvfuzz::Text(data, size));
  Populate<UserDataOption>(input);
  Populate<UserDataDefault>(input);
  try {
    const std::string text = UtilEncryption::Decrypt(input);
    Populate<UserDataOption>(text);
  } catch (const UtilEncryption::Error&) {
  }
  FUZZ_CHECK(UtilEncryption::Decrypt(UtilEncryption::Encrypt(input)) == input);
  return 0;
}
