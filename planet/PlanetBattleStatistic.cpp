// The battle statistics of PlanetBattle: per unit and per wave, the damage dealt, the damage taken and
// the healing done, with the column maxima that bars divide by.
#include "planet/PlanetBattle.h"
#include "ui/screens/InGameUI.h"

namespace {

// The counter moved by the amount; a negative amount takes it down to 0 at most instead of wrapping.
uint64_t AddClamped(uint64_t counter, int amount) {
  if (amount >= 0) return counter + static_cast<uint64_t>(amount);
  const uint64_t lower = static_cast<uint64_t>(-static_cast<int64_t>(amount));
  return counter > lower ? counter - lower : 0;
}

}  // namespace

StatisticData* PlanetBattle::StatisticRow(int id, const std::string& shooterKey) {
  if (!StatisticData::IsCountedKey(shooterKey)) return nullptr;
  return &_statisticDic.try_emplace(id, shooterKey).first->second;
}

void PlanetBattle::AddStatistic(int id, const std::string& shooterKey, int amount,
                                uint64_t StatisticData::*column) {
  StatisticData* row = StatisticRow(id, shooterKey);
  if (row == nullptr) return;
  row->*column = AddClamped(row->*column, amount);
  if (row->*column > _maxStatisticData.*column) _maxStatisticData.*column = row->*column;
  if (InGameUI* screen = _inGameUI.get()) screen->UpdateStatistic();
}

void PlanetBattle::AddDamage(int id, const std::string& shooterKey, int amount) {
  AddStatistic(id, shooterKey, amount, &StatisticData::Damage);
}

void PlanetBattle::AddTank(int id, const std::string& shooterKey, int amount) {
  AddStatistic(id, shooterKey, amount, &StatisticData::Tank);
}

void PlanetBattle::AddHeal(int id, const std::string& shooterKey, int amount) {
  AddStatistic(id, shooterKey, amount, &StatisticData::Heal);
}

void PlanetBattle::ClearStatistic() {
  _statisticDic.clear();
  _maxStatisticData = StatisticData::FirstMaxima();
}
