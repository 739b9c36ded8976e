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
    // Holds one passive row as three strings beside the inherited key. The strings are stored
    // unparsed, so giving them meaning is left to the code that reads them.
    class BaseTablePassiveData : public ITableData {
    public:
        BaseTablePassiveData() = default;
        explicit BaseTablePassiveData(std::string key) : ITableData(std::move(key)) {}

        void Initialize() override {}

    private:
        std::string _condition;
        std::string _stat;
        std::string _skill;

    public:
        // Returns a reference into this object, so copy the string if it has to outlive the row or
        // a reload.
        const std::string& condition() const { return _condition; }
        const std::string& stat() const { return _stat; }
        const std::string& skill() const { return _skill; }

        void SetData(const TableRowCells& list) override;
        void VisitFields(FieldVisitor& visitor) override;
        std::span<const FieldDecl> DeclaredFields() const override;
    };
}  // namespace Tamborel::Table
