// The localisation formatters: "{n}" items replaced by arguments, and the short form of large numbers.
// Any format ends in a text; an item whose index names no argument stays as written, so a format
// without arguments comes back unchanged.
//
// Input: the format, then one argument a line.
#include <cstring>
#include <string>
#include <vector>

#include "app/LocalizeManager.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  wvfuzz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(wvfuzz::Text(data, size));
  const size_t firstBreak = std::min(input.find('\n'), input.size());
  const std::string format = input.substr(0, firstBreak);
  std::vector<std::string> args;
  for (size_t begin = firstBreak + 1; begin <= input.size();) {
    const size_t end = std::min(input.find('\n', begin), input.size());
    args.push_back(input.substr(begin, end - begin));
    begin = end + 1;
  }
  (void)LocalizeManagerExtension::Format(format, args);
  FUZZ_CHECK(LocalizeManagerExtension::Format(format, {}) == format);

  uint64_t number = 0;
  std::memcpy(&number, data, std::min(size, sizeof number));
  const std::string shortForm = LocalizeManagerExtension::FormatNumber(number);
  FUZZ_CHECK(!shortForm.empty() && shortForm.size() <= 9 && std::strchr("0123456789KMBT", shortForm.back()));
  return 0;
}
