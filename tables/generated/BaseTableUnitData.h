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
    // Represents one unit row: two integers, two enums, a scale and two strings, with the key held
    // by ITableData. SetData fills the private members from cells, and callers then read them
    // through const getters.
    class BaseTableUnitData : public ITableData {
    public:
        BaseTableUnitData() = default;
        explicit BaseTableUnitData(std::string key) : ITableData(std::move(key)) {}

        void Initialize() override {}

    private:
        // The braces zero the numeric and enum members, so a row that has not been through SetData
        // reads as 0 rather than as garbage.
        int32_t _category{};
        int32_t _index{};
        UnitType _unitType{};
        GradeType _gradeType{};
        float _scale{};
        std::string _prefab;
        std::string _skeleton;

    public:
        int32_t category() const { return _category; }
        int32_t index() const { return _index; }
        UnitType unitType() const { return _unitType; }
        GradeType gradeType() const { return _gradeType; }
        float scale() const { return _scale; }
        // Returns a reference to the member, so it must not outlive the row, and a later SetData
        // changes what it shows.
        const std::string& prefab() const { return _prefab; }
        const std::string& skeleton() const { return _skeleton; }

        void SetData(const TableRowCells& list) override;
        void VisitFields(FieldVisitor& visitor) override;
        std::span<const FieldDecl> DeclaredFields() const override;
    };
}  // namespace Tamborel::Table
