#include "tools/DefineSymbolHelper.h"

#include <vector>

#include "framework/TextCompare.h"

namespace Tamborel::Tools {
namespace {

std::vector<std::string_view> Entries(std::string_view list) {
  std::vector<std::string_view> entries;
  while (true) {
    const size_t semicolon = list.find(';');
    const std::string_view entry = list.substr(0, semicolon);
    if (!TrimSpaces(entry).empty()) entries.push_back(entry);
    if (semicolon == std::string_view::npos) return entries;
    list.remove_prefix(semicolon + 1);
  }
}

bool IsSymbol(std::string_view entry, std::string_view symbol) {
  return TrimSpaces(entry) == TrimSpaces(symbol);
}

std::string Join(const std::vector<std::string_view>& entries) {
  std::string list;
  for (const std::string_view entry : entries) {
    if (!list.empty()) list += ';';
    list += entry;
  }
  return list;
}

}  // namespace

std::string DefineSymbolHelper::AddSymbolName(std::string_view list, std::string_view symbol) {
  std::vector<std::string_view> entries = Entries(list);
  if (TrimSpaces(symbol).empty()) return Join(entries);
  for (const std::string_view entry : entries) {
    if (IsSymbol(entry, symbol)) return Join(entries);
  }
  entries.push_back(symbol);
  return Join(entries);
}

std::string DefineSymbolHelper::RemoveSymbolName(std::string_view list, std::string_view symbol) {
  std::vector<std::string_view> kept;
  for (const std::string_view entry : Entries(list)) {
    if (!IsSymbol(entry, symbol)) kept.push_back(entry);
  }
  return Join(kept);
}

}  // namespace Tamborel::Tools
