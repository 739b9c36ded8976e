// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include <string>

#include "framework/SerializeTypes.h"

namespace Tamborel::Table {
    // Declares access to TablePlanetDft by table, dictionary or key; only pointers are exposed, so
    // forward declarations suffice.
    class TablePlanetDft;
    class TablePlanetDftData;

    namespace TableAccess {
        TablePlanetDft* GetTablePlanetDft();
        const SerializeDictionaryString<TablePlanetDftData>* TablePlanetDftDictionary();
        const SerializeDictionaryString<TablePlanetDftData>* GetTablePlanetDftDictionary();
        // Check for null before use: a table that cannot be obtained gives no row.
        const TablePlanetDftData* GetTablePlanetDftData(const std::string& key);
    }  // namespace TableAccess
}  // namespace Tamborel::Table
