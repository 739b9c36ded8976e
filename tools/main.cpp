// wv-tools: the table authoring tools. `gen` writes the table classes from the sheets' header rows,
// `import` turns the sheets into table assets, `check-gen` fails when the checked-in classes are not
// what the sheets generate, `auth` authorises the tools with the online spreadsheet service.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>

#include "tools/AuthCommand.h"
#include "tools/TablePipeline.h"

namespace fs = std::filesystem;
using namespace Tamborel::Tools;

// Parsing fills the local variables, then one branch runs: auth, gen, import, or check-gen as the
// remaining case. The branches report errors on std::cerr and through exit code 1.
int main(int argc, char** argv) {
  CLI::App app{"wv table tools"};
  // Exactly one subcommand is demanded, which is why the code at the end can take check-gen for
  // granted without testing it.
  app.require_subcommand(1);

  // Options are bound to these variables by reference, so they must live until parsing is done and
  // hold their defaults before capture_default_str() copies them into the help text.
  std::string sheets = "content/sheets";
  std::string out = "tables";
  CLI::App* gen = app.add_subcommand(
      "gen", "write the table classes into <out>/generated and missing hand-editable files");
  gen->add_option("--sheets", sheets, "folder of the sheets (.csv, .xlsx)")->capture_default_str();
  gen->add_option("--out", out, "the tables source folder")->capture_default_str();

  // Import has no default output folder; the option is required instead.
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

  CLI::App* auth = app.add_subcommand(
      "auth",
      "authorise with the online spreadsheet service, refresh the token, show the state (the default)");
  // Zero is allowed so that a bare `auth` parses and ends at AuthStatus.
  auth->require_subcommand(0, 1);
  CLI::App* authStatus = auth->add_subcommand("status", "show the settings and the state (secrets masked)");
  CLI::App* authSet = auth->add_subcommand("set", "change the client and the provider settings");
  AuthSettingsChange change;
  std::string clientId, authUrl, tokenUrl, scope, caFile;
  // The option pointers are kept because only their count tells, after parsing, whether an option
  // was given; the bound string is empty in both cases when the user passes "".
  CLI::Option* clientIdOption = authSet->add_option("--client-id", clientId, "the OAuth client id");
  // The flag only records the request; the secret comes through the std::cin handed to AuthSet,
  // which keeps it out of the shell history and the process list.
  authSet->add_flag("--secret-stdin", change.readSecret,
                    "read the client secret as one line of standard input (it is never an argument)");
  CLI::Option* authUrlOption =
      authSet->add_option("--auth-url", authUrl, "the provider's authorisation address (https)");
  CLI::Option* tokenUrlOption =
      authSet->add_option("--token-url", tokenUrl, "the provider's token address (https)");
  CLI::Option* scopeOption = authSet->add_option(
      "--scope", scope, "the scope to ask for: the provider's read-only scope for spreadsheets");
  CLI::Option* caFileOption = authSet->add_option(
      "--ca-file", caFile,
      "a PEM file of certificates to trust instead of the system's (empty: the system's)");
  CLI::App* authLogin = auth->add_subcommand("login", "authorise in a browser and keep the tokens");
  int timeoutSeconds = 300;
  // Zero and negative values are refused during parsing, so `--timeout 0` never reaches AuthLogin.
  authLogin->add_option("--timeout", timeoutSeconds, "seconds to wait for the browser's redirect")
      ->check(CLI::PositiveNumber)
      ->capture_default_str();
  CLI::App* authRefresh = auth->add_subcommand("refresh", "get a new access token with the refresh token");
  CLI::App* authLogout = auth->add_subcommand("logout", "forget the stored tokens");

  // On a parse error or a help request this macro returns from main with the library's exit code,
  // so no command below has started.
  CLI11_PARSE(app, argc, argv);

  if (auth->parsed()) {
    try {
      if (authSet->parsed()) {
        const auto given = [](CLI::Option* option, const std::string& value) {
          // Leaving out --ca-file gives nullopt, while `--ca-file ""` gives an empty string;
          // AuthSet can thus tell "not mentioned" from "set to empty".
          return option->count() > 0 ? std::optional<std::string>(value) : std::nullopt;
        };
        change.clientId = given(clientIdOption, clientId);
        change.authorizationEndpoint = given(authUrlOption, authUrl);
        change.tokenEndpoint = given(tokenUrlOption, tokenUrl);
        change.scope = given(scopeOption, scope);
        change.caFile = given(caFileOption, caFile);
        return AuthSet(change, std::cin, std::cout);
      }
      if (authLogin->parsed()) return AuthLogin(std::chrono::seconds(timeoutSeconds), std::cout);
      if (authRefresh->parsed()) return AuthRefresh(std::cout);
      if (authLogout->parsed()) return AuthLogout(std::cout);
      (void)authStatus;
      // Reached by both `auth status` and `auth` alone.
      return AuthStatus(std::cout);
    } catch (const std::exception& e) {
      std::cerr << "error: " << e.what() << "\n";
      return 1;
    }
  }

  if (gen->parsed()) {
    // The last argument also asks for hand-editable files that do not exist yet.
    const GenReport report = Generate(sheets, out, true);
    for (const auto& w : report.warnings) std::cerr << "warning: " << w << "\n";
    for (const auto& e : report.errors) std::cerr << "error: " << e << "\n";
    // Warnings are printed but do not affect the exit code; errors alone decide it.
    if (!report.ok()) {
      std::cerr << "wv-tools gen: nothing was written\n";
      return 1;
    }
    for (const auto& f : report.written) std::cout << "wrote " << f.string() << "\n";
    return 0;
  }
  if (import->parsed()) {
    // Problems and written files can appear in the same run, so both are listed. The summary
    // counts assets produced, not changed: "3 table(s)" may follow no "wrote" line at all.
    const ImportRun run = ImportSheets(importSheets, importOut);
    for (const auto& p : run.problems) std::cerr << "error: " << p << "\n";
    for (const auto& f : run.written) std::cout << "wrote " << f.string() << "\n";
    std::cout << "wv-tools import: " << run.tables << " table(s), " << run.problems.size() << " problem(s)\n";
    return run.problems.empty() ? 0 : 1;
  }
  // Generation errors arrive in the same list as differing files, so an empty list means that
  // generation worked and the files match.
  const std::vector<std::string> differences = CheckGenerated(checkSheets, checkTables);
  for (const auto& d : differences) std::cerr << "error: " << d << "\n";
  if (!differences.empty()) return 1;
  std::cout << "wv-tools check-gen: the generated classes match the sheets\n";
  return 0;
}
