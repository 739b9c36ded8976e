// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include <string>

#include "framework/SerializeTypes.h"

namespace Tamborel::Table {
    // Declares building lookups by table, dictionary and row with forward-declared types, so
    // including it does not pull in the building table's definition.
    class TableBuilding;
    class TableBuildingData;

    namespace TableAccess {
        TableBuilding* GetTableBuilding();
        const SerializeDictionaryString<TableBuildingData>* TableBuildingDictionary();
        const SerializeDictionaryString<TableBuildingData>* GetTableBuildingDictionary();
        // The result points to a const row and may be null.
        const TableBuildingData* GetTableBuildingData(const std::string& key);
    }  // namespace TableAccess
}  // namespace Tamborel::Table
