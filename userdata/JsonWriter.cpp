/*
 * Appends JSON tokens to one string and needs no stack for nesting. Separate runs before each key
 * and value and decides on the comma from two flags: whether the current container is still empty,
 * and whether a key was just written. Opening a container marks it empty; closing one marks its
 * parent as non-empty, since the closed container was itself an element. The caller has to balance
 * the begin and end calls and follow each key with a value, as nothing here checks it.
 */
#include "userdata/JsonWriter.h"

#include <charconv>
#include <cmath>

namespace JsonConverterHelper {

namespace {

// Length of the valid UTF-8 sequence at the start of `s` (0 when it is not valid): no overlong
// forms, no surrogates, nothing above U+10FFFF.
size_t Utf8Length(std::string_view s) {
  // Reads the first byte unchecked, so the view must not be empty.
  const auto b0 = static_cast<unsigned char>(s[0]);
  size_t length = 0;
  // The smallest code point that needs this length. The bytes C0 80 decode to 0, below 0x80, and
  // are refused as overlong.
  uint32_t min = 0;
  uint32_t cp = 0;
  if (b0 < 0x80) return 1;
  if ((b0 & 0xE0) == 0xC0) {
    length = 2, min = 0x80, cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    length = 3, min = 0x800, cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    length = 4, min = 0x10000, cp = b0 & 0x07;
  } else {
    return 0;
  }
  if (s.size() < length) return 0;
  for (size_t i = 1; i < length; ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if ((b & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

void JsonWriter::Separate() {
  // A value after its key takes no comma. For {"a":1,"b":2} the comma is written by the call for
  // "b", not by the one for 2.
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (!first_) text_ += ',';
  first_ = false;
}

void JsonWriter::BeginObject() {
  Separate();
  text_ += '{';
  first_ = true;
}

void JsonWriter::EndObject() {
  text_ += '}';
  first_ = false;
}

void JsonWriter::BeginArray() {
  Separate();
  text_ += '[';
  first_ = true;
}

void JsonWriter::EndArray() {
  text_ += ']';
  first_ = false;
}

void JsonWriter::Key(std::string_view key) {
  Separate();
  Escaped(key);
  text_ += ':';
  afterKey_ = true;
}

void JsonWriter::Null() {
  Separate();
  text_ += "null";
}

void JsonWriter::Bool(bool value) {
  Separate();
  text_ += value ? "true" : "false";
}

void JsonWriter::Int(int64_t value) {
  Separate();
  // The longest 64-bit value takes 20 characters, sign included, so the conversion cannot run out
  // of room.
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  text_.append(buffer, result.ptr);
}

void JsonWriter::UInt(uint64_t value) {
  Separate();
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  text_.append(buffer, result.ptr);
}

void JsonWriter::Double(double value) {
  // Tested before Separate, because Null calls it too and a second call would add a stray comma.
  if (!std::isfinite(value)) {
    Null();
    return;
  }
  Separate();
  char buffer[32];
  // Gives the shortest text that reads back as the same double, regardless of the locale.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  text_.append(buffer, result.ptr);
}

void JsonWriter::String(std::string_view value) {
  Separate();
  Escaped(value);
}

void JsonWriter::Escaped(std::string_view value) {
  static constexpr char kHex[] = "0123456789abcdef";
  text_ += '"';
  size_t i = 0;
  while (i < value.size()) {
    const auto c = static_cast<unsigned char>(value[i]);
    if (c >= 0x80) {
      const size_t length = Utf8Length(value.substr(i));
      if (length == 0) {
        text_ += "\xEF\xBF\xBD";
        // Skips just the one bad byte, so valid text right after it is kept.
        ++i;
      } else {
        text_.append(value.data() + i, length);
        i += length;
      }
      continue;
    }
    switch (c) {
      case '"':
        text_ += "\\\"";
        break;
      case '\\':
        text_ += "\\\\";
        break;
      case '\n':
        text_ += "\\n";
        break;
      case '\r':
        text_ += "\\r";
        break;
      case '\t':
        text_ += "\\t";
        break;
      case '\b':
        text_ += "\\b";
        break;
      case '\f':
        text_ += "\\f";
        break;
      default:
        if (c < 0x20) {
          text_ += "\\u00";
          text_ += kHex[c >> 4];
          text_ += kHex[c & 15];
        } else {
          text_ += static_cast<char>(c);
        }
    }
    ++i;
  }
  text_ += '"';
}

}  // namespace JsonConverterHelper
