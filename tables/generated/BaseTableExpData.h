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
    // Stores one experience row as four integers plus the key kept in ITableData. SetData fills
    // the members, and the getters then return copies, so a caller's value does not follow a later
    // reload.
    class BaseTableExpData : public ITableData {
    public:
        BaseTableExpData() = default;
        // Only the key is set here; the four integers stay 0 until SetData runs, which also
        // assigns the key again.
        explicit BaseTableExpData(std::string key) : ITableData(std::move(key)) {}

        void Initialize() override {}

    private:
        int32_t _category{};
        int32_t _curLv{};
        int32_t _costMain{};
        int32_t _costSub{};

    public:
        int32_t category() const { return _category; }
        int32_t curLv() const { return _curLv; }
        int32_t costMain() const { return _costMain; }
        int32_t costSub() const { return _costSub; }

        void SetData(const TableRowCells& list) override;
        void VisitFields(FieldVisitor& visitor) override;
        std::span<const FieldDecl> DeclaredFields() const override;
    };
}  // namespace Tamborel::Table
