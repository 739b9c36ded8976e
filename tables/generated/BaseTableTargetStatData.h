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
    // Holds one row that pairs a TargetStatType with a float, under the key kept by ITableData.
    // Both fields start at zero and have getters but no setters, so values come in through the
    // class's own overrides rather than by assignment from outside.
    class BaseTableTargetStatData : public ITableData {
    public:
        BaseTableTargetStatData() = default;
        explicit BaseTableTargetStatData(std::string key) : ITableData(std::move(key)) {}

        void Initialize() override {}

    private:
        TargetStatType _targetStatType{};
        float _value{};

    public:
        TargetStatType targetStatType() const { return _targetStatType; }
        float value() const { return _value; }

        void SetData(const TableRowCells& list) override;
        void VisitFields(FieldVisitor& visitor) override;
        std::span<const FieldDecl> DeclaredFields() const override;
    };
}  // namespace Tamborel::Table
