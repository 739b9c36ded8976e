// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/TableAccess_TableSkillStat.h"

#include "tables/TableAsset.h"
#include "tables/generated/TableSkillStat.h"

namespace Tamborel::Table {
    namespace {
        TableSkillStat* tableTableSkillStat = nullptr;
        void ResetTableSkillStat() { tableTableSkillStat = nullptr; }
    }  // namespace

    TableSkillStat* TableAccess::GetTableSkillStat() {
        return LoadTableCached<TableSkillStat>("TableSkillStat", tableTableSkillStat, &ResetTableSkillStat);
    }

    const SerializeDictionaryString<TableSkillStatData>* TableAccess::TableSkillStatDictionary() {
        TableSkillStat* table = GetTableSkillStat();
        return table ? &table->tableDatas() : nullptr;
    }

    const SerializeDictionaryString<TableSkillStatData>* TableAccess::GetTableSkillStatDictionary() {
        return TableSkillStatDictionary();
    }

    const TableSkillStatData* TableAccess::GetTableSkillStatData(const std::string& key) {
        const auto* dictionary = TableSkillStatDictionary();
        if (dictionary == nullptr || key.empty()) return nullptr;
        // Not Find TableSkillStatData // KeyName : key
        return dictionary->TryGet(key);
    }
}  // namespace Tamborel::Table
