// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include <string>

#include "framework/SerializeTypes.h"

namespace Tamborel::Table {
    // Declares the TableProjectile accessors by naming the types only, which limits what including
    // code has to compile.
    class TableProjectile;
    class TableProjectileData;

    namespace TableAccess {
        TableProjectile* GetTableProjectile();
        const SerializeDictionaryString<TableProjectileData>* TableProjectileDictionary();
        const SerializeDictionaryString<TableProjectileData>* GetTableProjectileDictionary();
        // Test for null first: without a table or with an empty key there is no row to read.
        const TableProjectileData* GetTableProjectileData(const std::string& key);
    }  // namespace TableAccess
}  // namespace Tamborel::Table
