// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/BaseTablePlanetEventActionData.h"

#include "tables/DBHelper.h"

namespace Tamborel::Table {
    // Loads one event action row from eight cells and exposes the fields to generic code by name.
    // Integer, enum, string and float columns each have their own reader, so cell index and member
    // type must change together.
    void BaseTablePlanetEventActionData::SetData(const TableRowCells& list) {
        _key = DBHelper::GetString(list[0], _key);
        _weight = DBHelper::GetInt(list[1], _weight);
        _eventType = DBHelper::GetEnum(list[2], _eventType);
        _notiStr = DBHelper::GetString(list[3], _notiStr);
        _eventKey = DBHelper::GetString(list[4], _eventKey);
        // This and the next value are stored independently; no ordering between them is imposed
        // here.
        _min = DBHelper::GetInt(list[5], _min);
        _max = DBHelper::GetInt(list[6], _max);
        _interval = DBHelper::GetFloat(list[7], _interval);
    }

    void BaseTablePlanetEventActionData::VisitFields(FieldVisitor& visitor) {
        visitor.Field("_key", _key);
        visitor.Field("_weight", _weight);
        // Takes the VisitEnum path because the member is an enum; its position still follows the
        // column order.
        VisitEnum(visitor, "_eventType", _eventType);
        visitor.Field("_notiStr", _notiStr);
        visitor.Field("_eventKey", _eventKey);
        visitor.Field("_min", _min);
        visitor.Field("_max", _max);
        visitor.Field("_interval", _interval);
    }

    // Omits the base class's key, which puts _interval at entry 6 although SetData takes it from
    // list[7].
    std::span<const FieldDecl> BaseTablePlanetEventActionData::DeclaredFields() const {
        static constexpr FieldDecl kFields[] = {
            {"_weight", "int32_t"},
            {"_eventType", "PlanetEventActionType"},
            {"_notiStr", "std::string"},
            {"_eventKey", "std::string"},
            {"_min", "int32_t"},
            {"_max", "int32_t"},
            {"_interval", "float"},
        };
        return kFields;
    }
}  // namespace Tamborel::Table
