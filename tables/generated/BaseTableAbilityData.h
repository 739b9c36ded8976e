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
    // Holds one ability row behind read-only accessors; SetData fills the fields from cells, after
    // which a derived class can build on them in Initialize.
    class BaseTableAbilityData : public ITableData {
    public:
        BaseTableAbilityData() = default;
        // Sets just the key; the other fields keep their defaults until SetData runs.
        explicit BaseTableAbilityData(std::string key) : ITableData(std::move(key)) {}

        void Initialize() override {}

    private:
        std::string _title;
        std::string _desc;
        std::string _icon;
        // Value-initialized, so a row not yet filled holds the enum's zero value rather than
        // garbage.
        GradeType _grade{};
        std::string _stat;

    public:
        // The reference points into the row and must not outlive it.
        const std::string& title() const { return _title; }
        const std::string& desc() const { return _desc; }
        const std::string& icon() const { return _icon; }
        GradeType grade() const { return _grade; }
        const std::string& stat() const { return _stat; }

        void SetData(const TableRowCells& list) override;
        void VisitFields(FieldVisitor& visitor) override;
        std::span<const FieldDecl> DeclaredFields() const override;
    };
}  // namespace Tamborel::Table
