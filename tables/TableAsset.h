#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/res/Resources.h"
#include "tables/ITable.h"

namespace Tamborel::Table {

// Table assets are JSON files named after their class at the root of the resources:
//   {"sheetName": "...", "_tableDatas": {"keys": [...], "values": [{"_key": ..., "_<column>": ...}, ...]}}
// Rows keep the sheet's order; enumerations are stored by member name.

// Reads `text` into `table` (its rows replaced). On failure `error` names the file and the place.
bool ReadTableAsset(std::string_view text, const std::string& fileName, ITable& table, std::string& error);
// The asset text of `table`.
std::string WriteTableAsset(ITable& table);

// Whether the resources hold the table asset `name` (looked up without logging anything).
bool TableAssetExists(std::string_view name);
// Reads a table asset file; null with `error` set on failure.
bool ReadTableAssetFile(const std::filesystem::path& file, ITable& table, std::string& error);

// Loads the asset `name` of class TTable through the resources (its loader is registered on first
// use); null when the asset does not exist (silently) or cannot be read (reported by the resources).
template <class TTable>
std::shared_ptr<TTable> LoadTableAsset(std::string_view name) {
  if (!engine::Resources::HasLoader<TTable>()) {
    engine::Resources::RegisterLoader<TTable>([](const engine::ResourceRequest& request) {
      const auto file = request.FindFile({".json"});
      if (!file) return engine::LoadResult<TTable>::Fail(request.NotFoundMessage({".json"}));
      auto table = std::make_shared<TTable>();
      std::string error;
      if (!ReadTableAssetFile(*file, *table, error)) return engine::LoadResult<TTable>::Fail(error);
      return engine::LoadResult<TTable>::Ok(std::move(table));
    });
  }
  if (!TableAssetExists(name)) return nullptr;
  return engine::Resources::Load<TTable>(name);
}

// Keeps loaded tables for the life of the process and lets tests start from unloaded tables.
class TableCache {
 public:
  static void Keep(std::shared_ptr<void> asset, void (*reset)());
  // Forgets every loaded table (tests only; the game never reloads a table).
  static void ResetAll();
};

// The first-use load of a table: the cache is set before any row is initialised, so lookups made by
// Initialize see the table; a missing asset leaves the cache empty and is looked for at the next call.
template <class TTable>
TTable* LoadTableCached(std::string_view name, TTable*& cache, void (*reset)()) {
  if (cache) return cache;
  std::shared_ptr<TTable> asset = LoadTableAsset<TTable>(name);
  if (!asset) return nullptr;
  cache = asset.get();
  TableCache::Keep(asset, reset);
  for (auto& [key, row] : cache->tableDatas()) row.Initialize();
  return cache;
}

}  // namespace Tamborel::Table
