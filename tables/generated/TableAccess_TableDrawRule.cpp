// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/TableAccess_TableDrawRule.h"

#include "tables/TableAsset.h"
#include "tables/generated/TableDrawRule.h"

namespace Tamborel::Table {
    namespace {
        // Holds null until a table is cached. The reset function below returns it to that state
        // without freeing the object.
        TableDrawRule* tableTableDrawRule = nullptr;
        void ResetTableDrawRule() { tableTableDrawRule = nullptr; }
    }  // namespace

    TableDrawRule* TableAccess::GetTableDrawRule() {
        return LoadTableCached<TableDrawRule>("TableDrawRule", tableTableDrawRule, &ResetTableDrawRule);
    }

    const SerializeDictionaryString<TableDrawRuleData>* TableAccess::TableDrawRuleDictionary() {
        TableDrawRule* table = GetTableDrawRule();
        // Takes the address of what tableDatas() refers to, so no rows are copied here. When the
        // table is null the call is skipped and null is returned.
        return table ? &table->tableDatas() : nullptr;
    }

    const SerializeDictionaryString<TableDrawRuleData>* TableAccess::GetTableDrawRuleDictionary() {
        return TableDrawRuleDictionary();
    }

    // The key is checked after the dictionary is fetched, so an empty key still goes through
    // GetTableDrawRule before the null return.
    const TableDrawRuleData* TableAccess::GetTableDrawRuleData(const std::string& key) {
        const auto* dictionary = TableDrawRuleDictionary();
        if (dictionary == nullptr || key.empty()) return nullptr;
        // Not Find TableDrawRuleData // KeyName : key
        return dictionary->TryGet(key);
    }
}  // namespace Tamborel::Table
