// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "framework/Enums.h"
#include "tables/ITableData.h"

namespace Tamborel::Table {
    // Stores one group row: how to select, as an enum, and the keys to select from. It only
    // carries this data; no selection happens here.
    class BaseTablePECGroupData : public ITableData {
    public:
        BaseTablePECGroupData() = default;
        explicit BaseTablePECGroupData(std::string key) : ITableData(std::move(key)) {}

        void Initialize() override {}

    private:
        SelectType _selectType{};
        // Keys are kept as strings in list order, with duplicates neither removed nor checked for
        // in this class.
        std::vector<std::string> _pecKeys;

    public:
        SelectType selectType() const { return _selectType; }
        const std::vector<std::string>& pecKeys() const { return _pecKeys; }

        void SetData(const TableRowCells& list) override;
        void VisitFields(FieldVisitor& visitor) override;
        std::span<const FieldDecl> DeclaredFields() const override;
    };
}  // namespace Tamborel::Table
