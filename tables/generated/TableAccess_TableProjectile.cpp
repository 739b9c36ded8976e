// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/TableAccess_TableProjectile.h"

#include "tables/TableAsset.h"
#include "tables/generated/TableProjectile.h"

namespace Tamborel::Table {
    namespace {
        // Reads TableProjectile rows by string key from a table requested through LoadTableCached.
        // The pointer has internal linkage, so other translation units must use the accessors.
        TableProjectile* tableTableProjectile = nullptr;
        // Touches just the pointer; the table's memory is not released here.
        void ResetTableProjectile() { tableTableProjectile = nullptr; }
    }  // namespace

    TableProjectile* TableAccess::GetTableProjectile() {
        // The template argument fixes the returned type, while the string tells the loader which
        // table is wanted.
        return LoadTableCached<TableProjectile>("TableProjectile", tableTableProjectile, &ResetTableProjectile);
    }

    const SerializeDictionaryString<TableProjectileData>* TableAccess::TableProjectileDictionary() {
        TableProjectile* table = GetTableProjectile();
        return table ? &table->tableDatas() : nullptr;
    }

    const SerializeDictionaryString<TableProjectileData>* TableAccess::GetTableProjectileDictionary() {
        return TableProjectileDictionary();
    }

    const TableProjectileData* TableAccess::GetTableProjectileData(const std::string& key) {
        const auto* dictionary = TableProjectileDictionary();
        // A caller passing an unset, empty string gets null rather than a lookup under "".
        if (dictionary == nullptr || key.empty()) return nullptr;
        // Not Find TableProjectileData // KeyName : key
        return dictionary->TryGet(key);
    }
}  // namespace Tamborel::Table
