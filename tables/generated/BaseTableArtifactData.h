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
    // Holds one artifact row: SetData writes the private fields, and the public accessors expose
    // them without a way to change them.
    class BaseTableArtifactData : public ITableData {
    public:
        BaseTableArtifactData() = default;
        explicit BaseTableArtifactData(std::string key) : ITableData(std::move(key)) {}

        // Does nothing here, so a derived class that adds no override has no setup after loading.
        void Initialize() override {}

    private:
        std::string _name;
        std::string _desc;
        std::string _icon;
        GradeType _grade{};
        // The braces make the count 0 in a default-built row; without them it would be
        // indeterminate.
        int32_t _count{};
        std::vector<std::string> _statList;

    public:
        const std::string& name() const { return _name; }
        const std::string& desc() const { return _desc; }
        const std::string& icon() const { return _icon; }
        GradeType grade() const { return _grade; }
        int32_t count() const { return _count; }
        // Returns the row's own list, not a copy; filling the row again can invalidate iterators
        // taken from it.
        const std::vector<std::string>& statList() const { return _statList; }

        void SetData(const TableRowCells& list) override;
        void VisitFields(FieldVisitor& visitor) override;
        std::span<const FieldDecl> DeclaredFields() const override;
    };
}  // namespace Tamborel::Table
