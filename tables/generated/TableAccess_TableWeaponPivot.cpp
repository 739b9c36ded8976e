// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/TableAccess_TableWeaponPivot.h"

#include "tables/TableAsset.h"
#include "tables/generated/TableWeaponPivot.h"

namespace Tamborel::Table {
    namespace {
        // Supplies TableWeaponPivot rows by key, or the dictionary as a whole, from a table
        // pointer visible only in this file. The pointer and its reset function go to the load
        // helper together, which gives that helper a way to clear the pointer from outside this
        // file.
        TableWeaponPivot* tableTableWeaponPivot = nullptr;
        void ResetTableWeaponPivot() { tableTableWeaponPivot = nullptr; }
    }  // namespace

    TableWeaponPivot* TableAccess::GetTableWeaponPivot() {
        return LoadTableCached<TableWeaponPivot>("TableWeaponPivot", tableTableWeaponPivot, &ResetTableWeaponPivot);
    }

    const SerializeDictionaryString<TableWeaponPivotData>* TableAccess::TableWeaponPivotDictionary() {
        TableWeaponPivot* table = GetTableWeaponPivot();
        return table ? &table->tableDatas() : nullptr;
    }

    const SerializeDictionaryString<TableWeaponPivotData>* TableAccess::GetTableWeaponPivotDictionary() {
        // Forwards to the other name, so both give the same pointer.
        return TableWeaponPivotDictionary();
    }

    const TableWeaponPivotData* TableAccess::GetTableWeaponPivotData(const std::string& key) {
        const auto* dictionary = TableWeaponPivotDictionary();
        // Stops before the dereference below when there is no dictionary.
        if (dictionary == nullptr || key.empty()) return nullptr;
        // Not Find TableWeaponPivotData // KeyName : key
        return dictionary->TryGet(key);
    }
}  // namespace Tamborel::Table
