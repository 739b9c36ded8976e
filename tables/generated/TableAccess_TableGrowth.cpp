// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/TableAccess_TableGrowth.h"

#include "tables/TableAsset.h"
#include "tables/generated/TableGrowth.h"

namespace Tamborel::Table {
    namespace {
        // Null at start and again after the reset below. Code here reaches the table through
        // GetTableGrowth rather than reading this directly.
        TableGrowth* tableTableGrowth = nullptr;
        void ResetTableGrowth() { tableTableGrowth = nullptr; }
    }  // namespace

    TableGrowth* TableAccess::GetTableGrowth() {
        return LoadTableCached<TableGrowth>("TableGrowth", tableTableGrowth, &ResetTableGrowth);
    }

    const SerializeDictionaryString<TableGrowthData>* TableAccess::TableGrowthDictionary() {
        TableGrowth* table = GetTableGrowth();
        // Turns a missing table into a null dictionary so that tableDatas() is not called on null.
        return table ? &table->tableDatas() : nullptr;
    }

    // Kept as a thin forwarder: a change to TableGrowthDictionary, such as to its null handling,
    // applies to this name as well.
    const SerializeDictionaryString<TableGrowthData>* TableAccess::GetTableGrowthDictionary() {
        return TableGrowthDictionary();
    }

    const TableGrowthData* TableAccess::GetTableGrowthData(const std::string& key) {
        const auto* dictionary = TableGrowthDictionary();
        if (dictionary == nullptr || key.empty()) return nullptr;
        // Not Find TableGrowthData // KeyName : key
        return dictionary->TryGet(key);
    }
}  // namespace Tamborel::Table
