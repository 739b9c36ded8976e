// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include "framework/SerializeTypes.h"
#include "tables/ITable.h"
#include "tables/TableShopData.h"

namespace Tamborel::Table {
    // Owns the TableShopData entries and offers them through ITableT; the registry creates it for
    // "Shop".
    class TableShop : public ITableT<TableShopData> {
    private:
        SerializeDictionaryString<TableShopData> _tableDatas;

    public:
        // A reference to the member, so an importer or editor of the entries works on the table
        // directly.
        SerializeDictionaryString<TableShopData>& tableDatas() override { return _tableDatas; }
        const SerializeDictionaryString<TableShopData>& tableDatas() const override { return _tableDatas; }
    };
}  // namespace Tamborel::Table
