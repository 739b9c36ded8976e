// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/TableAccess_TableArtifactGroup.h"

#include "tables/TableAsset.h"
#include "tables/generated/TableArtifactGroup.h"

namespace Tamborel::Table {
    namespace {
        // Finds artifact group rows by way of a file-local table pointer; each lookup asks for the
        // table again through the cached loader instead of keeping a dictionary pointer of its
        // own.
        TableArtifactGroup* tableTableArtifactGroup = nullptr;
        // Clears the pointer without deleting the table, so ownership stays elsewhere.
        void ResetTableArtifactGroup() { tableTableArtifactGroup = nullptr; }
    }  // namespace

    TableArtifactGroup* TableAccess::GetTableArtifactGroup() {
        // The template argument sets the returned type while the string names the table, so the
        // two have to be changed together.
        return LoadTableCached<TableArtifactGroup>("TableArtifactGroup", tableTableArtifactGroup, &ResetTableArtifactGroup);
    }

    const SerializeDictionaryString<TableArtifactGroupData>* TableAccess::TableArtifactGroupDictionary() {
        TableArtifactGroup* table = GetTableArtifactGroup();
        return table ? &table->tableDatas() : nullptr;
    }

    const SerializeDictionaryString<TableArtifactGroupData>* TableAccess::GetTableArtifactGroupDictionary() {
        // Plain forwarding, so both dictionary names give the same result, null included.
        return TableArtifactGroupDictionary();
    }

    const TableArtifactGroupData* TableAccess::GetTableArtifactGroupData(const std::string& key) {
        const auto* dictionary = TableArtifactGroupDictionary();
        // An empty key is answered with null here and never reaches TryGet.
        if (dictionary == nullptr || key.empty()) return nullptr;
        // Not Find TableArtifactGroupData // KeyName : key
        return dictionary->TryGet(key);
    }
}  // namespace Tamborel::Table
