#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "framework/EnumTable.h"

namespace engine {
struct GameObjectTemplate;
}  // namespace engine

namespace Tamborel {

// Anything with a size(): the game's lists, arrays, dictionaries and texts.
template <class C>
concept Sized = requires(const C& c) {
  c.size();
};

// The framework's checks and conversions that every subsystem uses. Distinct from the game's own
// global `Util`.
class Util {
 public:
  // --- null-or-empty and index checks -------------------------------------------------------------
  static bool IsNullOrEmpty(std::string_view text) { return text.empty(); }
  static bool IsNullOrEmpty(const char* text) { return text == nullptr || *text == '\0'; }
  static bool IsNullOrEmpty(const std::string* text) { return text == nullptr || text->empty(); }
  template <Sized C>
  static bool IsNullOrEmpty(const C& collection) {
    return collection.size() == 0;
  }
  template <Sized C>
  static bool IsNullOrEmpty(const C* collection) {
    return collection == nullptr || collection->size() == 0;
  }

  template <Sized C>
  static bool IsValid(const C& collection) {
    return collection.size() > 0;
  }
  template <Sized C>
  static bool IsValid(const C* collection) {
    return collection != nullptr && collection->size() > 0;
  }
  template <Sized C>
  static bool IsValid(const C& collection, int index) {
    return index >= 0 && static_cast<size_t>(index) < collection.size();
  }
  template <Sized C>
  static bool IsValid(const C* collection, int index) {
    return collection != nullptr && IsValid(*collection, index);
  }

  static bool OutOfRange(int index, int count) { return index < 0 || index >= count; }
  template <Sized C>
  static bool OutOfRange(int index, const C& collection) {
    return !IsValid(collection, index);
  }
  template <Sized C>
  static bool OutOfRange(int index, const C* collection) {
    return !IsValid(collection, index);
  }
  // The index y * (x + 1), tested as the two-argument form does; an index beyond 32 bits is out of range.
  template <Sized C>
  static bool OutOfRange(int x, int y, const C& collection) {
    const int64_t index = static_cast<int64_t>(y) * (static_cast<int64_t>(x) + 1);
    return index < 0 || index >= static_cast<int64_t>(collection.size());
  }
  template <Sized C>
  static bool OutOfRange(int x, int y, const C* collection) {
    return collection == nullptr || OutOfRange(x, y, *collection);
  }

  template <Sized C>
  static bool IsLast(int index, const C& collection) {
    return static_cast<int64_t>(index) >= static_cast<int64_t>(collection.size()) - 1;
  }

  static bool IsInner(int value, int min, int max) { return min <= value && value <= max; }
  static bool IsInner(float value, float min, float max) { return min <= value && value <= max; }

  // --- float to integer -----------------------------------------------------------------------------
  // Nearest integer, halves to the even neighbour. NaN gives 0; infinities and values beyond the
  // 32-bit range give the nearest representable end (a plain cast would be undefined behaviour).
  static int ToIntRound(float value);
  static int ToIntCeil(float value);
  static int ToIntFloor(float value);

  // 0 whenever left is 0 (so 0 / 0 is 0); otherwise plain float division.
  static float DivideByZero(float left, float right) { return left == 0.0f ? 0.0f : left / right; }

  // --- weighted picks ---------------------------------------------------------------------------------
  // Draws r from 0 to the sum of the weights, both ends included, and walks the non-zero weights
  // subtracting each; the first index at which r is 0 or less wins. -1 for no weights or all zero.
  // The first non-zero weight therefore has weight + 1 chances out of sum + 1.
  static int RandomIndex(const std::vector<int>& weights);
  static int RandomIndex(const std::vector<int>& weights, engine::RandomGenerator& random);
  // Float weights: r from 0 to the sum, both ends included.
  static int RandomIndex(const std::vector<float>& weights);
  static int RandomIndex(const std::vector<float>& weights, engine::RandomGenerator& random);
  // Up to `count` distinct indices in draw order; a list shorter than `count` gives all its indices in
  // ascending order without drawing. `limit` has no effect on the result. The list is not changed.
  static std::vector<int> RandomIndex(const std::vector<int>& weights, int count, bool limit);
  static std::vector<int> RandomIndex(const std::vector<int>& weights, int count, bool limit,
                                      engine::RandomGenerator& random);

  // --- text ----------------------------------------------------------------------------------------
  // The one shared text builder, emptied. Finish with it before anything else asks for it.
  static std::string& GetStringBuilder();
  template <class... Texts>
  static std::string GetString(const Texts&... texts) {
    std::string& builder = GetStringBuilder();
    (builder.append(std::string_view(texts)), ...);
    return builder;
  }
  static std::string_view OrdinalSuffixOf(int n);
  // Thousands grouping with at most two decimals ("1,234.5"), culture-invariant.
  static std::string GetCommaThreeDigits(double number);
  static std::string GetCommaThreeDigits(int64_t number);
  template <class N>
  requires std::is_integral_v<N>
  static std::string GetCommaThreeDigits(N number) {
    return GetCommaThreeDigits(static_cast<int64_t>(number));
  }
  static std::string GetCommaThreeDigits(float number) {
    return GetCommaThreeDigits(static_cast<double>(number));
  }
  // The counts' "N0": thousands grouped, no decimals.
  static std::string FormatN0(int64_t number) { return GetCommaThreeDigits(number); }
  // The percent format "P": the share times 100 with two decimals, a space and the percent sign
  // (0.125 is "12.50 %"), culture-invariant, rounded half away from zero.
  static std::string FormatPercent(double share);
  // The percent format "P0": the share times 100 rounded half away from zero to a whole number,
  // thousands grouped, with the percent sign straight after it (0.15 is "15%").
  static std::string FormatP0(double share);
  // The same for a float, read as the shortest decimal that gives it back (0.005f is 0.005, "1%").
  static std::string FormatP0(float share);

  // The member of E named by the text, ignoring case (digits give that value; a comma-separated union
  // gives the OR of its members). Empty text gives value 0; an unknown name logs
  // "Enum Dont Parse // Name : <text>" and gives value 0.
  template <CatalogueEnum E>
  static E ParseEnum(std::string_view text) {
    return static_cast<E>(ParseEnumValue(EnumInfo<E>::Table(), text));
  }
  static int32_t ParseEnumValue(const EnumTable& table, std::string_view text);

  // --- time ----------------------------------------------------------------------------------------
  static bool IsPassTime(float startTime, float duration);
  static bool IsPassUnscaledTime(float startTime, float duration);

  // --- bits and 16-bit parameter packing -----------------------------------------------------------
  static bool HasBit(int mask, int bit) { return (mask & bit) != 0; }
  template <class E>
  requires std::is_enum_v<E>
  static bool HasBit(E mask, E bit) { return HasBit(static_cast<int>(mask), static_cast<int>(bit)); }
  static bool HasBitExact(int mask, int bit) { return (mask & bit) == bit; }
  template <class E>
  requires std::is_enum_v<E>
  static bool HasBitExact(E mask, E bit) {
    return HasBitExact(static_cast<int>(mask), static_cast<int>(bit));
  }
  static int AddBit(int mask, int bit) { return mask | bit; }
  static int SubBit(int mask, int bit) { return mask & ~bit; }
  static bool HasLayer(int mask, int layer) {
    return ((static_cast<uint32_t>(mask) >> (layer & 31)) & 1u) != 0;
  }
  // (l << 16) | r; r is not masked, so its bits above 16 reach the upper half.
  static int GetParam(int l, int r) {
    return static_cast<int>((static_cast<uint32_t>(l) << 16) | static_cast<uint32_t>(r));
  }
  static int GetLParam(int value) { return value >> 16; }
  static int GetRParam(int value) { return value & 0xFFFF; }
  static int SetLParam(int packed, int half) {
    return static_cast<int>((static_cast<uint32_t>(packed) & 0xFFFFu) |
                            ((static_cast<uint32_t>(half) & 0xFFFFu) << 16));
  }
  static int SetRParam(int packed, int half) {
    return static_cast<int>((static_cast<uint32_t>(packed) & 0xFFFF0000u) | static_cast<uint32_t>(half));
  }

  // --- copies --------------------------------------------------------------------------------------
  template <class T>
  static std::vector<T> ConcatArrays(const std::vector<std::vector<T>>& arrays) {
    size_t total = 0;
    for (const auto& array : arrays) total += array.size();
    std::vector<T> result;
    result.reserve(total);
    for (const auto& array : arrays) result.insert(result.end(), array.begin(), array.end());
    return result;
  }
  // A deep copy. Values copy themselves; a shared object is copied into a new one, and an absent one
  // stays absent.
  template <class T>
  requires std::is_copy_constructible_v<T>
  static T DeepClone(const T& source) { return source; }
  template <class T>
  requires std::is_copy_constructible_v<T>
  static std::shared_ptr<T> DeepClone(const std::shared_ptr<T>& source) {
    return source ? std::make_shared<T>(*source) : nullptr;
  }
  template <class T>
  requires std::is_copy_assignable_v<T>
  static void CopyAllTo(const T& source, T& target) { target = source; }

  // --- text ----------------------------------------------------------------------------------------
  // The pieces between every `separator`, empty ones kept: "a__b" gives "a", "", "b"; "" gives one
  // empty piece.
  static std::vector<std::string> Split(std::string_view text, char separator);

  // --- vectors -------------------------------------------------------------------------------------
  static engine::Vector2 GetBezier(engine::Vector2 start, engine::Vector2 curve, engine::Vector2 arrive,
                                   float t);
  static engine::Vector3 GetBezier(engine::Vector3 start, engine::Vector3 curve, engine::Vector3 arrive,
                                   float t);
  static engine::Vector3 GetAddVector(engine::Vector3 v, float x, float y, float z) {
    return v + engine::Vector3(x, y, z);
  }
  static engine::Vector3 RotateX(engine::Vector3 v, float degrees);
  static engine::Vector3 RotateY(engine::Vector3 v, float degrees);
  static engine::Vector3 RotateZ(engine::Vector3 v, float degrees);
  // Unsigned angle in degrees, turned into 360 minus it when the z of forward x direction is negative.
  static float Vector3AngleWith360(engine::Vector3 forward, engine::Vector3 direction);
  static float AngleDir(engine::Vector3 forward, engine::Vector3 targetDirection, engine::Vector3 up);
  static bool IsFront(engine::Vector3 p1, engine::Vector3 p2) { return Vector3AngleWith360(p1, p2) <= 90.0f; }

  // --- engine objects (absent arguments are ignored) ------------------------------------------------
  static void SetActive(engine::GameObject* object, bool active);
  static void SetActive(engine::Component* component, bool active);
  static void SetParentActive(engine::GameObject* object, bool active);
  static void SetParentActive(engine::Component* component, bool active);
  // The object and every descendant, depth first.
  static void SetActiveRecursively(engine::GameObject* object, bool active);
  static void SetLayer(engine::GameObject* object, int layer);
  // "/root/child/object": each ancestor from the root down, then the object, each after a "/".
  static std::string GetPathFromEngineObject(const engine::GameObject* object);
  // Whether pivot is child itself or one of its ancestors.
  static bool IsDirectLine(const engine::Transform* child, const engine::Transform* pivot);
  // The first descendant with the name, depth first (a child before its own children); not the
  // transform itself.
  static engine::Transform* FindChild(const engine::Transform* transform, std::string_view name);
  // Parents under parent keeping local values, scale one, and every "(Clone)" removed from the name.
  static void SetInstancingObject(engine::GameObject* object, engine::Transform* parent);
  static void CopyTransform(const engine::Transform* source, engine::Transform* destination);
  static void Destroy(engine::GameObject* object, float delaySeconds = 0.0f);
  // right * x + up * y + forward * z with the transform's world axes.
  static engine::Vector3 GetOffset(const engine::Transform& transform, engine::Vector3 offset);
  static engine::Vector3 GetOffset(const engine::GameObject& object, engine::Vector3 offset) {
    return GetOffset(object.transform(), offset);
  }
  // Parents the transform under parent (null: the scene root), keeping its world pose unless it carries
  // an interface rect transform, then sets the world position and rotation and a local scale.
  static void TransformIdentity(engine::Transform* parent, engine::Transform* transform,
                                engine::Vector3 position = engine::Vector3::zero(),
                                engine::Quaternion rotation = engine::Quaternion::identity(),
                                engine::Vector3 scale = engine::Vector3::one());
  // The same with the local position and rotation.
  static void TransformIdentityLocal(engine::Transform* parent, engine::Transform* transform,
                                     engine::Vector3 position = engine::Vector3::zero(),
                                     engine::Quaternion rotation = engine::Quaternion::identity(),
                                     engine::Vector3 scale = engine::Vector3::one());
  // The object found by path: "/a/b" starts at a root of the loaded scenes, "a/b" may start at any
  // depth (the path must match the end of the object's own path). Active objects only; null when none.
  static engine::GameObject* GetEngineObjectFromPath(std::string_view path);

  // --- templates from the resources (errors go to the error log) -----------------------------------
  // The template registered at the path; null with "Resources.Load() is failed !! / fullName = <path>".
  static std::shared_ptr<const engine::GameObjectTemplate> LoadTemplate(std::string_view fullName);
  // A new instance of the template at the path; null with "fullName is invalid !!" for an empty path.
  static engine::GameObject* LoadInstantiate(std::string_view fullName);
  // The T on the root of a new instance of the template at the path. A path with no template, or a
  // template whose root has no T, gives null without a message (an instance without a T is destroyed
  // again at once).
  template <class T>
  requires std::is_base_of_v<engine::Component, T>
  static T* LoadInstantiate(std::string_view fullName) {
    engine::GameObject* instance = InstantiateQuietly(fullName);
    if (!instance) return nullptr;
    if (T* found = instance->GetComponent<T>()) return found;
    engine::Object::DestroyImmediate(instance);
    return nullptr;
  }
  // A new instance at position zero with no rotation; null for a null template (no message), and
  // "Object.Instantiate() is failed !!" when no instance came out.
  static engine::GameObject* Clone(const engine::GameObjectTemplate* original);
  // A new instance at the world pose; its transform.
  static engine::Transform* Clone(const engine::GameObjectTemplate* original, engine::Vector3 position,
                                  engine::Quaternion rotation = engine::Quaternion::identity());

  // --- the main camera ----------------------------------------------------------------------------
  // side * x + world up * y + flat * z, where flat is the horizontal (y dropped) direction from the
  // main camera to the transform and side is flat x world up, both normalised (zero when shorter than
  // 1e-5 or when there is no main camera).
  static engine::Vector3 GetScreenOffset(const engine::Transform& transform, engine::Vector3 offset);
  // Whether the bounds of the object's 2-D collider, moved by offset, lie wholly outside the main
  // camera's view volume. inner scales the volume about the camera: x its half width, y its half height,
  // z its near and far distances. False when it cannot tell: no object, no enabled collider, or no main
  // camera.
  static bool IsOutofView2D(const engine::GameObject* object, engine::Vector3 offset, engine::Vector3 inner);

  // --- free spawn directions (2-D physics in the x-y plane) --------------------------------------
  // Headings are counted counter-clockwise from the transform's up, heading h pointing at
  // (-sin h, cos h): the transform's own facing is its z rotation. For each whole degree i of 1..360 a
  // ray of `radius` units is cast from the transform's position at the transform's world heading + i
  // against the layers of the mask. The result is the runs of consecutive free degrees as (start, end),
  // end being the next degree whose ray hits (360 for a run still open there), in degree order. Empty
  // for a null transform.
  static std::vector<std::pair<int, int>> GetPossibleMobSpawnDegree(const engine::Transform* transform,
                                                                    float radius, uint32_t layerMask);
  // A point radiusHundredths / 100 units from the transform at a free heading, drawn by the width of the
  // free runs; the zero vector for a null transform or when every heading is blocked.
  static engine::Vector3 GetRandomSpawnPosition(const engine::Transform* transform, float radiusHundredths,
                                                uint32_t layerMask);

  // The element with the smallest (strictly smaller wins, so the earlier stays on a tie) distance;
  // the default of T for an empty sequence.
  template <class Range, class DistanceFn>
  requires std::is_invocable_r_v<float, DistanceFn&, decltype(*std::begin(std::declval<const Range&>()))>
  static auto GetNear(const Range& sequence, DistanceFn&& distance) {
    using T = std::decay_t<decltype(*std::begin(sequence))>;
    T best{};
    float bestDistance = std::numeric_limits<float>::max();
    for (const auto& element : sequence) {
      const float d = distance(element);
      if (d < bestDistance) {
        bestDistance = d;
        best = element;
      }
    }
    return best;
  }
  // The element with the largest distance above 0; the default of T when none exceeds 0.
  template <class Range, class DistanceFn>
  requires std::is_invocable_r_v<float, DistanceFn&, decltype(*std::begin(std::declval<const Range&>()))>
  static auto GetFar(const Range& sequence, DistanceFn&& distance) {
    using T = std::decay_t<decltype(*std::begin(sequence))>;
    T best{};
    float bestDistance = 0.0f;
    for (const auto& element : sequence) {
      const float d = distance(element);
      if (d > bestDistance) {
        bestDistance = d;
        best = element;
      }
    }
    return best;
  }

  // The component (a pointer or engine::Ref) nearest to or farthest from the transform's position:
  // straight-line distance, or the absolute difference of x or y only. Absent components are skipped;
  // a null transform gives null.
  template <class Range>
  static auto GetNear(const engine::Transform* transform, const Range& components) {
    return Nearest(transform, components, Straight, true);
  }
  template <class Range>
  static auto GetFar(const engine::Transform* transform, const Range& components) {
    return Nearest(transform, components, Straight, false);
  }
  template <class Range>
  static auto GetNearX(const engine::Transform* transform, const Range& components) {
    return Nearest(transform, components, AlongX, true);
  }
  template <class Range>
  static auto GetFarX(const engine::Transform* transform, const Range& components) {
    return Nearest(transform, components, AlongX, false);
  }
  template <class Range>
  static auto GetNearY(const engine::Transform* transform, const Range& components) {
    return Nearest(transform, components, AlongY, true);
  }
  template <class Range>
  static auto GetFarY(const engine::Transform* transform, const Range& components) {
    return Nearest(transform, components, AlongY, false);
  }

 private:
  static engine::GameObject* InstantiateQuietly(std::string_view fullName);

  static float Straight(engine::Vector3 a, engine::Vector3 b) { return engine::Vector3::Distance(a, b); }
  static float AlongX(engine::Vector3 a, engine::Vector3 b) { return a.x > b.x ? a.x - b.x : b.x - a.x; }
  static float AlongY(engine::Vector3 a, engine::Vector3 b) { return a.y > b.y ? a.y - b.y : b.y - a.y; }

  template <class Range>
  static auto Nearest(const engine::Transform* transform, const Range& components,
                      float (*measure)(engine::Vector3, engine::Vector3), bool nearest) {
    using T = std::decay_t<decltype(*std::begin(components))>;
    if (!transform) return T{};
    const engine::Vector3 from = transform->position();
    // An absent component never wins: farther than anything for the near search, 0 for the far one.
    const auto distance = [&](const T& component) {
      if (!component) return nearest ? std::numeric_limits<float>::max() : 0.0f;
      return measure(from, component->transform().position());
    };
    return nearest ? GetNear(components, distance) : GetFar(components, distance);
  }
};

// Equality and hash of enumeration values by their 32-bit value, for containers keyed by them.
template <class E>
requires std::is_enum_v<E>
struct EnumCompare {
  bool operator()(E a, E b) const { return static_cast<int32_t>(a) == static_cast<int32_t>(b); }
  size_t operator()(E value) const {
    return static_cast<size_t>(static_cast<uint32_t>(static_cast<int32_t>(value)));
  }
  bool Equals(E a, E b) const { return (*this)(a, b); }
  int GetHashCode(E value) const { return static_cast<int32_t>(value); }
};

}  // namespace Tamborel
