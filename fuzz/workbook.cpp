// Workbooks (.xlsx): the archive, its parts and cells, and the schema built from each sheet.
#include <string>

#include "fuzz/FuzzSupport.h"
#include "tools/DBExcelDataHelper.h"
#include "tools/TablePipeline.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  wvfuzz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace Tamborel::Tools;
  const auto file = wvfuzz::FreshScratchFolder() / "book.xlsx";
  wvfuzz::WriteFile(file, wvfuzz::Text(data, size));
  // Limits small enough for many inputs a second, large enough for the seeds.
  WorkbookLimits limits;
  limits.maxPartBytes = 16 << 20;
  limits.maxTotalBytes = 32 << 20;
  limits.maxCells = 200'000;
  try {
    const DBExcelDataHelper workbook(file, false, limits);
    for (const std::string& name : workbook.GetSheetNames()) {
      const SheetCells* cells = workbook.GetSheetData(name);
      FUZZ_CHECK(cells != nullptr);
      FUZZ_CHECK(cells->texts.size() ==
                 static_cast<size_t>(cells->rows) * static_cast<size_t>(cells->columns));
      std::vector<std::string> errors;
      (void)BuildSchema(name, DBExcelDataHelper::GetFields(name, *cells), errors);
    }
  } catch (const WorkbookError&) {
    // refused, with its reason
  }
  return 0;
}
