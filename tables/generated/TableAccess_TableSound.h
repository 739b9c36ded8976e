// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include <string>

#include "framework/SerializeTypes.h"

namespace Tamborel::Table {
    class TableSound;
    class TableSoundData;

    namespace TableAccess {
        TableSound* GetTableSound();
        const SerializeDictionaryString<TableSoundData>* TableSoundDictionary();
        const SerializeDictionaryString<TableSoundData>* GetTableSoundDictionary();
        const TableSoundData* GetTableSoundData(const std::string& key);
    }  // namespace TableAccess
}  // namespace Tamborel::Table
