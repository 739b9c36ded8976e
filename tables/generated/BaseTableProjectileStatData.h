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
    // Pairs one enum with one float under a row key. Both start at zero and get their real content
    // from SetData.
    class BaseTableProjectileStatData : public ITableData {
    public:
        BaseTableProjectileStatData() = default;
        explicit BaseTableProjectileStatData(std::string key) : ITableData(std::move(key)) {}

        // Deliberately empty override: the two columns are used as loaded, with no further step.
        void Initialize() override {}

    private:
        ProjectileStatType _projectileStatType{};
        float _value{};

    public:
        // Returned by value, so the result does not depend on the lifetime of the row.
        ProjectileStatType projectileStatType() const { return _projectileStatType; }
        float value() const { return _value; }

        void SetData(const TableRowCells& list) override;
        void VisitFields(FieldVisitor& visitor) override;
        std::span<const FieldDecl> DeclaredFields() const override;
    };
}  // namespace Tamborel::Table
