// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/TableAccess_TableArtifactStat.h"

#include "tables/TableAsset.h"
#include "tables/generated/TableArtifactStat.h"

namespace Tamborel::Table {
    namespace {
        // Looks up artifact stat rows through a file-local table pointer that starts null, with
        // the dictionary and row functions both built on the table getter.
        TableArtifactStat* tableTableArtifactStat = nullptr;
        // Once this runs, dictionary or row pointers obtained earlier are not updated, so callers
        // should fetch them again.
        void ResetTableArtifactStat() { tableTableArtifactStat = nullptr; }
    }  // namespace

    TableArtifactStat* TableAccess::GetTableArtifactStat() {
        // The reset function is passed as a plain function pointer, which works because it
        // captures nothing and reaches the slot by name.
        return LoadTableCached<TableArtifactStat>("TableArtifactStat", tableTableArtifactStat, &ResetTableArtifactStat);
    }

    const SerializeDictionaryString<TableArtifactStatData>* TableAccess::TableArtifactStatDictionary() {
        TableArtifactStat* table = GetTableArtifactStat();
        // Guards the member call, since the table getter may give null.
        return table ? &table->tableDatas() : nullptr;
    }

    const SerializeDictionaryString<TableArtifactStatData>* TableAccess::GetTableArtifactStatDictionary() {
        return TableArtifactStatDictionary();
    }

    const TableArtifactStatData* TableAccess::GetTableArtifactStatData(const std::string& key) {
        const auto* dictionary = TableArtifactStatDictionary();
        // The null test comes first in the condition and the return protects the dereference
        // below.
        if (dictionary == nullptr || key.empty()) return nullptr;
        // Not Find TableArtifactStatData // KeyName : key
        return dictionary->TryGet(key);
    }
}  // namespace Tamborel::Table
