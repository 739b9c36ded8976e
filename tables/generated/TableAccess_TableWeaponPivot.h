// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include <string>

#include "framework/SerializeTypes.h"

namespace Tamborel::Table {
    // Declares table, dictionary and row access for TableWeaponPivot, where both dictionary
    // functions give the same result and a row pointer refers to data that the caller does not own
    // or delete.
    class TableWeaponPivot;
    class TableWeaponPivotData;

    namespace TableAccess {
        TableWeaponPivot* GetTableWeaponPivot();
        const SerializeDictionaryString<TableWeaponPivotData>* TableWeaponPivotDictionary();
        const SerializeDictionaryString<TableWeaponPivotData>* GetTableWeaponPivotDictionary();
        const TableWeaponPivotData* GetTableWeaponPivotData(const std::string& key);
    }  // namespace TableAccess
}  // namespace Tamborel::Table
