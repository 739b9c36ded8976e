// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/TableAccess_TableSkillCondition.h"

#include "tables/TableAsset.h"
#include "tables/generated/TableSkillCondition.h"

namespace Tamborel::Table {
    namespace {
        TableSkillCondition* tableTableSkillCondition = nullptr;
        void ResetTableSkillCondition() { tableTableSkillCondition = nullptr; }
    }  // namespace

    TableSkillCondition* TableAccess::GetTableSkillCondition() {
        return LoadTableCached<TableSkillCondition>("TableSkillCondition", tableTableSkillCondition, &ResetTableSkillCondition);
    }

    const SerializeDictionaryString<TableSkillConditionData>* TableAccess::TableSkillConditionDictionary() {
        TableSkillCondition* table = GetTableSkillCondition();
        return table ? &table->tableDatas() : nullptr;
    }

    const SerializeDictionaryString<TableSkillConditionData>* TableAccess::GetTableSkillConditionDictionary() {
        return TableSkillConditionDictionary();
    }

    const TableSkillConditionData* TableAccess::GetTableSkillConditionData(const std::string& key) {
        const auto* dictionary = TableSkillConditionDictionary();
        if (dictionary == nullptr || key.empty()) return nullptr;
        // Not Find TableSkillConditionData // KeyName : key
        return dictionary->TryGet(key);
    }
}  // namespace Tamborel::Table
