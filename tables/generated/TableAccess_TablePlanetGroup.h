// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include <string>

#include "framework/SerializeTypes.h"

namespace Tamborel::Table {
    // Declares TablePlanetGroup access through pointers, letting users include it without the
    // table's full definition.
    class TablePlanetGroup;
    class TablePlanetGroupData;

    namespace TableAccess {
        TablePlanetGroup* GetTablePlanetGroup();
        const SerializeDictionaryString<TablePlanetGroupData>* TablePlanetGroupDictionary();
        const SerializeDictionaryString<TablePlanetGroupData>* GetTablePlanetGroupDictionary();
        // Both a missing table and an empty key produce null, so test the result before
        // dereferencing it.
        const TablePlanetGroupData* GetTablePlanetGroupData(const std::string& key);
    }  // namespace TableAccess
}  // namespace Tamborel::Table
