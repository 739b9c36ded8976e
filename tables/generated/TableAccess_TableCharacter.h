// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include <string>

#include "framework/SerializeTypes.h"

namespace Tamborel::Table {
    // Incomplete types are enough for the pointer signatures below; include the full definition
    // before reading fields of a row.
    class TableCharacter;
    class TableCharacterData;

    namespace TableAccess {
        TableCharacter* GetTableCharacter();
        // Null if the table could not be obtained, so test it before iterating or looking up.
        const SerializeDictionaryString<TableCharacterData>* TableCharacterDictionary();
        const SerializeDictionaryString<TableCharacterData>* GetTableCharacterDictionary();
        const TableCharacterData* GetTableCharacterData(const std::string& key);
    }  // namespace TableAccess
}  // namespace Tamborel::Table
