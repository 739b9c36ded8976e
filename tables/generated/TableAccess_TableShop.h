// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include <string>

#include "framework/SerializeTypes.h"

namespace Tamborel::Table {
    class TableShop;
    class TableShopData;

    namespace TableAccess {
        TableShop* GetTableShop();
        const SerializeDictionaryString<TableShopData>* TableShopDictionary();
        const SerializeDictionaryString<TableShopData>* GetTableShopDictionary();
        const TableShopData* GetTableShopData(const std::string& key);
    }  // namespace TableAccess
}  // namespace Tamborel::Table
