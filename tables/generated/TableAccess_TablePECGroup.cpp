// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/TableAccess_TablePECGroup.h"

#include "tables/TableAsset.h"
#include "tables/generated/TablePECGroup.h"

namespace Tamborel::Table {
    namespace {
        // Gives access to the TablePECGroup table as a whole, as a dictionary, or one row at a
        // time. Each route ends in GetTablePECGroup, which works with this file-local pointer.
        TablePECGroup* tableTablePECGroup = nullptr;
        void ResetTablePECGroup() { tableTablePECGroup = nullptr; }
    }  // namespace

    TablePECGroup* TableAccess::GetTablePECGroup() {
        // The reset function goes along with the pointer because code elsewhere cannot name either
        // of them.
        return LoadTableCached<TablePECGroup>("TablePECGroup", tableTablePECGroup, &ResetTablePECGroup);
    }

    const SerializeDictionaryString<TablePECGroupData>* TableAccess::TablePECGroupDictionary() {
        TablePECGroup* table = GetTablePECGroup();
        return table ? &table->tableDatas() : nullptr;
    }

    const SerializeDictionaryString<TablePECGroupData>* TableAccess::GetTablePECGroupDictionary() {
        return TablePECGroupDictionary();
    }

    const TablePECGroupData* TableAccess::GetTablePECGroupData(const std::string& key) {
        const auto* dictionary = TablePECGroupDictionary();
        // The table is requested before the key is tested, so even an empty key can trigger a
        // load.
        if (dictionary == nullptr || key.empty()) return nullptr;
        // Not Find TablePECGroupData // KeyName : key
        return dictionary->TryGet(key);
    }
}  // namespace Tamborel::Table
