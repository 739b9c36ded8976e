// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/BaseTablePECGroupData.h"

#include "tables/DBHelper.h"

namespace Tamborel::Table {
    // Loads a group row, made of a selection enum and a list of keys, from three cells.
    // VisitFields presents the values by name and DeclaredFields gives their type names.
    void BaseTablePECGroupData::SetData(const TableRowCells& list) {
        _key = DBHelper::GetString(list[0], _key);
        _selectType = DBHelper::GetEnum(list[1], _selectType);
        _pecKeys = DBHelper::GetStringList(list[2], _pecKeys);
    }

    void BaseTablePECGroupData::VisitFields(FieldVisitor& visitor) {
        visitor.Field("_key", _key);
        // Must keep the name "_selectType" in step with the DeclaredFields entry, or code matching
        // the two by name would miss it.
        VisitEnum(visitor, "_selectType", _selectType);
        visitor.Field("_pecKeys", _pecKeys);
    }

    std::span<const FieldDecl> BaseTablePECGroupData::DeclaredFields() const {
        static constexpr FieldDecl kFields[] = {
            {"_selectType", "SelectType"},
            {"_pecKeys", "std::vector<std::string>"},
        };
        return kFields;
    }
}  // namespace Tamborel::Table
