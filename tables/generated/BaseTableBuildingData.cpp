// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/BaseTableBuildingData.h"

#include "tables/DBHelper.h"

namespace Tamborel::Table {
    // Loads one table row by column position: cell 0 is the inherited key and cells 1 to 5 fill
    // the fields in order, so the row needs at least six cells. Each call also hands over the
    // member's current value and stores the result back in the same member.
    void BaseTableBuildingData::SetData(const TableRowCells& list) {
        _key = DBHelper::GetString(list[0], _key);
        _buildingType = DBHelper::GetEnum(list[1], _buildingType);
        _stat = DBHelper::GetString(list[2], _stat);
        _scale = DBHelper::GetFloat(list[3], _scale);
        _prefab = DBHelper::GetString(list[4], _prefab);
        _skeleton = DBHelper::GetString(list[5], _skeleton);
    }

    void BaseTableBuildingData::VisitFields(FieldVisitor& visitor) {
        visitor.Field("_key", _key);
        VisitEnum(visitor, "_buildingType", _buildingType);
        visitor.Field("_stat", _stat);
        visitor.Field("_scale", _scale);
        visitor.Field("_prefab", _prefab);
        visitor.Field("_skeleton", _skeleton);
    }

    std::span<const FieldDecl> BaseTableBuildingData::DeclaredFields() const {
        // Static, because the returned span only points at this array; a plain local would be gone
        // by the time the caller reads it.
        static constexpr FieldDecl kFields[] = {
            {"_buildingType", "BuildingType"},
            {"_stat", "std::string"},
            {"_scale", "float"},
            {"_prefab", "std::string"},
            {"_skeleton", "std::string"},
        };
        return kFields;
    }
}  // namespace Tamborel::Table
