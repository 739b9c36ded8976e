#pragma once
#ifdef DEV
#include <optional>
#include <string>
#include <vector>

#include "app/ParlinCommand.h"
#include "engine/core/Component.h"

namespace Parlin {

// The base of cheat components: registers their operations as console commands named after the
// operation, and splits and converts argument texts. C++ cannot name a function from itself, so the
// operation's name is given beside it (CHEAT_COMMAND below writes it once).
class CheatBase : public engine::Behaviour {
 public:
  static void AddCommand(const std::string& operationName, Command::NoArgs fn);
  static void AddCommand(const std::string& operationName, Command::OneStringArg fn);
  static void AddCommand(const std::string& operationName, Command::TwoStringArg fn);

  static std::optional<std::vector<std::string>> GetParams(const std::string& str);
  // The first word as a 32-bit integer; 0 when there is none or it is not an integer. `idx` is unread.
  static int ConvertNumber(const std::string& sValue, int idx = 0);
};

// The game's cheat component: it declares no commands of its own.
class CheatSystem : public CheatBase {};

}  // namespace Parlin

// Registers a member operation of a cheat component under the operation's own name.
#define CHEAT_COMMAND(op) ::Parlin::CheatBase::AddCommand(#op, [this] { op(); })
#endif
