// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/TableAccess_TablePlanetEventAction.h"

#include "tables/TableAsset.h"
#include "tables/generated/TablePlanetEventAction.h"

namespace Tamborel::Table {
    namespace {
        // Finds TablePlanetEventAction rows by string key and also exposes the whole table and its
        // dictionary. The table accessor is the single point where this pointer is handed to the
        // loader, so the other functions depend on it for loading and for null on failure.
        TablePlanetEventAction* tableTablePlanetEventAction = nullptr;
        // Nulls the pointer but destroys nothing, so it does not release the table's memory.
        void ResetTablePlanetEventAction() { tableTablePlanetEventAction = nullptr; }
    }  // namespace

    TablePlanetEventAction* TableAccess::GetTablePlanetEventAction() {
        return LoadTableCached<TablePlanetEventAction>("TablePlanetEventAction", tableTablePlanetEventAction, &ResetTablePlanetEventAction);
    }

    const SerializeDictionaryString<TablePlanetEventActionData>* TableAccess::TablePlanetEventActionDictionary() {
        TablePlanetEventAction* table = GetTablePlanetEventAction();
        return table ? &table->tableDatas() : nullptr;
    }

    const SerializeDictionaryString<TablePlanetEventActionData>* TableAccess::GetTablePlanetEventActionDictionary() {
        // Plain forwarder, so a change to TablePlanetEventActionDictionary reaches callers of both
        // names.
        return TablePlanetEventActionDictionary();
    }

    const TablePlanetEventActionData* TableAccess::GetTablePlanetEventActionData(const std::string& key) {
        const auto* dictionary = TablePlanetEventActionDictionary();
        // Tests the dictionary first, then the key; both must pass before TryGet runs.
        if (dictionary == nullptr || key.empty()) return nullptr;
        // Not Find TablePlanetEventActionData // KeyName : key
        return dictionary->TryGet(key);
    }
}  // namespace Tamborel::Table
