// Unzip into a scratch folder: entries that leave it are refused, clashes and oversize are zip errors.
#include <string>
#include <system_error>

#include "framework/ZipHelper.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  wvfuzz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto folder = wvfuzz::FreshScratchFolder();
  const auto archive = folder / "in.zip";
  wvfuzz::WriteFile(archive, wvfuzz::Text(data, size));
  const auto target = folder / "out";
  try {
    const Tamborel::UnzipResult result = Tamborel::ZipHelper::UnZip(archive, target, 1 << 20);
    for (const std::string& name : result.refused) FUZZ_CHECK(!Tamborel::ZipHelper::IsSafeEntryName(name));
  } catch (const Tamborel::ZipError&) {
  }
  // Nothing may land beside the target folder.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const auto name = entry.path().filename();
    FUZZ_CHECK(name == "in.zip" || name == "out");
  }
  return 0;
}
