#pragma once
// The JSON form of saved user data, for the write and populate code of each user-data class (include
// it only in .cpp files: it brings in the JSON library).
//
// Rules, shared by every save file:
// - Write(out, key, member) leaves a member out when it holds its type's default (0, false, "", enum
//   value 0, an empty pointer); lists and dictionaries are always written, empty ones as [] and {}.
// - Reactive values are always written, as their bare value.
// - Enumerations are written as integers; enumeration keys of a dictionary as member names, integer
//   keys as decimal text, string keys as themselves.
// - Read(in, key, member) populates: an absent key leaves the member alone, and so does a plain
//   member whose value in the text is its type's default; lists are appended to; dictionary entries
//   replace entries of the same key. A value that does not fit its member throws SaveFormatError.
// A nested saved record is any type with `void WriteJson(JsonWriter&) const` and `void
// PopulateJson(const Json&)`; it is written as a JSON object.
//
// Text is written by JsonWriter as compact JSON (no spaces) and read with the JSON library.
#include <charconv>
#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/rx/ReactiveProperty.h"
#include "framework/EnumTable.h"
#include "framework/OrderedDictionary.h"
#include "userdata/JsonWriter.h"

namespace JsonConverterHelper {

using Json = nlohmann::ordered_json;

// A save text that cannot be read into its object. The message names the key path.
class SaveFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Parses a save text (a leading byte-order mark is accepted); throws SaveFormatError.
Json Parse(std::string_view text);

namespace detail {

template <class T>
struct IsReactive : std::false_type {};
template <class T>
struct IsReactive<engine::ReactiveProperty<T>> : std::true_type {};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsDictionary : std::false_type {};
template <class K, class V, class H, class E>
struct IsDictionary<Tamborel::OrderedDictionary<K, V, H, E>> : std::true_type {};

template <class T>
struct IsPointer : std::false_type {};
template <class T>
struct IsPointer<std::unique_ptr<T>> : std::true_type {
  using Element = T;
};
template <class T>
struct IsPointer<std::shared_ptr<T>> : std::true_type {
  using Element = T;
};
template <class T>
struct IsPointer<std::optional<T>> : std::true_type {
  using Element = T;
};

template <class T>
concept SavedRecord = requires(const T& t, T& m, JsonWriter& out, const Json& in) {
  t.WriteJson(out);
  m.PopulateJson(in);
};

template <class T>
constexpr bool IsScalar = std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string>;

[[noreturn]] void Fail(std::string_view what);

template <class I>
I ReadInteger(const Json& json) {
  if (json.is_number_unsigned()) {
    const uint64_t value = json.get<uint64_t>();
    if (value > static_cast<uint64_t>(std::numeric_limits<I>::max())) Fail("integer out of range");
    return static_cast<I>(value);
  }
  if (!json.is_number_integer()) Fail("not an integer");
  const int64_t value = json.get<int64_t>();
  if constexpr (std::is_signed_v<I>) {
    if (value < std::numeric_limits<I>::min() || value > std::numeric_limits<I>::max())
      Fail("integer out of range");
  } else {
    if (value < 0 || static_cast<uint64_t>(value) > std::numeric_limits<I>::max())
      Fail("integer out of range");
  }
  return static_cast<I>(value);
}

template <class K>
std::string KeyText(const K& key) {
  if constexpr (std::is_same_v<K, std::string>) {
    return key;
  } else if constexpr (std::is_enum_v<K>) {
    return Tamborel::EnumName(key);
  } else {
    static_assert(std::is_integral_v<K>, "dictionary keys are strings, enumerations or integers");
    return std::to_string(key);
  }
}

template <class K>
K ParseKey(const std::string& text) {
  if constexpr (std::is_same_v<K, std::string>) {
    return text;
  } else if constexpr (std::is_enum_v<K>) {
    const std::optional<K> parsed = Tamborel::TryParseEnum<K>(text);
    if (!parsed) Fail("unknown key \"" + text + "\"");
    return *parsed;
  } else {
    K value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) Fail("bad key \"" + text + "\"");
    return value;
  }
}

}  // namespace detail

// Whether a member is left out of the text: scalars holding their type's default and empty
// pointers. Lists, dictionaries, reactive values and records are always written.
template <class T>
bool IsDefault(const T& value) {
  if constexpr (detail::IsScalar<T>) {
    return value == T{};
  } else if constexpr (detail::IsPointer<T>::value) {
    return !value;
  } else {
    return false;
  }
}

template <class T>
void WriteValue(JsonWriter& out, const T& value);
template <class T>
void FromJson(const Json& json, T& out);

// Reactive values travel as their bare value; reading sets the held value.
struct ReactivePropertyJsonConverter {
  template <class T>
  static void WriteJson(JsonWriter& out, const engine::ReadOnlyReactiveProperty<T>& property) {
    WriteValue(out, property.Value());
  }
  template <class T>
  static void ReadJson(const Json& json, engine::ReactiveProperty<T>& property) {
    T value{};
    FromJson(json, value);
    property.SetValue(std::move(value));
  }
  template <class T>
  static constexpr bool CanConvert() {
    return detail::IsReactive<T>::value;
  }
};

template <class T>
void WriteValue(JsonWriter& out, const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    out.Bool(value);
  } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    out.Int(value);
  } else if constexpr (std::is_integral_v<T>) {
    out.UInt(value);
  } else if constexpr (std::is_floating_point_v<T>) {
    out.Double(value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    out.String(value);
  } else if constexpr (std::is_enum_v<T>) {
    out.Int(static_cast<int64_t>(static_cast<std::underlying_type_t<T>>(value)));
  } else if constexpr (detail::IsReactive<T>::value) {
    ReactivePropertyJsonConverter::WriteJson(out, value.AsReadOnly());
  } else if constexpr (detail::IsVector<T>::value) {
    out.BeginArray();
    for (const auto& element : value) WriteValue(out, element);
    out.EndArray();
  } else if constexpr (detail::IsDictionary<T>::value) {
    out.BeginObject();
    for (const auto& [key, element] : value) {
      if constexpr (std::is_same_v<typename T::key_type, std::string>) {
        out.Key(key);
      } else {
        out.Key(detail::KeyText(key));
      }
      WriteValue(out, element);
    }
    out.EndObject();
  } else if constexpr (detail::IsPointer<T>::value) {
    if (value) {
      WriteValue(out, *value);
    } else {
      out.Null();
    }
  } else {
    static_assert(detail::SavedRecord<T>, "no JSON form for this member type");
    out.BeginObject();
    value.WriteJson(out);
    out.EndObject();
  }
}

template <class T>
void FromJson(const Json& json, T& out) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!json.is_boolean()) detail::Fail("not a boolean");
    out = json.get<bool>();
  } else if constexpr (std::is_integral_v<T>) {
    out = detail::ReadInteger<T>(json);
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!json.is_number()) detail::Fail("not a number");
    out = static_cast<T>(json.get<double>());
  } else if constexpr (std::is_enum_v<T>) {
    out = static_cast<T>(detail::ReadInteger<std::underlying_type_t<T>>(json));
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!json.is_string()) detail::Fail("not a string");
    out = json.get_ref<const std::string&>();
  } else if constexpr (detail::IsReactive<T>::value) {
    ReactivePropertyJsonConverter::ReadJson(json, out);
  } else if constexpr (detail::IsVector<T>::value) {
    if (!json.is_array()) detail::Fail("not an array");
    out.reserve(out.size() + json.size());
    for (const Json& element : json) {
      typename T::value_type item{};
      FromJson(element, item);
      out.push_back(std::move(item));
    }
  } else if constexpr (detail::IsDictionary<T>::value) {
    using K = typename T::key_type;
    using V = typename T::mapped_type;
    if (!json.is_object()) detail::Fail("not an object");
    for (const auto& [keyText, element] : json.items()) {
      const K key = detail::ParseKey<K>(keyText);
      try {
        if constexpr (detail::IsReactive<V>::value) {
          FromJson(element, out.try_emplace(key).first->second);
        } else {
          V item{};
          FromJson(element, item);
          out.insert_or_assign(key, std::move(item));
        }
      } catch (const SaveFormatError& e) {
        throw SaveFormatError(keyText + ": " + e.what());
      }
    }
  } else if constexpr (detail::IsPointer<T>::value) {
    if (json.is_null()) {
      out.reset();
    } else {
      using Element = typename detail::IsPointer<T>::Element;
      Element item{};
      FromJson(json, item);
      if constexpr (std::is_same_v<T, std::optional<Element>>) {
        out = std::move(item);
      } else {
        out = T(new Element(std::move(item)));
      }
    }
  } else {
    static_assert(detail::SavedRecord<T>, "no JSON form for this member type");
    if (!json.is_object()) detail::Fail("not an object");
    out.PopulateJson(json);
  }
}

// Writes a saved member under its key, unless it holds its type's default.
template <class T>
void Write(JsonWriter& out, std::string_view key, const T& member) {
  if (IsDefault(member)) return;
  out.Key(key);
  WriteValue(out, member);
}

// Populates a saved member from its key, when the key is there (see the rules above).
template <class T>
void Read(const Json& in, std::string_view key, T& member) {
  const auto found = in.find(std::string(key));
  if (found == in.end()) return;
  try {
    if constexpr (detail::IsScalar<T>) {
      T value{};
      FromJson(*found, value);
      if (!IsDefault(value)) member = std::move(value);
    } else {
      FromJson(*found, member);
    }
  } catch (const SaveFormatError& e) {
    throw SaveFormatError(std::string(key) + ": " + e.what());
  }
}

}  // namespace JsonConverterHelper
