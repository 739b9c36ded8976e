// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/TableAccess_TableCost.h"

#include "tables/TableAsset.h"
#include "tables/generated/TableCost.h"

namespace Tamborel::Table {
    namespace {
        // Shared by the functions of the .cpp and hidden from other files by the unnamed
        // namespace. Null at start.
        TableCost* tableTableCost = nullptr;
        void ResetTableCost() { tableTableCost = nullptr; }
    }  // namespace

    TableCost* TableAccess::GetTableCost() {
        return LoadTableCached<TableCost>("TableCost", tableTableCost, &ResetTableCost);
    }

    // The returned pointer refers to the dictionary inside the table, not to a copy, so it must
    // not outlive the table. A null table yields null.
    const SerializeDictionaryString<TableCostData>* TableAccess::TableCostDictionary() {
        TableCost* table = GetTableCost();
        return table ? &table->tableDatas() : nullptr;
    }

    const SerializeDictionaryString<TableCostData>* TableAccess::GetTableCostDictionary() {
        return TableCostDictionary();
    }

    const TableCostData* TableAccess::GetTableCostData(const std::string& key) {
        const auto* dictionary = TableCostDictionary();
        // Order matters little between the two tests, but both must come before TryGet, which
        // needs a valid dictionary.
        if (dictionary == nullptr || key.empty()) return nullptr;
        // Not Find TableCostData // KeyName : key
        return dictionary->TryGet(key);
    }
}  // namespace Tamborel::Table
