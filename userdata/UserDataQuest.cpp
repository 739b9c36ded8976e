/*
 * Keeps the quests of one master level, from building the list out of the level's row to the
 * claimed reward. A quest stores a row key rather than the row, so its target and type are looked
 * up on each use and can be absent. Progress is either recomputed from the item, planet, shop and
 * profile saves or added up from reported events, and both ways are capped at the row's target.
 * Loading fills the list first; StartData then prunes it, or builds it when it is empty.
 */
#include "userdata/UserDataQuest.h"

#include <algorithm>

#include "app/ItemProcessor.h"
#include "tables/TableMasterLevelData.h"
#include "tables/TableQuestData.h"
#include "tables/generated/TableAccess_TableMasterLevel.h"
#include "tables/generated/TableAccess_TableQuest.h"
#include "userdata/JsonConverterHelper.h"
#include "userdata/UserDataDefault.h"
#include "userdata/UserDataItem.h"
#include "userdata/UserDataLookup.h"
#include "userdata/UserDataPlanet.h"
#include "userdata/UserDataShop.h"

using namespace Tamborel::Table;
namespace json = JsonConverterHelper;

const TableQuestData* Quest::QuestData() const {
  return TableAccess::GetTableQuestData(_key);
}

// Without a row the target is 0, which IsMax meets at progress 0, so ClearQuest matches only
// quests that have a row.
int Quest::MaxValue() const {
  const TableQuestData* row = QuestData();
  return row != nullptr ? row->qstValue() : 0;
}

void Quest::AddValue(int value) {
  const TableQuestData* row = QuestData();
  if (row == nullptr) return;
  // Summed in 64 bits so that a large value cannot overflow before the cap: 8 plus 5 with a target
  // of 10 gives 13, stored as 10.
  const int64_t sum = static_cast<int64_t>(_value.Value()) + value;
  _value.SetValue(static_cast<int32_t>(std::min<int64_t>(sum, row->qstValue())));
}

void Quest::SetValue(int value) {
  const TableQuestData* row = QuestData();
  if (row == nullptr) return;
  _value.SetValue(std::min(value, row->qstValue()));
}

// Progress and claim mark belong to the old key, so both start again.
void Quest::ChangeQuest(const std::string& key) {
  _key = key;
  _value.SetValue(0);
  _clear = false;
}

void Quest::WriteJson(json::JsonWriter& out) const {
  json::Write(out, "K", _key);
  json::Write(out, "V", _value);
  json::Write(out, "C", _clear);
}

void Quest::PopulateJson(const json::Json& in) {
  json::Read(in, "K", _key);
  json::Read(in, "V", _value);
  json::Read(in, "C", _clear);
}

UserDataQuest::UserDataQuest() {
  _fileName = UserDataManager::FileName(UserDataType::Quest);
}

void UserDataQuest::WriteJson(json::JsonWriter& out) const {
  json::Write(out, "LQL", _levelQuestList);
}

void UserDataQuest::PopulateJson(const json::Json& in) {
  // Quests hold reactive progress and cannot be copied, so the list is read here element by element.
  const auto found = in.find("LQL");
  // A save without the list leaves it empty, and StartData then builds it.
  if (found == in.end()) return;
  if (!found->is_array()) throw json::SaveFormatError("LQL: not an array");
  for (const json::Json& element : *found) {
    if (!element.is_object()) throw json::SaveFormatError("LQL: an entry is not an object");
    auto quest = std::make_unique<Quest>();
    try {
      quest->PopulateJson(element);
    } catch (const json::SaveFormatError& e) {
      throw json::SaveFormatError(std::string("LQL: ") + e.what());
    }
    // Entries are appended, so the list must be empty before loading. A quest joins only once
    // fully read.
    _levelQuestList.push_back(std::move(quest));
  }
}

void UserDataQuest::InitData() {
  SetTableData();
  for (const auto& quest : _levelQuestList) quest->Dispose();
  _levelQuestList.clear();
}

void UserDataQuest::StartData() {
  if (!_levelQuestList.empty()) {
    // The predicate also disposes, because the erase destroys the quest right after; it runs
    // exactly once per element.
    std::erase_if(_levelQuestList, [](const std::unique_ptr<Quest>& quest) {
      if (quest->QuestData() != nullptr) return false;
      quest->Dispose();
      return true;
    });
    // A kept list is not recomputed here: its progress stays as loaded until UpdateLevelQuest or
    // AddValue runs.
    return;
  }
  const UserDataDefault* profile = FindUserData<UserDataDefault>(_container);
  const int masterLevel = profile != nullptr ? profile->MasterLv().Value() : 0;
  const TableMasterLevelData* row = nullptr;
  if (const auto* rows = TableAccess::GetTableMasterLevelDictionary()) {
    // The level is a column, not the key, so the rows are searched and the first match wins.
    for (const auto& [key, candidate] : *rows) {
      if (candidate.level() == masterLevel) {
        row = &candidate;
        break;
      }
    }
  }
  ResetLevelQuest(row);
}

// Replaces the whole list, claim marks included; null leaves it empty. Keys without a quest row
// are skipped.
void UserDataQuest::ResetLevelQuest(const TableMasterLevelData* masterLevelData) {
  for (const auto& quest : _levelQuestList) quest->Dispose();
  _levelQuestList.clear();
  if (masterLevelData == nullptr) return;
  for (const std::string& key : masterLevelData->quest()) {
    if (TableAccess::GetTableQuestData(key) != nullptr)
      _levelQuestList.push_back(std::make_unique<Quest>(key));
  }
  // Lets new quests start with what the player already has: 7 units owned against a target of 5
  // shows 5.
  UpdateLevelQuest(QuestType::None);
}

// Returns the raw figure, which SetValue caps. A save that cannot be found counts as 0.
int UserDataQuest::Progress(const TableQuestData& row) const {
  switch (row.qstType()) {
    case QuestType::UnitLv: {
      const UserDataItem* items = FindUserData<UserDataItem>(_container);
      if (items == nullptr) return 0;
      int count = 0;
      for (const ShooterData* shooter : items->GetAllShooterDatas()) {
        // With a condition of 10, units at levels 9, 10 and 12 count as 2.
        if (shooter->Level() >= row.qstCondition()) ++count;
      }
      return count;
    }
    case QuestType::UnitCnt: {
      const UserDataItem* items = FindUserData<UserDataItem>(_container);
      return items != nullptr ? static_cast<int>(items->GetAllShooterDatas().size()) : 0;
    }
    case QuestType::StageLv: {
      const UserDataPlanet* planet = FindUserData<UserDataPlanet>(_container);
      return planet != nullptr ? planet->PlanetLv() : 0;
    }
    case QuestType::UnitDraw: {
      const UserDataShop* shop = FindUserData<UserDataShop>(_container);
      // Counts items drawn rather than button uses: one use of a button with a drawCnt of 10 adds
      // 10.
      return shop != nullptr ? shop->DrawCount() : 0;
    }
    case QuestType::AbilityDraw: {
      const UserDataDefault* profile = FindUserData<UserDataDefault>(_container);
      return profile != nullptr ? profile->GetAbilityDrawCount() : 0;
    }
    default:
      return 0;
  }
}

void UserDataQuest::UpdateLevelQuest(QuestType questType) {
  for (const auto& quest : _levelQuestList) {
    const TableQuestData* row = quest->QuestData();
    // These two types have no case in Progress, so recomputing them would overwrite their counted
    // events with 0.
    if (row == nullptr || row->qstType() == QuestType::StageCnt || row->qstType() == QuestType::PatrolCnt)
      continue;
    if (questType != QuestType::None && row->qstType() != questType) continue;
    quest->SetValue(Progress(*row));
  }
}

void UserDataQuest::AddValue(QuestType questType, int value) {
  for (const auto& quest : _levelQuestList) {
    const TableQuestData* row = quest->QuestData();
    if (row != nullptr && row->qstType() == questType) quest->AddValue(value);
  }
  // For a mirrored type this replaces the sum just added with the recomputed figure; for StageCnt
  // and PatrolCnt it changes nothing.
  UpdateLevelQuest(questType);
  SaveData();
}

bool UserDataQuest::ClearQuest(const std::string& key, std::function<void()> callback) {
  const auto found = std::find_if(_levelQuestList.begin(), _levelQuestList.end(), [&](const auto& quest) {
    const TableQuestData* row = quest->QuestData();
    return row != nullptr && row->Key() == key;
  });
  engine::IObjectResolver* const container = _container.get();
  // The end test must come before the dereferences. The container is checked here too, so a claim
  // that could not be granted leaves the quest unmarked.
  if (container == nullptr || found == _levelQuestList.end() || !(*found)->IsMax() || (*found)->IsClear())
    return false;
  const TableQuestData& row = *(*found)->QuestData();
  // Marked before anything is granted, and the mark and the reward reach the disk in one commit.
  (*found)->ClearQuest();
  UserDataManager::SaveTogether([&] {
    ItemProcessor processor(*container);
    processor.AddItemData(row.qstReward(), row.rewardCnt());
    processor.PopupList(std::move(callback));
  });
  return true;
}

int UserDataQuest::LevelQuestClearCount() const {
  return static_cast<int>(std::count_if(_levelQuestList.begin(), _levelQuestList.end(),
                                        [](const auto& quest) { return quest->IsClear(); }));
}

// True for an empty list as well.
bool UserDataQuest::IsLevelQuestClear() const {
  return std::all_of(_levelQuestList.begin(), _levelQuestList.end(),
                     [](const auto& quest) { return quest->IsClear(); });
}

// Claimed quests stay at their target, so the claim mark has to be tested too.
bool UserDataQuest::IsLevelQuestReward() const {
  return std::any_of(_levelQuestList.begin(), _levelQuestList.end(),
                     [](const auto& quest) { return !quest->IsClear() && quest->IsMax(); });
}
