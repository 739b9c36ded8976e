// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/TableAccess_TableSkillExtension.h"

#include "tables/TableAsset.h"
#include "tables/generated/TableSkillExtension.h"

namespace Tamborel::Table {
    namespace {
        TableSkillExtension* tableTableSkillExtension = nullptr;
        void ResetTableSkillExtension() { tableTableSkillExtension = nullptr; }
    }  // namespace

    TableSkillExtension* TableAccess::GetTableSkillExtension() {
        return LoadTableCached<TableSkillExtension>("TableSkillExtension", tableTableSkillExtension, &ResetTableSkillExtension);
    }

    const SerializeDictionaryString<TableSkillExtensionData>* TableAccess::TableSkillExtensionDictionary() {
        TableSkillExtension* table = GetTableSkillExtension();
        return table ? &table->tableDatas() : nullptr;
    }

    const SerializeDictionaryString<TableSkillExtensionData>* TableAccess::GetTableSkillExtensionDictionary() {
        return TableSkillExtensionDictionary();
    }

    const TableSkillExtensionData* TableAccess::GetTableSkillExtensionData(const std::string& key) {
        const auto* dictionary = TableSkillExtensionDictionary();
        if (dictionary == nullptr || key.empty()) return nullptr;
        // Not Find TableSkillExtensionData // KeyName : key
        return dictionary->TryGet(key);
    }
}  // namespace Tamborel::Table
