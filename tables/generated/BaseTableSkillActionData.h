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
    // Holds one row of skill action settings: timing, attack numbers, a skill type and several
    // text values. The constructor hands the row key to the base class, and SetData takes the
    // cells of a row. Callers read through getters, since the fields are private and have no
    // setters. Before anything is loaded, the numbers and the enum are zero and the strings are
    // empty.
    class BaseTableSkillActionData : public ITableData {
    public:
        BaseTableSkillActionData() = default;
        explicit BaseTableSkillActionData(std::string key) : ITableData(std::move(key)) {}

        void Initialize() override {}

    private:
        float _duration{};
        float _atkBase{};
        float _atkMul{};
        SkillType _skillType{};
        std::string _target;
        std::string _startEffect;
        std::string _hitEffect;
        std::string _sound;
        std::string _subKey;

    public:
        float duration() const { return _duration; }
        float atkBase() const { return _atkBase; }
        float atkMul() const { return _atkMul; }
        SkillType skillType() const { return _skillType; }
        // Returns a reference to the member, not a copy, so it must not outlive this row object.
        const std::string& target() const { return _target; }
        const std::string& startEffect() const { return _startEffect; }
        const std::string& hitEffect() const { return _hitEffect; }
        const std::string& sound() const { return _sound; }
        const std::string& subKey() const { return _subKey; }

        void SetData(const TableRowCells& list) override;
        void VisitFields(FieldVisitor& visitor) override;
        std::span<const FieldDecl> DeclaredFields() const override;
    };
}  // namespace Tamborel::Table
