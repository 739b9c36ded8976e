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
    // Holds one row made of a key, a number, two strings and a list of strings. A new object
    // carries only defaults, SetData replaces them from a row of cells, and the getters read them
    // back.
    class BaseTablePlanetGroupData : public ITableData {
    public:
        BaseTablePlanetGroupData() = default;
        explicit BaseTablePlanetGroupData(std::string key) : ITableData(std::move(key)) {}

        // Nothing to prepare here: no member of this class is derived from another, so SetData
        // alone fills the row.
        void Initialize() override {}

    private:
        int32_t _category{};
        std::string _name;
        std::string _icon;
        // Kept as plain strings, in a vector owned by this row.
        std::vector<std::string> _planetList;

    public:
        int32_t category() const { return _category; }
        const std::string& name() const { return _name; }
        const std::string& icon() const { return _icon; }
        const std::vector<std::string>& planetList() const { return _planetList; }

        void SetData(const TableRowCells& list) override;
        void VisitFields(FieldVisitor& visitor) override;
        std::span<const FieldDecl> DeclaredFields() const override;
    };
}  // namespace Tamborel::Table
