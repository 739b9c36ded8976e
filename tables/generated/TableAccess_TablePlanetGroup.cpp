// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/TableAccess_TablePlanetGroup.h"

#include "tables/TableAsset.h"
#include "tables/generated/TablePlanetGroup.h"

namespace Tamborel::Table {
    namespace {
        // Looks up TablePlanetGroup rows, asking for the table on each call instead of keeping a
        // dictionary pointer. That way a cleared table pointer leaves no stale dictionary behind
        // in this code.
        TablePlanetGroup* tableTablePlanetGroup = nullptr;
        // Only this pointer is cleared, and no destructor runs.
        void ResetTablePlanetGroup() { tableTablePlanetGroup = nullptr; }
    }  // namespace

    TablePlanetGroup* TableAccess::GetTablePlanetGroup() {
        return LoadTableCached<TablePlanetGroup>("TablePlanetGroup", tableTablePlanetGroup, &ResetTablePlanetGroup);
    }

    const SerializeDictionaryString<TablePlanetGroupData>* TableAccess::TablePlanetGroupDictionary() {
        TablePlanetGroup* table = GetTablePlanetGroup();
        // Null here is passed on to the row lookup, which tests for it.
        return table ? &table->tableDatas() : nullptr;
    }

    const SerializeDictionaryString<TablePlanetGroupData>* TableAccess::GetTablePlanetGroupDictionary() {
        return TablePlanetGroupDictionary();
    }

    const TablePlanetGroupData* TableAccess::GetTablePlanetGroupData(const std::string& key) {
        const auto* dictionary = TablePlanetGroupDictionary();
        // With no table, even a valid key gives null, so null alone does not prove the key is
        // absent.
        if (dictionary == nullptr || key.empty()) return nullptr;
        // Not Find TablePlanetGroupData // KeyName : key
        return dictionary->TryGet(key);
    }
}  // namespace Tamborel::Table
