// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include <string>

#include "framework/SerializeTypes.h"

namespace Tamborel::Table {
    // Declares the TablePlanetEvent accessors; including code gets pointers to types that stay
    // incomplete until their own header is included.
    class TablePlanetEvent;
    class TablePlanetEventData;

    namespace TableAccess {
        TablePlanetEvent* GetTablePlanetEvent();
        const SerializeDictionaryString<TablePlanetEventData>* TablePlanetEventDictionary();
        const SerializeDictionaryString<TablePlanetEventData>* GetTablePlanetEventDictionary();
        // Returns a const row that callers may read but not change, or null for an empty key.
        const TablePlanetEventData* GetTablePlanetEventData(const std::string& key);
    }  // namespace TableAccess
}  // namespace Tamborel::Table
