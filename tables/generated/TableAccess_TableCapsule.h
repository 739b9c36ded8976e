// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include <string>

#include "framework/SerializeTypes.h"

namespace Tamborel::Table {
    // Both types appear below only behind pointers, so forward declarations suffice; callers that
    // read row members need the full type.
    class TableCapsule;
    class TableCapsuleData;

    namespace TableAccess {
        TableCapsule* GetTableCapsule();
        const SerializeDictionaryString<TableCapsuleData>* TableCapsuleDictionary();
        const SerializeDictionaryString<TableCapsuleData>* GetTableCapsuleDictionary();
        // Null when the table is unavailable or the key is empty.
        const TableCapsuleData* GetTableCapsuleData(const std::string& key);
    }  // namespace TableAccess
}  // namespace Tamborel::Table
