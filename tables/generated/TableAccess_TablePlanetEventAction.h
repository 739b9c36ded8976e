// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include <string>

#include "framework/SerializeTypes.h"

namespace Tamborel::Table {
    // Declares lookups for TablePlanetEventAction, kept light by naming the table and row types
    // without defining them.
    class TablePlanetEventAction;
    class TablePlanetEventActionData;

    namespace TableAccess {
        TablePlanetEventAction* GetTablePlanetEventAction();
        // Gives the same dictionary as the Get-prefixed form below; null means the table could not
        // be obtained.
        const SerializeDictionaryString<TablePlanetEventActionData>* TablePlanetEventActionDictionary();
        const SerializeDictionaryString<TablePlanetEventActionData>* GetTablePlanetEventActionDictionary();
        const TablePlanetEventActionData* GetTablePlanetEventActionData(const std::string& key);
    }  // namespace TableAccess
}  // namespace Tamborel::Table
