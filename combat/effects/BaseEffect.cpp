#include "combat/effects/BaseEffect.h"

#include "app/Pool.h"
#include "app/PoolManager.h"
#include "app/Util.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/ScopedFlag.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/task/Tasks.h"
#include "tables/TableEffectData.h"

namespace {
bool HasParameter(const Tamborel::Table::TableEffectData& row, EffectParameter bit) {
  return (static_cast<int>(row.Parameter) & static_cast<int>(bit)) != 0;
}
}  // namespace

// Every hit starts an effect, so its lifetime is one plain wait: no cancellation source and no
// callback object per start. A stopped or restarted lifetime is not cancelled but outdated (the
// effect's number moved on), and its wait then ends without touching the effect.
struct BaseEffectLifetime {
  static engine::Task<> Run(engine::Ref<BaseEffect> self, uint32_t number, int32_t ms) {
    co_await engine::Delay(ms);
    BaseEffect* effect = self.get();
    if (effect != nullptr && effect->_lifeNumber == number) effect->Dispose();
  }
};

void BaseEffect::SetMainFx(engine::ParticleSystem* mainFx) {
  _mainFx = mainFx;
}

engine::ParticleSystem* BaseEffect::MainFx() const {
  return _mainFx.get();
}

void BaseEffect::StartEffect(const EffectSkillData& request) {
  if (request.EffectData == nullptr) {
    Dispose();
    return;
  }
  const auto& row = *request.EffectData;
  StopTimer();
  engine::ParticleSystem* fx = _mainFx.get();
  if (fx != nullptr) fx->Play();
  transform().SetLocalRotation(engine::Quaternion::identity());

  float lifetime = fx != nullptr ? fx->duration : 0.0f;
  if (row.loopType() == EffectPlayType::Loop) lifetime = row.duration();
  if (HasParameter(row, EffectParameter::Range) && request.Radius > 0.0f) {
    const engine::Vector3 scale = transform().localScale();
    transform().SetLocalScale({scale.x * request.Radius, scale.y * request.Radius, scale.z * request.Radius});
  }
  if (HasParameter(row, EffectParameter::SkillTime) && request.Duration > 0.0f) lifetime = request.Duration;
  if (HasParameter(row, EffectParameter::Rotation) && request.Angle != 0.0f) {
    transform().SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, request.Angle));
  }
  _lifetime = lifetime;
  BaseEffectLifetime::Run(engine::Ref<BaseEffect>(this), _lifeNumber, Util::GetDelay(lifetime)).Forget();
}

void BaseEffect::Dispose() {
  if (engine::ParticleSystem* fx = _mainFx.get()) fx->Stop();
  StopTimer();
  Pool* pool = PoolManager::EffectPool();
  if (pool == nullptr) return;
  const engine::ScopedFlag returning(_returning);
  pool->Release(this);
}

void BaseEffect::OnDisable() {
  if (_returning) return;  // Dispose has stopped it and is giving it back
  if (engine::ParticleSystem* fx = _mainFx.get()) fx->Stop();
  StopTimer();
  // Disabled with the view that carries it, the effect would stay taken (and a child of that view)
  // for good: it goes back to its pool. A tree being destroyed keeps it; the pool's own release
  // passes here again and finds it returned already.
  for (const engine::Transform* node = &transform(); node != nullptr; node = node->parent()) {
    if (node->gameObject().IsDestroyRequested()) return;
  }
  Pool* pool = PoolManager::EffectPool();
  if (pool != nullptr && pool->IsTaken(gameObject())) pool->Release(this);
}

void ColorEffect::SetSystems(std::vector<engine::Ref<engine::ParticleSystem>> systems,
                             std::vector<engine::Color> colors) {
  _particleSystems = std::move(systems);
  _colors = std::move(colors);
}

void ColorEffect::StartEffect(const EffectSkillData& request) {
  BaseEffect::StartEffect(request);
  for (size_t i = 0; i < _particleSystems.size() && i < _colors.size(); ++i) {
    if (engine::ParticleSystem* system = _particleSystems[i].get()) {
      engine::Color color = _colors[i];
      color.a = system->startColor.a;
      system->startColor = color;
    }
  }
}

void ColorEffect::SetColor(engine::Color color) {
  for (const auto& ref : _particleSystems) {
    if (engine::ParticleSystem* system = ref.get()) {
      engine::Color next = color;
      next.a = system->startColor.a;
      system->startColor = next;
    }
  }
}
