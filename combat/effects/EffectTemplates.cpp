#include "combat/effects/EffectTemplates.h"

#include <string>
#include <string_view>

#include "combat/effects/BaseEffect.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/ParticleSystem.h"
#include "tables/TableEffectData.h"
#include "tables/generated/TableAccess_TableEffect.h"

namespace {

// The look of one family of effects, chosen by the template name's prefix.
struct EffectLook {
  std::string_view prefix;
  engine::Color color;
  float duration;
  float lifetime;
  float speed;
  float size;
  float rate;
  float radius;
  float gravity;
  bool colored;
};

constexpr EffectLook kLooks[] = {
    {"Evolution", {1.0f, 0.85f, 0.3f, 1.0f}, 0.8f, 0.7f, 2.5f, 0.25f, 60.0f, 0.4f, -2.0f, false},
    {"Revive", {0.45f, 1.0f, 0.6f, 1.0f}, 1.0f, 0.9f, 1.2f, 0.3f, 40.0f, 0.5f, -1.5f, false},
    {"Miner", {0.65f, 0.5f, 0.35f, 1.0f}, 0.6f, 0.5f, 1.5f, 0.2f, 30.0f, 0.3f, 3.0f, false},
    {"Hit", {1.0f, 0.95f, 0.7f, 1.0f}, 0.2f, 0.2f, 4.0f, 0.12f, 120.0f, 0.05f, 0.0f, false},
    {"Muzzle", {1.0f, 0.65f, 0.2f, 1.0f}, 0.1f, 0.1f, 3.0f, 0.18f, 200.0f, 0.02f, 0.0f, false},
    {"Heal", {0.4f, 1.0f, 0.5f, 0.9f}, 0.8f, 0.7f, 1.0f, 0.22f, 40.0f, 0.6f, -1.0f, true},
    {"Explosion", {1.0f, 0.45f, 0.15f, 1.0f}, 0.5f, 0.45f, 5.0f, 0.35f, 160.0f, 0.3f, 0.0f, true},
    {"Spawn", {0.7f, 0.4f, 1.0f, 1.0f}, 0.6f, 0.6f, 1.8f, 0.25f, 50.0f, 0.5f, -0.5f, false},
    // A pickup taken: a quick burst, tinted by the pickup's grade.
    {"Fx_ObjGet", {1.0f, 1.0f, 1.0f, 1.0f}, 0.3f, 0.35f, 2.5f, 0.16f, 120.0f, 0.15f, 0.0f, true},
    // A unit flying into a merge: a spark trail in the colour of the step it completes.
    {"Fx_Merge_01", {0.35f, 0.75f, 1.0f, 1.0f}, 0.3f, 0.3f, 0.6f, 0.22f, 160.0f, 0.08f, 0.0f, false},
    {"Fx_Merge_02", {0.8f, 0.4f, 1.0f, 1.0f}, 0.3f, 0.3f, 0.6f, 0.24f, 180.0f, 0.1f, 0.0f, false},
    {"Fx_Merge_03", {1.0f, 0.8f, 0.25f, 1.0f}, 0.3f, 0.3f, 0.6f, 0.26f, 200.0f, 0.12f, 0.0f, false},
    // The escape shuttle's thrusters on the way down: a pale blue wash of exhaust over the landing spot.
    {"Fx_ShuttleThrust", {0.55f, 0.9f, 1.0f, 1.0f}, 0.6f, 0.7f, 5.0f, 0.32f, 180.0f, 0.8f, 2.0f, false},
    // A capsule's landing, in its content's grade colour: dust and sparks thrown up around the pod.
    {"Fx_CapsuleLandLegend", {1.0f, 0.85f, 0.3f, 1.0f}, 0.5f, 0.6f, 4.0f, 0.28f, 150.0f, 0.6f, 3.0f, false},
    {"Fx_CapsuleLandUnique", {0.75f, 0.35f, 1.0f, 1.0f}, 0.5f, 0.6f, 4.0f, 0.28f, 150.0f, 0.6f, 3.0f, false},
    {"Fx_CapsuleLandRare", {0.35f, 0.65f, 1.0f, 1.0f}, 0.5f, 0.6f, 4.0f, 0.28f, 150.0f, 0.6f, 3.0f, false},
    {"Fx_CapsuleLandNormal", {0.85f, 0.82f, 0.75f, 1.0f}, 0.5f, 0.6f, 4.0f, 0.28f, 150.0f, 0.6f, 3.0f, false},
};
constexpr EffectLook kPlainLook{"",   {0.8f, 0.8f, 0.8f, 1.0f}, 0.4f, 0.4f, 1.5f, 0.2f, 40.0f, 0.2f, 0.0f,
                                false};

const EffectLook& LookOf(std::string_view name) {
  for (const EffectLook& look : kLooks) {
    if (name.substr(0, look.prefix.size()) == look.prefix) return look;
  }
  return kPlainLook;
}

void BuildEffect(engine::GameObject& root, const EffectLook& look) {
  auto* fx = root.AddComponent<engine::ParticleSystem>();
  fx->duration = look.duration;
  fx->loop = false;
  fx->playOnAwake = false;
  fx->startLifetime = look.lifetime;
  fx->startSpeed = look.speed;
  fx->startSize = look.size;
  fx->startColor = look.color;
  fx->rateOverTime = look.rate;
  fx->radius = look.radius;
  fx->gravityModifier = look.gravity;
  BaseEffect* effect = look.colored ? root.AddComponent<ColorEffect>() : root.AddComponent<BaseEffect>();
  effect->SetMainFx(fx);
  if (auto* colorEffect = dynamic_cast<ColorEffect*>(effect)) colorEffect->SetSystems({fx}, {look.color});
}

}  // namespace

void RegisterEffectTemplates() {
  const auto* rows = Tamborel::Table::TableAccess::GetTableEffectDictionary();
  if (rows == nullptr) return;
  for (const auto& [key, row] : *rows) {
    const std::string name = row.prefab();
    if (name.empty()) continue;
    const EffectLook& look = LookOf(name);
    engine::Templates::Register(name, [&look](engine::GameObject& root) { BuildEffect(root, look); });
  }
}
