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
    // General key-to-values row that can carry floats, strings or both, in two lists filled from
    // separate cells.
    class BaseTableDefineData : public ITableData {
    public:
        BaseTableDefineData() = default;
        explicit BaseTableDefineData(std::string key) : ITableData(std::move(key)) {}

        void Initialize() override {}

    private:
        // The lists are loaded independently, so their lengths may differ and either can be empty;
        // an index valid in one need not be valid in the other.
        std::vector<float> _val;
        std::vector<std::string> _strVal;

    public:
        const std::vector<float>& val() const { return _val; }
        const std::vector<std::string>& strVal() const { return _strVal; }

        void SetData(const TableRowCells& list) override;
        void VisitFields(FieldVisitor& visitor) override;
        std::span<const FieldDecl> DeclaredFields() const override;
    };
}  // namespace Tamborel::Table
