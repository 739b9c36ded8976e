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
    // Represents one item row, mixing text with two enums, on top of the inherited key. Loading
    // goes through SetData, and other code reads the result through const getters.
    class BaseTableItemData : public ITableData {
    public:
        BaseTableItemData() = default;
        explicit BaseTableItemData(std::string key) : ITableData(std::move(key)) {}

        // Does nothing because no member here is computed from another; a subclass can still
        // override it.
        void Initialize() override {}

    private:
        std::string _name;
        std::string _desc;
        GradeType _grade{};
        ItemType _itemType{};
        // Separate from the row's own key: this one comes from cell 5, while the inherited key
        // comes from cell 0.
        std::string _itemKey;
        std::string _icon;

    public:
        const std::string& name() const { return _name; }
        const std::string& desc() const { return _desc; }
        GradeType grade() const { return _grade; }
        ItemType itemType() const { return _itemType; }
        const std::string& itemKey() const { return _itemKey; }
        const std::string& icon() const { return _icon; }

        void SetData(const TableRowCells& list) override;
        void VisitFields(FieldVisitor& visitor) override;
        std::span<const FieldDecl> DeclaredFields() const override;
    };
}  // namespace Tamborel::Table
