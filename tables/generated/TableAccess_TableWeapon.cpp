// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/TableAccess_TableWeapon.h"

#include "tables/TableAsset.h"
#include "tables/generated/TableWeapon.h"

namespace Tamborel::Table {
    namespace {
        // Looks up TableWeapon data by string key, with the table pointer kept in this file-local
        // variable between calls. Each request passes through GetTableWeapon again instead of
        // reading the variable directly, so a reset is seen by the next request.
        TableWeapon* tableTableWeapon = nullptr;
        void ResetTableWeapon() { tableTableWeapon = nullptr; }
    }  // namespace

    TableWeapon* TableAccess::GetTableWeapon() {
        return LoadTableCached<TableWeapon>("TableWeapon", tableTableWeapon, &ResetTableWeapon);
    }

    const SerializeDictionaryString<TableWeaponData>* TableAccess::TableWeaponDictionary() {
        TableWeapon* table = GetTableWeapon();
        // Returns a pointer into the table rather than a copy, so do not keep it after the table
        // is gone.
        return table ? &table->tableDatas() : nullptr;
    }

    const SerializeDictionaryString<TableWeaponData>* TableAccess::GetTableWeaponDictionary() {
        return TableWeaponDictionary();
    }

    const TableWeaponData* TableAccess::GetTableWeaponData(const std::string& key) {
        const auto* dictionary = TableWeaponDictionary();
        if (dictionary == nullptr || key.empty()) return nullptr;
        // Not Find TableWeaponData // KeyName : key
        return dictionary->TryGet(key);
    }
}  // namespace Tamborel::Table
