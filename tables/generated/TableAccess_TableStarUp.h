// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include <string>

#include "framework/SerializeTypes.h"

namespace Tamborel::Table {
    class TableStarUp;
    class TableStarUpData;

    namespace TableAccess {
        TableStarUp* GetTableStarUp();
        const SerializeDictionaryString<TableStarUpData>* TableStarUpDictionary();
        const SerializeDictionaryString<TableStarUpData>* GetTableStarUpDictionary();
        const TableStarUpData* GetTableStarUpData(const std::string& key);
    }  // namespace TableAccess
}  // namespace Tamborel::Table
