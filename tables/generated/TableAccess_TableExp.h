// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include <string>

#include "framework/SerializeTypes.h"

namespace Tamborel::Table {
    // The signatures below use these types through pointers only, so their definitions can be left
    // to the callers that need them.
    class TableExp;
    class TableExpData;

    namespace TableAccess {
        TableExp* GetTableExp();
        const SerializeDictionaryString<TableExpData>* TableExpDictionary();
        // Forwards to TableExpDictionary, with the same null case.
        const SerializeDictionaryString<TableExpData>* GetTableExpDictionary();
        const TableExpData* GetTableExpData(const std::string& key);
    }  // namespace TableAccess
}  // namespace Tamborel::Table
