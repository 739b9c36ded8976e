// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/TableAccess_TableExp.h"

#include "tables/TableAsset.h"
#include "tables/generated/TableExp.h"

namespace Tamborel::Table {
    namespace {
        TableExp* tableTableExp = nullptr;
        // Puts the pointer back to its starting null. The table is not deleted.
        void ResetTableExp() { tableTableExp = nullptr; }
    }  // namespace

    TableExp* TableAccess::GetTableExp() {
        // The string is the name handed to the loader and is not checked against the type by the
        // compiler, so keep it in step with TableExp.
        return LoadTableCached<TableExp>("TableExp", tableTableExp, &ResetTableExp);
    }

    const SerializeDictionaryString<TableExpData>* TableAccess::TableExpDictionary() {
        TableExp* table = GetTableExp();
        return table ? &table->tableDatas() : nullptr;
    }

    const SerializeDictionaryString<TableExpData>* TableAccess::GetTableExpDictionary() {
        return TableExpDictionary();
    }

    // A null result can mean a missing table or an empty key; both are decided before the
    // dictionary is searched.
    const TableExpData* TableAccess::GetTableExpData(const std::string& key) {
        const auto* dictionary = TableExpDictionary();
        if (dictionary == nullptr || key.empty()) return nullptr;
        // Not Find TableExpData // KeyName : key
        return dictionary->TryGet(key);
    }
}  // namespace Tamborel::Table
