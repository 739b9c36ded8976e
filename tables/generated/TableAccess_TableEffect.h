// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include <string>

#include "framework/SerializeTypes.h"

namespace Tamborel::Table {
    // Pointers to incomplete types are allowed, so these two lines replace an include of the
    // table's header.
    class TableEffect;
    class TableEffectData;

    namespace TableAccess {
        TableEffect* GetTableEffect();
        // Points into the table rather than to a copy; null when there is no table.
        const SerializeDictionaryString<TableEffectData>* TableEffectDictionary();
        const SerializeDictionaryString<TableEffectData>* GetTableEffectDictionary();
        const TableEffectData* GetTableEffectData(const std::string& key);
    }  // namespace TableAccess
}  // namespace Tamborel::Table
