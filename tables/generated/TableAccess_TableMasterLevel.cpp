// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/TableAccess_TableMasterLevel.h"

#include "tables/TableAsset.h"
#include "tables/generated/TableMasterLevel.h"

namespace Tamborel::Table {
    namespace {
        // Serves the TableMasterLevel table and its rows by string key. Row lookups go through the
        // dictionary accessor, which goes through the table accessor, so they all share this one
        // pointer.
        TableMasterLevel* tableTableMasterLevel = nullptr;
        // Clears the pointer without deleting the table; passed as a callback to LoadTableCached.
        void ResetTableMasterLevel() { tableTableMasterLevel = nullptr; }
    }  // namespace

    TableMasterLevel* TableAccess::GetTableMasterLevel() {
        return LoadTableCached<TableMasterLevel>("TableMasterLevel", tableTableMasterLevel, &ResetTableMasterLevel);
    }

    const SerializeDictionaryString<TableMasterLevelData>* TableAccess::TableMasterLevelDictionary() {
        TableMasterLevel* table = GetTableMasterLevel();
        // Takes the address of the table's own dictionary, so no copy is made; null means no
        // table.
        return table ? &table->tableDatas() : nullptr;
    }

    const SerializeDictionaryString<TableMasterLevelData>* TableAccess::GetTableMasterLevelDictionary() {
        return TableMasterLevelDictionary();
    }

    const TableMasterLevelData* TableAccess::GetTableMasterLevelData(const std::string& key) {
        const auto* dictionary = TableMasterLevelDictionary();
        // An empty key gives null even when the table is present.
        if (dictionary == nullptr || key.empty()) return nullptr;
        // Not Find TableMasterLevelData // KeyName : key
        return dictionary->TryGet(key);
    }
}  // namespace Tamborel::Table
