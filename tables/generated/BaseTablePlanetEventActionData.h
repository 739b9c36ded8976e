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
    // Holds one event action row: a weight, an event type, two strings, an integer pair and a
    // float interval. It is plain data filled by SetData; acting on the event is left to the code
    // that calls the getters.
    class BaseTablePlanetEventActionData : public ITableData {
    public:
        BaseTablePlanetEventActionData() = default;
        explicit BaseTablePlanetEventActionData(std::string key) : ITableData(std::move(key)) {}

        void Initialize() override {}

    private:
        // Starts at 0 and is stored as loaded, with no range check or normalising against other
        // rows.
        int32_t _weight{};
        PlanetEventActionType _eventType{};
        std::string _notiStr;
        std::string _eventKey;
        int32_t _min{};
        int32_t _max{};
        // A float, so fractions such as 0.5 can be kept, unlike the integer pair above.
        float _interval{};

    public:
        int32_t weight() const { return _weight; }
        PlanetEventActionType eventType() const { return _eventType; }
        const std::string& notiStr() const { return _notiStr; }
        const std::string& eventKey() const { return _eventKey; }
        int32_t min() const { return _min; }
        int32_t max() const { return _max; }
        float interval() const { return _interval; }

        void SetData(const TableRowCells& list) override;
        void VisitFields(FieldVisitor& visitor) override;
        std::span<const FieldDecl> DeclaredFields() const override;
    };
}  // namespace Tamborel::Table
