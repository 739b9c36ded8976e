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
    // Stores one skill extension row: an extension type, the text naming a target skill, and one
    // further text value. SetData loads it from cells, and outside code can only read it through
    // getters.
    class BaseTableSkillExtensionData : public ITableData {
    public:
        BaseTableSkillExtensionData() = default;
        explicit BaseTableSkillExtensionData(std::string key) : ITableData(std::move(key)) {}

        // Does nothing at this level, but stays virtual, so a derived row type can add its own
        // step.
        void Initialize() override {}

    private:
        ExtensionType _extenType{};
        std::string _targetSkill;
        std::string _sub;

    public:
        ExtensionType extenType() const { return _extenType; }
        const std::string& targetSkill() const { return _targetSkill; }
        const std::string& sub() const { return _sub; }

        void SetData(const TableRowCells& list) override;
        void VisitFields(FieldVisitor& visitor) override;
        std::span<const FieldDecl> DeclaredFields() const override;
    };
}  // namespace Tamborel::Table
