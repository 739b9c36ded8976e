// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/TableAccess_TableTarget.h"

#include "tables/TableAsset.h"
#include "tables/generated/TableTarget.h"

namespace Tamborel::Table {
    namespace {
        TableTarget* tableTableTarget = nullptr;
        void ResetTableTarget() { tableTableTarget = nullptr; }
    }  // namespace

    TableTarget* TableAccess::GetTableTarget() {
        return LoadTableCached<TableTarget>("TableTarget", tableTableTarget, &ResetTableTarget);
    }

    const SerializeDictionaryString<TableTargetData>* TableAccess::TableTargetDictionary() {
        TableTarget* table = GetTableTarget();
        return table ? &table->tableDatas() : nullptr;
    }

    const SerializeDictionaryString<TableTargetData>* TableAccess::GetTableTargetDictionary() {
        return TableTargetDictionary();
    }

    const TableTargetData* TableAccess::GetTableTargetData(const std::string& key) {
        const auto* dictionary = TableTargetDictionary();
        if (dictionary == nullptr || key.empty()) return nullptr;
        // Not Find TableTargetData // KeyName : key
        return dictionary->TryGet(key);
    }
}  // namespace Tamborel::Table
