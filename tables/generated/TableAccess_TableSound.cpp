// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/TableAccess_TableSound.h"

#include "tables/TableAsset.h"
#include "tables/generated/TableSound.h"

namespace Tamborel::Table {
    namespace {
        TableSound* tableTableSound = nullptr;
        void ResetTableSound() { tableTableSound = nullptr; }
    }  // namespace

    TableSound* TableAccess::GetTableSound() {
        return LoadTableCached<TableSound>("TableSound", tableTableSound, &ResetTableSound);
    }

    const SerializeDictionaryString<TableSoundData>* TableAccess::TableSoundDictionary() {
        TableSound* table = GetTableSound();
        return table ? &table->tableDatas() : nullptr;
    }

    const SerializeDictionaryString<TableSoundData>* TableAccess::GetTableSoundDictionary() {
        return TableSoundDictionary();
    }

    const TableSoundData* TableAccess::GetTableSoundData(const std::string& key) {
        const auto* dictionary = TableSoundDictionary();
        if (dictionary == nullptr || key.empty()) return nullptr;
        // Not Find TableSoundData // KeyName : key
        return dictionary->TryGet(key);
    }
}  // namespace Tamborel::Table
