// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include <string>

#include "framework/SerializeTypes.h"

namespace Tamborel::Table {
    // Declares the TablePlanetPatrol lookups; forward-declared types are sufficient since nothing
    // here is passed or returned by value except pointers.
    class TablePlanetPatrol;
    class TablePlanetPatrolData;

    namespace TableAccess {
        TablePlanetPatrol* GetTablePlanetPatrol();
        const SerializeDictionaryString<TablePlanetPatrolData>* TablePlanetPatrolDictionary();
        const SerializeDictionaryString<TablePlanetPatrolData>* GetTablePlanetPatrolDictionary();
        // A null row is an ordinary outcome, for instance with an empty key.
        const TablePlanetPatrolData* GetTablePlanetPatrolData(const std::string& key);
    }  // namespace TableAccess
}  // namespace Tamborel::Table
