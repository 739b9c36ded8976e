#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tamborel::Tools {

// One sheet saved as CSV (RFC 4180): records of comma-separated fields, CRLF or LF between records,
// fields in double quotes may hold commas, line breaks and doubled quotes. A UTF-8 byte-order mark at
// the start is dropped; the text must be UTF-8.
struct CsvResult {
  std::vector<std::vector<std::string>> records;
  std::optional<std::string> error;  // set when the text is no valid CSV; records is then empty
};

CsvResult ParseCsv(std::string_view text);

// Whether `text` is well-formed UTF-8.
bool IsValidUtf8(std::string_view text);

}  // namespace Tamborel::Tools
