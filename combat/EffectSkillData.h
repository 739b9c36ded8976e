#pragma once
#include <optional>

#include "app/KeptTemplate.h"
#include "engine/core/Color.h"

namespace Tamborel::Table {
class TableEffectData;
}  // namespace Tamborel::Table

// A request to show an effect: the row and this use's lifetime, scale, rotation and colour. Callers
// may keep one and change Angle before each use.
struct EffectSkillData {
  EffectSkillData() = default;
  EffectSkillData(const Tamborel::Table::TableEffectData* effectData, float duration, float radius,
                  float angle, std::optional<engine::Color> color)
      : EffectData(effectData), Duration(duration), Radius(radius), Angle(angle), Color(color) {}

  // Null makes the request do nothing.
  const Tamborel::Table::TableEffectData* EffectData = nullptr;
  float Duration = 0.0f;
  float Radius = 0.0f;
  float Angle = 0.0f;
  std::optional<engine::Color> Color;

  // The pool template the row `TemplateRow` names: a request its caller keeps (a skill's hit effect,
  // shown at every hit) finds it by name once. Kept by EffectFactory; another row looks it up again.
  mutable const Tamborel::Table::TableEffectData* TemplateRow = nullptr;
  mutable KeptTemplate Template;
};
