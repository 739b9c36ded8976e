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
    // Holds one row of the table. SetData fills it from cells, VisitFields hands the fields to a
    // visitor by name, and other code reads them through the const getters.
    class BaseTableSampleData : public ITableData {
    public:
        BaseTableSampleData() = default;
        explicit BaseTableSampleData(std::string key) : ITableData(std::move(key)) {}

        void Initialize() override {}

    private:
        // The braces set the enum and, below, the integer to zero, so a row that was never filled
        // has defined values.
        GradeType _grade{};
        std::vector<int32_t> _weights;
        std::vector<UnitType> _kinds;
        std::vector<std::vector<float>> _grid;
        uint64_t _big{};
        engine::Color _tint;

    public:
        GradeType grade() const { return _grade; }
        // The container getters return references into this row: they end with it, and a later
        // SetData changes what they show.
        const std::vector<int32_t>& weights() const { return _weights; }
        const std::vector<UnitType>& kinds() const { return _kinds; }
        const std::vector<std::vector<float>>& grid() const { return _grid; }
        uint64_t big() const { return _big; }
        const engine::Color& tint() const { return _tint; }

        void SetData(const TableRowCells& list) override;
        void VisitFields(FieldVisitor& visitor) override;
        std::span<const FieldDecl> DeclaredFields() const override;
    };
}  // namespace Tamborel::Table
