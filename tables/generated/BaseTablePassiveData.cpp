// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/BaseTablePassiveData.h"

#include "tables/DBHelper.h"

namespace Tamborel::Table {
    // Loads a passive row of three strings after the key, taking cells 0 to 3 in order. Since
    // every column is text, a shifted column would still compile and load, only into the wrong
    // field.
    void BaseTablePassiveData::SetData(const TableRowCells& list) {
        _key = DBHelper::GetString(list[0], _key);
        _condition = DBHelper::GetString(list[1], _condition);
        _stat = DBHelper::GetString(list[2], _stat);
        _skill = DBHelper::GetString(list[3], _skill);
    }

    // Unlike DeclaredFields, this includes _key, so a visitor sees four fields where the
    // declarations list three.
    void BaseTablePassiveData::VisitFields(FieldVisitor& visitor) {
        visitor.Field("_key", _key);
        visitor.Field("_condition", _condition);
        visitor.Field("_stat", _stat);
        visitor.Field("_skill", _skill);
    }

    std::span<const FieldDecl> BaseTablePassiveData::DeclaredFields() const {
        static constexpr FieldDecl kFields[] = {
            {"_condition", "std::string"},
            {"_stat", "std::string"},
            {"_skill", "std::string"},
        };
        return kFields;
    }
}  // namespace Tamborel::Table
