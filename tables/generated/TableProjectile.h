// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include "framework/SerializeTypes.h"
#include "tables/ITable.h"
#include "tables/TableProjectileData.h"

namespace Tamborel::Table {
    // Owns the TableProjectileData entries that ITableT callers reach through tableDatas(); the
    // "Projectile" registry row creates it.
    class TableProjectile : public ITableT<TableProjectileData> {
    private:
        // Private, so outside code reaches it by the accessors, where constness decides whether it
        // may write.
        SerializeDictionaryString<TableProjectileData> _tableDatas;

    public:
        SerializeDictionaryString<TableProjectileData>& tableDatas() override { return _tableDatas; }
        const SerializeDictionaryString<TableProjectileData>& tableDatas() const override { return _tableDatas; }
    };
}  // namespace Tamborel::Table
