// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include <string>

#include "framework/SerializeTypes.h"

namespace Tamborel::Table {
    // Declares read access to unit rows by string key; the forward declarations suffice because
    // these functions deal only in pointers, so callers must include the full types before
    // dereferencing a result.
    class TableUnit;
    class TableUnitData;

    namespace TableAccess {
        TableUnit* GetTableUnit();
        const SerializeDictionaryString<TableUnitData>* TableUnitDictionary();
        const SerializeDictionaryString<TableUnitData>* GetTableUnitDictionary();
        const TableUnitData* GetTableUnitData(const std::string& key);
    }  // namespace TableAccess
}  // namespace Tamborel::Table
