// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/BaseTableCapsuleData.h"

#include "tables/DBHelper.h"

namespace Tamborel::Table {
    // Reads eight cells by position, key first, then the seven members in declaration order. The
    // old member value goes in as the second argument and the result replaces it, so loading the
    // same object again overwrites the previous row.
    void BaseTableCapsuleData::SetData(const TableRowCells& list) {
        _key = DBHelper::GetString(list[0], _key);
        _capType = DBHelper::GetEnum(list[1], _capType);
        _desc = DBHelper::GetString(list[2], _desc);
        _open = DBHelper::GetBool(list[3], _open);
        _cost = DBHelper::GetInt(list[4], _cost);
        _weight = DBHelper::GetInt(list[5], _weight);
        _dropWeight = DBHelper::GetInt(list[6], _dropWeight);
        _sub = DBHelper::GetString(list[7], _sub);
    }

    void BaseTableCapsuleData::VisitFields(FieldVisitor& visitor) {
        visitor.Field("_key", _key);
        // Enums are passed through the VisitEnum helper, while the other members go straight to
        // visitor.Field.
        VisitEnum(visitor, "_capType", _capType);
        visitor.Field("_desc", _desc);
        visitor.Field("_open", _open);
        visitor.Field("_cost", _cost);
        visitor.Field("_weight", _weight);
        visitor.Field("_dropWeight", _dropWeight);
        visitor.Field("_sub", _sub);
    }

    std::span<const FieldDecl> BaseTableCapsuleData::DeclaredFields() const {
        // Type names are plain strings that the compiler does not check against the members, so
        // changing a member's type means changing its entry too. The enum behind _capType is
        // listed as ItemType, for example.
        static constexpr FieldDecl kFields[] = {
            {"_capType", "ItemType"},
            {"_desc", "std::string"},
            {"_open", "bool"},
            {"_cost", "int32_t"},
            {"_weight", "int32_t"},
            {"_dropWeight", "int32_t"},
            {"_sub", "std::string"},
        };
        return kFields;
    }
}  // namespace Tamborel::Table
