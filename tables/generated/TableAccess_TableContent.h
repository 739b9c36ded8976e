// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include <string>

#include "framework/SerializeTypes.h"

namespace Tamborel::Table {
    // Only pointers to these types are used below, so their definitions are not needed until a
    // caller reads members.
    class TableContent;
    class TableContentData;

    namespace TableAccess {
        TableContent* GetTableContent();
        const SerializeDictionaryString<TableContentData>* TableContentDictionary();
        const SerializeDictionaryString<TableContentData>* GetTableContentDictionary();
        // Gives null for an empty key or an unavailable table, so check before dereferencing.
        const TableContentData* GetTableContentData(const std::string& key);
    }  // namespace TableAccess
}  // namespace Tamborel::Table
