// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include <string>

#include "framework/SerializeTypes.h"

namespace Tamborel::Table {
    // Declares the access functions for TableUpgrade using forward-declared types, which keeps the
    // row definition out of including files; code that reads a row's fields must include that
    // definition itself.
    class TableUpgrade;
    class TableUpgradeData;

    namespace TableAccess {
        TableUpgrade* GetTableUpgrade();
        const SerializeDictionaryString<TableUpgradeData>* TableUpgradeDictionary();
        const SerializeDictionaryString<TableUpgradeData>* GetTableUpgradeDictionary();
        const TableUpgradeData* GetTableUpgradeData(const std::string& key);
    }  // namespace TableAccess
}  // namespace Tamborel::Table
