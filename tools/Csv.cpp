/*
 * Turns CSV text into records of text fields and reports malformed input as a message with a line
 * number instead of throwing. The byte-order mark is dropped first, then the whole text must pass
 * the UTF-8 check. The parser can therefore compare single bytes: a comma, quote or line break
 * never occurs inside a multi-byte character.
 */
#include "tools/Csv.h"

#include <cstdint>

namespace Tamborel::Tools {

bool IsValidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    size_t extra = 0;
    uint32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    // A sequence cut off by the end of the text fails here, before its continuation bytes are
    // read.
    if (i + extra >= text.size()) return false;
    for (size_t k = 1; k <= extra; ++k) {
      const auto cc = static_cast<unsigned char>(text[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: C3 A9 gives 3, then 3 * 64 + 41 = 233.
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF.
    if ((extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) ||
        cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += extra + 1;
  }
  return true;
}

CsvResult ParseCsv(std::string_view text) {
  CsvResult result;
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  // Records read so far are thrown away, so a caller never sees half a sheet beside an error.
  const auto fail = [&](int line, const std::string& why) {
    result.records.clear();
    result.error = "line " + std::to_string(line) + ": " + why;
    return result;
  };
  if (!IsValidUtf8(text)) return fail(1, "the text is not UTF-8");

  std::vector<std::string> record;
  std::string field;
  int line = 1;
  size_t i = 0;
  const size_t n = text.size();
  bool recordOpen = false;  // something of the current record was read
  while (i < n) {
    char ch = text[i];
    if (ch == '"' && field.empty()) {
      // A quoted field: everything up to the closing quote, "" standing for one quote.
      const int startLine = line;
      ++i;
      bool closed = false;
      while (i < n) {
        ch = text[i];
        if (ch == '"') {
          if (i + 1 < n && text[i + 1] == '"') {
            field += '"';
            i += 2;
            continue;
          }
          ++i;
          closed = true;
          break;
        }
        if (ch == '\n') ++line;
        field += ch;
        ++i;
      }
      if (!closed) return fail(startLine, "a quoted field is not closed");
      if (i < n && text[i] != ',' && text[i] != '\r' && text[i] != '\n')
        return fail(line, "text follows the closing quote of a field");
      recordOpen = true;
      continue;
    }
    if (ch == '"') return fail(line, "a quote inside a field that does not start with one");
    if (ch == ',') {
      record.push_back(std::move(field));
      field.clear();
      recordOpen = true;
      ++i;
      continue;
    }
    // A lone CR, a lone LF and a CRLF pair each end one record; an empty line gives a record with
    // one empty field.
    if (ch == '\r' || ch == '\n') {
      record.push_back(std::move(field));
      field.clear();
      result.records.push_back(std::move(record));
      record.clear();
      recordOpen = false;
      i += (ch == '\r' && i + 1 < n && text[i + 1] == '\n') ? 2 : 1;
      ++line;
      continue;
    }
    field += ch;
    recordOpen = true;
    ++i;
  }
  // The last record needs no line break after it.
  if (recordOpen || !field.empty()) {
    // recordOpen tells "a," from "a" plus a line break at the end of the text: the first still
    // owes an empty second field, the second owes nothing.
    record.push_back(std::move(field));
    result.records.push_back(std::move(record));
  }
  return result;
}

}  // namespace Tamborel::Tools
