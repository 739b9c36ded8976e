// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include <string>

#include "framework/SerializeTypes.h"

namespace Tamborel::Table {
    // Declares lookups for ability data; forward declarations are enough for pointers, but callers
    // that dereference a row need its full definition.
    class TableAbility;
    class TableAbilityData;

    namespace TableAccess {
        TableAbility* GetTableAbility();
        const SerializeDictionaryString<TableAbilityData>* TableAbilityDictionary();
        const SerializeDictionaryString<TableAbilityData>* GetTableAbilityDictionary();
        // Returns null for an empty key or an unavailable table, so check the result.
        const TableAbilityData* GetTableAbilityData(const std::string& key);
    }  // namespace TableAccess
}  // namespace Tamborel::Table
