// Table assets: the streaming reader, into the generated table class the asset names.
#include <memory>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "tables/TableAsset.h"
#include "tables/generated/TableRegistry.h"
#include "tests/support/WideTable.h"

namespace {

using namespace Tamborel::Table;
using wvtest::WideTable;

// The class whose sheet the asset names ("sheetName":"Unit"), else the first; the seeds are the
// game's own assets, so each lands in its own class. "Wide" is the table of every field kind.
std::unique_ptr<ITable> ClassOf(std::string_view text) {
  const auto registry = TableRegistry();
  constexpr std::string_view kKey = "\"sheetName\":\"";
  if (const size_t at = text.find(kKey); at != std::string_view::npos) {
    const std::string_view rest = text.substr(at + kKey.size());
    const std::string_view name = rest.substr(0, rest.find('"'));
    if (name == "Wide") return std::make_unique<WideTable>();
    for (const auto& r : registry) {
      if (r.sheetName == name) return r.create();
    }
  }
  return registry.front().create();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  wvfuzz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = wvfuzz::Text(data, size);
  const auto table = ClassOf(text);
  std::string error;
  if (Tamborel::Table::ReadTableAsset(text, "fuzz.json", *table, error)) {
    // What was read can be written and read again.
    const std::string again = Tamborel::Table::WriteTableAsset(*table);
    const auto copy = ClassOf(text);  // the same class again
    FUZZ_CHECK(Tamborel::Table::ReadTableAsset(again, "again.json", *copy, error));
  } else {
    FUZZ_CHECK(!error.empty());
    FUZZ_CHECK(table->Count() == 0);
  }
  return 0;
}
