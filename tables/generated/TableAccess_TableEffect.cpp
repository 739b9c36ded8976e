// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/TableAccess_TableEffect.h"

#include "tables/TableAsset.h"
#include "tables/generated/TableEffect.h"

namespace Tamborel::Table {
    namespace {
        // Internal linkage keeps this pointer private to the .cpp, so a reset from elsewhere has
        // to go through the function passed to LoadTableCached.
        TableEffect* tableTableEffect = nullptr;
        void ResetTableEffect() { tableTableEffect = nullptr; }
    }  // namespace

    TableEffect* TableAccess::GetTableEffect() {
        return LoadTableCached<TableEffect>("TableEffect", tableTableEffect, &ResetTableEffect);
    }

    // Each call asks GetTableEffect again instead of keeping the dictionary address, so no second
    // cached pointer has to be cleared on reset.
    const SerializeDictionaryString<TableEffectData>* TableAccess::TableEffectDictionary() {
        TableEffect* table = GetTableEffect();
        return table ? &table->tableDatas() : nullptr;
    }

    const SerializeDictionaryString<TableEffectData>* TableAccess::GetTableEffectDictionary() {
        return TableEffectDictionary();
    }

    const TableEffectData* TableAccess::GetTableEffectData(const std::string& key) {
        const auto* dictionary = TableEffectDictionary();
        // Returns early because TryGet cannot be called on a null dictionary; an empty key takes
        // the same exit.
        if (dictionary == nullptr || key.empty()) return nullptr;
        // Not Find TableEffectData // KeyName : key
        return dictionary->TryGet(key);
    }
}  // namespace Tamborel::Table
