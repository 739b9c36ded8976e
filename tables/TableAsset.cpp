#include "tables/TableAsset.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

namespace Tamborel::Table {
namespace {

using Json = nlohmann::ordered_json;

struct AssetError {
  std::string message;
};

Json ColorJson(const engine::Color& c) {
  return Json{{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}};
}
Json Vec(float x, float y) {
  return Json{{"x", x}, {"y", y}};
}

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
  void EnumField(std::string_view n, int32_t& v, const EnumTable& table) override {
    row[std::string(n)] = table.Name(v);
  }
  void EnumListField(std::string_view n, std::vector<int32_t>& v, const EnumTable& table) override {
    Json a = Json::array();
    for (int32_t e : v) a.push_back(table.Name(e));
    row[std::string(n)] = a;
  }
};

// Reads fields by name; a missing field keeps its default, a field of the wrong kind is an error.
class ReadVisitor final : public FieldVisitor {
 public:
  explicit ReadVisitor(const Json& r) : row(r) {}
  const Json& row;

  const Json* Get(std::string_view n) const {
    const auto it = row.find(std::string(n));
    return it == row.end() ? nullptr : &*it;
  }
  [[noreturn]] static void Bad(std::string_view n, std::string_view want) {
    throw AssetError{"field \"" + std::string(n) + "\" is not " + std::string(want)};
  }
  template <class T>
  void Number(std::string_view n, T& v) {
    if (const Json* j = Get(n)) {
      if (!j->is_number()) Bad(n, "a number");
      v = j->get<T>();
    }
  }
  static float F(const Json& j, const char* k) {
    const auto it = j.find(k);
    if (it == j.end()) return 0.0f;
    if (!it->is_number()) throw AssetError{std::string("component \"") + k + "\" is not a number"};
    return it->get<float>();
  }
  static engine::Color ColorOf(const Json& j) {
    if (!j.is_object()) throw AssetError{"a colour is not an object"};
    return {F(j, "r"), F(j, "g"), F(j, "b"), F(j, "a")};
  }
  static engine::Vector4 Vec4(const Json& j) {
    if (!j.is_object()) throw AssetError{"a vector is not an object"};
    return {F(j, "x"), F(j, "y"), F(j, "z"), F(j, "w")};
  }
  template <class T, class Conv>
  void List(std::string_view n, std::vector<T>& v, Conv conv) {
    if (const Json* j = Get(n)) {
      if (!j->is_array()) Bad(n, "a list");
      v.clear();
      for (const auto& e : *j) v.push_back(conv(e));
    }
  }
  template <class T>
  void NumberList(std::string_view n, std::vector<T>& v) {
    List(n, v, [n](const Json& e) {
      if (!e.is_number()) Bad(n, "a list of numbers");
      return e.get<T>();
    });
  }

  void Field(std::string_view n, bool& v) override {
    if (const Json* j = Get(n)) {
      if (!j->is_boolean()) Bad(n, "true or false");
      v = j->get<bool>();
    }
  }
  void Field(std::string_view n, int32_t& v) override { Number(n, v); }
  void Field(std::string_view n, int64_t& v) override { Number(n, v); }
  void Field(std::string_view n, uint64_t& v) override { Number(n, v); }
  void Field(std::string_view n, float& v) override { Number(n, v); }
  void Field(std::string_view n, double& v) override { Number(n, v); }
  void Field(std::string_view n, std::string& v) override {
    if (const Json* j = Get(n)) {
      if (!j->is_string()) Bad(n, "a text");
      v = j->get<std::string>();
    }
  }
  void Field(std::string_view n, engine::Vector2& v) override {
    if (const Json* j = Get(n)) {
      const auto q = Vec4(*j);
      v = {q.x, q.y};
    }
  }
  void Field(std::string_view n, engine::Vector3& v) override {
    if (const Json* j = Get(n)) {
      const auto q = Vec4(*j);
      v = {q.x, q.y, q.z};
    }
  }
  void Field(std::string_view n, engine::Vector4& v) override {
    if (const Json* j = Get(n)) v = Vec4(*j);
  }
  void Field(std::string_view n, engine::Color& v) override {
    if (const Json* j = Get(n)) v = ColorOf(*j);
  }
  void Field(std::string_view n, std::vector<bool>& v) override {
    List(n, v, [n](const Json& e) {
      if (!e.is_boolean()) Bad(n, "a list of true/false");
      return e.get<bool>();
    });
  }
  void Field(std::string_view n, std::vector<int32_t>& v) override { NumberList(n, v); }
  void Field(std::string_view n, std::vector<int64_t>& v) override { NumberList(n, v); }
  void Field(std::string_view n, std::vector<uint64_t>& v) override { NumberList(n, v); }
  void Field(std::string_view n, std::vector<float>& v) override { NumberList(n, v); }
  void Field(std::string_view n, std::vector<double>& v) override { NumberList(n, v); }
  void Field(std::string_view n, std::vector<std::string>& v) override {
    List(n, v, [n](const Json& e) {
      if (!e.is_string()) Bad(n, "a list of texts");
      return e.get<std::string>();
    });
  }
  void Field(std::string_view n, std::vector<engine::Vector2>& v) override {
    List(n, v, [](const Json& e) {
      const auto q = Vec4(e);
      return engine::Vector2{q.x, q.y};
    });
  }
  void Field(std::string_view n, std::vector<engine::Vector3>& v) override {
    List(n, v, [](const Json& e) {
      const auto q = Vec4(e);
      return engine::Vector3{q.x, q.y, q.z};
    });
  }
  void Field(std::string_view n, std::vector<engine::Vector4>& v) override { List(n, v, Vec4); }
  void Field(std::string_view n, std::vector<engine::Color>& v) override { List(n, v, ColorOf); }
  void EnumField(std::string_view n, int32_t& v, const EnumTable& table) override {
    if (const Json* j = Get(n)) v = EnumOf(n, *j, table);
  }
  void EnumListField(std::string_view n, std::vector<int32_t>& v, const EnumTable& table) override {
    List(n, v, [n, &table](const Json& e) { return EnumOf(n, e, table); });
  }
  static int32_t EnumOf(std::string_view n, const Json& j, const EnumTable& table) {
    if (j.is_number_integer()) return j.get<int32_t>();
    if (!j.is_string()) Bad(n, "a member name of " + std::string(table.typeName));
    const auto parsed = table.Parse(j.get<std::string>());
    if (!parsed)
      Bad(n, "a member name of " + std::string(table.typeName) + " (\"" + j.get<std::string>() + "\")");
    return *parsed;
  }
};

}  // namespace

bool ReadTableAsset(std::string_view text, const std::string& fileName, ITable& table, std::string& error) {
  Json doc;
  try {
    doc = Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& e) {
    error = "bad table asset " + fileName + ": " + e.what();
    return false;
  }
  table.Clear();
  try {
    if (!doc.is_object()) throw AssetError{"the document is not an object"};
    if (const auto it = doc.find("sheetName"); it != doc.end()) {
      if (!it->is_string()) throw AssetError{"\"sheetName\" is not a text"};
      table.sheetName = it->get<std::string>();
    }
    const auto datas = doc.find("_tableDatas");
    if (datas == doc.end()) return true;
    if (!datas->is_object()) throw AssetError{"\"_tableDatas\" is not an object"};
    const auto values = datas->find("values");
    if (values == datas->end()) return true;
    if (!values->is_array()) throw AssetError{"\"_tableDatas.values\" is not a list"};
    size_t index = 0;
    for (const Json& rowJson : *values) {
      if (!rowJson.is_object()) throw AssetError{"row " + std::to_string(index) + " is not an object"};
      std::string rowError;
      const bool added = table.AddStoredRow([&](ITableData& row) {
        try {
          ReadVisitor reader(rowJson);
          row.VisitFields(reader);
        } catch (const AssetError& e) {
          rowError = e.message;
        }
      });
      if (!rowError.empty()) throw AssetError{"row " + std::to_string(index) + ": " + rowError};
      if (!added) throw AssetError{"row " + std::to_string(index) + " repeats a key"};
      ++index;
    }
  } catch (const AssetError& e) {
    table.Clear();
    error = "bad table asset " + fileName + ": " + e.message;
    return false;
  } catch (const Json::exception& e) {
    table.Clear();
    error = "bad table asset " + fileName + ": " + e.what();
    return false;
  }
  return true;
}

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
  return doc.dump(1, '\t') + "\n";
}

bool ReadTableAssetFile(const std::filesystem::path& file, ITable& table, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot open " + file.string();
    return false;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  return ReadTableAsset(ss.str(), file.string(), table, error);
}

bool TableAssetExists(std::string_view name) {
  const engine::ResourceRequest request(engine::Resources::Root(), std::string(name));
  return request.FindFile({".json"}).has_value();
}

namespace {
struct Kept {
  std::shared_ptr<void> asset;
  void (*reset)();
};
std::vector<Kept>& KeptTables() {
  static std::vector<Kept> kept;
  return kept;
}
}  // namespace

void TableCache::Keep(std::shared_ptr<void> asset, void (*reset)()) {
  KeptTables().push_back({std::move(asset), reset});
}

void TableCache::ResetAll() {
  auto kept = std::move(KeptTables());
  KeptTables().clear();
  for (auto& k : kept) {
    if (k.reset) k.reset();
  }
}

}  // namespace Tamborel::Table
