/*
 * Runs the player's profile: it turns experience into levels, holds the spendable balances and
 * converts elapsed clock time into energy. Balances are reactive values in _resourceDictionary,
 * and Resource creates a missing entry at 0, so looking one up through it can change the map.
 * StartData calls CheckEnergy, which settles the time since the last recharge and then launches
 * EnergyLoop; both work from the saved _lastEnergyRechargeTime. Costs and limits come from table
 * rows, and a missing row means the step is not possible. Balance changes stay in memory until
 * something saves, while experience, ability draws and progress flags call SaveData themselves.
 */
#include "userdata/UserDataDefault.h"

#include <algorithm>
#include <limits>

#include "app/ItemDrawResult.h"
#include "app/ItemProcessor.h"
#include "app/LocalizeManager.h"
#include "app/TimeManager.h"
#include "engine/core/Log.h"
#include "engine/di/IObjectResolver.h"
#include "engine/task/Tasks.h"
#include "framework/Extensions.h"
#include "framework/Util.h"
#include "popups/BaseItemListPopup.h"
#include "popups/OkCancelPopup.h"
#include "popups/PopoverManager.h"
#include "popups/PopupManager.h"
#include "popups/ShopPopup.h"
#include "tables/TableDefineData.h"
#include "tables/TableDropItemData.h"
#include "tables/TableLevelData.h"
#include "tables/TableMasterLevelData.h"
#include "tables/generated/TableAccess_TableDefine.h"
#include "tables/generated/TableAccess_TableDropItem.h"
#include "tables/generated/TableAccess_TableLevel.h"
#include "tables/generated/TableAccess_TableMasterLevel.h"
#include "tables/generated/TableItemKeys.h"
#include "userdata/JsonConverterHelper.h"
#include "userdata/SaturatingMath.h"
#include "userdata/UserDataLookup.h"
#include "userdata/UserDataManager.h"
#include "userdata/UserDataQuest.h"
#include "userdata/UserDataShop.h"

using JsonConverterHelper::Read;
using JsonConverterHelper::Write;
using Tamborel::Table::TableLevelData;
using Tamborel::Table::TableMasterLevelData;

namespace {

int64_t NowSeconds() {
  return TimeManager::Instance()->Now().Value();
}

// Callers add in 64 bits and narrow here, so a balance of 2147483647 plus 10 stays at 2147483647
// instead of wrapping to a negative number.
int32_t Saturate(int64_t value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Matches on the row's level column, not on the dictionary key, so it scans the table. Null means
// that the table is not there or has no such level; the level and ability code reads that as
// "cannot go further".
const TableLevelData* LevelRow(int32_t level) {
  const auto* rows = Tamborel::Table::TableAccess::GetTableLevelDictionary();
  if (rows == nullptr) return nullptr;
  for (const auto& [key, row] : *rows) {
    if (row.level() == level) return &row;
  }
  return nullptr;
}

const TableMasterLevelData* MasterLevelRow(int32_t level) {
  const auto* rows = Tamborel::Table::TableAccess::GetTableMasterLevelDictionary();
  if (rows == nullptr) return nullptr;
  for (const auto& [key, row] : *rows) {
    if (row.level() == level) return &row;
  }
  return nullptr;
}

// The completed ability rows: those below the current ability level, in the table's order.
template <class Visit>
void ForCompletedAbilityRows(int32_t abilityLv, Visit&& visit) {
  // Finished ability levels are not stored one by one: a row below abilityLv counts as fully
  // drawn. Editing the ability list of such a row in the table therefore changes what existing
  // players own.
  const auto* rows = Tamborel::Table::TableAccess::GetTableLevelDictionary();
  if (rows == nullptr) return;
  for (const auto& [key, row] : *rows) {
    if (row.level() < abilityLv) visit(row);
  }
}

}  // namespace

UserDataDefault::UserDataDefault() {
  _fileName = UserDataManager::FileName(UserDataType::Default);
}

// --- life cycle ----------------------------------------------------------------------------------

void UserDataDefault::InitData() {
  // The base call comes first because it runs the table hook before the members below are set.
  UserDataBase::InitData();
  _dataVersion = DATA_VERSION;
  _userLv.SetValue(0);
  _exp.SetValue(0);
  _masterLv.SetValue(0);
  // A fresh profile starts at -1, while the member's initializer is 0, so an object that was
  // merely constructed differs here from one that went through InitData.
  _rewardLv.SetValue(-1);
  _tutorialComplete = false;
  _dailyReward = false;
  _lastPlayTime = NowSeconds();
  // Emptied before the grants further down, so that AddResource builds the starting balances from
  // 0 rather than on top of old ones.
  _resourceDictionary.clear();
  _newGuideList.clear();
  _lockContentList.clear();
  // A new profile has each lockable feature locked. The list is built from the enum's own table,
  // so a new enum value is locked for new players without a change here; the value 0 is left out.
  for (const Tamborel::EnumEntry& entry : Tamborel::EnumInfo<LockContentType>::Table().entries) {
    if (entry.value != 0) _lockContentList.push_back(static_cast<LockContentType>(entry.value));
  }
  const auto* energy =
      Tamborel::Table::TableAccess::GetTableDefineData(Tamborel::Table::TableItemKeys::ENERGY_DATA);
  // Without the ENERGY_DATA row the player starts with 0 energy, but the entry still exists, which
  // CheckResource and UseResource need.
  AddResource(ResourceType::Energy, energy ? energy->IntValue() : 0);
  AddResource(ResourceType::DrawCost, 1);
  _lastEnergyRechargeTime = NowSeconds();
  _abilityLv = 0;
  _curLvAbilityList.clear();
  _curGuideType = NewGuideType::None;
}

void UserDataDefault::StartData() {
  CheckEnergy();
}

// A save that goes through is stamped with the current version, even if an older one was loaded.
// IsClearDataVersion therefore has to be asked before the first save, since it answers false
// afterwards.
void UserDataDefault::SaveData() {
  if (_dataVersion > DATA_VERSION) return;
  _dataVersion = DATA_VERSION;
  UserDataBase::SaveData();
}

// Reacts to the day reset alone and does not save; the cleared flag reaches the disk with the next
// save.
void UserDataDefault::ResetData(ResetType resetType) {
  if (resetType != ResetType::Day) return;
  _dailyReward = false;
  _lastPlayTime = NowSeconds();
}

// --- levels --------------------------------------------------------------------------------------

const TableLevelData* UserDataDefault::CurLevelData() const {
  return LevelRow(_userLv.Value());
}
// The addition is done in 64 bits so that it cannot overflow at the largest level. Null tells
// AddExp that the player is on the last level.
const TableLevelData* UserDataDefault::NextLevelData() const {
  return LevelRow(userdata_math::ClampToInt32(int64_t{_userLv.Value()} + 1));
}
const TableMasterLevelData* UserDataDefault::CurMasterLevelData() const {
  return MasterLevelRow(_masterLv.Value());
}
const TableMasterLevelData* UserDataDefault::NextMasterLevelData() const {
  return MasterLevelRow(userdata_math::ClampToInt32(int64_t{_masterLv.Value()} + 1));
}

// Experience is kept as progress within the current level, so each level gained subtracts that
// level's requirement. With 80 held, requirements of 100 and then 150, and 200 gained, the total
// of 280 passes 100 and leaves 180, passes 150 and leaves 30: two levels up with 30 left, provided
// the table has a row for each level reached.
void UserDataDefault::AddExp(int32_t exp) {
  int64_t total = int64_t{_exp.Value()} + exp;
  // A total exactly at the requirement stays on the level.
  for (;;) {
    const TableLevelData* current = CurLevelData();
    // On the last level the loop stops here and the total keeps growing, up to the 32-bit limit.
    // The rows are looked up again on each pass because _userLv has just changed.
    if (NextLevelData() == nullptr || current == nullptr || !(current->exp() < total)) break;
    total -= current->exp();
    _userLv.SetValue(_userLv.Value() + 1);
  }
  _exp.SetValue(Saturate(total));
  SaveData();
}

// Answers false with nothing changed when there is no next master level, no quest data, an
// unfinished quest or no container. The container is checked before the commit opens, because the
// reward processor needs a reference to it.
bool UserDataDefault::MasterLevelUp() {
  UserDataQuest* quests = FindUserData<UserDataQuest>(_container);
  if (NextMasterLevelData() == nullptr || quests == nullptr || !quests->IsLevelQuestClear()) return false;
  engine::IObjectResolver* const container = _container.get();
  if (container == nullptr) {
    engine::Debug::LogError("MasterLevelUp before the profile was injected");
    return false;
  }
  // The reward and the new level reach the disk together.
  UserDataManager::SaveTogether([&] { MasterLevelUpWith(*container, *quests); });
  return true;
}

void UserDataDefault::MasterLevelUpWith(engine::IObjectResolver& container, UserDataQuest& quests) {
  ContainItemProcessor processor(container);
  // The reward belongs to the level being left, so this row has to be read before _masterLv rises.
  // A missing level or drop row means no reward, but the level still goes up.
  if (const TableMasterLevelData* current = CurMasterLevelData()) {
    if (const auto* drop = Tamborel::Table::TableAccess::GetTableDropItemData(current->levelReward())) {
      for (const Tamborel::Table::ItemData& item : drop->GetAllItemDatas()) {
        if (item.TableItemData != nullptr) processor.AddItemData(item.TableItemData->Key(), item.Cnt);
      }
    }
  }
  processor.OnComplete();

  auto model = std::make_shared<BaseItemListPopupModel>();
  model->Create({ItemDrawResult(processor.AllItemDataList())});
  // The scope's own popup manager is preferred and the global instance is the fallback. With
  // neither, the popup is skipped and the level step goes on.
  PopupManager* popups = container.TryResolve<PopupManager>();
  if (popups == nullptr) popups = PopupManager::Instance();
  if (popups != nullptr) popups->AddWaitPopup(std::make_shared<BaseItemListPopupViewModel>(model), false);

  // The level rises before the quests are rebuilt, because CurMasterLevelData on the next line
  // must already answer the new level's row. The save comes last so that it follows both changes.
  _masterLv.SetValue(_masterLv.Value() + 1);
  quests.ResetLevelQuest(CurMasterLevelData());
  processor.Save();
}

// --- resources -----------------------------------------------------------------------------------

engine::ReactiveProperty<int32_t>& UserDataDefault::Resource(ResourceType type) {
  return _resourceDictionary.try_emplace(type, 0).first->second;
}

// None is stopped here because Resource would create an entry for it. For other types the result
// is not null, and reading a balance adds the entry if it was missing.
const engine::ReadOnlyReactiveProperty<int32_t>* UserDataDefault::GetResource(ResourceType type) {
  if (type == ResourceType::None) return nullptr;
  return &Resource(type);
}

// A missing entry answers false even for an amount of 0. Callers whose cost can be 0 have to test
// that themselves, as Covers does in UserDataItem.cpp.
bool UserDataDefault::CheckResource(ResourceType type, int32_t amount) const {
  const engine::ReactiveProperty<int32_t>* balance = _resourceDictionary.TryGet(type);
  return balance != nullptr && balance->Value() >= amount;
}

// Experience is diverted before the map is touched, so it gets no entry here; that path also
// saves, unlike the others.
void UserDataDefault::AddResource(ResourceType type, int32_t amount) {
  if (amount < 0) {
    engine::Debug::LogWarning("AddResource refused a negative amount (" + std::to_string(amount) + ") of " +
                              Tamborel::EnumName(type));
    return;
  }
  if (type == ResourceType::Exp) {
    AddExp(amount);
    return;
  }
  engine::ReactiveProperty<int32_t>& balance = Resource(type);
  balance.SetValue(Saturate(int64_t{balance.Value()} + amount));
}

bool UserDataDefault::UseResource(ResourceType type, int32_t amount) {
  // One call both finds the entry and tells whether it was just created. A created entry returns
  // false even when the amount is 0.
  const auto [entry, added] = _resourceDictionary.try_emplace(type, 0);
  if (added) return false;
  engine::ReactiveProperty<int32_t>& balance = entry->second;
  if (balance.Value() >= amount) {
    balance.SetValue(balance.Value() - amount);
    return true;
  }
  PopoverManager::Instance()->ShowToast(LocalizeManagerExtension::EmptyResource(type), "");
  return false;
}

void UserDataDefault::ClearResource(ResourceType type) {
  if (engine::ReactiveProperty<int32_t>* balance = _resourceDictionary.TryGet(type)) balance->SetValue(0);
}

// Pays at once when the balance is enough. Otherwise it opens the confirmation, then the shop if
// the player agrees, waits for that flow to end and tries to pay again. The second try runs
// whatever the player chose, so a cancelled flow ends in the shortage toast and false.
engine::Task<bool> UserDataDefault::UseGem(int32_t amount) {
  // Held for the waits below.
  const std::shared_ptr<UserDataDefault> keep = weak_from_this().lock();
  // GetResource also makes sure that the gem entry exists, which is why the later UseResource
  // reaches its toast instead of the silent answer for a new entry.
  if (GetResource(ResourceType::Gem)->Value() >= amount) co_return UseResource(ResourceType::Gem, amount);

  engine::IObjectResolver* const container = _container.get();
  PopupManager* popups = container ? container->TryResolve<PopupManager>() : nullptr;
  if (popups == nullptr) popups = PopupManager::Instance();
  // Shared between this coroutine and the popup callbacks, so it outlives whichever ends first.
  // Each path that ends the flow must set it to false, including a popup that could not be opened;
  // otherwise the wait below would not finish.
  auto flowRunning = std::make_shared<bool>(true);
  auto model = std::make_shared<OkCancelPopupModel>();
  // The keys: the popup shows their texts (a text given here would be looked up as a key again).
  model->Create({std::string("OkCancelTitle000"), std::string("OkCancelDesc000"), true, true});
  engine::Ref<PopupManager> popupsRef = popups;
  auto confirm = std::make_shared<OkCancelPopupViewModel>(model, [flowRunning, popupsRef](bool ok) {
    // The manager is checked again because this callback runs later, when it may be gone.
    if (!ok || !popupsRef) {
      *flowRunning = false;
      return;
    }
    auto shopModel = std::make_shared<ShopPopupModel>();
    shopModel->Create({false});
    auto shop =
        std::make_shared<ShopPopupViewModel>(shopModel, [flowRunning](bool) { *flowRunning = false; });
    // When the shop opens, the flag stays true until the shop's own callback clears it.
    if (popupsRef->AddPopup<ShopPopupView>(shop) == nullptr) *flowRunning = false;
  });
  if (popups == nullptr || popups->AddPopup<OkCancelPopupView>(confirm) == nullptr) *flowRunning = false;

  co_await engine::NextFrame();
  co_await engine::WaitWhile([flowRunning] { return *flowRunning; });
  co_await engine::NextFrame();
  co_return UseResource(ResourceType::Gem, amount);
}

// --- progress flags ------------------------------------------------------------------------------

void UserDataDefault::SetCompleteTutorial() {
  _tutorialComplete = true;
  SaveData();
}

// Saving is skipped for a feature that is already unlocked, so repeated calls cost no write.
void UserDataDefault::UnLock(LockContentType type) {
  const auto found = std::find(_lockContentList.begin(), _lockContentList.end(), type);
  if (found == _lockContentList.end()) return;
  _lockContentList.erase(found);
  SaveData();
}

bool UserDataDefault::IsLock(LockContentType type) const {
  return std::find(_lockContentList.begin(), _lockContentList.end(), type) != _lockContentList.end();
}

// Records the guide in progress, and the record is saved so that it survives a restart. A guide
// that was already completed does not start again.
void UserDataDefault::StartNewGuide(NewGuideType type) {
  if (IsCompleteNewGuide(type)) return;
  _curGuideType = type;
  SaveData();
}

// Clears the guide in progress whatever type is passed. The type is added once, so _newGuideList
// holds no duplicates from here, and just that first completion is saved.
void UserDataDefault::CompleteNewGuide(NewGuideType type) {
  _curGuideType = NewGuideType::None;
  if (IsCompleteNewGuide(type)) return;
  _newGuideList.push_back(type);
  SaveData();
}

bool UserDataDefault::IsCompleteNewGuide(NewGuideType type) const {
  return std::find(_newGuideList.begin(), _newGuideList.end(), type) != _newGuideList.end();
}

// --- abilities -----------------------------------------------------------------------------------

bool UserDataDefault::IsAvailableAbilityDraw() const {
  // Two conditions: the table must have a row for the current ability level, and the user level
  // must have reached it. At ability level 3 a player of level 2 has to level up before drawing.
  return LevelRow(_abilityLv) != nullptr && _userLv.Value() >= _abilityLv;
}

bool UserDataDefault::IsAbilityRedDot() const {
  const TableLevelData* row = LevelRow(_abilityLv);
  // The cost test goes through CheckResource, so the dot stays off for a player without a coin
  // entry.
  return IsAvailableAbilityDraw() && row != nullptr && CheckResource(ResourceType::Coin, row->abilityCost());
}

// Draws without repeats within one ability level: keys already in _curLvAbilityList are left out,
// and the pick is random among the rest.
std::string UserDataDefault::GetRandomAbility() {
  if (!IsAvailableAbilityDraw()) return {};
  // The dereference relies on IsAvailableAbilityDraw having found this row.
  const TableLevelData& row = *LevelRow(_abilityLv);
  std::vector<std::string> candidates;
  for (const std::string& key : row.abilityList()) {
    if (key.empty()) continue;
    if (std::find(_curLvAbilityList.begin(), _curLvAbilityList.end(), key) != _curLvAbilityList.end())
      continue;
    candidates.push_back(key);
  }
  // The order matters: coins are spent after at least one candidate is known, so a draw with
  // nothing to give costs nothing.
  if (candidates.empty() || !UseResource(ResourceType::Coin, row.abilityCost())) return {};
  std::string picked = Tamborel::ListExtensions::Random(candidates);
  _curLvAbilityList.push_back(picked);
  // With three abilities in the row, the third draw makes the sizes equal and moves on to the next
  // level. The list must be cleared in the same step, because the finished row is now counted from
  // the table and its keys would otherwise count twice.
  if (_curLvAbilityList.size() == row.abilityList().size()) {
    ++_abilityLv;
    _curLvAbilityList.clear();
  }
  SaveData();
  return picked;
}

// An ability's level is the number of times it was drawn: its occurrences in the finished rows
// plus those in the level under way.
int UserDataDefault::GetAbilityLevel(const std::string& abilityKey) const {
  int count = 0;
  ForCompletedAbilityRows(_abilityLv, [&](const TableLevelData& row) {
    count += static_cast<int>(std::count(row.abilityList().begin(), row.abilityList().end(), abilityKey));
  });
  count += static_cast<int>(std::count(_curLvAbilityList.begin(), _curLvAbilityList.end(), abilityKey));
  return count;
}

// Gives the same counts as GetAbilityLevel, for the whole set in one pass. Abilities that were not
// drawn have no entry.
Tamborel::OrderedDictionary<std::string, int> UserDataDefault::GetAbilityDic() const {
  Tamborel::OrderedDictionary<std::string, int> counts;
  ForCompletedAbilityRows(_abilityLv, [&](const TableLevelData& row) {
    for (const std::string& key : row.abilityList()) ++counts[key];
  });
  for (const std::string& key : _curLvAbilityList) ++counts[key];
  return counts;
}

// Finished rows of 3 and 4 abilities plus 2 draws at the current level give 9.
int UserDataDefault::GetAbilityDrawCount() const {
  int count = 0;
  ForCompletedAbilityRows(
      _abilityLv, [&](const TableLevelData& row) { count += static_cast<int>(row.abilityList().size()); });
  return count + static_cast<int>(_curLvAbilityList.size());
}

// --- energy --------------------------------------------------------------------------------------

UserDataDefault::EnergyRule UserDataDefault::ReadEnergyRule() const {
  EnergyRule rule;
  const auto* row =
      Tamborel::Table::TableAccess::GetTableDefineData(Tamborel::Table::TableItemKeys::ENERGY_DATA);
  // The default rule has 0 seconds per tick, which CheckEnergy and RechargeTick both take as "no
  // recharge".
  if (row == nullptr || row->val().size() < 4) return rule;
  // A cap of 30 in the table becomes 50 with an active card. Without shop data the table's value
  // stands.
  rule.cap = Tamborel::Util::ToIntRound(row->val()[1]);
  // The monthly card raises the cap while it has time left.
  if (const UserDataShop* shop = FindUserData<UserDataShop>(_container);
      shop && shop->RemainMonthlyCard() > 0)
    rule.cap += 20;
  rule.perTick = Tamborel::Util::ToIntRound(row->val()[2]);
  rule.secondsPerTick = Tamborel::Util::ToIntRound(row->val()[3]);
  return rule;
}

// Settles the time the game was closed. With 10 energy, a cap of 30, 1 energy per 600 seconds and
// 1500 seconds gone, there are 2 ticks: energy becomes 12 and the clock moves on by 1200, so the
// other 300 seconds count toward the next tick.
void UserDataDefault::CheckEnergy() {
  const EnergyRule rule = ReadEnergyRule();
  if (rule.secondsPerTick < 1) {
    // A tick of 0 seconds would never end the catch-up.
    engine::Debug::LogError("Define row ENERGY_DATA: seconds per tick (value 3) is " +
                            std::to_string(rule.secondsPerTick) +
                            ", must be at least 1; energy does not recharge");
  } else {
    const int64_t now = NowSeconds();
    engine::ReactiveProperty<int32_t>& energy = Resource(ResourceType::Energy);
    // Time spent at or above the cap earns nothing, so the clock starts from now.
    if (energy.Value() >= rule.cap) _lastEnergyRechargeTime = now;
    // A recharge time ahead of the clock (the clock was set back) restarts the tick now: no energy is
    // taken away and none is given.
    if (_lastEnergyRechargeTime > now) _lastEnergyRechargeTime = now;
    // Saturating arithmetic keeps an extreme saved time or a huge tick count from overflowing;
    // such a gain ends in the branch that fills the bar.
    const int64_t ticks = userdata_math::SaturatingSub(now, _lastEnergyRechargeTime) / rule.secondsPerTick;
    const int64_t gain = userdata_math::SaturatingMul(ticks, rule.perTick);
    if (userdata_math::SaturatingAdd(energy.Value(), gain) < rule.cap) {
      // The unfinished part of a tick carries over.
      _lastEnergyRechargeTime += ticks * rule.secondsPerTick;
      energy.SetValue(Saturate(energy.Value() + gain));
    } else {
      _lastEnergyRechargeTime = now;
      // Energy above the cap (from purchases or rewards) is not lowered.
      if (energy.Value() < rule.cap) energy.SetValue(rule.cap);
    }
    if (energy.Value() >= rule.cap) _lastEnergyRechargeTime = now;
  }
  // The loop is launched even after the error above; with a tick below 1 second, RechargeTick
  // returns at once.
  EnergyRecharge();
}

// The object must be owned by a shared_ptr, otherwise weak_from_this is empty and the loop ends on
// its first check. Each call launches a separate loop.
void UserDataDefault::EnergyRecharge() {
  // The cap is read once: a card bought or expiring later changes it only at the next start.
  EnergyLoop(weak_from_this(), ReadEnergyRule()).Forget();
}

void UserDataDefault::RechargeTick(const EnergyRule& rule) {
  if (rule.secondsPerTick < 1) return;
  const int64_t now = NowSeconds();
  if (_lastEnergyRechargeTime > now) _lastEnergyRechargeTime = now;
  engine::ReactiveProperty<int32_t>& energy = Resource(ResourceType::Energy);
  // The body sets the clock to now, so the condition fails on the next check and one call grants
  // at most one tick.
  while (now >= userdata_math::SaturatingAdd(_lastEnergyRechargeTime, rule.secondsPerTick)) {
    _lastEnergyRechargeTime = now;
    if (energy.Value() < rule.cap) {
      // The gain is cut to the room left: at 28 of 30 with 5 per tick, 2 are added. At or above
      // the cap nothing is added or saved.
      energy.SetValue(energy.Value() + std::min(rule.cap - energy.Value(), rule.perTick));
      SaveData();
    }
  }
}

// Static and given a weak pointer, so that the loop does not keep the profile alive. The lock
// lasts just for each block and is released before the delay; once the profile is gone, the next
// lock fails and the coroutine ends.
engine::Task<> UserDataDefault::EnergyLoop(std::weak_ptr<UserDataDefault> weak, EnergyRule rule) {
  for (;;) {
    if (auto self = weak.lock()) {
      self->RechargeTick(rule);
    } else {
      co_return;
    }
    co_await engine::Delay(1000);
    if (auto self = weak.lock()) {
      // A full bar keeps its recharge clock at the current time.
      if (self->Resource(ResourceType::Energy).Value() >= rule.cap)
        self->_lastEnergyRechargeTime = NowSeconds();
    } else {
      co_return;
    }
  }
}

// --- save form -----------------------------------------------------------------------------------

void UserDataDefault::WriteJson(JsonConverterHelper::JsonWriter& out) const {
  // These short keys are the save format. Each must match its partner in PopulateJson, and
  // renaming one would leave the value in existing saves unread.
  Write(out, "DV", _dataVersion);
  Write(out, "ML", _masterLv);
  Write(out, "UL", _userLv);
  Write(out, "EP", _exp);
  Write(out, "LPT", _lastPlayTime);
  Write(out, "LERT", _lastEnergyRechargeTime);
  Write(out, "TC", _tutorialComplete);
  Write(out, "DR", _dailyReward);
  Write(out, "NG", _newGuideList);
  Write(out, "LCL", _lockContentList);
  Write(out, "RD", _resourceDictionary);
  Write(out, "RL", _rewardLv);
  Write(out, "AL", _abilityLv);
  Write(out, "CLAL", _curLvAbilityList);
  Write(out, "CGT", _curGuideType);
}

void UserDataDefault::PopulateJson(const nlohmann::ordered_json& in) {
  Read(in, "DV", _dataVersion);
  Read(in, "ML", _masterLv);
  Read(in, "UL", _userLv);
  Read(in, "EP", _exp);
  Read(in, "LPT", _lastPlayTime);
  Read(in, "LERT", _lastEnergyRechargeTime);
  Read(in, "TC", _tutorialComplete);
  Read(in, "DR", _dailyReward);
  Read(in, "NG", _newGuideList);
  Read(in, "LCL", _lockContentList);
  Read(in, "RD", _resourceDictionary);
  Read(in, "RL", _rewardLv);
  Read(in, "AL", _abilityLv);
  Read(in, "CLAL", _curLvAbilityList);
  Read(in, "CGT", _curGuideType);
}
