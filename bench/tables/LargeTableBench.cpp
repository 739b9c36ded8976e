// A table of 1,000 rows of ten columns: loading its asset and initialising the rows, and counting the
// allocations of a row lookup.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "framework/Enums.h"
#include "tables/DBHelper.h"
#include "tables/ITable.h"
#include "tables/TableAsset.h"

// g++ 12 takes free() of memory from the replaced operator new for a mismatch; it is the same malloc.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// Every allocation of this benchmark program is counted, so a benchmark can show that it makes none.
static std::atomic<long long> g_allocations{0};
// The default array and nothrow forms of new forward to this one, so vectors and strings are
// counted as well. malloc(0) may return null, which would read as a failed allocation, so a
// request for 0 bytes asks for 1.
void* operator new(std::size_t size) {
  ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
// The compiler may call this form when it knows the size. It has to be replaced along with the
// unsized one, so that memory from malloc goes back to free either way.
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

using namespace Tamborel::Table;
using Tamborel::SerializeDictionaryString;

// Shaped like a generated row: ten columns of the common kinds.
class WideRow : public ITableData {
 public:
  // Cells are read by position: 0 is the key, and 1 to 10 follow the order of DeclaredFields. A
  // column added or moved must change here, in DeclaredFields and in the row text of WideAssetText
  // together.
  void SetData(const TableRowCells& l) override {
    _key = DBHelper::GetString(l[0], _key);
    _name = DBHelper::GetString(l[1], _name);
    _level = DBHelper::GetInt(l[2], _level);
    _rate = DBHelper::GetFloat(l[3], _rate);
    _grade = DBHelper::GetEnum<GradeType>(l[4], _grade);
    _isBoss = DBHelper::GetBool(l[5], _isBoss);
    _weights = DBHelper::GetIntList(l[6], _weights);
    _values = DBHelper::GetFloatList(l[7], _values);
    _keys = DBHelper::GetStringList(l[8], _keys);
    _types = DBHelper::GetEnumList<UnitType>(l[9], _types);
    _icon = DBHelper::GetString(l[10], _icon);
  }
  void VisitFields(FieldVisitor& v) override {
    v.Field("_key", _key);
    v.Field("_name", _name);
    v.Field("_level", _level);
    v.Field("_rate", _rate);
    VisitEnum(v, "_grade", _grade);
    v.Field("_isBoss", _isBoss);
    v.Field("_weights", _weights);
    v.Field("_values", _values);
    v.Field("_keys", _keys);
    VisitEnumList(v, "_types", _types);
    v.Field("_icon", _icon);
  }
  // Leaves out _key, which is not a member declared by this class; WideAssetText puts the key
  // column in front itself. The array is static, so the returned span stays valid after the call.
  std::span<const FieldDecl> DeclaredFields() const override {
    static constexpr FieldDecl kFields[] = {
        {"_name", "std::string"},
        {"_level", "int32_t"},
        {"_rate", "float"},
        {"_grade", "GradeType"},
        {"_isBoss", "bool"},
        {"_weights", "std::vector<int32_t>"},
        {"_values", "std::vector<float>"},
        {"_keys", "std::vector<std::string>"},
        {"_types", "std::vector<UnitType>"},
        {"_icon", "std::string"},
    };
    return kFields;
  }
  // Derived once at load, like the hand-written rows do.
  void Initialize() override {
    // Starting from zero keeps a second call from doubling the sum. The benchmark rows hold
    // "1,2,3,4", which gives 10.
    totalWeight = 0;
    for (int w : _weights) totalWeight += w;
  }
  int totalWeight = 0;

 private:
  std::string _name;
  int32_t _level = 0;
  float _rate = 0;
  GradeType _grade{};
  bool _isBoss = false;
  std::vector<int32_t> _weights;
  std::vector<float> _values;
  std::vector<std::string> _keys;
  std::vector<UnitType> _types;
  std::string _icon;
};

class WideTable : public ITableT<WideRow> {
 public:
  SerializeDictionaryString<WideRow>& tableDatas() override { return rows_; }
  const SerializeDictionaryString<WideRow>& tableDatas() const override { return rows_; }

 private:
  SerializeDictionaryString<WideRow> rows_;
};

// Builds the asset text on the first call and returns the same string afterwards. Both benchmarks
// call it before their loops, so building it is never timed.
const std::string& WideAssetText() {
  static const std::string text = [] {
    SerializeTableSchema s;
    s.sheetName = "Wide";
    const WideRow proto;
    FieldInfo key;
    key.name = "key";
    // The key goes first because SetData takes it from cell 0.
    s.fieldInfos.push_back(key);
    for (const FieldDecl& f : proto.DeclaredFields()) {
      FieldInfo info;
      info.name = ITable::RemoveUnderBarToken(f.name);
      s.fieldInfos.push_back(info);
    }
    for (int i = 0; i < 1000; ++i) {
      const std::string n = std::to_string(i);
      // Eleven cells, in the order of the fields above; a list is one cell with commas inside. Row
      // 7 starts "Row7", "Name_7", "7" and has the keys "A7,B7".
      s.rows.push_back({{"Row" + n, "Name_" + n, n, "1.5", "Rare", "0", "1,2,3,4", "0.5,1.5",
                         "A" + n + ",B" + n, "Shooter,Monster", "Icon_" + n},
                        i + 3});
    }
    WideTable table;
    // Importing and writing back gives text in the form that ReadTableAsset parses.
    table.Import(s);
    return WriteTableAsset(table);
  }();
  return text;
}

void BM_LoadAndInitialise1000RowsOf10Columns(benchmark::State& state) {
  const std::string& text = WideAssetText();
  for (auto _ : state) {
    // A new table for each iteration, so every load starts empty; destroying it is part of the
    // measured time.
    WideTable table;
    std::string error;
    if (!ReadTableAsset(text, "TableWide.json", table, error)) state.SkipWithError(error.c_str());
    // Bound by reference, so each total is stored in the table's own row and not in a copy.
    for (auto& [key, row] : table.tableDatas()) row.Initialize();
    benchmark::DoNotOptimize(table.Count());
  }
}
BENCHMARK(BM_LoadAndInitialise1000RowsOf10Columns)->Unit(benchmark::kMillisecond);

void BM_WideRowLookup(benchmark::State& state) {
  WideTable table;
  std::string error;
  ReadTableAsset(WideAssetText(), "TableWide.json", table, error);
  const std::string key = "Row512";
  // Read after the table and the key are built, so their allocations stay out of the difference.
  const long long before = g_allocations.load();
  for (auto _ : state) benchmark::DoNotOptimize(table.GetData(key));
  // The total over all iterations, not a figure per lookup: one allocation in each lookup would
  // show as the iteration count.
  state.counters["allocations"] = static_cast<double>(g_allocations.load() - before);
}
BENCHMARK(BM_WideRowLookup);

}  // namespace
