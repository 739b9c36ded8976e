// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include <string>

#include "framework/SerializeTypes.h"

namespace Tamborel::Table {
    // Declares access to TableUpgradeGroup at three depths: the table object, its dictionary and a
    // single row. The table pointer is non-const, whereas dictionary and row pointers are const,
    // so those two are for reading.
    class TableUpgradeGroup;
    class TableUpgradeGroupData;

    namespace TableAccess {
        TableUpgradeGroup* GetTableUpgradeGroup();
        const SerializeDictionaryString<TableUpgradeGroupData>* TableUpgradeGroupDictionary();
        const SerializeDictionaryString<TableUpgradeGroupData>* GetTableUpgradeGroupDictionary();
        const TableUpgradeGroupData* GetTableUpgradeGroupData(const std::string& key);
    }  // namespace TableAccess
}  // namespace Tamborel::Table
