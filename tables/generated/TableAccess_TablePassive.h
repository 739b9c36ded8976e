// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include <string>

#include "framework/SerializeTypes.h"

namespace Tamborel::Table {
    // Declares the TablePassive accessors; code that reads members of a returned row also needs
    // the full type definition.
    class TablePassive;
    class TablePassiveData;

    namespace TableAccess {
        TablePassive* GetTablePassive();
        // Null when GetTablePassive returns null, so test it before iterating.
        const SerializeDictionaryString<TablePassiveData>* TablePassiveDictionary();
        const SerializeDictionaryString<TablePassiveData>* GetTablePassiveDictionary();
        const TablePassiveData* GetTablePassiveData(const std::string& key);
    }  // namespace TableAccess
}  // namespace Tamborel::Table
