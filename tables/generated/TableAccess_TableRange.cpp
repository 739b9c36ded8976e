// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/TableAccess_TableRange.h"

#include "tables/TableAsset.h"
#include "tables/generated/TableRange.h"

namespace Tamborel::Table {
    namespace {
        TableRange* tableTableRange = nullptr;
        void ResetTableRange() { tableTableRange = nullptr; }
    }  // namespace

    TableRange* TableAccess::GetTableRange() {
        return LoadTableCached<TableRange>("TableRange", tableTableRange, &ResetTableRange);
    }

    const SerializeDictionaryString<TableRangeData>* TableAccess::TableRangeDictionary() {
        TableRange* table = GetTableRange();
        return table ? &table->tableDatas() : nullptr;
    }

    const SerializeDictionaryString<TableRangeData>* TableAccess::GetTableRangeDictionary() {
        return TableRangeDictionary();
    }

    const TableRangeData* TableAccess::GetTableRangeData(const std::string& key) {
        const auto* dictionary = TableRangeDictionary();
        if (dictionary == nullptr || key.empty()) return nullptr;
        // Not Find TableRangeData // KeyName : key
        return dictionary->TryGet(key);
    }
}  // namespace Tamborel::Table
