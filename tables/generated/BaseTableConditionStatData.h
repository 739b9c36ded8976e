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
    // Pairs one ConditionType with one float under the key held by the base class.
    class BaseTableConditionStatData : public ITableData {
    public:
        BaseTableConditionStatData() = default;
        explicit BaseTableConditionStatData(std::string key) : ITableData(std::move(key)) {}

        void Initialize() override {}

    private:
        // Starts at the enum's zero value, whatever enumerator that may be, until SetData replaces
        // it.
        ConditionType _conditionType{};
        float _value{};

    public:
        // Returned by value, so the result stays usable after the row is reloaded or destroyed.
        ConditionType conditionType() const { return _conditionType; }
        float value() const { return _value; }

        void SetData(const TableRowCells& list) override;
        void VisitFields(FieldVisitor& visitor) override;
        std::span<const FieldDecl> DeclaredFields() const override;
    };
}  // namespace Tamborel::Table
