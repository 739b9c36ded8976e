// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include <string>

#include "framework/SerializeTypes.h"

namespace Tamborel::Table {
    // Declares the ways to reach TableWeapon rows; callers check the returned pointer for null,
    // and need the complete row type from its own header before they can read any field.
    class TableWeapon;
    class TableWeaponData;

    namespace TableAccess {
        TableWeapon* GetTableWeapon();
        const SerializeDictionaryString<TableWeaponData>* TableWeaponDictionary();
        const SerializeDictionaryString<TableWeaponData>* GetTableWeaponDictionary();
        const TableWeaponData* GetTableWeaponData(const std::string& key);
    }  // namespace TableAccess
}  // namespace Tamborel::Table
