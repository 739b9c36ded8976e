/*
 * Tracks how far the player has come through the planets, which wave reward is due next, and the
 * patrol pile that grows with time. SetPlayPlanet names the level before a battle; EndPlanet then
 * records the result and goes through ClearPlanet on a success. The reward code is compared with
 * that progress, and a claim steps it to the next code. The patrol rests on two saved times: their
 * distance gives the ticks already piled up, and the later one is where the next tick counts from.
 * StartData catches up through CheckPatrol, which then starts the PatrolRecharge loop.
 */
#include "userdata/UserDataPlanet.h"

#include <algorithm>
#include <array>
#include <vector>

#include "app/ItemProcessor.h"
#include "engine/core/Log.h"
#include "engine/task/Waits.h"
#include "framework/Util.h"
#include "tables/TableDefineData.h"
#include "tables/TableDropItemData.h"
#include "tables/TablePlanetData.h"
#include "tables/TablePlanetGroupData.h"
#include "tables/TablePlanetPatrolData.h"
#include "tables/generated/TableAccess_TableDefine.h"
#include "tables/generated/TableAccess_TableDropItem.h"
#include "tables/generated/TableAccess_TablePlanet.h"
#include "tables/generated/TableAccess_TablePlanetGroup.h"
#include "tables/generated/TableAccess_TablePlanetPatrol.h"
#include "tables/generated/TableItemKeys.h"
#include "userdata/JsonConverterHelper.h"
#include "userdata/SaturatingMath.h"
#include "userdata/UserDataDefault.h"
#include "userdata/UserDataLookup.h"
#include "userdata/UserDataShop.h"

using namespace Tamborel::Table;
namespace json = JsonConverterHelper;

namespace {

// FastPatrol stops counting down at this many energy patrols. The special card's 5000 lies above
// it, so that count stays at 5000 however often it is used.
constexpr int32_t kUnlimitedEnergyPatrols = 1000;
constexpr int32_t kSpecialCardEnergyPatrols = 5000;

// PATROL_DATA, every value made whole.
struct PatrolSettings {
  int energyPrice = 0;   // val[0], read by the patrol popup
  int fastSeconds = 0;   // val[1]
  int tick = 0;          // val[2]
  int maxSeconds = 0;    // val[3]
  int adPerDay = 0;      // val[4]
  int energyPerDay = 0;  // val[5]

  // A tick below one second would divide by zero or never end a catch-up.
  bool Valid() const { return tick >= 1; }
  // Whole ticks that fit into the pile: 3600 seconds at 600 per tick give 6. An unusable tick
  // gives 0 rather than a division by zero.
  int MaxTicks() const { return Valid() ? maxSeconds / tick : 0; }
};

// A missing row leaves the settings at 0, and a row that is too short gives 0 for the values it
// lacks. Either way a missing tick fails Valid(), which turns the patrol off.
PatrolSettings ReadPatrolSettings() {
  PatrolSettings settings;
  const TableDefineData* row = TableAccess::GetTableDefineData(TableItemKeys::PATROL_DATA);
  if (row == nullptr) return settings;
  const auto at = [&](size_t index) {
    return index < row->val().size() ? Tamborel::Util::ToIntRound(row->val()[index]) : 0;
  };
  // Filled by position, so the order of the fields in PatrolSettings must stay the order of the
  // values in the row.
  settings = {at(0), at(1), at(2), at(3), at(4), at(5)};
  return settings;
}

// Reports a patrol tick that cannot be used, naming the row.
bool CheckPatrolTick(const PatrolSettings& settings) {
  if (settings.Valid()) return true;
  engine::Debug::LogError("Define: PATROL_DATA val[2] (seconds per patrol tick) is " +
                          std::to_string(settings.tick) + "; it must be at least 1, so the patrol is off");
  return false;
}

// Scans the rows for the first match, since the lookup is by category and level and not by the
// table's key. Null means no such level, which callers use to find the end of a planet.
const TablePlanetData* FindPlanet(int category, int level) {
  const auto* rows = TableAccess::GetTablePlanetDictionary();
  if (rows == nullptr) return nullptr;
  for (const auto& [key, row] : *rows) {
    if (row.category() == category && row.level() == level) return &row;
  }
  return nullptr;
}

const TablePlanetGroupData* FindGroup(int category) {
  const auto* rows = TableAccess::GetTablePlanetGroupDictionary();
  if (rows == nullptr) return nullptr;
  for (const auto& [key, row] : *rows) {
    if (row.category() == category) return &row;
  }
  return nullptr;
}

// A difference of two saved times, as the 32-bit count of seconds the patrol arithmetic works in.
int32_t Seconds(int64_t later, int64_t earlier) {
  // The subtraction saturates and the result is then clamped, so extreme saved times cannot
  // overflow: a gap of 3000000000 seconds becomes 2147483647. The result is negative when `later`
  // lies before `earlier`; the patrol code raises that to 0.
  return userdata_math::ClampToInt32(userdata_math::SaturatingSub(later, earlier));
}

}  // namespace

UserDataPlanet::UserDataPlanet() {
  _fileName = UserDataManager::FileName(UserDataType::Planet);
}

UserDataPlanet::~UserDataPlanet() {
  _patrolLoop.Cancel();
}

// The level being played, the speed limit and the tick count are left out: SetPlayPlanet and
// SetMonthlyCard set the first two again, and PatrolRecharge works the count out from the two
// saved patrol times.
void UserDataPlanet::WriteJson(json::JsonWriter& out) const {
  json::Write(out, "PL", _planetLv);
  json::Write(out, "CPNM", _curPlanetNum);
  json::Write(out, "CPLV", _curPlanetLv);
  json::Write(out, "CPW", _curPlanetWave);
  json::Write(out, "RL", _rewardLv);
  json::Write(out, "PS", _planetSpeed);
  json::Write(out, "PTRL", _patrolLv);
  json::Write(out, "LPT", _lastPatrolTime);
  json::Write(out, "LPRT", _lastPatrolRechargeTime);
  json::Write(out, "FPAD", _fastPatrolAD);
  json::Write(out, "FPEN", _fastPatrolEnergy);
  json::Write(out, "PR", _patrolRewards);
  // Written for readers of the file; loading ignores it.
  json::Write(out, "PlanetSpeedValue", PlanetSpeedValue());
}

// The keys must stay the same as in WriteJson, or a saved value would not find its field again.
void UserDataPlanet::PopulateJson(const json::Json& in) {
  json::Read(in, "PL", _planetLv);
  json::Read(in, "CPNM", _curPlanetNum);
  json::Read(in, "CPLV", _curPlanetLv);
  json::Read(in, "CPW", _curPlanetWave);
  json::Read(in, "RL", _rewardLv);
  json::Read(in, "PS", _planetSpeed);
  json::Read(in, "PTRL", _patrolLv);
  json::Read(in, "LPT", _lastPatrolTime);
  json::Read(in, "LPRT", _lastPatrolRechargeTime);
  json::Read(in, "FPAD", _fastPatrolAD);
  json::Read(in, "FPEN", _fastPatrolEnergy);
  json::Read(in, "PR", _patrolRewards);
}

// Planet 1, level 2 with first reward wave 5 gives 100000 + 200 + 5 = 100205. A row without reward
// waves gives a code ending in 00, the form StartData takes as having no wave to claim.
int UserDataPlanet::FirstRewardCode(int planetNum, int planetLv) {
  const TablePlanetData* row = FindPlanet(planetNum, planetLv);
  if (row == nullptr) return 0;
  const int wave = row->rewardWaves().empty() ? 0 : row->rewardWaves().front();
  return row->category() * 100000 + row->level() * 100 + wave;
}

void UserDataPlanet::InitData() {
  SetTableData();
  _planetLv = 0;
  _curPlanetNum = 0;
  _curPlanetLv = 0;
  _curPlanetWave = 0;
  _planetSpeed.SetValue(0);
  const TablePlanetData* first = FindPlanet(1, 0);
  const int firstWave = first != nullptr && !first->rewardWaves().empty() ? first->rewardWaves().front() : 0;
  // The first reward belongs to planet 1, level 0, although progress starts at planet 0: with
  // first wave 5 the code is 100005. Without the row it is 100000, which StartData tries to
  // replace.
  _rewardLv.SetValue(firstWave + 100000);
  _patrolLv = 0;
  _lastPatrolTime = GameNow();
  // Equal times mean that no tick is stored yet.
  _lastPatrolRechargeTime = _lastPatrolTime;
  const PatrolSettings settings = ReadPatrolSettings();
  _fastPatrolAD.SetValue(settings.adPerDay);
  _fastPatrolEnergy.SetValue(settings.energyPerDay);
  _patrolRewards.clear();
}

// CheckPatrol comes last because its save also writes what the card and reward steps changed. With
// a usable tick it starts a patrol loop on each call.
void UserDataPlanet::StartData() {
  SetMonthlyCard();
  // A code ending in 00 names no wave; GrantWaveReward leaves one after the last reward in the
  // tables. If the tables have a further level now, the code moves there: at planet 2, level 9,
  // with no level 10 but a planet 3 whose first wave is 5, it becomes 300005.
  if (_rewardLv.Value() % 100 == 0) {
    // The next level and planet of saved numbers at the top of their range are none.
    const bool nextLevel = _curPlanetLv < std::numeric_limits<int32_t>::max() &&
                           FindPlanet(_curPlanetNum, _curPlanetLv + 1) != nullptr;
    if (nextLevel) {
      _rewardLv.SetValue(FirstRewardCode(_curPlanetNum, _curPlanetLv + 1));
    } else if (_curPlanetNum < std::numeric_limits<int32_t>::max() &&
               FindPlanet(_curPlanetNum + 1, 0) != nullptr) {
      _rewardLv.SetValue(FirstRewardCode(_curPlanetNum + 1, 0));
    } else {
      // Worked out in 64 bits because planet 21474 would already give 2147500000, more than a
      // 32-bit code can hold.
      _rewardLv.SetValue(userdata_math::ClampToInt32(int64_t{_curPlanetNum} * 100000 + 100000));
    }
  }
  CheckPatrol();
}

void UserDataPlanet::ResetData(ResetType resetType) {
  if (resetType != ResetType::Day) return;
  const PatrolSettings settings = ReadPatrolSettings();
  _fastPatrolAD.SetValue(settings.adPerDay);
  _fastPatrolEnergy.SetValue(settings.energyPerDay);
  // Must follow the refill: with a special card it replaces the day's energy count by 5000, which
  // the refill would otherwise overwrite.
  SetMonthlyCard();
}

void UserDataPlanet::SetPlayPlanet(int planetNum, int planetLv) {
  _playPlanetNum = planetNum;
  _playPlanetLv = planetLv;
}

// A battle on another planet, or on a level below the current one, changes nothing. A lost battle
// keeps the best wave: after waves 5 and then 2, it stays 5.
bool UserDataPlanet::EndPlanet(PlanetResultType planetResultType, int wave) {
  if (_playPlanetNum != _curPlanetNum || _playPlanetLv < _curPlanetLv) return false;
  if (planetResultType != PlanetResultType::Success) {
    _curPlanetWave = std::max(_curPlanetWave, wave);
    SaveData();
    return false;
  }
  if (UserDataDefault* profile = FindUserData<UserDataDefault>(_container)) {
    if (!profile->TutorialComplete()) profile->SetCompleteTutorial();
  }
  // The wave count belonged to the level just won. It is cleared before ClearPlanet so that the
  // save there writes it along with the new level.
  _curPlanetWave = 0;
  return ClearPlanet(_playPlanetNum, _playPlanetLv);
}

bool UserDataPlanet::ClearPlanet(int planetNum, int planetLv) {
  const TablePlanetGroupData* group = FindGroup(planetNum);
  if (group == nullptr) {
    engine::Debug::LogWarning("UserDataPlanet: no PlanetGroup row for planet " + std::to_string(planetNum) +
                              "; the cleared level is not recorded");
    return false;
  }
  int targetPlanet = planetNum;
  int targetLevel = planetLv + 1;
  bool beyondLast = false;
  // Levels count from 0, so a planet with 10 levels ends at level 9. Winning 2/9 gives target
  // level 10, which turns into planet 3, level 0 when that planet has a group.
  if (targetLevel >= static_cast<int>(group->planetList().size())) {
    if (FindGroup(planetNum + 1) != nullptr) {
      targetPlanet = planetNum + 1;
      targetLevel = 0;
    } else {
      // The last level of the last planet: the progress moves past it, so its wave rewards fall due,
      // while the current level stays on it, the only one left to play.
      beyondLast = true;
    }
  }
  const int target = targetPlanet * 1000 + targetLevel;
  // Progress only moves up, so winning an already cleared level again saves but returns false.
  // Past the last level of planet 2 the target is 2010: it counts as reached here, yet the result
  // is false because there is no further level to enter.
  const bool reached = _planetLv < target;
  if (reached) {
    _planetLv = target;
    if (!beyondLast) {
      _curPlanetNum = targetPlanet;
      _curPlanetLv = targetLevel;
    }
    if (UserDataShop* shop = FindUserData<UserDataShop>(_container)) {
      shop->CheckProductCondition(ProductConditionType::PlanetLv, std::to_string(_planetLv));
    }
  }
  SaveData();
  return reached && !beyondLast;
}

// From 3000, one less is 2999; the ending 999 shows that a planet border was crossed, so the
// answer is the last level of planet 2, or 2009 when it has 10 levels. At progress 0 the remainder
// is -1, not 999, and -1 is returned as it is.
int UserDataPlanet::GetPrevPlanet() const {
  const int p = _planetLv - 1;
  if (p % 1000 != 999) return p;
  const int planet = p / 1000;
  const TablePlanetGroupData* group = FindGroup(planet);
  if (group == nullptr) return -1;
  return planet * 1000 + static_cast<int>(group->planetList().size()) - 1;
}

void UserDataPlanet::SetPlanetLv(int planetNum, int planetLv) {
  if (planetNum * 1000 + planetLv > _planetLv) return;
  const TablePlanetGroupData* group = FindGroup(planetNum);
  if (group == nullptr) return;
  _curPlanetNum = planetNum;
  // Once the last planet is finished, progress such as 2010 lets level 10 through the check above,
  // though the planet ends at level 9. The limit brings it back to 9.
  _curPlanetLv = std::min(planetLv, static_cast<int>(group->planetList().size()) - 1);
  SaveData();
}

bool UserDataPlanet::IsAvailableReward() const {
  // Progress 2034 with wave 5 gives 203405, which reaches reward code 203405 but not 203410. The
  // product is taken in 64 bits because a large saved level code times 100 would overflow.
  return static_cast<int64_t>(_planetLv) * 100 + _curPlanetWave >= _rewardLv.Value();
}

void UserDataPlanet::GetWaveReward() {
  // Claims are made once the game is set up: without the scope nothing could be granted.
  engine::IObjectResolver* const container = _container.get();
  if (container == nullptr || !IsAvailableReward()) return;
  // The claim and its reward reach the disk in one commit.
  UserDataManager::SaveTogether([&] { GrantWaveReward(*container); });
}

// Takes the code apart again: 203405 is planet 2, level 34, wave 5. If the row or the wave is not
// in the table, nothing is granted and the code stays where it was.
void UserDataPlanet::GrantWaveReward(engine::IObjectResolver& container) {
  const int r = _rewardLv.Value();
  const int planet = r / 100000;
  const int level = r / 100 - planet * 1000;
  const int wave = r % 100;
  const TablePlanetData* row = FindPlanet(planet, level);
  if (row == nullptr) return;
  const auto& waves = row->rewardWaves();
  const auto found = std::find(waves.begin(), waves.end(), wave);
  if (found == waves.end()) return;
  const auto i = static_cast<size_t>(found - waves.begin());

  // The claim is recorded first, so a save that fails half-way can never hand the same reward out again.
  if (i + 1 < waves.size()) {
    _rewardLv.SetValue(planet * 100000 + level * 100 + waves[i + 1]);
  } else if (FindPlanet(planet, level + 1) != nullptr) {
    _rewardLv.SetValue(FirstRewardCode(planet, level + 1));
  } else if (FindPlanet(planet + 1, 0) != nullptr) {
    _rewardLv.SetValue(FirstRewardCode(planet + 1, 0));
  } else {
    // Nothing is left to claim. After planet 2 the code is 300000, while finished progress of 2010
    // reaches only 201000, so IsAvailableReward stays false.
    _rewardLv.SetValue((planet + 1) * 100000);
  }

  // Rewards pair with waves by position, so a shorter reward list leaves the later waves without
  // one. Such a claim is still saved as made, and the next one can follow.
  const TableDropItemData* drop =
      i < row->rewardItems().size() ? TableAccess::GetTableDropItemData(row->rewardItems()[i]) : nullptr;
  if (drop == nullptr) {
    engine::Debug::LogWarning("UserDataPlanet: the wave reward " + std::to_string(r) +
                              " has no DropItem row");
    SaveData();
    return;
  }
  ItemProcessor processor(container);
  const auto& keys = drop->itemKeys();
  const auto& counts = drop->itemCount();
  for (size_t j = 0; j < keys.size() && j < counts.size(); ++j) processor.AddItemData(keys[j], counts[j]);
  processor.PopupEnd(false);
}

float UserDataPlanet::PlanetSpeedValue() const {
  if (_planetSpeed.Value() == 0) return 1.0f;
  static constexpr std::array<float, 2> kSpeeds = {1.6f, 1.3f};
  // The table runs backwards: step 1 gives 1.3 and step 2 gives 1.6, while step 0 has returned 1.0
  // above.
  return kSpeeds[_planetSpeed.Value() == 1 ? 1 : 0];
}

// Steps round 0, 1, 0 without a monthly card and 0, 1, 2, 0 with one. It does not save.
void UserDataPlanet::SetPlanetSpeed() {
  const int next = _planetSpeed.Value() + 1;
  _planetSpeed.SetValue(next > _maxPlanetSpeed ? 0 : next);
}

void UserDataPlanet::SetMonthlyCard() {
  const UserDataShop* shop = FindUserData<UserDataShop>(_container);
  _maxPlanetSpeed = shop != nullptr && shop->RemainMonthlyCard() > 0 ? 2 : 1;
  // A speed of 2 drops to 1 once the card has run out.
  if (_planetSpeed.Value() > _maxPlanetSpeed) _planetSpeed.SetValue(_maxPlanetSpeed);
  if (shop != nullptr && shop->RemainSpecialMonthlyCard() > 0)
    _fastPatrolEnergy.SetValue(kSpecialCardEnergyPatrols);
}

const TablePlanetPatrolData* UserDataPlanet::GetCurPatrolData() const {
  const auto* rows = TableAccess::GetTablePlanetPatrolDictionary();
  if (rows == nullptr) return nullptr;
  for (const auto& [key, row] : *rows) {
    if (row.category() == _curPlanetNum && row.level() == _curPlanetLv) return &row;
  }
  return nullptr;
}

float UserDataPlanet::PatrolMultiplier() const {
  const UserDataShop* shop = FindUserData<UserDataShop>(_container);
  float multiplier = shop != nullptr && shop->RemainMonthlyCard() > 0 ? 1.1f : 1.0f;
  if (shop != nullptr && shop->RemainSpecialMonthlyCard() > 0) multiplier += 0.2f;
  return multiplier;
}

namespace {

// Adds every non-zero entry of `items`, times `times`, to `rewards`.
void AddRewards(Tamborel::OrderedDictionary<std::string, int32_t>& rewards,
                const std::vector<ItemData>& items, float scale, int times) {
  for (const ItemData& item : items) {
    if (item.Cnt == 0 || item.TableItemData == nullptr) continue;
    // Rounding comes before the multiplication by `times`. The patrol adds one tick at a time, so
    // 7 items at 1.1 give 8 per tick and 80 after ten ticks, not 77. At scale 1 the count skips
    // floating point and stays exact.
    const int count =
        scale == 1.0f ? item.Cnt : Tamborel::Util::ToIntRound(scale * static_cast<float>(item.Cnt));
    rewards[item.TableItemData->Key()] += count * times;
  }
}

void AddSpecialRoll(Tamborel::OrderedDictionary<std::string, int32_t>& rewards, const std::string& dropKey) {
  const TableDropItemData* special = TableAccess::GetTableDropItemData(dropKey);
  if (special != nullptr) AddRewards(rewards, special->GetDropItem(1), 1.0f, 1);
}

}  // namespace

// One tick's worth for the level that is current now, so a catch-up after a long absence pays for
// that level throughout. The cards raise the default items but not the special roll.
void UserDataPlanet::AddPatrolReward() {
  const TablePlanetPatrolData* patrol = GetCurPatrolData();
  if (patrol == nullptr) return;
  if (const TableDropItemData* base = TableAccess::GetTableDropItemData(patrol->patrolDefault())) {
    AddRewards(_patrolRewards, base->GetAllRawItemDatas(false), PatrolMultiplier(), 1);
  }
  AddSpecialRoll(_patrolRewards, patrol->patrolSpecial());
}

// With 600-second ticks, room for 6 and 2 stored, 1500 seconds away add 2 ticks; the recharge time
// moves on by 1200 and the other 300 seconds count towards the next tick. After 10000 seconds only
// the 4 that fit are added.
void UserDataPlanet::CheckPatrol() {
  const PatrolSettings settings = ReadPatrolSettings();
  // Leaving here also keeps the loop from starting, which divides by the tick without a check of
  // its own.
  if (!CheckPatrolTick(settings)) {
    SaveData();
    return;
  }
  const int tick = settings.tick;
  const int maxTicks = settings.MaxTicks();
  const int64_t now = GameNow();
  // Neither count goes below 0: a clock set back must not take ticks away or shift the recharge time back.
  const int stored = std::max(0, Seconds(_lastPatrolRechargeTime, _lastPatrolTime) / tick);
  const int room = maxTicks - stored;
  // A full pile earns nothing for the time away, so the clock restarts now. The time since the
  // last collection can then exceed the maximum and make `room` negative, which is why `count` is
  // held at 0 or more.
  if (room <= 0) _lastPatrolRechargeTime = now;
  const int elapsed = std::max(0, Seconds(now, _lastPatrolRechargeTime) / tick);
  const int count = std::max(0, static_cast<int64_t>(elapsed) + stored > maxTicks ? room : elapsed);
  for (int i = 0; i < count; ++i) AddPatrolReward();
  _lastPatrolRechargeTime = userdata_math::SaturatingAdd(_lastPatrolRechargeTime, int64_t{count} * tick);
  if (stored + count >= maxTicks) _lastPatrolRechargeTime = now;
  SaveData();
  PatrolRecharge(_patrolLoop.Token()).Forget();
}

engine::Task<> UserDataPlanet::PatrolRecharge(engine::CancellationToken token) {
  const PatrolSettings settings = ReadPatrolSettings();
  const int tick = settings.tick;
  const int maxTicks = settings.MaxTicks();
  // The count is derived from the saved times, so it agrees with what CheckPatrol has just stored.
  _patrolTickCount = std::max(0, Seconds(_lastPatrolRechargeTime, _lastPatrolTime) / tick);
  for (;;) {
    // A save that throws must not end the loop for the rest of the run: the tick is kept in memory and
    // the next save writes it.
    try {
      while (GameNow() >= userdata_math::SaturatingAdd(_lastPatrolRechargeTime, tick)) {
        if (_patrolTickCount < maxTicks) {
          ++_patrolTickCount;
          AddPatrolReward();
          // Moving the time to now ends the inner loop after one round, so a long stall pays one
          // tick. Count, reward and time change before the save, which keeps them in step if it
          // throws.
          _lastPatrolRechargeTime = GameNow();
          SaveData();
        } else {
          _lastPatrolRechargeTime = GameNow();
        }
      }
    } catch (const std::exception& e) {
      engine::Debug::LogError(std::string("UserDataPlanet: a patrol tick failed to save: ") + e.what());
    }
    const bool waited = co_await engine::Delay(1000, token).SuppressCancellationThrow();
    // A cancelled wait leaves at once, before another member is read.
    if (!waited) co_return;
    // While the pile is full the recharge time follows the clock, so after a collection the next
    // tick starts from about that moment and not from when the pile filled up.
    if (_patrolTickCount >= maxTicks) _lastPatrolRechargeTime = GameNow();
  }
}

void UserDataPlanet::PatrolReward() {
  engine::IObjectResolver* const container = _container.get();
  if (_patrolRewards.empty() || container == nullptr) return;
  // The pile is emptied before it is granted, and both reach the disk in one commit.
  UserDataManager::SaveTogether([&] {
    const Tamborel::OrderedDictionary<std::string, int32_t> rewards = std::move(_patrolRewards);
    // A moved-from container may still hold entries, so it is cleared explicitly.
    _patrolRewards.clear();
    // Equal times mean no stored ticks again. The recharge time itself stays, so the part of a
    // tick already waited still counts.
    _lastPatrolTime = _lastPatrolRechargeTime;
    _patrolTickCount = 0;
    ItemProcessor processor(*container);
    for (const auto& [key, count] : rewards) processor.AddItemData(key, count);
    processor.PopupEnd(false);
  });
}

// Takes one from the chosen count in memory and does not save; the reward is granted separately by
// FastPatrolReward.
bool UserDataPlanet::FastPatrol(bool ad) {
  engine::ReactiveProperty<int32_t>& left = ad ? _fastPatrolAD : _fastPatrolEnergy;
  if (left.Value() <= 0) {
    engine::Debug::LogWarning(std::string("UserDataPlanet: no fast patrol by ") + (ad ? "advert" : "energy") +
                              " is left today");
    return false;
  }
  // Adverts are always counted down. Energy goes from 3 to 2, but a count of 1000 or more stays as
  // it is.
  if (ad || left.Value() < kUnlimitedEnergyPatrols) left.SetValue(left.Value() - 1);
  return true;
}

void UserDataPlanet::FastPatrolReward() {
  const PatrolSettings settings = ReadPatrolSettings();
  if (!settings.Valid()) return;  // reported at start-up
  // 7200 seconds at 600 per tick make 12 ticks. They go into a separate set of rewards, so the
  // waiting pile and its times are not touched.
  const int ticks = settings.fastSeconds / settings.tick;
  const TablePlanetPatrolData* patrol = GetCurPatrolData();
  engine::IObjectResolver* const container = _container.get();
  if (patrol == nullptr || container == nullptr) return;
  Tamborel::OrderedDictionary<std::string, int32_t> rewards;
  if (const TableDropItemData* base = TableAccess::GetTableDropItemData(patrol->patrolDefault())) {
    AddRewards(rewards, base->GetAllRawItemDatas(false), 1.0f, ticks);
  }
  // The default items are multiplied by the ticks in one step, while the special drop is asked for
  // again on every tick. The card bonus applies to neither.
  for (int i = 0; i < ticks; ++i) AddSpecialRoll(rewards, patrol->patrolSpecial());
  // The spent fast patrol and the reward reach the disk in one commit.
  UserDataManager::SaveTogether([&] {
    ItemProcessor processor(*container);
    for (const auto& [key, count] : rewards) processor.AddItemData(key, count);
    processor.PopupEnd(false);
  });
}
