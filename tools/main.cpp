// wv-tools: the table authoring tools. `gen` writes the table classes from the sheets' header rows,
// `import` turns the sheets into table assets, `check-gen` fails when the checked-in classes are not
// what the sheets generate.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>

#include "tools/TablePipeline.h"

namespace fs = std::filesystem;
using namespace Tamborel::Tools;

int main(int argc, char** argv) {
  CLI::App app{"wv table tools"};
  app.require_subcommand(1);

  std::string sheets = "content/sheets";
  std::string out = "tables";
  CLI::App* gen = app.add_subcommand(
      "gen", "write the table classes into <out>/generated and missing hand-editable files");
  gen->add_option("--sheets", sheets, "folder of the sheets (.csv, .xlsx)")->capture_default_str();
  gen->add_option("--out", out, "the tables source folder")->capture_default_str();

  std::string importOut;
  std::string importSheets = "content/sheets";
  CLI::App* import = app.add_subcommand("import", "write one table asset (<TableClass>.json) per sheet");
  import->add_option("--sheets", importSheets, "folder of the sheets (.csv, .xlsx)")->capture_default_str();
  import->add_option("--out", importOut, "folder of the table assets")->required();

  std::string checkSheets = "content/sheets";
  std::string checkTables = "tables";
  CLI::App* check =
      app.add_subcommand("check-gen", "fail when the checked-in generated classes differ from the sheets");
  check->add_option("--sheets", checkSheets, "folder of the sheets (.csv, .xlsx)")->capture_default_str();
  check->add_option("--tables", checkTables, "the tables source folder")->capture_default_str();

  CLI11_PARSE(app, argc, argv);

  if (gen->parsed()) {
    const GenReport report = Generate(sheets, out, true);
    for (const auto& w : report.warnings) std::cerr << "warning: " << w << "\n";
    for (const auto& e : report.errors) std::cerr << "error: " << e << "\n";
    if (!report.ok()) {
      std::cerr << "wv-tools gen: nothing was written\n";
      return 1;
    }
    for (const auto& f : report.written) std::cout << "wrote " << f.string() << "\n";
    return 0;
  }
  if (import->parsed()) {
    const ImportRun run = ImportSheets(importSheets, importOut);
    for (const auto& p : run.problems) std::cerr << "error: " << p << "\n";
    for (const auto& f : run.written) std::cout << "wrote " << f.string() << "\n";
    std::cout << "wv-tools import: " << run.tables << " table(s), " << run.problems.size() << " problem(s)\n";
    return run.problems.empty() ? 0 : 1;
  }
  const std::vector<std::string> differences = CheckGenerated(checkSheets, checkTables);
  for (const auto& d : differences) std::cerr << "error: " << d << "\n";
  if (!differences.empty()) return 1;
  std::cout << "wv-tools check-gen: the generated classes match the sheets\n";
  return 0;
}
