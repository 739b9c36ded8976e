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
    // Holds one effect row as typed values behind read-only getters, with the row key handed to
    // the ITableData base. SetData takes a row's cells, VisitFields takes a visitor and
    // DeclaredFields returns a non-owning view of field descriptions.
    class BaseTableEffectData : public ITableData {
    public:
        BaseTableEffectData() = default;
        // Sets the key alone. Until data is loaded, duration, speed and paramBit read 0 and the
        // prefab string is empty.
        explicit BaseTableEffectData(std::string key) : ITableData(std::move(key)) {}

        void Initialize() override {}

    private:
        std::string _prefab;
        float _duration{};
        float _speed{};
        // The empty braces give this enum its zero value, so it is never indeterminate even before
        // loading.
        EffectPlayType _loopType{};
        ParentType _parentType{};
        PosType _posType{};
        BodyType _bodyType{};
        int32_t _paramBit{};

    public:
        const std::string& prefab() const { return _prefab; }
        float duration() const { return _duration; }
        float speed() const { return _speed; }
        EffectPlayType loopType() const { return _loopType; }
        ParentType parentType() const { return _parentType; }
        PosType posType() const { return _posType; }
        BodyType bodyType() const { return _bodyType; }
        int32_t paramBit() const { return _paramBit; }

        void SetData(const TableRowCells& list) override;
        void VisitFields(FieldVisitor& visitor) override;
        std::span<const FieldDecl> DeclaredFields() const override;
    };
}  // namespace Tamborel::Table
