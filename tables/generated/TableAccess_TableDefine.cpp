// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/TableAccess_TableDefine.h"

#include "tables/TableAsset.h"
#include "tables/generated/TableDefine.h"

namespace Tamborel::Table {
    namespace {
        TableDefine* tableTableDefine = nullptr;
        // Sets the pointer to null and leaves the table object itself untouched, so it does not
        // act as a destructor for the table.
        void ResetTableDefine() { tableTableDefine = nullptr; }
    }  // namespace

    TableDefine* TableAccess::GetTableDefine() {
        // The type argument, name string, pointer and reset function all name one table and must
        // change together.
        return LoadTableCached<TableDefine>("TableDefine", tableTableDefine, &ResetTableDefine);
    }

    const SerializeDictionaryString<TableDefineData>* TableAccess::TableDefineDictionary() {
        TableDefine* table = GetTableDefine();
        return table ? &table->tableDatas() : nullptr;
    }

    const SerializeDictionaryString<TableDefineData>* TableAccess::GetTableDefineDictionary() {
        return TableDefineDictionary();
    }

    // Builds on TableDefineDictionary, so a missing table shows up here as a null dictionary and
    // ends as a null row, the same result as an empty key.
    const TableDefineData* TableAccess::GetTableDefineData(const std::string& key) {
        const auto* dictionary = TableDefineDictionary();
        if (dictionary == nullptr || key.empty()) return nullptr;
        // Not Find TableDefineData // KeyName : key
        return dictionary->TryGet(key);
    }
}  // namespace Tamborel::Table
