// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/BaseTableDropItemData.h"

#include "tables/DBHelper.h"

namespace Tamborel::Table {
    // Reads the key, a bool and three list cells, five in total, with each list parsed on its own.
    void BaseTableDropItemData::SetData(const TableRowCells& list) {
        _key = DBHelper::GetString(list[0], _key);
        _isDuplication = DBHelper::GetBool(list[1], _isDuplication);
        _itemKeys = DBHelper::GetStringList(list[2], _itemKeys);
        // Weights and counts are integer lists from neighbouring cells, so swapping indexes 3 and
        // 4 would compile and quietly exchange them.
        _itemWeights = DBHelper::GetIntList(list[3], _itemWeights);
        _itemCount = DBHelper::GetIntList(list[4], _itemCount);
    }

    void BaseTableDropItemData::VisitFields(FieldVisitor& visitor) {
        visitor.Field("_key", _key);
        visitor.Field("_isDuplication", _isDuplication);
        visitor.Field("_itemKeys", _itemKeys);
        visitor.Field("_itemWeights", _itemWeights);
        visitor.Field("_itemCount", _itemCount);
    }

    std::span<const FieldDecl> BaseTableDropItemData::DeclaredFields() const {
        // Lists appear here with their full vector type; the first entry matches cell 1, as the
        // key is not listed.
        static constexpr FieldDecl kFields[] = {
            {"_isDuplication", "bool"},
            {"_itemKeys", "std::vector<std::string>"},
            {"_itemWeights", "std::vector<int32_t>"},
            {"_itemCount", "std::vector<int32_t>"},
        };
        return kFields;
    }
}  // namespace Tamborel::Table
