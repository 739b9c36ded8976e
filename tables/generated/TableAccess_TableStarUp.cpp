// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/TableAccess_TableStarUp.h"

#include "tables/TableAsset.h"
#include "tables/generated/TableStarUp.h"

namespace Tamborel::Table {
    namespace {
        TableStarUp* tableTableStarUp = nullptr;
        void ResetTableStarUp() { tableTableStarUp = nullptr; }
    }  // namespace

    TableStarUp* TableAccess::GetTableStarUp() {
        return LoadTableCached<TableStarUp>("TableStarUp", tableTableStarUp, &ResetTableStarUp);
    }

    const SerializeDictionaryString<TableStarUpData>* TableAccess::TableStarUpDictionary() {
        TableStarUp* table = GetTableStarUp();
        return table ? &table->tableDatas() : nullptr;
    }

    const SerializeDictionaryString<TableStarUpData>* TableAccess::GetTableStarUpDictionary() {
        return TableStarUpDictionary();
    }

    const TableStarUpData* TableAccess::GetTableStarUpData(const std::string& key) {
        const auto* dictionary = TableStarUpDictionary();
        if (dictionary == nullptr || key.empty()) return nullptr;
        // Not Find TableStarUpData // KeyName : key
        return dictionary->TryGet(key);
    }
}  // namespace Tamborel::Table
