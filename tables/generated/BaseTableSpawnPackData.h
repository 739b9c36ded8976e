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
    // Stores one spawn pack row as a list of keys, a list of counts and an integer weight. Loading
    // goes through SetData, and the getters return the lists without allowing changes.
    class BaseTableSpawnPackData : public ITableData {
    public:
        BaseTableSpawnPackData() = default;
        explicit BaseTableSpawnPackData(std::string key) : ITableData(std::move(key)) {}

        void Initialize() override {}

    private:
        std::vector<std::string> _keyList;
        std::vector<int32_t> _cntList;
        int32_t _weight{};

    public:
        const std::vector<std::string>& keyList() const { return _keyList; }
        // Code that reads this list by an index taken from keyList should check both sizes first,
        // since the class does not tie them together.
        const std::vector<int32_t>& cntList() const { return _cntList; }
        int32_t weight() const { return _weight; }

        void SetData(const TableRowCells& list) override;
        void VisitFields(FieldVisitor& visitor) override;
        std::span<const FieldDecl> DeclaredFields() const override;
    };
}  // namespace Tamborel::Table
