/*
 * Passes cheat commands on to the console and turns typed argument text into words and numbers;
 * without DEV nothing here is compiled.
 */
#ifdef DEV
#include "app/CheatBase.h"

#include <charconv>

#include "app/ParlinConsole.h"

namespace Parlin {

void CheatBase::AddCommand(const std::string& operationName, Command::NoArgs fn) {
  Console::AddCommand(operationName, std::move(fn));
}
void CheatBase::AddCommand(const std::string& operationName, Command::OneStringArg fn) {
  Console::AddCommand(operationName, std::move(fn));
}
void CheatBase::AddCommand(const std::string& operationName, Command::TwoStringArg fn) {
  Console::AddCommand(operationName, std::move(fn));
}

std::optional<std::vector<std::string>> CheatBase::GetParams(const std::string& str) {
  if (str.empty()) return std::nullopt;
  return Console::GetParams(str);
}

int CheatBase::ConvertNumber(const std::string& sValue, int /*idx*/) {
  const auto words = GetParams(sValue);
  if (!words || words->empty()) return 0;
  const std::string& word = words->front();
  int v = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
  // The whole word must be consumed: "12x" parses 12 but stops at the x, so the result is 0, as it
  // is for a number too large for int.
  return ec == std::errc() && end == word.data() + word.size() && !word.empty() ? v : 0;
}

}  // namespace Parlin
#endif
