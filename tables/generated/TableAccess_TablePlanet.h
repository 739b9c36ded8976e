// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include <string>

#include "framework/SerializeTypes.h"

namespace Tamborel::Table {
    // Declares TablePlanet lookups using incomplete types, which keeps the table's full definition
    // out of including code.
    class TablePlanet;
    class TablePlanetData;

    namespace TableAccess {
        TablePlanet* GetTablePlanet();
        const SerializeDictionaryString<TablePlanetData>* TablePlanetDictionary();
        const SerializeDictionaryString<TablePlanetData>* GetTablePlanetDictionary();
        // An empty key yields null, so callers need no separate check for it.
        const TablePlanetData* GetTablePlanetData(const std::string& key);
    }  // namespace TableAccess
}  // namespace Tamborel::Table
