// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/TableAccess_TableContent.h"

#include "tables/TableAsset.h"
#include "tables/generated/TableContent.h"

namespace Tamborel::Table {
    namespace {
        TableContent* tableTableContent = nullptr;
        // Given to LoadTableCached as a plain function pointer, so it takes no arguments and must
        // keep this signature. It clears the pointer and frees nothing.
        void ResetTableContent() { tableTableContent = nullptr; }
    }  // namespace

    TableContent* TableAccess::GetTableContent() {
        return LoadTableCached<TableContent>("TableContent", tableTableContent, &ResetTableContent);
    }

    const SerializeDictionaryString<TableContentData>* TableAccess::TableContentDictionary() {
        TableContent* table = GetTableContent();
        // Without this null test, a table that failed to load would be dereferenced. The null is
        // passed on to the caller instead.
        return table ? &table->tableDatas() : nullptr;
    }

    // Forwards to TableContentDictionary, so both names give the same pointer and the same null
    // case.
    const SerializeDictionaryString<TableContentData>* TableAccess::GetTableContentDictionary() {
        return TableContentDictionary();
    }

    const TableContentData* TableAccess::GetTableContentData(const std::string& key) {
        const auto* dictionary = TableContentDictionary();
        if (dictionary == nullptr || key.empty()) return nullptr;
        // Not Find TableContentData // KeyName : key
        return dictionary->TryGet(key);
    }
}  // namespace Tamborel::Table
