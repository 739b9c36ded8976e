// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include <string>

#include "framework/SerializeTypes.h"

namespace Tamborel::Table {
    // Declares the artifact table, dictionary and row lookups using forward-declared types, which
    // keeps the table headers out of files that merely pass pointers around.
    class TableArtifact;
    class TableArtifactData;

    namespace TableAccess {
        TableArtifact* GetTableArtifact();
        const SerializeDictionaryString<TableArtifactData>* TableArtifactDictionary();
        const SerializeDictionaryString<TableArtifactData>* GetTableArtifactDictionary();
        // An empty key gives null, as does a table that could not be obtained.
        const TableArtifactData* GetTableArtifactData(const std::string& key);
    }  // namespace TableAccess
}  // namespace Tamborel::Table
