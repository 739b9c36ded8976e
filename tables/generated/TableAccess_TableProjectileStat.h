// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include <string>

#include "framework/SerializeTypes.h"

namespace Tamborel::Table {
    // Declares TableProjectileStat access with forward-declared types; include the full table
    // definition wherever members of a row are read.
    class TableProjectileStat;
    class TableProjectileStatData;

    namespace TableAccess {
        TableProjectileStat* GetTableProjectileStat();
        // Can be null, and the const result allows reading but no edits to the dictionary.
        const SerializeDictionaryString<TableProjectileStatData>* TableProjectileStatDictionary();
        const SerializeDictionaryString<TableProjectileStatData>* GetTableProjectileStatDictionary();
        const TableProjectileStatData* GetTableProjectileStatData(const std::string& key);
    }  // namespace TableAccess
}  // namespace Tamborel::Table
