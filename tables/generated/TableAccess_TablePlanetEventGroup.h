// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include <string>

#include "framework/SerializeTypes.h"

namespace Tamborel::Table {
    // Declares how to reach TablePlanetEventGroup data; the row and table types are only named, so
    // reading their members requires the full definitions.
    class TablePlanetEventGroup;
    class TablePlanetEventGroupData;

    namespace TableAccess {
        TablePlanetEventGroup* GetTablePlanetEventGroup();
        // No ownership passes to the caller; the dictionary belongs to the table.
        const SerializeDictionaryString<TablePlanetEventGroupData>* TablePlanetEventGroupDictionary();
        const SerializeDictionaryString<TablePlanetEventGroupData>* GetTablePlanetEventGroupDictionary();
        const TablePlanetEventGroupData* GetTablePlanetEventGroupData(const std::string& key);
    }  // namespace TableAccess
}  // namespace Tamborel::Table
