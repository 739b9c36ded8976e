// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include <string>

#include "framework/SerializeTypes.h"

namespace Tamborel::Table {
    class TableTarget;
    class TableTargetData;

    namespace TableAccess {
        TableTarget* GetTableTarget();
        const SerializeDictionaryString<TableTargetData>* TableTargetDictionary();
        const SerializeDictionaryString<TableTargetData>* GetTableTargetDictionary();
        const TableTargetData* GetTableTargetData(const std::string& key);
    }  // namespace TableAccess
}  // namespace Tamborel::Table
