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
    // One row of building data, filled by SetData and read through const getters. The key is
    // handed to ITableData, so it is not declared here.
    class BaseTableBuildingData : public ITableData {
    public:
        BaseTableBuildingData() = default;
        explicit BaseTableBuildingData(std::string key) : ITableData(std::move(key)) {}

        void Initialize() override {}

    private:
        // Empty braces set the enum to its zero value, so a row that has not been loaded still
        // reads as something defined.
        BuildingType _buildingType{};
        std::string _stat;
        float _scale{};
        std::string _prefab;
        std::string _skeleton;

    public:
        BuildingType buildingType() const { return _buildingType; }
        // Refers to the string inside this row, so the reference must not outlive the row.
        const std::string& stat() const { return _stat; }
        float scale() const { return _scale; }
        const std::string& prefab() const { return _prefab; }
        const std::string& skeleton() const { return _skeleton; }

        void SetData(const TableRowCells& list) override;
        void VisitFields(FieldVisitor& visitor) override;
        std::span<const FieldDecl> DeclaredFields() const override;
    };
}  // namespace Tamborel::Table
