// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include <string>

#include "framework/SerializeTypes.h"

namespace Tamborel::Table {
    // Declares access to the TablePlanetRule table, its dictionary and its rows, with the types
    // left incomplete.
    class TablePlanetRule;
    class TablePlanetRuleData;

    namespace TableAccess {
        // Unlike the dictionary and row results, this pointer is not const, so changes made
        // through it affect the table itself.
        TablePlanetRule* GetTablePlanetRule();
        const SerializeDictionaryString<TablePlanetRuleData>* TablePlanetRuleDictionary();
        const SerializeDictionaryString<TablePlanetRuleData>* GetTablePlanetRuleDictionary();
        const TablePlanetRuleData* GetTablePlanetRuleData(const std::string& key);
    }  // namespace TableAccess
}  // namespace Tamborel::Table
