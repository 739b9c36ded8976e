// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/TableAccess_TableArtifact.h"

#include "tables/TableAsset.h"
#include "tables/generated/TableArtifact.h"

namespace Tamborel::Table {
    namespace {
        // Serves artifact data from a file-local table pointer, narrowing from table to dictionary
        // to row, where a null at one level becomes null at the next.
        TableArtifact* tableTableArtifact = nullptr;
        void ResetTableArtifact() { tableTableArtifact = nullptr; }
    }  // namespace

    TableArtifact* TableAccess::GetTableArtifact() {
        // The slot and its reset function travel together, so whoever holds the function can clear
        // this pointer without seeing it.
        return LoadTableCached<TableArtifact>("TableArtifact", tableTableArtifact, &ResetTableArtifact);
    }

    const SerializeDictionaryString<TableArtifactData>* TableAccess::TableArtifactDictionary() {
        TableArtifact* table = GetTableArtifact();
        // A null table yields a null dictionary rather than an empty one, so callers test the
        // pointer before iterating.
        return table ? &table->tableDatas() : nullptr;
    }

    const SerializeDictionaryString<TableArtifactData>* TableAccess::GetTableArtifactDictionary() {
        return TableArtifactDictionary();
    }

    const TableArtifactData* TableAccess::GetTableArtifactData(const std::string& key) {
        const auto* dictionary = TableArtifactDictionary();
        // Both cases end here, before TryGet is called on a null dictionary or with an empty key.
        if (dictionary == nullptr || key.empty()) return nullptr;
        // Not Find TableArtifactData // KeyName : key
        return dictionary->TryGet(key);
    }
}  // namespace Tamborel::Table
