/*
 * Converts tables to and from JSON text and keeps loaded assets alive until they are reset.
 * Reading runs from file to text to the parser in detail, with the file name added to any error.
 * Writing visits each row with its own WriteVisitor and gathers the results into one document. The
 * cache functions share a single list that pairs each asset with an optional reset function.
 */
#include "tables/TableAsset.h"

#include "tables/TableAssetReader.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

namespace Tamborel::Table {
namespace {

using Json = nlohmann::ordered_json;

Json ColorJson(const engine::Color& c) {
  return Json{{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}};
}
Json Vec(float x, float y) {
  return Json{{"x", x}, {"y", y}};
}

// Builds the JSON object of one row. Json is ordered_json, so members keep the order in which the
// row visits its fields. Use a new visitor for each row, or fields of the previous row stay in the
// object.
class WriteVisitor final : public FieldVisitor {
 public:
  Json row = Json::object();
  void Field(std::string_view n, bool& v) override { row[std::string(n)] = v; }
  void Field(std::string_view n, int32_t& v) override { row[std::string(n)] = v; }
  void Field(std::string_view n, int64_t& v) override { row[std::string(n)] = v; }
  void Field(std::string_view n, uint64_t& v) override { row[std::string(n)] = v; }
  void Field(std::string_view n, float& v) override { row[std::string(n)] = v; }
  void Field(std::string_view n, double& v) override { row[std::string(n)] = v; }
  void Field(std::string_view n, std::string& v) override { row[std::string(n)] = v; }
  void Field(std::string_view n, engine::Vector2& v) override { row[std::string(n)] = Vec(v.x, v.y); }
  void Field(std::string_view n, engine::Vector3& v) override {
    row[std::string(n)] = Json{{"x", v.x}, {"y", v.y}, {"z", v.z}};
  }
  void Field(std::string_view n, engine::Vector4& v) override {
    row[std::string(n)] = Json{{"x", v.x}, {"y", v.y}, {"z", v.z}, {"w", v.w}};
  }
  void Field(std::string_view n, engine::Color& v) override { row[std::string(n)] = ColorJson(v); }
  void Field(std::string_view n, std::vector<bool>& v) override { row[std::string(n)] = v; }
  void Field(std::string_view n, std::vector<int32_t>& v) override { row[std::string(n)] = v; }
  void Field(std::string_view n, std::vector<int64_t>& v) override { row[std::string(n)] = v; }
  void Field(std::string_view n, std::vector<uint64_t>& v) override { row[std::string(n)] = v; }
  void Field(std::string_view n, std::vector<float>& v) override { row[std::string(n)] = v; }
  void Field(std::string_view n, std::vector<double>& v) override { row[std::string(n)] = v; }
  void Field(std::string_view n, std::vector<std::string>& v) override { row[std::string(n)] = v; }
  void Field(std::string_view n, std::vector<engine::Vector2>& v) override {
    Json a = Json::array();
    for (auto& e : v) a.push_back(Vec(e.x, e.y));
    row[std::string(n)] = a;
  }
  void Field(std::string_view n, std::vector<engine::Vector3>& v) override {
    Json a = Json::array();
    for (auto& e : v) a.push_back(Json{{"x", e.x}, {"y", e.y}, {"z", e.z}});
    row[std::string(n)] = a;
  }
  void Field(std::string_view n, std::vector<engine::Vector4>& v) override {
    Json a = Json::array();
    for (auto& e : v) a.push_back(Json{{"x", e.x}, {"y", e.y}, {"z", e.z}, {"w", e.w}});
    row[std::string(n)] = a;
  }
  void Field(std::string_view n, std::vector<engine::Color>& v) override {
    Json a = Json::array();
    for (auto& e : v) a.push_back(ColorJson(e));
    row[std::string(n)] = a;
  }
  // Enums are stored as the name the table gives them, not as their number.
  void EnumField(std::string_view n, int32_t& v, const EnumTable& table) override {
    row[std::string(n)] = table.Name(v);
  }
  void EnumListField(std::string_view n, std::vector<int32_t>& v, const EnumTable& table) override {
    Json a = Json::array();
    for (int32_t e : v) a.push_back(table.Name(e));
    row[std::string(n)] = a;
  }
};

}  // namespace

bool ReadTableAsset(std::string_view text, const std::string& fileName, ITable& table, std::string& error) {
  std::string why;
  if (detail::ReadTableAssetText(text, table, why)) return true;
  error = "bad table asset " + fileName + ": " + why;
  return false;
}

// Keys and values are parallel arrays: both are filled in the same callback, so keys[i] belongs to
// values[i]. The text is a single line plus a newline. dump throws if a string is not valid UTF-8.
std::string WriteTableAsset(ITable& table) {
  Json keys = Json::array(), values = Json::array();
  table.ForEachRow([&](ITableData& row) {
    WriteVisitor w;
    row.VisitFields(w);
    keys.push_back(row.Key());
    values.push_back(std::move(w.row));
  });
  Json doc = Json::object();
  doc["sheetName"] = table.sheetName;
  doc["_tableDatas"] = Json{{"keys", std::move(keys)}, {"values", std::move(values)}};
  return doc.dump() + "\n";
}

bool ReadTableAssetFile(const std::filesystem::path& file, ITable& table, std::string& error) {
  // Binary mode hands the parser the bytes as stored, without line-ending translation.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot open " + file.string();
    return false;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  return ReadTableAsset(ss.str(), file.string(), table, error);
}

// Looks only for the file and parses nothing, so true does not promise a readable table.
bool TableAssetExists(std::string_view name) {
  const engine::ResourceRequest request(engine::Resources::Root(), std::string(name));
  return request.FindFile({".json"}).has_value();
}

namespace {
// shared_ptr<void> keeps the deleter of the original type, so assets of different types can share
// one list.
struct Kept {
  std::shared_ptr<void> asset;
  void (*reset)();
};
std::vector<Kept>& KeptTables() {
  // Built on the first call, so Keep also works during the start-up of other static objects.
  static std::vector<Kept> kept;
  return kept;
}
}  // namespace

void TableCache::Keep(std::shared_ptr<void> asset, void (*reset)()) {
  KeptTables().push_back({std::move(asset), reset});
}

void TableCache::ResetAll() {
  // The list is moved out before any reset runs, so a reset that calls Keep adds to the fresh list
  // instead of changing the one being looped over. The local list holds the assets until the
  // function ends, so they outlive all the resets.
  auto kept = std::move(KeptTables());
  KeptTables().clear();
  for (auto& k : kept) {
    if (k.reset) k.reset();
  }
}

}  // namespace Tamborel::Table
