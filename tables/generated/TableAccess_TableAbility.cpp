// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/TableAccess_TableAbility.h"

#include "tables/TableAsset.h"
#include "tables/generated/TableAbility.h"

namespace Tamborel::Table {
    namespace {
        // Gives access to the ability table in steps: a cached table pointer, then its dictionary,
        // then a single row, with null passed down when the table is unavailable.
        TableAbility* tableTableAbility = nullptr;
        // Handed to LoadTableCached so the pointer, private to this source file, can be cleared
        // from outside it.
        void ResetTableAbility() { tableTableAbility = nullptr; }
    }  // namespace

    TableAbility* TableAccess::GetTableAbility() {
        return LoadTableCached<TableAbility>("TableAbility", tableTableAbility, &ResetTableAbility);
    }

    const SerializeDictionaryString<TableAbilityData>* TableAccess::TableAbilityDictionary() {
        TableAbility* table = GetTableAbility();
        // The address is that of the table's own member, so it is valid only while the table
        // lives.
        return table ? &table->tableDatas() : nullptr;
    }

    const SerializeDictionaryString<TableAbilityData>* TableAccess::GetTableAbilityDictionary() {
        return TableAbilityDictionary();
    }

    const TableAbilityData* TableAccess::GetTableAbilityData(const std::string& key) {
        const auto* dictionary = TableAbilityDictionary();
        // The dictionary is fetched before the key is tested, so even an empty key goes through
        // the table getter.
        if (dictionary == nullptr || key.empty()) return nullptr;
        // Not Find TableAbilityData // KeyName : key
        return dictionary->TryGet(key);
    }
}  // namespace Tamborel::Table
