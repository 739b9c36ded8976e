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
    // Pairs a key with two strings that SetData loads and the getters return by const reference.
    // Neither getter falls back to the other string.
    class BaseTableLocalizeData : public ITableData {
    public:
        BaseTableLocalizeData() = default;
        explicit BaseTableLocalizeData(std::string key) : ITableData(std::move(key)) {}

        void Initialize() override {}

    private:
        // Private, so even a subclass has to read it through ko() and cannot assign it directly.
        std::string _ko;
        std::string _en;

    public:
        const std::string& ko() const { return _ko; }
        const std::string& en() const { return _en; }

        void SetData(const TableRowCells& list) override;
        void VisitFields(FieldVisitor& visitor) override;
        std::span<const FieldDecl> DeclaredFields() const override;
    };
}  // namespace Tamborel::Table
