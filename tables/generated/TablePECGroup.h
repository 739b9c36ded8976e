// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include "framework/SerializeTypes.h"
#include "tables/ITable.h"
#include "tables/TablePECGroupData.h"

namespace Tamborel::Table {
    // Holds TablePECGroupData rows by string key, adding just storage and access, with the shape
    // of a row defined entirely by the data type it includes.
    class TablePECGroup : public ITableT<TablePECGroupData> {
    private:
        SerializeDictionaryString<TablePECGroupData> _tableDatas;

    public:
        SerializeDictionaryString<TablePECGroupData>& tableDatas() override { return _tableDatas; }
        const SerializeDictionaryString<TablePECGroupData>& tableDatas() const override { return _tableDatas; }
    };
}  // namespace Tamborel::Table
