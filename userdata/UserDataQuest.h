#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/rx/ReactiveProperty.h"
#include "framework/Enums.h"
#include "userdata/UserDataBase.h"

namespace Tamborel::Table {
class TableQuestData;
class TableMasterLevelData;
}  // namespace Tamborel::Table

// One quest of the current master level: its row, its progress (never above the row's target) and
// whether its reward was claimed.
class Quest {
 public:
  Quest() = default;
  explicit Quest(std::string key) : _key(std::move(key)) {}
  Quest(const Quest&) = delete;
  Quest& operator=(const Quest&) = delete;

  const std::string& Key() const { return _key; }
  // Null when the key names no quest row.
  const Tamborel::Table::TableQuestData* QuestData() const;
  int MaxValue() const;
  bool IsMax() const { return _value.Value() >= MaxValue(); }
  bool IsClear() const { return _clear; }
  const engine::ReadOnlyReactiveProperty<int32_t>& ValueProperty() const { return _value; }

  void AddValue(int value);
  void SetValue(int value);
  void ClearQuest() { _clear = true; }
  void ChangeQuest(const std::string& key);
  void Dispose() { _value.Dispose(); }

  void WriteJson(JsonConverterHelper::JsonWriter& out) const;
  void PopulateJson(const nlohmann::ordered_json& in);

 private:
  std::string _key;
  engine::ReactiveProperty<int32_t> _value;
  bool _clear = false;
};

// The quests of the current master level (file "wv_qst"). Some mirror what other saves hold and are
// recomputed; battles won and fast patrols are counted as they are reported.
class UserDataQuest : public UserDataBase {
 public:
  UserDataQuest();

  void InitData() override;
  // Drops quests whose rows are gone, or builds the list of the current master level when it is empty.
  void StartData() override;

  void ResetLevelQuest(const Tamborel::Table::TableMasterLevelData* masterLevelData);
  // Recomputes the mirrored quests of the type (every type for None). Not saved.
  void UpdateLevelQuest(QuestType questType);
  // Counts an event for the quests of the type, then saves.
  void AddValue(QuestType questType, int value);
  // Claims a quest at its target: it is marked claimed before its reward is granted and everything is
  // saved. False, with no change, for an unknown key, a quest below its target or a claimed one.
  bool ClearQuest(const std::string& key, std::function<void()> callback = {});

  int LevelQuestClearCount() const;
  bool IsLevelQuestClear() const;
  bool IsLevelQuestReward() const;
  const std::vector<std::unique_ptr<Quest>>& GetLevelQuestList() const { return _levelQuestList; }

 protected:
  void WriteJson(JsonConverterHelper::JsonWriter& out) const override;
  void PopulateJson(const nlohmann::ordered_json& in) override;

 private:
  int Progress(const Tamborel::Table::TableQuestData& row) const;

  std::vector<std::unique_ptr<Quest>> _levelQuestList;
};
