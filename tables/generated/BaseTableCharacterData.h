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
    // Character row whose columns are strings apart from one float list, loaded by SetData and
    // exposed read-only.
    class BaseTableCharacterData : public ITableData {
    public:
        BaseTableCharacterData() = default;
        // Takes the string by value and moves it on to the base, so a temporary key is not copied.
        explicit BaseTableCharacterData(std::string key) : ITableData(std::move(key)) {}

        void Initialize() override {}

    private:
        std::string _img;
        std::string _cost;
        std::vector<float> _illustPivot;
        std::string _skin;

    public:
        const std::string& img() const { return _img; }
        const std::string& cost() const { return _cost; }
        // The list is empty before loading, so check its size before indexing into it.
        const std::vector<float>& illustPivot() const { return _illustPivot; }
        const std::string& skin() const { return _skin; }

        void SetData(const TableRowCells& list) override;
        void VisitFields(FieldVisitor& visitor) override;
        std::span<const FieldDecl> DeclaredFields() const override;
    };
}  // namespace Tamborel::Table
