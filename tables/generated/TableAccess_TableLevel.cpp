// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/TableAccess_TableLevel.h"

#include "tables/TableAsset.h"
#include "tables/generated/TableLevel.h"

namespace Tamborel::Table {
    namespace {
        // One pointer serves the whole table: the dictionary and row functions below reach it
        // through GetTableLevel.
        TableLevel* tableTableLevel = nullptr;
        void ResetTableLevel() { tableTableLevel = nullptr; }
    }  // namespace

    TableLevel* TableAccess::GetTableLevel() {
        return LoadTableCached<TableLevel>("TableLevel", tableTableLevel, &ResetTableLevel);
    }

    const SerializeDictionaryString<TableLevelData>* TableAccess::TableLevelDictionary() {
        TableLevel* table = GetTableLevel();
        // The null test must stay ahead of tableDatas(), since a null table cannot supply a
        // dictionary.
        return table ? &table->tableDatas() : nullptr;
    }

    const SerializeDictionaryString<TableLevelData>* TableAccess::GetTableLevelDictionary() {
        return TableLevelDictionary();
    }

    const TableLevelData* TableAccess::GetTableLevelData(const std::string& key) {
        const auto* dictionary = TableLevelDictionary();
        // With a null dictionary the first test already decides, and the key is not examined. With
        // a valid dictionary, an empty key still stops here.
        if (dictionary == nullptr || key.empty()) return nullptr;
        // Not Find TableLevelData // KeyName : key
        return dictionary->TryGet(key);
    }
}  // namespace Tamborel::Table
