// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/TableAccess_TableCharacter.h"

#include "tables/TableAsset.h"
#include "tables/generated/TableCharacter.h"

namespace Tamborel::Table {
    namespace {
        TableCharacter* tableTableCharacter = nullptr;
        // Only the pointer is cleared. The table object is left alone, and pointers callers
        // already hold are not updated.
        void ResetTableCharacter() { tableTableCharacter = nullptr; }
    }  // namespace

    TableCharacter* TableAccess::GetTableCharacter() {
        return LoadTableCached<TableCharacter>("TableCharacter", tableTableCharacter, &ResetTableCharacter);
    }

    // Returns the address of the table's own dictionary rather than a copy, so the result depends
    // on the table staying alive. Null when GetTableCharacter gives null.
    const SerializeDictionaryString<TableCharacterData>* TableAccess::TableCharacterDictionary() {
        TableCharacter* table = GetTableCharacter();
        return table ? &table->tableDatas() : nullptr;
    }

    const SerializeDictionaryString<TableCharacterData>* TableAccess::GetTableCharacterDictionary() {
        return TableCharacterDictionary();
    }

    const TableCharacterData* TableAccess::GetTableCharacterData(const std::string& key) {
        const auto* dictionary = TableCharacterDictionary();
        // Two cases give null before any lookup: no dictionary, or an empty key. The first keeps
        // TryGet from being called through a null pointer.
        if (dictionary == nullptr || key.empty()) return nullptr;
        // Not Find TableCharacterData // KeyName : key
        return dictionary->TryGet(key);
    }
}  // namespace Tamborel::Table
