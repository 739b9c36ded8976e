// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/TableAccess_TableSkillAction.h"

#include "tables/TableAsset.h"
#include "tables/generated/TableSkillAction.h"

namespace Tamborel::Table {
    namespace {
        TableSkillAction* tableTableSkillAction = nullptr;
        void ResetTableSkillAction() { tableTableSkillAction = nullptr; }
    }  // namespace

    TableSkillAction* TableAccess::GetTableSkillAction() {
        return LoadTableCached<TableSkillAction>("TableSkillAction", tableTableSkillAction, &ResetTableSkillAction);
    }

    const SerializeDictionaryString<TableSkillActionData>* TableAccess::TableSkillActionDictionary() {
        TableSkillAction* table = GetTableSkillAction();
        return table ? &table->tableDatas() : nullptr;
    }

    const SerializeDictionaryString<TableSkillActionData>* TableAccess::GetTableSkillActionDictionary() {
        return TableSkillActionDictionary();
    }

    const TableSkillActionData* TableAccess::GetTableSkillActionData(const std::string& key) {
        const auto* dictionary = TableSkillActionDictionary();
        if (dictionary == nullptr || key.empty()) return nullptr;
        // Not Find TableSkillActionData // KeyName : key
        return dictionary->TryGet(key);
    }
}  // namespace Tamborel::Table
