/*
 * Turns a curve's property name and a game object into a Target that the animator can write each
 * frame. One process-wide table holds the candidates: typed entries with a resolver and a plain
 * writer, or entries with a binder that makes a setter. Bind walks the table and tells the two
 * forms apart by whether a writer is set. Both register functions append, so the built-in entries
 * stay in front.
 */
#include "engine/anim/AnimatorBindings.h"

#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Filled by position: Register gives only the first two fields, so the null writer left by the
// default is what marks a binder entry.
struct Entry {
  std::string property;
  AnimatorBindings::Binder binder;  // empty for a typed entry
  AnimatorBindings::Resolver resolve = nullptr;
  AnimatorBindings::Writer write = nullptr;
  bool callsBack = false;     // a typed entry whose writes run callbacks ("active")
  uint32_t touchedBytes = 1;  // of the holder, from its start, that a write reads or changes
};

// Values the curve lacks become 0, so a one-value curve at 5 writes (5, 0, 0), for a scale too. At
// least one value must be present.
Vector3 ToVector3(const float* v, int n) {
  return {v[0], n > 1 ? v[1] : 0.0f, n > 2 ? v[2] : 0.0f};
}

Object* ResolveTransform(GameObject& object) {
  return &object.transform();
}

// The setter is a template argument, so each use is a plain function that fits Writer. The cast
// relies on ResolveTransform having picked the target.
template <void (Transform::*Set)(Vector3)>
void WriteTransform(Object& target, const float* v, int n) {
  (static_cast<Transform&>(target).*Set)(ToVector3(v, n));
}

// Built on first call, so registering during another file's static initialisation still finds a
// complete table.
std::vector<Entry>& Table() {
  static std::vector<Entry> table = [] {
    std::vector<Entry> t;
    // A transform write compares and stores a local value and updates the flags and the children's
    // marks, which lie all over the transform.
    constexpr uint32_t kTransformBytes = sizeof(Transform);
    t.push_back({"position",
                 {},
                 ResolveTransform,
                 WriteTransform<&Transform::SetLocalPosition>,
                 false,
                 kTransformBytes});
    t.push_back(
        {"scale", {}, ResolveTransform, WriteTransform<&Transform::SetLocalScale>, false, kTransformBytes});
    t.push_back({"rotation",
                 {},
                 ResolveTransform,
                 WriteTransform<&Transform::SetLocalEulerAngles>,
                 false,
                 kTransformBytes});
    t.push_back({"active",
                 {},
                 [](GameObject& object) -> Object* { return &object; },
                 [](Object& target, const float* v, int) {
                   auto& go = static_cast<GameObject&>(target);
                   // Sampling repeats every update, so only a change goes through: 0.7 and then
                   // 0.9 on an active object call nothing, 0.4 deactivates it.
                   if (go.activeSelf() != (v[0] >= 0.5f)) go.SetActive(v[0] >= 0.5f);
                 },
                 true});
    return t;
  }();
  return table;
}

}  // namespace

void AnimatorBindings::Register(std::string property, Binder binder) {
  Table().push_back({std::move(property), std::move(binder)});
}

void AnimatorBindings::RegisterWriter(std::string property, Resolver resolve, Writer write) {
  // A null writer would make Bind take the entry for a binder one and call its empty binder.
  if (resolve == nullptr || write == nullptr) return;
  Table().push_back({std::move(property), {}, resolve, write});
}

AnimatorBindings::Target AnimatorBindings::Bind(std::string_view property, GameObject& object) {
  Target target;
  for (const Entry& entry : Table()) {
    if (entry.property != property) continue;
    if (entry.write != nullptr) {
      // A null holder does not end the search; a later entry of the same name may still fit.
      if (Object* holder = entry.resolve(object)) {
        target.object_ = Ref<Object>(holder);
        target.writer_ = entry.write;
        target.callsBack_ = entry.callsBack;
        target.touchedBytes_ = entry.touchedBytes;
        return target;
      }
    } else if (Setter setter = entry.binder(object)) {
      // callsBack_ keeps its default of true here, because a setter may run any code.
      target.setter_ = std::move(setter);
      return target;
    }
  }
  // This empty target tests false. Callers must check it, since Write would call an empty
  // std::function.
  return target;
}

}  // namespace engine
