#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace JsonConverterHelper {

// Writes compact JSON text straight into a string (no document is built, which keeps a save within
// its time budget). Keys and values are written in call order; the writer places the commas. Invalid
// UTF-8 in a string is written as U+FFFD; NaN and infinities as null.
class JsonWriter {
 public:
  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  // The key of the next value inside an object.
  void Key(std::string_view key);

  void Null();
  void Bool(bool value);
  void Int(int64_t value);
  void UInt(uint64_t value);
  void Double(double value);
  void String(std::string_view value);

  const std::string& Text() const { return text_; }
  std::string Take() { return std::move(text_); }

 private:
  void Separate();
  void Escaped(std::string_view value);

  std::string text_;
  bool first_ = true;
  bool afterKey_ = false;
};

}  // namespace JsonConverterHelper
