#include "userdata/JsonConverterHelper.h"

namespace JsonConverterHelper {

Json Parse(std::string_view text) {
  // The parser skips a leading UTF-8 byte-order mark by itself.
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::exception& e) {
    throw SaveFormatError(std::string("invalid JSON: ") + e.what());
  }
}

namespace detail {

void Fail(std::string_view what) {
  throw SaveFormatError(std::string(what));
}

}  // namespace detail

}  // namespace JsonConverterHelper
