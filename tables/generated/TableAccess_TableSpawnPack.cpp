// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/TableAccess_TableSpawnPack.h"

#include "tables/TableAsset.h"
#include "tables/generated/TableSpawnPack.h"

namespace Tamborel::Table {
    namespace {
        TableSpawnPack* tableTableSpawnPack = nullptr;
        void ResetTableSpawnPack() { tableTableSpawnPack = nullptr; }
    }  // namespace

    TableSpawnPack* TableAccess::GetTableSpawnPack() {
        return LoadTableCached<TableSpawnPack>("TableSpawnPack", tableTableSpawnPack, &ResetTableSpawnPack);
    }

    const SerializeDictionaryString<TableSpawnPackData>* TableAccess::TableSpawnPackDictionary() {
        TableSpawnPack* table = GetTableSpawnPack();
        return table ? &table->tableDatas() : nullptr;
    }

    const SerializeDictionaryString<TableSpawnPackData>* TableAccess::GetTableSpawnPackDictionary() {
        return TableSpawnPackDictionary();
    }

    const TableSpawnPackData* TableAccess::GetTableSpawnPackData(const std::string& key) {
        const auto* dictionary = TableSpawnPackDictionary();
        if (dictionary == nullptr || key.empty()) return nullptr;
        // Not Find TableSpawnPackData // KeyName : key
        return dictionary->TryGet(key);
    }
}  // namespace Tamborel::Table
