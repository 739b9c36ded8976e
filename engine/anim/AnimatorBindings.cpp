#include "engine/anim/AnimatorBindings.h"

#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

struct Entry {
  std::string property;
  AnimatorBindings::Binder binder;
};

Vector3 ToVector3(const float* v, int n) {
  return {v[0], n > 1 ? v[1] : 0.0f, n > 2 ? v[2] : 0.0f};
}

template <void (Transform::*Set)(Vector3)>
AnimatorBindings::Binder TransformBinder() {
  return [](GameObject& object) -> AnimatorBindings::Setter {
    return [transform = Ref<Transform>(&object.transform())](const float* v, int n) {
      if (Transform* t = transform.get()) (t->*Set)(ToVector3(v, n));
    };
  };
}

std::vector<Entry>& Table() {
  static std::vector<Entry> table = [] {
    std::vector<Entry> t;
    t.push_back({"position", TransformBinder<&Transform::SetLocalPosition>()});
    t.push_back({"scale", TransformBinder<&Transform::SetLocalScale>()});
    t.push_back({"rotation", TransformBinder<&Transform::SetLocalEulerAngles>()});
    t.push_back({"active", [](GameObject& object) -> AnimatorBindings::Setter {
                   return [go = Ref<GameObject>(&object)](const float* v, int) {
                     if (GameObject* g = go.get(); g && g->activeSelf() != (v[0] >= 0.5f))
                       g->SetActive(v[0] >= 0.5f);
                   };
                 }});
    return t;
  }();
  return table;
}

}  // namespace

void AnimatorBindings::Register(std::string property, Binder binder) {
  Table().push_back({std::move(property), std::move(binder)});
}

AnimatorBindings::Setter AnimatorBindings::Bind(std::string_view property, GameObject& object) {
  for (const Entry& entry : Table()) {
    if (entry.property != property) continue;
    if (Setter setter = entry.binder(object)) return setter;
  }
  return {};
}

}  // namespace engine
