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
    // One draw row, mixing integer counts and costs with a string and two enums. It keeps no
    // running state: how many draws have been made is not tracked here.
    class BaseTableDrawItemData : public ITableData {
    public:
        BaseTableDrawItemData() = default;
        // Leaves the columns at their defaults; only the key is set before SetData.
        explicit BaseTableDrawItemData(std::string key) : ITableData(std::move(key)) {}

        void Initialize() override {}

    private:
        int32_t _category{};
        int32_t _index{};
        std::string _dropItem;
        int32_t _drawCnt{};
        ResourceType _drawResource{};
        ResetType _resetType{};
        // Stored exactly as loaded. This class neither enforces the limit nor gives zero a special
        // meaning, so that is up to the code reading it.
        int32_t _limitCnt{};
        int32_t _drawCost{};

    public:
        int32_t category() const { return _category; }
        int32_t index() const { return _index; }
        const std::string& dropItem() const { return _dropItem; }
        int32_t drawCnt() const { return _drawCnt; }
        ResourceType drawResource() const { return _drawResource; }
        ResetType resetType() const { return _resetType; }
        int32_t limitCnt() const { return _limitCnt; }
        int32_t drawCost() const { return _drawCost; }

        void SetData(const TableRowCells& list) override;
        void VisitFields(FieldVisitor& visitor) override;
        std::span<const FieldDecl> DeclaredFields() const override;
    };
}  // namespace Tamborel::Table
