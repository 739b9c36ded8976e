// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include <string>

#include "framework/SerializeTypes.h"

namespace Tamborel::Table {
    // The definitions stay out of this header because pointers to incomplete types are enough for
    // these signatures.
    class TableDefine;
    class TableDefineData;

    namespace TableAccess {
        TableDefine* GetTableDefine();
        // Returns null rather than an empty dictionary when the table is missing, so callers must
        // test it.
        const SerializeDictionaryString<TableDefineData>* TableDefineDictionary();
        const SerializeDictionaryString<TableDefineData>* GetTableDefineDictionary();
        const TableDefineData* GetTableDefineData(const std::string& key);
    }  // namespace TableAccess
}  // namespace Tamborel::Table
