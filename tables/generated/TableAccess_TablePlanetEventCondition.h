// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include <string>

#include "framework/SerializeTypes.h"

namespace Tamborel::Table {
    // Declares the TablePlanetEventCondition accessors in pointer form, so this header needs only
    // the names of the table and row types.
    class TablePlanetEventCondition;
    class TablePlanetEventConditionData;

    namespace TableAccess {
        TablePlanetEventCondition* GetTablePlanetEventCondition();
        const SerializeDictionaryString<TablePlanetEventConditionData>* TablePlanetEventConditionDictionary();
        const SerializeDictionaryString<TablePlanetEventConditionData>* GetTablePlanetEventConditionDictionary();
        // The key is taken by const reference and left unchanged; null signals an empty key or no
        // table.
        const TablePlanetEventConditionData* GetTablePlanetEventConditionData(const std::string& key);
    }  // namespace TableAccess
}  // namespace Tamborel::Table
