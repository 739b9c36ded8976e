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
    // Keeps one master level row as integers, strings and a string list, with its key in
    // ITableData. SetData is what fills the members, since the getters are const and there are no
    // setters.
    class BaseTableMasterLevelData : public ITableData {
    public:
        BaseTableMasterLevelData() = default;
        explicit BaseTableMasterLevelData(std::string key) : ITableData(std::move(key)) {}

        void Initialize() override {}

    private:
        int32_t _level{};
        std::string _name;
        int32_t _star{};
        std::vector<std::string> _quest;
        // Held as a single string exactly as the reader returned it; this class does not split or
        // look it up.
        std::string _levelReward;

    public:
        int32_t level() const { return _level; }
        const std::string& name() const { return _name; }
        int32_t star() const { return _star; }
        const std::vector<std::string>& quest() const { return _quest; }
        const std::string& levelReward() const { return _levelReward; }

        void SetData(const TableRowCells& list) override;
        void VisitFields(FieldVisitor& visitor) override;
        std::span<const FieldDecl> DeclaredFields() const override;
    };
}  // namespace Tamborel::Table
