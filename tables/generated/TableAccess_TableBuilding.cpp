// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/TableAccess_TableBuilding.h"

#include "tables/TableAsset.h"
#include "tables/generated/TableBuilding.h"

namespace Tamborel::Table {
    namespace {
        // Provides building rows by key, going from a file-local table pointer to the dictionary
        // and then to the row, and returning null when the table is missing.
        TableBuilding* tableTableBuilding = nullptr;
        // Internal linkage keeps this function and the pointer out of other source files, so the
        // function pointer below is the way to reach them.
        void ResetTableBuilding() { tableTableBuilding = nullptr; }
    }  // namespace

    TableBuilding* TableAccess::GetTableBuilding() {
        return LoadTableCached<TableBuilding>("TableBuilding", tableTableBuilding, &ResetTableBuilding);
    }

    const SerializeDictionaryString<TableBuildingData>* TableAccess::TableBuildingDictionary() {
        TableBuilding* table = GetTableBuilding();
        // Exposes the dictionary as const even though the table itself is mutable.
        return table ? &table->tableDatas() : nullptr;
    }

    const SerializeDictionaryString<TableBuildingData>* TableAccess::GetTableBuildingDictionary() {
        return TableBuildingDictionary();
    }

    const TableBuildingData* TableAccess::GetTableBuildingData(const std::string& key) {
        const auto* dictionary = TableBuildingDictionary();
        // With a null table or an empty key the result is null, and TryGet is not called.
        if (dictionary == nullptr || key.empty()) return nullptr;
        // Not Find TableBuildingData // KeyName : key
        return dictionary->TryGet(key);
    }
}  // namespace Tamborel::Table
