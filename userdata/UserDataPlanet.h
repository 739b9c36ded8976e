#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/Cancellation.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/task/Task.h"
#include "framework/Enums.h"
#include "framework/OrderedDictionary.h"
#include "userdata/UserDataBase.h"

namespace Tamborel::Table {
class TablePlanetPatrolData;
}

// The planet progress and the patrol (file "wv_pln"). A level is named by its level code, planet
// number x 1000 + level, and a wave reward by its reward code, level code x 100 + wave. Patrol rewards
// pile up by wall-clock time for the current level, one tick every PATROL_DATA val[2] seconds, up to
// val[3] seconds' worth; fast patrols grant a block of ticks at once, a few per game day.
class UserDataPlanet : public UserDataBase {
 public:
  UserDataPlanet();
  ~UserDataPlanet() override;

  void InitData() override;
  // Applies the monthly cards, repairs a finished reward code, catches the patrol up and starts its loop.
  void StartData() override;
  // Day: refills the daily fast patrols.
  void ResetData(ResetType resetType) override;

  bool IsAvailable(int planetNum, int planetLv) const { return planetNum * 1000 + planetLv <= _planetLv; }
  void SetPlayPlanet(int planetNum, int planetLv);
  // Records the end of a battle on the level set by SetPlayPlanet; true when a further level was reached.
  bool EndPlanet(PlanetResultType planetResultType, int wave);
  bool ClearPlanet(int planetNum, int planetLv);
  // The level code before the highest reached one (-1 when there is none).
  int GetPrevPlanet() const;
  void SetPlanetLv(int planetNum, int planetLv);

  bool IsAvailableReward() const;
  // Claims the next wave reward: the reward code moves on before anything is granted or saved.
  void GetWaveReward();

  float PlanetSpeedValue() const;
  void SetPlanetSpeed();
  // Applies the monthly cards to the speed limit and the energy fast patrols. Not saved.
  void SetMonthlyCard();

  const Tamborel::Table::TablePlanetPatrolData* GetCurPatrolData() const;
  void AddPatrolReward();
  void CheckPatrol();
  // Collects the piled-up patrol rewards.
  void PatrolReward();
  // Spends one fast patrol, by advert or by energy; false (and no change) when none is left.
  bool FastPatrol(bool ad);
  void FastPatrolReward();

  int PlanetLv() const { return _planetLv; }
  int CurPlanetNum() const { return _curPlanetNum; }
  int CurPlanetLv() const { return _curPlanetLv; }
  int CurPlanetWave() const { return _curPlanetWave; }
  int64_t LastPatrolTime() const { return _lastPatrolTime; }
  int PlayPlanetNum() const { return _playPlanetNum; }
  int PlayPlanetLv() const { return _playPlanetLv; }
  const engine::ReadOnlyReactiveProperty<int32_t>& RewardLv() const { return _rewardLv; }
  const engine::ReadOnlyReactiveProperty<int32_t>& PlanetSpeed() const { return _planetSpeed; }
  const engine::ReadOnlyReactiveProperty<int32_t>& FastPatrolAD() const { return _fastPatrolAD; }
  const engine::ReadOnlyReactiveProperty<int32_t>& FastPatrolEnergy() const { return _fastPatrolEnergy; }
  const Tamborel::OrderedDictionary<std::string, int32_t>& PatrolRewards() const { return _patrolRewards; }

 protected:
  void WriteJson(JsonConverterHelper::JsonWriter& out) const override;
  void PopulateJson(const nlohmann::ordered_json& in) override;

 private:
  // The grant of GetWaveReward, once it was allowed.
  void GrantWaveReward(engine::IObjectResolver& container);
  // The patrol loop: one tick at most per pass, a pass every second of game time, for the life of this
  // object.
  engine::Task<> PatrolRecharge(engine::CancellationToken token);
  // The reward code of the first reward wave of the planet row (planetNum, planetLv); 0 without the row.
  static int FirstRewardCode(int planetNum, int planetLv);
  // The patrol multiplier of the running monthly cards.
  float PatrolMultiplier() const;

  int32_t _planetLv = 0;
  int32_t _curPlanetNum = 0;
  int32_t _curPlanetLv = 0;
  int32_t _curPlanetWave = 0;
  engine::ReactiveProperty<int32_t> _rewardLv;
  engine::ReactiveProperty<int32_t> _planetSpeed;
  int32_t _patrolLv = 0;
  int64_t _lastPatrolTime = 0;
  int64_t _lastPatrolRechargeTime = 0;
  engine::ReactiveProperty<int32_t> _fastPatrolAD;
  engine::ReactiveProperty<int32_t> _fastPatrolEnergy;
  Tamborel::OrderedDictionary<std::string, int32_t> _patrolRewards;

  int32_t _maxPlanetSpeed = 1;
  int32_t _playPlanetNum = 0;
  int32_t _playPlanetLv = 0;
  int32_t _patrolTickCount = 0;
  // Cancelled when this object goes, so the loop never touches it afterwards.
  engine::CancellationTokenSource _patrolLoop;
};
