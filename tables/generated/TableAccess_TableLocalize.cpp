// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/TableAccess_TableLocalize.h"

#include "tables/TableAsset.h"
#include "tables/generated/TableLocalize.h"

namespace Tamborel::Table {
    namespace {
        TableLocalize* tableTableLocalize = nullptr;
        // Resets the pointer without freeing the table, so pointers given out before the reset are
        // neither cleared nor changed by it.
        void ResetTableLocalize() { tableTableLocalize = nullptr; }
    }  // namespace

    TableLocalize* TableAccess::GetTableLocalize() {
        return LoadTableCached<TableLocalize>("TableLocalize", tableTableLocalize, &ResetTableLocalize);
    }

    // Gets the table from GetTableLocalize on each call, which lets a call after a reset ask the
    // loader again. Null if no table is returned.
    const SerializeDictionaryString<TableLocalizeData>* TableAccess::TableLocalizeDictionary() {
        TableLocalize* table = GetTableLocalize();
        return table ? &table->tableDatas() : nullptr;
    }

    const SerializeDictionaryString<TableLocalizeData>* TableAccess::GetTableLocalizeDictionary() {
        return TableLocalizeDictionary();
    }

    const TableLocalizeData* TableAccess::GetTableLocalizeData(const std::string& key) {
        const auto* dictionary = TableLocalizeDictionary();
        // Callers get null, not a fallback row, for an empty key or a missing table.
        if (dictionary == nullptr || key.empty()) return nullptr;
        // Not Find TableLocalizeData // KeyName : key
        return dictionary->TryGet(key);
    }
}  // namespace Tamborel::Table
