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
    // Represents one skill row, combining costs and timing as floats, two enums that classify the
    // skill, and text values including a list of actions. Data enters through SetData and is read
    // back through const getters. The target, conditions and actions are kept as plain text, and
    // no lookup of them happens in this class.
    class BaseTableSkillData : public ITableData {
    public:
        BaseTableSkillData() = default;
        // Takes the key by value and moves it into the base, so a temporary string is not copied.
        // Being explicit, it also stops a string from silently becoming a row.
        explicit BaseTableSkillData(std::string key) : ITableData(std::move(key)) {}

        void Initialize() override {}

    private:
        std::string _icon;
        float _mp{};
        float _atkMul{};
        std::string _target;
        std::string _conditions;
        float _duration{};
        float _interval{};
        std::string _startEffect;
        std::string _executeEffect;
        std::string _sound;
        CastType _castType{};
        ActionType _actionType{};
        std::vector<std::string> _actions;

    public:
        const std::string& icon() const { return _icon; }
        float mp() const { return _mp; }
        float atkMul() const { return _atkMul; }
        const std::string& target() const { return _target; }
        const std::string& conditions() const { return _conditions; }
        float duration() const { return _duration; }
        float interval() const { return _interval; }
        const std::string& startEffect() const { return _startEffect; }
        const std::string& executeEffect() const { return _executeEffect; }
        const std::string& sound() const { return _sound; }
        CastType castType() const { return _castType; }
        ActionType actionType() const { return _actionType; }
        // Hands out the stored list itself; copy it if it has to outlast this row or a reload.
        const std::vector<std::string>& actions() const { return _actions; }

        void SetData(const TableRowCells& list) override;
        void VisitFields(FieldVisitor& visitor) override;
        std::span<const FieldDecl> DeclaredFields() const override;
    };
}  // namespace Tamborel::Table
