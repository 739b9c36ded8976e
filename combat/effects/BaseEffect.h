#pragma once
#include <cstdint>
#include <vector>

#include "combat/EffectSkillData.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class ParticleSystem;
}  // namespace engine

// A pooled visual effect: its main particle system plays for its lifetime, then the effect returns
// itself to the effect pool. Disabled (with the actor that carries it), it stops and returns too.
class BaseEffect : public engine::Behaviour {
 public:
  void SetMainFx(engine::ParticleSystem* mainFx);
  engine::ParticleSystem* MainFx() const;

  virtual void StartEffect(const EffectSkillData& effectSkillData);
  virtual void Dispose();
  // The lifetime chosen by the latest start, in seconds.
  float Lifetime() const { return _lifetime; }

 protected:
  void OnDisable() override;

 private:
  friend struct BaseEffectLifetime;

  // Ends the running lifetime: its wait, when it falls due, finds a newer number and does nothing.
  void StopTimer() { ++_lifeNumber; }

  engine::Ref<engine::ParticleSystem> _mainFx;
  // Counts the starts and stops of the lifetime; a lifetime's wait ends the effect only while the
  // number is still the one of its start.
  uint32_t _lifeNumber = 0;
  float _lifetime = 0.0f;
  // Set while Dispose hands the effect back: the return disables it, and OnDisable would stop the
  // systems and end the timer again, then find it returned already.
  bool _returning = false;
};

// An effect whose particle systems take a colour; each start restores the template's colours first.
class ColorEffect : public BaseEffect {
 public:
  void SetSystems(std::vector<engine::Ref<engine::ParticleSystem>> systems,
                  std::vector<engine::Color> colors);
  void StartEffect(const EffectSkillData& effectSkillData) override;
  // Each system takes the colour with its own current alpha.
  void SetColor(engine::Color color);

 private:
  std::vector<engine::Ref<engine::ParticleSystem>> _particleSystems;
  std::vector<engine::Color> _colors;
};
