// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include <string>

#include "framework/SerializeTypes.h"

namespace Tamborel::Table {
    // Declares lookups for artifact stat data that return pointers, so the table and row types can
    // stay incomplete here.
    class TableArtifactStat;
    class TableArtifactStatData;

    namespace TableAccess {
        TableArtifactStat* GetTableArtifactStat();
        const SerializeDictionaryString<TableArtifactStatData>* TableArtifactStatDictionary();
        const SerializeDictionaryString<TableArtifactStatData>* GetTableArtifactStatDictionary();
        // Null is a normal result, for example for an empty key; the row is const and must not be
        // edited through this pointer.
        const TableArtifactStatData* GetTableArtifactStatData(const std::string& key);
    }  // namespace TableAccess
}  // namespace Tamborel::Table
