#pragma once
// Plain stored counterparts of the engine's value types, each converting implicitly to and from the
// engine type, and the containers that assets and tools store. Their JSON formats are in
// SerializeJson.h (included only where something is written or read).
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Quaternion.h"
#include "engine/core/RangeInt.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"
#include "engine/store/SystemLanguage.h"
#include "framework/DateTime.h"
#include "framework/OrderedDictionary.h"

namespace engine {
class Sprite;
}  // namespace engine

namespace Tamborel {

struct SerializeVector2 {
  float x = 0.0f;
  float y = 0.0f;
  SerializeVector2() = default;
  SerializeVector2(float x_, float y_) : x(x_), y(y_) {}
  SerializeVector2(engine::Vector2 v) : x(v.x), y(v.y) {}    // NOLINT: converts implicitly
  SerializeVector2(engine::Vector3 v) : x(v.x), y(v.y) {}    // NOLINT: z is dropped
  operator engine::Vector2() const { return {x, y}; }        // NOLINT
  operator engine::Vector3() const { return {x, y, 0.0f}; }  // NOLINT
  bool operator==(const SerializeVector2&) const = default;
};

struct SerializeVector2Int {
  int32_t x = 0;
  int32_t y = 0;
  SerializeVector2Int() = default;
  SerializeVector2Int(int32_t x_, int32_t y_) : x(x_), y(y_) {}
  SerializeVector2Int(engine::Vector2Int v) : x(v.x), y(v.y) {}  // NOLINT
  operator engine::Vector2Int() const { return {x, y}; }         // NOLINT
  bool operator==(const SerializeVector2Int&) const = default;
};

struct SerializeVector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  SerializeVector3() = default;
  SerializeVector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  SerializeVector3(engine::Vector3 v) : x(v.x), y(v.y), z(v.z) {}  // NOLINT
  operator engine::Vector3() const { return {x, y, z}; }           // NOLINT
  static float sqrMagnitude(const SerializeVector3& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }
  bool operator==(const SerializeVector3&) const = default;
};

struct SerializeVector3Int {
  int32_t x = 0;
  int32_t y = 0;
  int32_t z = 0;
  SerializeVector3Int() = default;
  SerializeVector3Int(int32_t x_, int32_t y_, int32_t z_) : x(x_), y(y_), z(z_) {}
  SerializeVector3Int(engine::Vector3Int v) : x(v.x), y(v.y), z(v.z) {}  // NOLINT
  operator engine::Vector3Int() const { return {x, y, z}; }              // NOLINT
  bool operator==(const SerializeVector3Int&) const = default;
};

struct SerializeVector4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;
  SerializeVector4() = default;
  SerializeVector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  SerializeVector4(engine::Vector4 v) : x(v.x), y(v.y), z(v.z), w(v.w) {}  // NOLINT
  operator engine::Vector4() const { return {x, y, z, w}; }                // NOLINT
  bool operator==(const SerializeVector4&) const = default;
};

struct SerializeQuaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;
  SerializeQuaternion() = default;
  SerializeQuaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  SerializeQuaternion(engine::Quaternion q) : x(q.x), y(q.y), z(q.z), w(q.w) {}  // NOLINT
  operator engine::Quaternion() const { return {x, y, z, w}; }                   // NOLINT
  bool operator==(const SerializeQuaternion&) const = default;
};

struct SerializeColor {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;
  SerializeColor() = default;
  SerializeColor(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
  SerializeColor(engine::Color c) : r(c.r), g(c.g), b(c.b), a(c.a) {}  // NOLINT
  operator engine::Color() const { return {r, g, b, a}; }              // NOLINT
  bool operator==(const SerializeColor&) const = default;
};

// An integer range as a start and a length (the stored field names are spelled this way).
struct SerializeRengeInt {
  int32_t start = 0;
  int32_t langth = 0;
  SerializeRengeInt() = default;
  SerializeRengeInt(int32_t start_, int32_t length) : start(start_), langth(length) {}
  SerializeRengeInt(engine::RangeInt range) : start(range.start), langth(range.length) {}  // NOLINT
  operator engine::RangeInt() const { return {start, langth}; }                            // NOLINT
  bool operator==(const SerializeRengeInt&) const = default;
};

// A date and time kept as its tick count. Reading the ticks as a duration gives the Total* values.
struct SerializeDateTime {
  int64_t Ticks = 0;

  SerializeDateTime() = default;
  explicit SerializeDateTime(int64_t ticks) : Ticks(ticks) {}
  SerializeDateTime(DateTime date) : Ticks(date.Ticks()) {}  // NOLINT
  // Throws std::out_of_range when the ticks lie outside the range of dates.
  operator DateTime() const { return DateTime(Ticks); }  // NOLINT

  double TotalDays() const { return static_cast<double>(Ticks) / static_cast<double>(DateTime::TicksPerDay); }
  double TotalHours() const { return TotalDays() * 24.0; }
  double TotalMinutes() const { return TotalDays() * 1440.0; }
  double TotalSeconds() const {
    return static_cast<double>(Ticks) / static_cast<double>(DateTime::TicksPerSecond);
  }
  int32_t Days() const { return static_cast<int32_t>(Ticks / DateTime::TicksPerDay); }
  DayOfWeek GetDayOfWeek() const { return DateTime(Ticks).GetDayOfWeek(); }

  DateTime operator+(TimeSpan span) const { return DateTime(Ticks) + span; }
  DateTime operator-(TimeSpan span) const { return DateTime(Ticks) - span; }
  TimeSpan operator-(const SerializeDateTime& other) const { return DateTime(Ticks) - DateTime(other.Ticks); }
  bool operator==(const SerializeDateTime&) const = default;
};

// A date plus a stored date: the tick counts add up.
DateTime operator+(DateTime left, const SerializeDateTime& right);
TimeSpan operator-(DateTime left, const SerializeDateTime& right);

// The string-keyed dictionary in which table assets keep their rows; it keeps its pairs in the stored
// order.
template <class T>
class SerializeDictionaryString : public OrderedDictionary<std::string, T> {
 public:
  using OrderedDictionary<std::string, T>::OrderedDictionary;
};

template <class V>
class SerializeDictionaryInt : public OrderedDictionary<int32_t, V> {
 public:
  using OrderedDictionary<int32_t, V>::OrderedDictionary;
};

template <class T>
class SerializeList : public std::vector<T> {
 public:
  using std::vector<T>::vector;
  int Count() const { return static_cast<int>(this->size()); }
};

class DictionaryStringString : public SerializeDictionaryString<std::string> {
 public:
  using SerializeDictionaryString<std::string>::SerializeDictionaryString;
};

// Dictionaries filled by hand in content, without type parameters.
class SerializeDictionaryStringSprite : public SerializeDictionaryString<std::shared_ptr<engine::Sprite>> {
 public:
  using SerializeDictionaryString<std::shared_ptr<engine::Sprite>>::SerializeDictionaryString;
};

// Fonts are referred to by resource path, as the theme does; the text renderer resolves them.
class SerializeDictionaryStringFontAsset : public SerializeDictionaryString<std::string> {
 public:
  using SerializeDictionaryString<std::string>::SerializeDictionaryString;
};

class SerializeDictionarySystemLanguageString
    : public OrderedDictionary<engine::SystemLanguage, std::string> {
 public:
  using OrderedDictionary<engine::SystemLanguage, std::string>::OrderedDictionary;
};

template <class K, class V>
struct KeyValueData {
  K Key{};
  V Value{};
  bool operator==(const KeyValueData&) const = default;
};

// A small list of pairs that keeps duplicates; look-ups give the first match.
template <class K, class V>
class KeyValueList {
 public:
  std::vector<KeyValueData<K, V>> list;

  KeyValueData<K, V>& operator[](int position) { return list.at(static_cast<size_t>(position)); }
  const KeyValueData<K, V>& operator[](int position) const { return list.at(static_cast<size_t>(position)); }
  int Count() const { return static_cast<int>(list.size()); }
  void Add(K key, V value) { list.push_back({std::move(key), std::move(value)}); }
  V GetValue(const K& key) const {
    for (const auto& pair : list) {
      if (pair.Key == key) return pair.Value;
    }
    return V{};
  }
};

}  // namespace Tamborel
