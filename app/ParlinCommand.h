#pragma once
#ifdef DEV
#include <functional>
#include <optional>
#include <string>

namespace Parlin {

// A console command: a name (matched ignoring case), one of three kinds of function and an optional help.
class Command {
 public:
  using NoArgs = std::function<void()>;
  using OneStringArg = std::function<void(const std::string&)>;
  using TwoStringArg = std::function<void(const std::string&, const std::string&)>;
  enum class DelegateTypes { NoArgs = 0, OneStringArg = 1, TwoStringArg = 2 };

  Command(std::string name, NoArgs fn, std::optional<std::string> helpText = std::nullopt);
  Command(std::string name, NoArgs fn, NoArgs helpFunction);
  Command(std::string name, OneStringArg fn, std::optional<std::string> helpText = std::nullopt);
  Command(std::string name, OneStringArg fn, NoArgs helpFunction);
  Command(std::string name, TwoStringArg fn, std::optional<std::string> helpText = std::nullopt);
  Command(std::string name, TwoStringArg fn, NoArgs helpFunction);

  const std::string& CommandName() const { return _commandName; }
  DelegateTypes DelegateType() const { return _delegateType; }

  void Execute() const;
  // The argument text goes to the function by kind: ignored, whole, or split at single spaces into the
  // first two words. A two-word command given fewer words, or a function that throws, does nothing.
  void Execute(const std::string& arg) const;
  void ShowHelp() const;

 private:
  std::string _commandName;
  DelegateTypes _delegateType = DelegateTypes::NoArgs;
  std::optional<std::string> _helpText;
  NoArgs _noArgsDelegate;
  OneStringArg _oneStringArgDelegate;
  TwoStringArg _twoStringArgDelegate;
  NoArgs _helpFunction;
};

}  // namespace Parlin
#endif
