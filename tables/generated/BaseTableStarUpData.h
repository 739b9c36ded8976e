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
    // Keeps one row with a description and a stat value, both as text, next to the key held by the
    // base class. SetData loads the row and the getters only read it.
    class BaseTableStarUpData : public ITableData {
    public:
        // Leaves both strings empty, ready for SetData to supply the key as well as the fields.
        BaseTableStarUpData() = default;
        explicit BaseTableStarUpData(std::string key) : ITableData(std::move(key)) {}

        void Initialize() override {}

    private:
        std::string _desc;
        std::string _stat;

    public:
        const std::string& desc() const { return _desc; }
        const std::string& stat() const { return _stat; }

        void SetData(const TableRowCells& list) override;
        void VisitFields(FieldVisitor& visitor) override;
        std::span<const FieldDecl> DeclaredFields() const override;
    };
}  // namespace Tamborel::Table
