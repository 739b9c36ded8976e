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
    // Holds one row with two integers and two strings next to the key kept by the base class.
    // SetData is the override that loads them, and the getters only read.
    class BaseTablePlanetPatrolData : public ITableData {
    public:
        BaseTablePlanetPatrolData() = default;
        // Takes the string by value and moves it into the base, which avoids a second copy. The
        // integers stay 0 and the strings empty until SetData runs.
        explicit BaseTablePlanetPatrolData(std::string key) : ITableData(std::move(key)) {}

        void Initialize() override {}

    private:
        int32_t _category{};
        int32_t _level{};
        std::string _patrolDefault;
        std::string _patrolSpecial;

    public:
        int32_t category() const { return _category; }
        int32_t level() const { return _level; }
        const std::string& patrolDefault() const { return _patrolDefault; }
        const std::string& patrolSpecial() const { return _patrolSpecial; }

        void SetData(const TableRowCells& list) override;
        void VisitFields(FieldVisitor& visitor) override;
        std::span<const FieldDecl> DeclaredFields() const override;
    };
}  // namespace Tamborel::Table
