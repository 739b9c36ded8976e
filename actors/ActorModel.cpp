#include "actors/ActorModel.h"

void ActorModel::Init(const std::string& key) {
  InitStat(key);
  InitReactiveProperties();
}

void ActorModel::InitStat(const std::string& /*key*/) {
  ClearStats();
  _unitStatDictionary = StatDataMap<StatType>();
}

void ActorModel::InitReactiveProperties() {
  _state = std::make_shared<engine::ReactiveProperty<ActorState>>(ActorState::Idle);
  _weapon = std::make_shared<engine::ReactiveProperty<WeaponPtr>>();
  _skill = std::make_shared<engine::ReactiveProperty<SkillPtr>>();
  _target.emplace();
  _position.emplace();
  _power.emplace(0);
  _curMp.emplace(0.0f);
}

void ActorModel::Dispose() {
  // The values stay readable after their streams complete. The target is dropped: two actors that
  // target each other would otherwise keep each other alive (weapons and skills hold their owner
  // weakly, so they form no cycle).
  if (_state) _state->Dispose();
  if (_weapon) _weapon->Dispose();
  if (_skill) _skill->Dispose();
  if (_target) {
    _target->Dispose();
    _target->SetValue(nullptr);
  }
  if (_position) _position->Dispose();
  if (_curHp) _curHp->Dispose();
  if (_curMp) _curMp->Dispose();
  if (_power) _power->Dispose();
  ClearStats();
  _unitStatDictionary.clear();
}

float ActorModel::StatValue(StatType statType) const {
  if (const auto slot = static_cast<size_t>(statType); slot < kFlatStats) return _flatStats[slot];
  const float* value = _statDictionary.TryGet(statType);
  return value ? *value : 0.0f;
}

void ActorModel::SetStatValue(StatType statType, float value) {
  _statDictionary.insert_or_assign(statType, value);
  if (const auto slot = static_cast<size_t>(statType); slot < kFlatStats) _flatStats[slot] = value;
}

void ActorModel::ClearStats() {
  _statDictionary.clear();
  _flatStats.fill(0.0f);
}
