// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/TableAccess_TableShop.h"

#include "tables/TableAsset.h"
#include "tables/generated/TableShop.h"

namespace Tamborel::Table {
    namespace {
        TableShop* tableTableShop = nullptr;
        void ResetTableShop() { tableTableShop = nullptr; }
    }  // namespace

    TableShop* TableAccess::GetTableShop() {
        return LoadTableCached<TableShop>("TableShop", tableTableShop, &ResetTableShop);
    }

    const SerializeDictionaryString<TableShopData>* TableAccess::TableShopDictionary() {
        TableShop* table = GetTableShop();
        return table ? &table->tableDatas() : nullptr;
    }

    const SerializeDictionaryString<TableShopData>* TableAccess::GetTableShopDictionary() {
        return TableShopDictionary();
    }

    const TableShopData* TableAccess::GetTableShopData(const std::string& key) {
        const auto* dictionary = TableShopDictionary();
        if (dictionary == nullptr || key.empty()) return nullptr;
        // Not Find TableShopData // KeyName : key
        return dictionary->TryGet(key);
    }
}  // namespace Tamborel::Table
