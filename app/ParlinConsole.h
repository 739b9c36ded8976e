#pragma once
#ifdef DEV
#include <string>
#include <string_view>
#include <vector>

#include "app/CheatHistory.h"
#include "app/ParlinCommand.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/input/KeyCode.h"

namespace Parlin {

// The developer console: a registry of commands (six built in), the parser and executor of typed lines,
// completion, the typed-line history and a log buffer. Exists only in development builds.
class Console : public engine::Behaviour {
 public:
  static constexpr int WARNING_THRESHOLD = 15000;
  static constexpr int DANGER_THRESHOLD = 16000;
  static constexpr int AUTOCLEAR_THRESHOLD = 18000;
  static constexpr const char* SaveKey_Cheat = "CheatHistory";

  bool helpEnabled = true;
  engine::KeyCode consoleKey = engine::KeyCode::BackQuote;
  bool dontDestroyOnLoad = false;

  static Console* singleton();

  // Registration (on the registered console; nothing without one).
  static void AddCommand(Command command);
  // AddCommand(name, function), AddCommand(name, function, help text) and AddCommand(name, function,
  // help function), for each of the three kinds of function.
  template <class Fn, class... Help>
  static void AddCommand(const std::string& name, Fn fn, Help... help) {
    AddCommand(Command(name, std::move(fn), std::move(help)...));
  }
  static bool CommandExists(const std::string& commandName);
  static void RemoveCommand(const std::string& commandName);
  static void RunCommand(const std::string& cmd);

  // Log output into the buffer (never into the engine log, which may be feeding this console).
  static void Log(const std::string& text);
  static void Log(const std::string& text, engine::Color color);
  static void Log(const std::string& text, const std::string& colorHex);
  static void LogInfo(const std::string& text);
  static void LogWarning(const std::string& text);
  static void LogError(const std::string& text);
  void BasePrint(const std::string& text, const std::string& colorHex = "FFFFFF");
  static std::string ColorToHex(engine::Color color);

  int GetIndexCommand(const std::string& input) const;
  void ExecuteCommand(const std::string& input, int index);
  void PrintInput(const std::string& input);
  void PrintInput(const std::string& input, int index);
  void OnSubmit();
  void OnValueChanged();
  void Clear();
  static std::vector<std::string> GetParams(const std::string& str);
  // true/false (any case, spaces ignored), 1/0, yes/no; nothing for anything else.
  static std::optional<bool> StringToBool(std::string value);

  // State that the panel and the tests read.
  const std::vector<Command>& Commands() const { return consoleCommands; }
  const std::vector<std::string>& Candidates() const { return candidates; }
  int SelectedCandidate() const { return selectedCandidate; }
  const CheatHistory& History() const { return history; }
  const std::string& ConsoleText() const { return consoleText; }
  bool IsOpening() const { return opening; }
  bool ShowTimeStampEnabled() const { return showTimeStamp; }
  bool IsLogSubscribed() const { return logSubscribed; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void RegisterBuiltIns();
  void PrintHistory(const std::string& input);
  void StoreHistory() const;
  void SetCandidate(const std::string& input);
  void ToggleUI();
  void AppendLine(const std::string& line, const std::string& colorHex);
  std::string PanelInput() const;
  void SetPanelInput(const std::string& text, bool isSpace) const;
  void ShowCandidates() const;

  void GeneralHelp();
  void ShowInfo();
  void ChangeKey(const std::string& key);
  void ChangeKeyHelp();
  void ShowLog(const std::string& value);
  void ShowTimeStamp(const std::string& value);
  void LogCallback(const engine::LogMessage& message);

  std::vector<Command> consoleCommands;
  std::vector<std::string> candidates;
  int selectedCandidate = 0;
  CheatHistory history;
  int selectedHistory = 0;
  bool opening = false;
  bool showHelp = true;
  bool inHistory = false;
  bool showTimeStamp = false;
  std::string consoleText;
  std::string lastText;
  bool registered = false;
  bool logSubscribed = false;
  engine::LogListenerId logListener = 0;
};

}  // namespace Parlin
#endif
