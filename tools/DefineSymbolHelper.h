#pragma once
#include <string>
#include <string_view>

namespace Tamborel::Tools {

// Operations on a list of build symbols: one text of symbols separated by ";". Entries are compared
// whole, so DEV and DEV_LOG are different symbols; empty entries (";;") are dropped.
class DefineSymbolHelper {
 public:
  // The list with the symbol appended, unless an entry already is the symbol.
  static std::string AddSymbolName(std::string_view list, std::string_view symbol);
  // The list without any entry that is the symbol.
  static std::string RemoveSymbolName(std::string_view list, std::string_view symbol);

  // This project keeps no editable build-symbol setting: applying changes nothing, the current list is
  // empty and no name is a symbol of it.
  static void ApplySymbol(std::string_view) {}
  static std::string GetSymbolNames() { return {}; }
  static bool IsSymbolName(std::string_view) { return false; }
};

}  // namespace Tamborel::Tools
