// Sheet import from CSV: the first line names the sheet (the seeds are the game's sheets, each behind
// its name), the rest is the sheet's text. What the import writes must read back as a table asset.
#include <string>

#include "fuzz/FuzzSupport.h"
#include "tables/TableAsset.h"
#include "tables/generated/TableRegistry.h"
#include "tools/DBExcelDataHelper.h"
#include "tools/TablePipeline.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  wvfuzz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace Tamborel;
  const std::string_view input = wvfuzz::Text(data, size);
  const size_t newline = input.find('\n');
  if (newline == std::string_view::npos) return 0;
  const std::string sheetName(input.substr(0, newline));
  const auto registry = Table::TableRegistry();
  const Table::TableRegistration* found = nullptr;
  for (const auto& r : registry) {
    if (r.sheetName == sheetName) found = &r;
  }
  if (!found) return 0;
  try {
    const Tools::SheetCells cells = Tools::DBExcelDataHelper::CellsFromCsv(
        input.substr(newline + 1), "fuzz.csv", Tools::WorkbookLimits{});
    std::vector<std::string> errors;
    const auto built =
        Tools::BuildSchema(sheetName, Tools::DBExcelDataHelper::GetFields(sheetName, cells), errors);
    if (!built) return 0;
    const auto table = found->create();
    (void)table->ImportWithReport(built->schema);
    const std::string asset = Table::WriteTableAsset(*table);
    const auto back = found->create();
    std::string error;
    FUZZ_CHECK(Table::ReadTableAsset(asset, "imported.json", *back, error));
    FUZZ_CHECK(back->Count() == table->Count());
  } catch (const Tools::WorkbookError&) {
    // a refused sheet, with its reason
  }
  return 0;
}
