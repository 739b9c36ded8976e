/*
 * Stores a console command as a name, a function of one of three kinds and its help, and runs it
 * on the text typed after the name. The constructor fixes the kind, and running a command switches
 * on it to decide how the text is passed. Help comes from a function or a text, printed through
 * the console.
 */
#ifdef DEV
#include "app/ParlinCommand.h"

#include "framework/Util.h"

#include "app/ParlinConsole.h"

namespace Parlin {

// The six constructors follow one pattern: each sets the kind together with the one delegate that
// belongs to it, plus either a help text or a help function. The kind and the delegate must agree,
// because Execute chooses the delegate by the kind.
Command::Command(std::string name, NoArgs fn, std::optional<std::string> helpText)
    : _commandName(std::move(name)),
      _delegateType(DelegateTypes::NoArgs),
      _helpText(std::move(helpText)),
      _noArgsDelegate(std::move(fn)) {}
Command::Command(std::string name, NoArgs fn, NoArgs helpFunction)
    : _commandName(std::move(name)),
      _delegateType(DelegateTypes::NoArgs),
      _noArgsDelegate(std::move(fn)),
      _helpFunction(std::move(helpFunction)) {}
Command::Command(std::string name, OneStringArg fn, std::optional<std::string> helpText)
    : _commandName(std::move(name)),
      _delegateType(DelegateTypes::OneStringArg),
      _helpText(std::move(helpText)),
      _oneStringArgDelegate(std::move(fn)) {}
Command::Command(std::string name, OneStringArg fn, NoArgs helpFunction)
    : _commandName(std::move(name)),
      _delegateType(DelegateTypes::OneStringArg),
      _oneStringArgDelegate(std::move(fn)),
      _helpFunction(std::move(helpFunction)) {}
Command::Command(std::string name, TwoStringArg fn, std::optional<std::string> helpText)
    : _commandName(std::move(name)),
      _delegateType(DelegateTypes::TwoStringArg),
      _helpText(std::move(helpText)),
      _twoStringArgDelegate(std::move(fn)) {}
Command::Command(std::string name, TwoStringArg fn, NoArgs helpFunction)
    : _commandName(std::move(name)),
      _delegateType(DelegateTypes::TwoStringArg),
      _twoStringArgDelegate(std::move(fn)),
      _helpFunction(std::move(helpFunction)) {}

// Does nothing for the kinds that take text, as their no-argument delegate is empty.
void Command::Execute() const {
  if (_noArgsDelegate) _noArgsDelegate();
}

void Command::Execute(const std::string& arg) const {
  switch (_delegateType) {
    case DelegateTypes::NoArgs:
      Execute();
      break;
    case DelegateTypes::OneStringArg:
      if (_oneStringArgDelegate) _oneStringArgDelegate(arg);
      break;
    case DelegateTypes::TwoStringArg: {
      // Split at every single space, empty words kept; the first two words are the arguments.
      const std::vector<std::string> parts = Tamborel::Util::Split(arg, ' ');
      // "10 20 30" passes "10" and "20" and drops the rest. Two spaces in a row make an empty
      // word, so "10", two spaces and "20" pass "10" and an empty text.
      if (parts.size() < 2 || !_twoStringArgDelegate) return;
      try {
        _twoStringArgDelegate(parts[0], parts[1]);
      } catch (...) {
        // A cheat that fails on its input changes nothing and says nothing, as the console promises.
      }
      break;
    }
  }
}

// A help function wins over a help text; with neither, a fixed sentence is printed.
void Command::ShowHelp() const {
  if (_helpFunction) {
    _helpFunction();
    return;
  }
  Console::LogInfo("Command Info: " + _helpText.value_or("There's no help for this command"));
}

}  // namespace Parlin
#endif
