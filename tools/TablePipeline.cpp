#include "tools/TablePipeline.h"

#include <unistd.h>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <system_error>

#include "tables/TableAsset.h"
#include "tables/generated/TableRegistry.h"
#include "tools/CodeGenConstants.h"
#include "tools/DBExcelDataHelper.h"

namespace Tamborel::Tools {
namespace fs = std::filesystem;
using Table::DBHelper;
using Table::FieldInfo;

namespace {

constexpr std::string_view kNames = "DB_FIELD_NAMES";
constexpr std::string_view kTypes = "DB_FIELD_TYPES";
constexpr std::string_view kIgnore = "DB_IGNORE";
constexpr std::string_view kKeyClass = "TableItemKeys";
// The generator's output is kept exactly as written.
constexpr std::string_view kGeneratedFormat =
    "DisableFormat: true\n"
    "SortIncludes: Never\n";

std::string Trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return std::string(s);
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool IsGeneratedName(const fs::path& p) {
  const std::string ext = p.extension().string();
  return ext == ".h" || ext == ".cpp" || p.filename() == ".clang-format";
}

struct Sheet {
  BuiltSchema built;
  TableNames names;
};

// Reads and checks every sheet; nothing is returned for a sheet that is refused.
std::vector<Sheet> LoadSheets(const fs::path& sheetsFolder, GenReport& report) {
  std::vector<Sheet> sheets;
  const std::vector<SheetSource> sources = ReadSheets(sheetsFolder, report.errors);
  std::map<std::string, std::string> seen;  // lower-case name → file
  for (const SheetSource& source : sources) {
    const TableNames names = TableNames::ForSheet(source.sheetName);
    if (!IsCppIdentifier(names.tableClass) || !IsSafeFileName(names.tableClass)) {
      report.errors.push_back(source.file + ": the sheet name \"" + source.sheetName +
                              "\" cannot name a class (letters, digits and '_' only)");
      continue;
    }
    // Also case-insensitively: the generated file names must not collide on any file system.
    const auto [it, fresh] = seen.emplace(Lower(source.sheetName), source.file);
    if (!fresh) {
      report.errors.push_back(source.file + ": the sheet \"" + source.sheetName + "\" repeats a sheet of " +
                              it->second);
      continue;
    }
    auto built = BuildSchema(source.sheetName, source.grid, report.errors);
    if (!built) continue;
    CodeGen::CheckColumns(names.baseClass, built->columns, built->origin, report);
    sheets.push_back({std::move(*built), names});
  }
  return sheets;
}

std::vector<Table::SerializeTableSchema> SchemasOf(const std::vector<Sheet>& sheets) {
  std::vector<Table::SerializeTableSchema> schemas;
  for (const Sheet& s : sheets) schemas.push_back(s.built.schema);
  return schemas;
}

}  // namespace

std::vector<SheetSource> ReadSheets(const fs::path& folder, std::vector<std::string>& errors) {
  std::vector<SheetSource> out;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    errors.push_back("the sheets folder " + folder.string() + " does not exist");
    return out;
  }
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string ext = Lower(entry.path().extension().string());
    // Lock files of an open workbook start with "~$".
    const std::string stem = entry.path().stem().string();
    // A CSV sheet whose name is ignored is not even read: drafts may be in any state.
    const bool ignoredCsv =
        ext == ".csv" && (stem.find('&') != std::string::npos || stem.find("IGNORE_") != std::string::npos);
    if (entry.is_regular_file() && (ext == ".csv" || ext == ".xlsx") && !ignoredCsv &&
        !entry.path().filename().string().starts_with("~$"))
      files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    try {
      const DBExcelDataHelper workbook(file);
      for (const std::string& name : workbook.GetSheetNames()) {
        out.push_back({name, file.filename().string(),
                       DBExcelDataHelper::GetFields(name, *workbook.GetSheetData(name))});
      }
    } catch (const WorkbookError& e) {
      errors.push_back(e.what());
    }
  }
  return out;
}

std::optional<BuiltSchema> BuildSchema(const std::string& sheetName, const DBHelper::Grid& grid,
                                       std::vector<std::string>& errors) {
  BuiltSchema built;
  built.origin.sheetName = sheetName;
  int headerEnd = -1;
  for (const auto& [r, row] : grid) {
    if (row.empty()) continue;
    if (row[0] == kNames && built.origin.namesRow == 0) built.origin.namesRow = r + 1;
    if (row[0] == kTypes && built.origin.typesRow == 0) built.origin.typesRow = r + 1;
    if (built.origin.namesRow && built.origin.typesRow) {
      headerEnd = r;
      break;
    }
  }
  if (headerEnd < 0) {
    errors.push_back("sheet \"" + sheetName + "\": no " +
                     std::string(built.origin.namesRow ? kTypes : kNames) + " row in column A");
    return std::nullopt;
  }
  const std::map<int, FieldInfo> infos = DBHelper::CreateFieldInfos(grid);
  std::vector<int> kept;  // schema column → sheet column
  for (const auto& [c, info] : infos) {
    built.columns.push_back(info);
    if (!info.skip) {
      kept.push_back(c);
      built.schema.fieldInfos.push_back(info);
    }
  }
  built.schema.sheetName = sheetName;
  for (auto it = grid.upper_bound(headerEnd); it != grid.end(); ++it) {
    const auto& [r, row] = *it;
    if (row.empty()) continue;
    // Keys are trimmed so that a row and its key constant always agree.
    const std::string key = Trimmed(row[0]);
    if (key.empty() || key == kIgnore || key == kNames || key == kTypes) continue;
    Table::SerializeTableSheetRow sheetRow;
    sheetRow.sheetRow = r + 1;
    for (const int c : kept) {
      if (c == 0) {
        sheetRow.datas.push_back(key);
      } else {
        sheetRow.datas.push_back(static_cast<size_t>(c) < row.size() ? row[static_cast<size_t>(c)]
                                                                     : std::string());
      }
    }
    built.schema.rows.push_back(std::move(sheetRow));
  }
  return built;
}

GenReport Generate(const fs::path& sheetsFolder, const fs::path& outRoot, bool handEditable) {
  GenReport report;
  std::vector<Sheet> sheets = LoadSheets(sheetsFolder, report);
  const std::vector<Table::SerializeTableSchema> schemas = SchemasOf(sheets);
  GenReport keyCheck;
  CodeGen::CollectDefineKeys(schemas, keyCheck);
  report.errors.insert(report.errors.end(), keyCheck.errors.begin(), keyCheck.errors.end());
  if (!report.ok()) return report;  // a refused sheet: nothing is written

  const fs::path generated = outRoot / std::string(CodeGenConstants::kGeneratedFolder);
  std::vector<TableNames> tables;
  for (const Sheet& s : sheets) {
    const TableNames& n = s.names;
    CodeGen::CodeGenDBAssetData(generated, n.tableClass, n.rowClass, report);
    CodeGen::CodeGenBaseDBData(generated, n.baseClass, s.built.columns, s.built.origin, report);
    CodeGen::CodeGenTableAccess(generated, n.tableClass, n.rowClass, "", report);
    if (handEditable) {
      CodeGen::CodeGenDBData(outRoot, n.rowClass, report);
      CodeGen::CodeGenTableAccessExtensions(outRoot, n.tableClass, n.rowClass, "", report);
    }
    tables.push_back(n);
  }
  std::sort(tables.begin(), tables.end(),
            [](const TableNames& a, const TableNames& b) { return a.sheetName < b.sheetName; });
  CodeGen::CodeGenDBKeys(generated, kKeyClass, schemas, report);
  CodeGen::CodeGenTableAccessIndex(generated, tables, report);
  CodeGen::CodeGenTableRegistry(generated, tables, report);
  CodeGen::WriteFile(kGeneratedFormat, generated, ".clang-format", true, report);
  if (!report.ok()) return report;

  // What no sheet produces any more goes, so that the folder is exactly the generator's output.
  std::set<fs::path> produced;
  for (const fs::path& p : report.produced) produced.insert(p.lexically_normal());
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(generated, ec)) {
    if (entry.is_regular_file() && IsGeneratedName(entry.path()) &&
        !produced.count(entry.path().lexically_normal())) {
      fs::remove(entry.path(), ec);
      report.warnings.push_back("removed " + entry.path().string() + ": no sheet generates it any more");
    }
  }
  return report;
}

std::vector<std::string> CheckGenerated(const fs::path& sheetsFolder, const fs::path& tablesRoot) {
  std::vector<std::string> differences;
  std::string pattern = (fs::temp_directory_path() / "wv-tools-check-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return {"cannot make a temporary folder"};
  const fs::path temp(pattern);
  const GenReport report = Generate(sheetsFolder, temp, false);
  differences = report.errors;
  if (report.ok()) {
    const fs::path fresh = temp / std::string(CodeGenConstants::kGeneratedFolder);
    const fs::path checkedIn = tablesRoot / std::string(CodeGenConstants::kGeneratedFolder);
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(fresh, ec)) names.insert(e.path().filename().string());
    for (const auto& e : fs::directory_iterator(checkedIn, ec)) {
      if (e.is_regular_file() && IsGeneratedName(e.path())) names.insert(e.path().filename().string());
    }
    for (const std::string& name : names) {
      const fs::path a = fresh / name, b = checkedIn / name;
      if (!fs::exists(b)) {
        differences.push_back((checkedIn / name).string() + " is missing: run wv-tools gen");
      } else if (!fs::exists(a)) {
        differences.push_back((checkedIn / name).string() +
                              " is not generated from any sheet: run wv-tools gen");
      } else if (ReadAll(a) != ReadAll(b)) {
        differences.push_back((checkedIn / name).string() +
                              " differs from what the sheets generate: run wv-tools gen");
      }
    }
  }
  std::error_code ec;
  fs::remove_all(temp, ec);
  return differences;
}

ImportRun ImportSheets(const fs::path& sheetsFolder, const fs::path& outDir) {
  ImportRun run;
  const std::vector<SheetSource> sources = ReadSheets(sheetsFolder, run.problems);
  std::set<std::string> done;
  for (const SheetSource& source : sources) {
    if (!done.insert(source.sheetName).second) {
      run.problems.push_back(source.file + ": the sheet \"" + source.sheetName +
                             "\" is read from two sources");
      continue;
    }
    auto built = BuildSchema(source.sheetName, source.grid, run.problems);
    if (!built) continue;
    const auto registry = Table::TableRegistry();
    const auto found = std::find_if(registry.begin(), registry.end(), [&](const Table::TableRegistration& r) {
      return r.sheetName == source.sheetName;
    });
    if (found == registry.end()) {
      run.problems.push_back("sheet \"" + source.sheetName + "\" (" + source.file +
                             "): no generated table class; run wv-tools gen and rebuild");
      continue;
    }
    std::unique_ptr<Table::ITable> table = found->create();
    const Table::ImportReport report = table->ImportWithReport(built->schema);
    run.problems.insert(run.problems.end(), report.problems.begin(), report.problems.end());
    if (!report.ok && report.problems.empty())
      run.problems.push_back("sheet \"" + source.sheetName + "\": the import failed");
    const std::string text = Table::WriteTableAsset(*table);
    const fs::path file = outDir / (std::string(found->className) + ".json");
    ++run.tables;
    std::error_code ec;
    if (fs::exists(file, ec) && ReadAll(file) == text) continue;
    fs::create_directories(outDir, ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
      run.problems.push_back("cannot write " + file.string());
      continue;
    }
    run.written.push_back(file);
  }
  return run;
}

}  // namespace Tamborel::Tools
