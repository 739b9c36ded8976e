// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/TableAccess_TableProjectileStat.h"

#include "tables/TableAsset.h"
#include "tables/generated/TableProjectileStat.h"

namespace Tamborel::Table {
    namespace {
        // Serves TableProjectileStat as a table, a dictionary or a single keyed row. The wider
        // accessors feed the narrower ones, so a null table becomes a null dictionary and then a
        // null row without further error handling.
        TableProjectileStat* tableTableProjectileStat = nullptr;
        // Ends this code's link to the table but does not delete the object.
        void ResetTableProjectileStat() { tableTableProjectileStat = nullptr; }
    }  // namespace

    TableProjectileStat* TableAccess::GetTableProjectileStat() {
        return LoadTableCached<TableProjectileStat>("TableProjectileStat", tableTableProjectileStat, &ResetTableProjectileStat);
    }

    const SerializeDictionaryString<TableProjectileStatData>* TableAccess::TableProjectileStatDictionary() {
        TableProjectileStat* table = GetTableProjectileStat();
        // Returns an address rather than a copy, so repeated calls do not duplicate the
        // dictionary.
        return table ? &table->tableDatas() : nullptr;
    }

    const SerializeDictionaryString<TableProjectileStatData>* TableAccess::GetTableProjectileStatDictionary() {
        return TableProjectileStatDictionary();
    }

    const TableProjectileStatData* TableAccess::GetTableProjectileStatData(const std::string& key) {
        const auto* dictionary = TableProjectileStatDictionary();
        // Guards both inputs to TryGet: the dictionary it is called on and the key it receives.
        if (dictionary == nullptr || key.empty()) return nullptr;
        // Not Find TableProjectileStatData // KeyName : key
        return dictionary->TryGet(key);
    }
}  // namespace Tamborel::Table
