// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/BaseTableArtifactStatData.h"

#include "tables/DBHelper.h"

namespace Tamborel::Table {
    // The enum is read from cell 1 and the text from cell 2, one past their places in
    // DeclaredFields because the key comes first.
    void BaseTableArtifactStatData::SetData(const TableRowCells& list) {
        _key = DBHelper::GetString(list[0], _key);
        _artifactStatType = DBHelper::GetEnum(list[1], _artifactStatType);
        _sub = DBHelper::GetString(list[2], _sub);
    }

    void BaseTableArtifactStatData::VisitFields(FieldVisitor& visitor) {
        visitor.Field("_key", _key);
        VisitEnum(visitor, "_artifactStatType", _artifactStatType);
        visitor.Field("_sub", _sub);
    }

    // The order fixes the cell order that SetData relies on. The type strings are plain text, so
    // they must be kept in step with the members by hand or generator.
    std::span<const FieldDecl> BaseTableArtifactStatData::DeclaredFields() const {
        static constexpr FieldDecl kFields[] = {
            {"_artifactStatType", "ArtifactStatType"},
            {"_sub", "std::string"},
        };
        return kFields;
    }
}  // namespace Tamborel::Table
