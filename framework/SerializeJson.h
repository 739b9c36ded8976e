/*
 * Converts stored values to and from JSON through to_json and from_json templates, which nlohmann
 * finds by argument-dependent lookup, so they must stay in the namespace of the types.
 * Dictionaries go through the json_detail helpers, and macros generate the function pairs for
 * structs of plain fields. Elements are converted through the same lookup, so containers can nest.
 * Container readers empty the target and then fill it in stored order, so a throw midway leaves it
 * partly filled.
 */
#pragma once
// The JSON formats of the stored types, for nlohmann::json and nlohmann::ordered_json alike. Only the
// files that read or write JSON include this header. Each type has its own explicit format; there is
// no general object reader.
//
// - vectors, quaternions and colours: an object of their fields ({"x":1,"y":2});
// - SerializeDateTime: {"Ticks": n};
// - SerializeDictionaryString / SerializeDictionaryInt: {"keys":[...],"values":[...]}, parallel arrays
//   in the dictionary's order, read back pair by pair so that the order survives;
// - SerializeList: an array; KeyValueList: {"list":[{"Key":k,"Value":v},...]};
// - OrderedDictionary with text or catalogue-enumeration keys: an object in insertion order, an
//   enumeration key written as its member name.
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

#include "framework/EnumTable.h"
#include "framework/SerializeTypes.h"

namespace Tamborel {

namespace json_detail {

// One walk fills both arrays, so index i in each belongs to the same pair: 7 to "a" then 3 to "b"
// gives keys [7,3] and values ["a","b"].
template <class J, class Dict>
void WriteParallel(J& j, const Dict& dict) {
  J keys = J::array();
  J values = J::array();
  for (const auto& [key, value] : dict) {
    keys.push_back(key);
    values.push_back(value);
  }
  j = J::object();
  j["keys"] = std::move(keys);
  j["values"] = std::move(values);
}

template <class K, class V, class J, class Dict>
void ReadParallel(const J& j, Dict& dict) {
  const J& keys = j.at("keys");
  const J& values = j.at("values");
  // Checked before the clear, so a mismatch such as 3 keys with 2 values leaves dict untouched.
  if (!keys.is_array() || !values.is_array() || keys.size() != values.size()) {
    throw std::invalid_argument(
        "stored dictionary: \"keys\" and \"values\" must be arrays of the same length");
  }
  dict.clear();
  for (size_t i = 0; i < keys.size(); ++i) {
    K key = keys[i].template get<K>();
    // TryAdd refuses a key already read: keys [5,8,5] throw at position 2, with the first two
    // pairs already in dict.
    if (!dict.TryAdd(key, values[i].template get<V>())) {
      throw std::invalid_argument("stored dictionary: key at position " + std::to_string(i) +
                                  " appears twice");
    }
  }
}

// KeyText and KeyFromText must branch on the same condition, or a written key would not read back.
template <class K>
std::string KeyText(const K& key) {
  if constexpr (CatalogueEnum<K>) {
    return EnumName(key);
  } else {
    return std::string(key);
  }
}

template <class K>
K KeyFromText(const std::string& text) {
  if constexpr (CatalogueEnum<K>) {
    const std::optional<K> parsed = TryParseEnum<K>(text);
    // An unknown member name throws rather than becoming a default key.
    if (!parsed)
      throw std::invalid_argument("stored dictionary: \"" + text + "\" names no member of its key type");
    return *parsed;
  } else {
    return K(text);
  }
}

}  // namespace json_detail

// The # operator turns each field name into its JSON name, so renaming a struct field changes the
// stored format. Reading uses at, which throws on a missing name; extra names are ignored.
#define WV_JSON_FIELDS2(Type, a, b)     \
  template <class J>                    \
  void to_json(J& j, const Type& v) {   \
    j = J::object();                    \
    j[#a] = v.a;                        \
    j[#b] = v.b;                        \
  }                                     \
  template <class J>                    \
  void from_json(const J& j, Type& v) { \
    j.at(#a).get_to(v.a);               \
    j.at(#b).get_to(v.b);               \
  }
#define WV_JSON_FIELDS3(Type, a, b, c)  \
  template <class J>                    \
  void to_json(J& j, const Type& v) {   \
    j = J::object();                    \
    j[#a] = v.a;                        \
    j[#b] = v.b;                        \
    j[#c] = v.c;                        \
  }                                     \
  template <class J>                    \
  void from_json(const J& j, Type& v) { \
    j.at(#a).get_to(v.a);               \
    j.at(#b).get_to(v.b);               \
    j.at(#c).get_to(v.c);               \
  }
#define WV_JSON_FIELDS4(Type, a, b, c, d) \
  template <class J>                      \
  void to_json(J& j, const Type& v) {     \
    j = J::object();                      \
    j[#a] = v.a;                          \
    j[#b] = v.b;                          \
    j[#c] = v.c;                          \
    j[#d] = v.d;                          \
  }                                       \
  template <class J>                      \
  void from_json(const J& j, Type& v) {   \
    j.at(#a).get_to(v.a);                 \
    j.at(#b).get_to(v.b);                 \
    j.at(#c).get_to(v.c);                 \
    j.at(#d).get_to(v.d);                 \
  }

WV_JSON_FIELDS2(SerializeVector2, x, y)
WV_JSON_FIELDS2(SerializeVector2Int, x, y)
WV_JSON_FIELDS3(SerializeVector3, x, y, z)
WV_JSON_FIELDS3(SerializeVector3Int, x, y, z)
WV_JSON_FIELDS4(SerializeVector4, x, y, z, w)
WV_JSON_FIELDS4(SerializeQuaternion, x, y, z, w)
WV_JSON_FIELDS4(SerializeColor, r, g, b, a)
WV_JSON_FIELDS2(SerializeRengeInt, start, langth)

#undef WV_JSON_FIELDS2
#undef WV_JSON_FIELDS3
#undef WV_JSON_FIELDS4

template <class J>
void to_json(J& j, const SerializeDateTime& v) {
  j = J::object();
  j["Ticks"] = v.Ticks;
}
template <class J>
void from_json(const J& j, SerializeDateTime& v) {
  // Takes the count as it stands; ticks outside the range of dates throw only on a later
  // conversion to DateTime.
  j.at("Ticks").get_to(v.Ticks);
}

template <class J, class T>
void to_json(J& j, const SerializeDictionaryString<T>& dict) {
  json_detail::WriteParallel(j, dict);
}
template <class J, class T>
void from_json(const J& j, SerializeDictionaryString<T>& dict) {
  json_detail::ReadParallel<std::string, T>(j, dict);
}

// Keys stay JSON numbers in the array, whereas an object's names could only be text.
template <class J, class V>
void to_json(J& j, const SerializeDictionaryInt<V>& dict) {
  json_detail::WriteParallel(j, dict);
}
template <class J, class V>
void from_json(const J& j, SerializeDictionaryInt<V>& dict) {
  json_detail::ReadParallel<int32_t, V>(j, dict);
}

template <class J, class T>
void to_json(J& j, const SerializeList<T>& list) {
  j = J::array();
  for (const T& element : list) j.push_back(element);
}
template <class J, class T>
void from_json(const J& j, SerializeList<T>& list) {
  // Iterating a JSON object would yield its values and a lone number would yield itself, so
  // without this check both would pass as lists.
  if (!j.is_array()) throw std::invalid_argument("stored list: an array was expected");
  list.clear();
  for (const auto& element : j) list.push_back(element.template get<T>());
}

template <class J, class K, class V>
void to_json(J& j, const KeyValueList<K, V>& pairs) {
  J list = J::array();
  for (const auto& pair : pairs.list) {
    J entry = J::object();
    entry["Key"] = pair.Key;
    entry["Value"] = pair.Value;
    list.push_back(std::move(entry));
  }
  j = J::object();
  j["list"] = std::move(list);
}
template <class J, class K, class V>
void from_json(const J& j, KeyValueList<K, V>& pairs) {
  pairs.list.clear();
  for (const auto& entry : j.at("list")) {
    // Add keeps repeated keys, and GetValue returns the first match, so the stored order decides
    // which value is found.
    pairs.Add(entry.at("Key").template get<K>(), entry.at("Value").template get<V>());
  }
}

// The constraint leaves out keys with no text form, such as int32_t. A SerializeDictionaryString
// also derives from OrderedDictionary, but its own overload is the closer match, so it keeps the
// parallel arrays.
template <class J, class K, class V>
requires(std::is_convertible_v<K, std::string> ||
         CatalogueEnum<K>) void to_json(J& j, const OrderedDictionary<K, V>& dict) {
  j = J::object();
  // Insertion order survives in ordered_json; nlohmann::json sorts its object names, so there the
  // pairs come out by name.
  for (const auto& [key, value] : dict) j[json_detail::KeyText(key)] = value;
}
template <class J, class K, class V>
requires(std::is_convertible_v<K, std::string> ||
         CatalogueEnum<K>) void from_json(const J& j, OrderedDictionary<K, V>& dict) {
  if (!j.is_object()) throw std::invalid_argument("stored dictionary: an object was expected");
  dict.clear();
  for (auto it = j.begin(); it != j.end(); ++it) {
    // If two names give the same key, the later value wins but keeps the first one's place.
    dict.insert_or_assign(json_detail::KeyFromText<K>(it.key()), it.value().template get<V>());
  }
}

}  // namespace Tamborel
