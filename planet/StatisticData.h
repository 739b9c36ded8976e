#pragma once
#include <cstdint>
#include <string>
#include <utility>

// One unit's record of a wave: damage dealt, damage taken and healing done. The row of column maxima
// uses the same shape with an empty key.
struct StatisticData {
  explicit StatisticData(std::string shooterKey = {}) : ShooterKey(std::move(shooterKey)) {}

  // The maxima before anything is recorded: 1 in each column, so that a bar can divide by them.
  static StatisticData FirstMaxima() {
    StatisticData maxima;
    maxima.Damage = maxima.Tank = maxima.Heal = 1;
    return maxima;
  }

  // False for the keys of the global owner of planet-event, shuttle and support skills ("Global" in the
  // key): it is not a unit of the squad and has no record.
  static bool IsCountedKey(const std::string& shooterKey) {
    return shooterKey.find("Global") == std::string::npos;
  }

  std::string ShooterKey;
  uint64_t Damage = 0;
  uint64_t Tank = 0;
  uint64_t Heal = 0;
};
