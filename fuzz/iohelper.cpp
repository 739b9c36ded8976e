// IOHelper files: a stored value of each supported type read back from whatever the file holds. A
// file of another type or a damaged one is a std::runtime_error, as documented.
#include <stdexcept>
#include <string>

#include "framework/IOHelper.h"
#include "fuzz/FuzzSupport.h"

namespace {

template <class T>
void Load(const std::string& file) {
  T value{};
  try {
    (void)Tamborel::IOHelper::LoadFile(file, value);
  } catch (const std::runtime_error&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  wvfuzz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto file = (wvfuzz::FreshScratchFolder() / "value.txt").string();
  wvfuzz::WriteFile(file, wvfuzz::Text(data, size));
  Load<std::string>(file);
  Load<bool>(file);
  Load<int32_t>(file);
  Load<int64_t>(file);
  Load<float>(file);
  Load<double>(file);
  return 0;
}
