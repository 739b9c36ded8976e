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
    // Holds one capsule row, with the key kept by the ITableData base and the remaining columns
    // kept here as private members behind getters.
    class BaseTableCapsuleData : public ITableData {
    public:
        BaseTableCapsuleData() = default;
        explicit BaseTableCapsuleData(std::string key) : ITableData(std::move(key)) {}

        // Nothing is derived from the loaded columns, so this step is empty; a subclass can still
        // override it.
        void Initialize() override {}

    private:
        // The value-initialised enum, bool and integers start at zero or false, which cannot be
        // told apart from a loaded zero or false.
        ItemType _capType{};
        std::string _desc;
        bool _open{};
        int32_t _cost{};
        int32_t _weight{};
        int32_t _dropWeight{};
        std::string _sub;

    public:
        ItemType capType() const { return _capType; }
        const std::string& desc() const { return _desc; }
        bool open() const { return _open; }
        int32_t cost() const { return _cost; }
        int32_t weight() const { return _weight; }
        int32_t dropWeight() const { return _dropWeight; }
        const std::string& sub() const { return _sub; }

        void SetData(const TableRowCells& list) override;
        void VisitFields(FieldVisitor& visitor) override;
        std::span<const FieldDecl> DeclaredFields() const override;
    };
}  // namespace Tamborel::Table
