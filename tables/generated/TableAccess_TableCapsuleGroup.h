// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include <string>

#include "framework/SerializeTypes.h"

namespace Tamborel::Table {
    // Declared but not defined here: pointers to incomplete types are legal, and this keeps the
    // table's own header out of every includer.
    class TableCapsuleGroup;
    class TableCapsuleGroupData;

    namespace TableAccess {
        TableCapsuleGroup* GetTableCapsuleGroup();
        const SerializeDictionaryString<TableCapsuleGroupData>* TableCapsuleGroupDictionary();
        const SerializeDictionaryString<TableCapsuleGroupData>* GetTableCapsuleGroupDictionary();
        // Check the result before use; a null dictionary or an empty key gives null.
        const TableCapsuleGroupData* GetTableCapsuleGroupData(const std::string& key);
    }  // namespace TableAccess
}  // namespace Tamborel::Table
