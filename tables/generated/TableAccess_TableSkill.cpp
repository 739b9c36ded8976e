// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/TableAccess_TableSkill.h"

#include "tables/TableAsset.h"
#include "tables/generated/TableSkill.h"

namespace Tamborel::Table {
    namespace {
        TableSkill* tableTableSkill = nullptr;
        void ResetTableSkill() { tableTableSkill = nullptr; }
    }  // namespace

    TableSkill* TableAccess::GetTableSkill() {
        return LoadTableCached<TableSkill>("TableSkill", tableTableSkill, &ResetTableSkill);
    }

    const SerializeDictionaryString<TableSkillData>* TableAccess::TableSkillDictionary() {
        TableSkill* table = GetTableSkill();
        return table ? &table->tableDatas() : nullptr;
    }

    const SerializeDictionaryString<TableSkillData>* TableAccess::GetTableSkillDictionary() {
        return TableSkillDictionary();
    }

    const TableSkillData* TableAccess::GetTableSkillData(const std::string& key) {
        const auto* dictionary = TableSkillDictionary();
        if (dictionary == nullptr || key.empty()) return nullptr;
        // Not Find TableSkillData // KeyName : key
        return dictionary->TryGet(key);
    }
}  // namespace Tamborel::Table
