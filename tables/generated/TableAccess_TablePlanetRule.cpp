// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/TableAccess_TablePlanetRule.h"

#include "tables/TableAsset.h"
#include "tables/generated/TablePlanetRule.h"

namespace Tamborel::Table {
    namespace {
        // Provides read access to TablePlanetRule rows by string key, starting from a table
        // pointer that begins as null and is managed together with LoadTableCached.
        TablePlanetRule* tableTablePlanetRule = nullptr;
        // Clearing does not delete, so ownership of the table must lie outside this function.
        void ResetTablePlanetRule() { tableTablePlanetRule = nullptr; }
    }  // namespace

    TablePlanetRule* TableAccess::GetTablePlanetRule() {
        return LoadTableCached<TablePlanetRule>("TablePlanetRule", tableTablePlanetRule, &ResetTablePlanetRule);
    }

    const SerializeDictionaryString<TablePlanetRuleData>* TableAccess::TablePlanetRuleDictionary() {
        TablePlanetRule* table = GetTablePlanetRule();
        // Const is added to the dictionary on return, so callers cannot alter the table through
        // it.
        return table ? &table->tableDatas() : nullptr;
    }

    const SerializeDictionaryString<TablePlanetRuleData>* TableAccess::GetTablePlanetRuleDictionary() {
        return TablePlanetRuleDictionary();
    }

    const TablePlanetRuleData* TableAccess::GetTablePlanetRuleData(const std::string& key) {
        const auto* dictionary = TablePlanetRuleDictionary();
        // Key "" and a missing dictionary share one exit, and callers see the same null for both.
        if (dictionary == nullptr || key.empty()) return nullptr;
        // Not Find TablePlanetRuleData // KeyName : key
        return dictionary->TryGet(key);
    }
}  // namespace Tamborel::Table
