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
    // Holds one row made only of numbers and enums, apart from the key in the base class. Its
    // getters therefore return plain values that stay valid after the row is gone.
    class BaseTableRangeData : public ITableData {
    public:
        BaseTableRangeData() = default;
        explicit BaseTableRangeData(std::string key) : ITableData(std::move(key)) {}

        void Initialize() override {}

    private:
        // Stored as loaded: the class applies no range check or unit conversion to its floats.
        float _radius{};
        float _angle{};
        PosType _posType{};
        RangeType _rangeType{};
        // A signed 32-bit integer without named flags in this class.
        int32_t _dirBit{};
        float _dist{};

    public:
        float radius() const { return _radius; }
        float angle() const { return _angle; }
        PosType posType() const { return _posType; }
        RangeType rangeType() const { return _rangeType; }
        int32_t dirBit() const { return _dirBit; }
        float dist() const { return _dist; }

        void SetData(const TableRowCells& list) override;
        void VisitFields(FieldVisitor& visitor) override;
        std::span<const FieldDecl> DeclaredFields() const override;
    };
}  // namespace Tamborel::Table
