// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include <string>

#include "framework/SerializeTypes.h"

namespace Tamborel::Table {
    // Forward declared so that includers do not depend on the table's layout; the pointers below
    // do not need complete types.
    class TableDrawRule;
    class TableDrawRuleData;

    namespace TableAccess {
        TableDrawRule* GetTableDrawRule();
        const SerializeDictionaryString<TableDrawRuleData>* TableDrawRuleDictionary();
        // Second name for TableDrawRuleDictionary; both return the same pointer, or null.
        const SerializeDictionaryString<TableDrawRuleData>* GetTableDrawRuleDictionary();
        const TableDrawRuleData* GetTableDrawRuleData(const std::string& key);
    }  // namespace TableAccess
}  // namespace Tamborel::Table
