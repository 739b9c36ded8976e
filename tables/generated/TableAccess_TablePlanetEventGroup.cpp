// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/TableAccess_TablePlanetEventGroup.h"

#include "tables/TableAsset.h"
#include "tables/generated/TablePlanetEventGroup.h"

namespace Tamborel::Table {
    namespace {
        // Obtains the TablePlanetEventGroup table and reads rows from it by string key. One
        // unnamed-namespace pointer backs all the accessors, which keeps the loading details out
        // of reach of other translation units.
        TablePlanetEventGroup* tableTablePlanetEventGroup = nullptr;
        // Leaves the table object alone; pointers that callers already hold are not changed by
        // this.
        void ResetTablePlanetEventGroup() { tableTablePlanetEventGroup = nullptr; }
    }  // namespace

    TablePlanetEventGroup* TableAccess::GetTablePlanetEventGroup() {
        // Type, name string, pointer and reset function all belong to the same table and must
        // change together.
        return LoadTableCached<TablePlanetEventGroup>("TablePlanetEventGroup", tableTablePlanetEventGroup, &ResetTablePlanetEventGroup);
    }

    const SerializeDictionaryString<TablePlanetEventGroupData>* TableAccess::TablePlanetEventGroupDictionary() {
        TablePlanetEventGroup* table = GetTablePlanetEventGroup();
        return table ? &table->tableDatas() : nullptr;
    }

    const SerializeDictionaryString<TablePlanetEventGroupData>* TableAccess::GetTablePlanetEventGroupDictionary() {
        return TablePlanetEventGroupDictionary();
    }

    const TablePlanetEventGroupData* TableAccess::GetTablePlanetEventGroupData(const std::string& key) {
        const auto* dictionary = TablePlanetEventGroupDictionary();
        // The early return also protects the call below from a null dictionary.
        if (dictionary == nullptr || key.empty()) return nullptr;
        // Not Find TablePlanetEventGroupData // KeyName : key
        return dictionary->TryGet(key);
    }
}  // namespace Tamborel::Table
