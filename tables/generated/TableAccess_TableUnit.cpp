// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/TableAccess_TableUnit.h"

#include "tables/TableAsset.h"
#include "tables/generated/TableUnit.h"

namespace Tamborel::Table {
    namespace {
        TableUnit* tableTableUnit = nullptr;
        void ResetTableUnit() { tableTableUnit = nullptr; }
    }  // namespace

    TableUnit* TableAccess::GetTableUnit() {
        return LoadTableCached<TableUnit>("TableUnit", tableTableUnit, &ResetTableUnit);
    }

    const SerializeDictionaryString<TableUnitData>* TableAccess::TableUnitDictionary() {
        TableUnit* table = GetTableUnit();
        return table ? &table->tableDatas() : nullptr;
    }

    const SerializeDictionaryString<TableUnitData>* TableAccess::GetTableUnitDictionary() {
        return TableUnitDictionary();
    }

    const TableUnitData* TableAccess::GetTableUnitData(const std::string& key) {
        const auto* dictionary = TableUnitDictionary();
        if (dictionary == nullptr || key.empty()) return nullptr;
        // Not Find TableUnitData // KeyName : key
        return dictionary->TryGet(key);
    }
}  // namespace Tamborel::Table
