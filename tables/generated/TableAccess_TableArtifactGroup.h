// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include <string>

#include "framework/SerializeTypes.h"

namespace Tamborel::Table {
    // Declares access to artifact group data at three levels, table, dictionary and row, each
    // returned as a raw pointer that the caller does not own.
    class TableArtifactGroup;
    class TableArtifactGroupData;

    namespace TableAccess {
        TableArtifactGroup* GetTableArtifactGroup();
        // Const access for reading; the table getter above returns a mutable table instead.
        const SerializeDictionaryString<TableArtifactGroupData>* TableArtifactGroupDictionary();
        const SerializeDictionaryString<TableArtifactGroupData>* GetTableArtifactGroupDictionary();
        const TableArtifactGroupData* GetTableArtifactGroupData(const std::string& key);
    }  // namespace TableAccess
}  // namespace Tamborel::Table
