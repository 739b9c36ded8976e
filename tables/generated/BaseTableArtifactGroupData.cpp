// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/BaseTableArtifactGroupData.h"

#include "tables/DBHelper.h"

namespace Tamborel::Table {
    // Needs two cells, the key and the list text, matching the single entry in DeclaredFields.
    void BaseTableArtifactGroupData::SetData(const TableRowCells& list) {
        _key = DBHelper::GetString(list[0], _key);
        _artifactList = DBHelper::GetStringList(list[1], _artifactList);
    }

    // A field added to the class needs a line here too, or visitors will not see it.
    void BaseTableArtifactGroupData::VisitFields(FieldVisitor& visitor) {
        visitor.Field("_key", _key);
        visitor.Field("_artifactList", _artifactList);
    }

    // One entry, so an import row may carry at most one data cell besides its key.
    std::span<const FieldDecl> BaseTableArtifactGroupData::DeclaredFields() const {
        static constexpr FieldDecl kFields[] = {
            {"_artifactList", "std::vector<std::string>"},
        };
        return kFields;
    }
}  // namespace Tamborel::Table
