#pragma once
// Operations on lists, arrays, dictionaries, vectors and transforms written as free helpers. The
// shuffles, the dictionary's plain random pick and the plain random picks of arrays and lists all
// draw from the engine's random source itself, so that seeding it (engine::Random::InitState)
// replays every shuffle of a battle, however many battles the process has run before.
#include <charconv>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "framework/EnumTable.h"

namespace engine {
class Collider2D;
}  // namespace engine

namespace Tamborel {

namespace extensions_detail {
// The tag names the caller; every caller shares the engine's one source (a generator seeded once
// per process would ignore a later seed and break replays).
template <class Tag>
engine::RandomGenerator& Generator() {
  return engine::Random::Source();
}
struct ArrayTag {};
struct ListTag {};
struct DictionaryTag {};

// Fisher-Yates from the last position down: swap item n - 1 with a random index below n.
template <class Container>
void ShuffleWith(Container& items, engine::RandomGenerator& random) {
  int n = static_cast<int>(items.size());
  while (n > 1) {
    const int k = random.Range(0, n);
    --n;
    std::swap(items[static_cast<size_t>(n)], items[static_cast<size_t>(k)]);
  }
}

// Appends the text form of value; false (nothing appended) for an absent value. Pointer-like values
// give the text of what they point at; numbers their shortest round-trip form; catalogue enumerations
// their name; other types their ToString().
template <class T>
bool AppendText(const T& value, std::vector<std::string>& out) {
  if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
    if (!value) return false;
    out.emplace_back(value);
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    out.emplace_back(std::string_view(value));
  } else if constexpr (std::is_same_v<T, bool>) {
    out.emplace_back(value ? "true" : "false");
  } else if constexpr (std::is_arithmetic_v<T>) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.emplace_back(buffer, result.ptr);
  } else if constexpr (CatalogueEnum<T>) {
    out.push_back(EnumName(value));
  } else if constexpr (requires { value.ToString(); }) {
    out.emplace_back(value.ToString());
  } else if constexpr (requires {
                         static_cast<bool>(value);
                         *value;
                       }) {
    if (!value) return false;
    return AppendText(*value, out);
  } else {
    static_assert(sizeof(T) == 0, "ToStringList needs a text form of the element type");
  }
  return true;
}
}  // namespace extensions_detail

class ListExtensions {
 public:
  template <class T>
  static T GetFirst(const std::vector<T>& list) {
    return list.empty() ? T{} : list.front();
  }
  template <class T>
  static T GetLast(const std::vector<T>& list) {
    return list.empty() ? T{} : list.back();
  }
  // The last element that satisfies the predicate.
  template <class T, class Pred>
  static T GetLast(const std::vector<T>& list, Pred&& predicate) {
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
      if (predicate(*it)) return *it;
    }
    return T{};
  }
  template <class T, class Pred>
  static bool Exist(const std::vector<T>& list, Pred&& predicate) {
    for (const T& item : list) {
      if (predicate(item)) return true;
    }
    return false;
  }
  template <class T>
  static void For(const std::vector<T>& list, const std::function<void(int, const T&)>& action) {
    if (!action) return;
    for (size_t i = 0; i < list.size(); ++i) action(static_cast<int>(i), list[i]);
  }
  template <class T>
  static T Random(const std::vector<T>& list) {
    if (list.empty()) return T{};
    return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
  }
  // The first element that satisfies the predicate, in a shuffled order of indices.
  template <class T, class Pred>
  static T Random(const std::vector<T>& list, Pred&& predicate) {
    std::vector<int> indices(list.size());
    for (size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<int>(i);
    Shuffle(indices);
    for (const int i : indices) {
      if (predicate(list[static_cast<size_t>(i)])) return list[static_cast<size_t>(i)];
    }
    return T{};
  }
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    extensions_detail::ShuffleWith(list, Generator());
  }
  // Up to max elements in random order: the list (or a copy) is shuffled and its first count - max
  // elements removed. Without copy the list passed in is itself shuffled and cut; the result is then
  // equal to it.
  template <class T>
  static std::vector<T> RandomRange(std::vector<T>& list, int max, bool copy) {
    if (copy) return RandomRangeCopy(list, max);
    Cut(list, max);
    return list;
  }
  template <class T>
  static std::vector<T> RandomRangeCopy(const std::vector<T>& list, int max) {
    std::vector<T> working = list;
    Cut(working, max);
    return working;
  }
  template <class T, class Pred>
  static std::vector<T> RandomRange(const std::vector<T>& list, int max, Pred&& predicate) {
    std::vector<T> working;
    for (const T& item : list) {
      if (predicate(item)) working.push_back(item);
    }
    Cut(working, max);
    return working;
  }
  // The text form of each element in order, up to (not including) the first absent one.
  template <class T>
  static std::vector<std::string> ToStringList(const std::vector<T>& list) {
    std::vector<std::string> texts;
    texts.reserve(list.size());
    for (const T& item : list) {
      if (!extensions_detail::AppendText(item, texts)) break;
    }
    return texts;
  }
  template <class S, class T>
  static std::vector<T>& Cast(const std::vector<S>& source, std::vector<T>& target) {
    target.clear();
    for (const S& item : source) target.push_back(item);
    return target;
  }

  static engine::RandomGenerator& Generator() {
    return extensions_detail::Generator<extensions_detail::ListTag>();
  }

 private:
  template <class T>
  static void Cut(std::vector<T>& working, int max) {
    Shuffle(working);
    const size_t keep = std::min(working.size(), static_cast<size_t>(std::max(max, 0)));
    working.erase(working.begin(), working.begin() + static_cast<std::ptrdiff_t>(working.size() - keep));
  }
};

class ArrayExtensions {
 public:
  template <class A>
  static auto GetFirst(const A& array) {
    return array.size() == 0 ? typename A::value_type{} : array[0];
  }
  template <class A>
  static auto GetLast(const A& array) {
    return array.size() == 0 ? typename A::value_type{} : array[array.size() - 1];
  }
  template <class A, class Pred>
  static auto GetLast(const A& array, Pred&& predicate) {
    for (size_t i = array.size(); i-- > 0;) {
      if (predicate(array[i])) return array[i];
    }
    return typename A::value_type{};
  }
  template <class A, class Pred>
  static bool Exist(const A& array, Pred&& predicate) {
    for (const auto& item : array) {
      if (predicate(item)) return true;
    }
    return false;
  }
  template <class A, class Action>
  static void For(const A& array, const Action& action) {
    if constexpr (std::is_constructible_v<bool, const Action&>) {
      if (!action) return;
    }
    for (size_t i = 0; i < array.size(); ++i) action(static_cast<int>(i), array[i]);
  }
  template <class A>
  static auto Random(const A& array) {
    if (array.size() == 0) return typename A::value_type{};
    return array[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(array.size())))];
  }
  template <class A, class Pred>
  static auto Random(const A& array, Pred&& predicate) {
    std::vector<int> indices(array.size());
    for (size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<int>(i);
    ListExtensions::Shuffle(indices);
    for (const int i : indices) {
      if (predicate(array[static_cast<size_t>(i)])) return array[static_cast<size_t>(i)];
    }
    return typename A::value_type{};
  }
  template <class A>
  static void Shuffle(A& array) {
    extensions_detail::ShuffleWith(array, extensions_detail::Generator<extensions_detail::ArrayTag>());
  }
};

// Dictionary operations in the dictionary's own enumeration order (insertion order for the game's
// ordered dictionaries, so "the first row in the table's order").
class DictionayExtensions {
 public:
  // The first matching value; the default value when none matches.
  template <class D, class Pred>
  static auto Find(const D& dict, Pred&& predicate) {
    for (const auto& [key, value] : dict) {
      if (predicate(value)) return value;
    }
    return typename D::mapped_type{};
  }
  template <class D, class Pred>
  static std::vector<typename D::mapped_type> FindAll(const D& dict, Pred&& predicate) {
    std::vector<typename D::mapped_type> found;
    for (const auto& [key, value] : dict) {
      if (predicate(value)) found.push_back(value);
    }
    return found;
  }
  template <class D, class Pred>
  static bool Exist(const D& dict, Pred&& predicate) {
    for (const auto& [key, value] : dict) {
      if (predicate(value)) return true;
    }
    return false;
  }
  template <class D>
  static std::vector<typename D::mapped_type> ToList(const D& dict) {
    std::vector<typename D::mapped_type> values;
    for (const auto& [key, value] : dict) values.push_back(value);
    return values;
  }
  // An empty dictionary throws std::out_of_range.
  template <class D>
  static auto GetFirst(const D& dict) {
    if (dict.empty()) throw std::out_of_range("Sequence contains no elements");
    return dict.begin()->second;
  }
  template <class D>
  static auto GetLast(const D& dict) {
    if (dict.empty()) throw std::out_of_range("Sequence contains no elements");
    typename D::mapped_type last{};
    for (const auto& [key, value] : dict) last = value;
    return last;
  }
  template <class D, class Action>
  static void Foreach(const D& dict, Action&& action) {
    for (const auto& [key, value] : dict) action(key, value);
  }
  template <class D, class Action>
  static void ForeachKey(const D& dict, Action&& action) {
    for (const auto& [key, value] : dict) action(key);
  }
  template <class D, class Action>
  static void ForeachValue(const D& dict, Action&& action) {
    for (const auto& [key, value] : dict) action(value);
  }
  template <class D>
  static auto Random(const D& dict) {
    if (dict.empty()) return typename D::mapped_type{};
    int position = extensions_detail::Generator<extensions_detail::DictionaryTag>().Range(
        0, static_cast<int>(dict.size()));
    for (const auto& [key, value] : dict) {
      if (position-- == 0) return value;
    }
    return typename D::mapped_type{};
  }
  template <class D, class Pred>
  static auto Random(const D& dict, Pred&& predicate) {
    return ListExtensions::Random(FindAll(dict, predicate));
  }
  template <class D, class Pred>
  static std::vector<typename D::mapped_type> RandomRange(const D& dict, int max, Pred&& predicate) {
    return ListExtensions::RandomRangeCopy(FindAll(dict, predicate), max);
  }
};

class Vector3Extensions {
 public:
  static engine::Vector3 AddX(engine::Vector3 v, float a) { return {v.x + a, v.y, v.z}; }
  static engine::Vector3 AddY(engine::Vector3 v, float a) { return {v.x, v.y + a, v.z}; }
  static engine::Vector3 AddZ(engine::Vector3 v, float a) { return {v.x, v.y, v.z + a}; }
  static engine::Vector3 SetX(engine::Vector3 v, float x) { return {x, v.y, v.z}; }
  static engine::Vector3 SetY(engine::Vector3 v, float y) { return {v.x, y, v.z}; }
  static engine::Vector3 SetZ(engine::Vector3 v, float z) { return {v.x, v.y, z}; }
  static engine::Vector3 ToXY(engine::Vector3 v) { return {v.x, v.y, 0.0f}; }
  static engine::Vector3 ToXZ(engine::Vector3 v) { return {v.x, 0.0f, v.z}; }
  static engine::Vector3 NormalizeXY(engine::Vector3 v) {
    const float length = engine::Vector2(v.x, v.y).magnitude();
    return length > 1e-5f ? engine::Vector3(v.x / length, v.y / length, 0.0f) : engine::Vector3::zero();
  }
  // 0 for a null collider; a circle's radius times the size of its transform's world x scale; for other
  // shapes half the larger of the width and height of its world bounds.
  static float Radius(const engine::Collider2D* collider);
};

class Vector2Extensions {
 public:
  static engine::Vector2 AddX(engine::Vector2 v, float a) { return {v.x + a, v.y}; }
  static engine::Vector2 AddY(engine::Vector2 v, float a) { return {v.x, v.y + a}; }
  static engine::Vector2 SetX(engine::Vector2 v, float x) { return {x, v.y}; }
  static engine::Vector2 SetY(engine::Vector2 v, float y) { return {v.x, y}; }
};

// Parents a transform and sets its pose in one call: world position and rotation (Identity) or
// local ones (IdentityLocal), and the local scale.
class TransformExtensions {
 public:
  static void Identity(engine::Transform& transform, engine::Transform* parent, engine::Vector3 position = {},
                       engine::Quaternion rotation = engine::Quaternion::identity(),
                       engine::Vector3 scale = engine::Vector3::one());
  static void IdentityLocal(engine::Transform& transform, engine::Transform* parent,
                            engine::Vector3 position = {},
                            engine::Quaternion rotation = engine::Quaternion::identity(),
                            engine::Vector3 scale = engine::Vector3::one());
};

}  // namespace Tamborel
