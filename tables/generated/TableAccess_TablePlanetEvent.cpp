// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/TableAccess_TablePlanetEvent.h"

#include "tables/TableAsset.h"
#include "tables/generated/TablePlanetEvent.h"

namespace Tamborel::Table {
    namespace {
        // Hands out TablePlanetEvent data from a table obtained through LoadTableCached. The
        // dictionary and row functions keep no state of their own, so each call starts again from
        // GetTablePlanetEvent.
        TablePlanetEvent* tableTablePlanetEvent = nullptr;
        // Setting null here affects this table's pointer alone; the other tables have their own.
        void ResetTablePlanetEvent() { tableTablePlanetEvent = nullptr; }
    }  // namespace

    TablePlanetEvent* TableAccess::GetTablePlanetEvent() {
        return LoadTableCached<TablePlanetEvent>("TablePlanetEvent", tableTablePlanetEvent, &ResetTablePlanetEvent);
    }

    const SerializeDictionaryString<TablePlanetEventData>* TableAccess::TablePlanetEventDictionary() {
        TablePlanetEvent* table = GetTablePlanetEvent();
        // Without the null test, a table that failed to load would be dereferenced here.
        return table ? &table->tableDatas() : nullptr;
    }

    const SerializeDictionaryString<TablePlanetEventData>* TableAccess::GetTablePlanetEventDictionary() {
        return TablePlanetEventDictionary();
    }

    const TablePlanetEventData* TableAccess::GetTablePlanetEventData(const std::string& key) {
        const auto* dictionary = TablePlanetEventDictionary();
        // Either condition stops the lookup before the dictionary is used.
        if (dictionary == nullptr || key.empty()) return nullptr;
        // Not Find TablePlanetEventData // KeyName : key
        return dictionary->TryGet(key);
    }
}  // namespace Tamborel::Table
