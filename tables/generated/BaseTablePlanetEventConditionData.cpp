// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/BaseTablePlanetEventConditionData.h"

#include "tables/DBHelper.h"

namespace Tamborel::Table {
    // Loads one event condition row from five cells: key, condition type, two floats and a list of
    // target keys. VisitFields and DeclaredFields then offer these fields by name, without
    // evaluating the condition.
    void BaseTablePlanetEventConditionData::SetData(const TableRowCells& list) {
        _key = DBHelper::GetString(list[0], _key);
        _conditionType = DBHelper::GetEnum(list[1], _conditionType);
        // Read with GetFloat because both limits are floats in this class; reading them as
        // integers would lose any fraction.
        _min = DBHelper::GetFloat(list[2], _min);
        _max = DBHelper::GetFloat(list[3], _max);
        _targetKeys = DBHelper::GetStringList(list[4], _targetKeys);
    }

    void BaseTablePlanetEventConditionData::VisitFields(FieldVisitor& visitor) {
        visitor.Field("_key", _key);
        VisitEnum(visitor, "_conditionType", _conditionType);
        visitor.Field("_min", _min);
        visitor.Field("_max", _max);
        visitor.Field("_targetKeys", _targetKeys);
    }

    // Lists four fields after leaving out _key, so _targetKeys is entry 3 and cell 4.
    std::span<const FieldDecl> BaseTablePlanetEventConditionData::DeclaredFields() const {
        static constexpr FieldDecl kFields[] = {
            {"_conditionType", "PlanetEventConditionType"},
            {"_min", "float"},
            {"_max", "float"},
            {"_targetKeys", "std::vector<std::string>"},
        };
        return kFields;
    }
}  // namespace Tamborel::Table
