// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include <string>

#include "framework/SerializeTypes.h"

namespace Tamborel::Table {
    // Declares pointer-returning access to TablePECGroup and its rows, without pulling in the full
    // table definition.
    class TablePECGroup;
    class TablePECGroupData;

    namespace TableAccess {
        TablePECGroup* GetTablePECGroup();
        const SerializeDictionaryString<TablePECGroupData>* TablePECGroupDictionary();
        const SerializeDictionaryString<TablePECGroupData>* GetTablePECGroupDictionary();
        // The row stays const; a null result covers both a missing table and an empty key.
        const TablePECGroupData* GetTablePECGroupData(const std::string& key);
    }  // namespace TableAccess
}  // namespace Tamborel::Table
