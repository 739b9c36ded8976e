/*
 * Runs the developer console: it keeps the command list, parses typed lines, offers completions,
 * browses earlier input and prints coloured text. A submitted line is matched to a command,
 * recorded in the history, executed, and then the history is stored. Static calls reach the one
 * registered console and do nothing useful without it. Output collects in one text buffer that is
 * handed to the panel after each print. Most work on the panel is skipped when there is none, so
 * commands can also run without it.
 */
#ifdef DEV
#include "app/ParlinConsole.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <ctime>

#include "app/UIParlin.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCodeNames.h"
#include "engine/store/PlayerPrefs.h"
#include "framework/TextCompare.h"
#include "framework/Util.h"

namespace Parlin {

namespace {

// A local static is built on first use, so the reference exists no matter which code asks for it
// first during start-up.
engine::Ref<Console>& Registered() {
  static engine::Ref<Console> console;
  return console;
}

std::string Upper(std::string s) {
  // The lambda takes unsigned char because std::toupper is undefined for negative values, which
  // plain char can give for non-ASCII bytes.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
  return s;
}
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}
// Accepts a text only if all of it is a number that fits an int: "12" gives 12, while "12a", " 1",
// "+1", an empty text and an overflowing number give nothing.
std::optional<int> ParseInt(const std::string& s) {
  int v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
  return v;
}
// The buffer's length in UTF-16 units, the unit its thresholds are set in.
size_t Utf16Length(const std::string& s) {
  // One three-byte and one four-byte character, 7 bytes together, count as 1 + 2 = 3 units.
  size_t units = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if ((c & 0xC0) == 0x80) continue;  // continuation byte
    units += c >= 0xF0 ? 2 : 1;        // four-byte sequences are surrogate pairs
  }
  return units;
}

// Six hex digits without the "#", which AppendLine adds when it writes the colour tag.
constexpr const char* kWhite = "FFFFFF";
constexpr const char* kCyan = "00FFFF";
constexpr const char* kYellow = "FFEB04";
constexpr const char* kRed = "FF0000";
constexpr const char* kGreen = "00FF00";

}  // namespace

// Null before the first Awake and after the registered console is destroyed, so callers check it.
Console* Console::singleton() {
  return Registered().get();
}

void Console::Awake() {
  if (Registered()) {
    // A second console removes itself and returns before it registers, adds commands or loads the
    // history, leaving the first one in charge.
    engine::Object::Destroy(this);
    return;
  }
  Registered() = this;
  registered = true;
  // Only an object without a parent is kept across scene loads.
  if (dontDestroyOnLoad && !gameObject().parentObject()) gameObject().DontDestroyOnLoad();
  RegisterBuiltIns();
  history = CheatHistory::FromJson(engine::PlayerPrefs::GetString(SaveKey_Cheat));
  history.SetUI();
}

void Console::Start() {
  if (UIParlin* panel = UIParlin::Instance()) panel->Hide();
}

void Console::OnDestroy() {
  if (logSubscribed) engine::Debug::RemoveListener(logListener);
  logSubscribed = false;
  // Only the registered console clears the reference; a duplicate being destroyed must not
  // unregister the live one.
  if (registered && Registered().get() == this) Registered() = nullptr;
}

// Adds straight to the list, without the duplicate check of AddCommand. The wrapper around each
// lambda selects the command kind, and so whether the text after the name is dropped or passed on.
void Console::RegisterBuiltIns() {
  consoleCommands.emplace_back("HELP", Command::NoArgs([this] { GeneralHelp(); }),
                               std::string("Shows a list of all Commands available"));
  consoleCommands.emplace_back("ZK_INFO", Command::NoArgs([this] { ShowInfo(); }),
                               std::string("Shows info about the Parlin"));
  consoleCommands.emplace_back("ZK_CLEAR", Command::NoArgs([this] { Clear(); }),
                               std::string("Clears the console"));
  consoleCommands.emplace_back("ZK_CHANGE_KEY",
                               Command::OneStringArg([this](const std::string& k) { ChangeKey(k); }),
                               Command::NoArgs([this] { ChangeKeyHelp(); }));
  consoleCommands.emplace_back(
      "ZK_SHOW_DEBUGLOG", Command::OneStringArg([this](const std::string& v) { ShowLog(v); }),
      std::string("Establishes whether or not to show the engine's debug log in the console (true / false)"));
  consoleCommands.emplace_back(
      "ZK_SHOW_TIMESTAMP", Command::OneStringArg([this](const std::string& v) { ShowTimeStamp(v); }),
      std::string("Establishes whether or not to show the time stamp for each command"));
}

// --- registration ------------------------------------------------------------------------------------

bool Console::CommandExists(const std::string& commandName) {
  Console* c = singleton();
  if (!c) return false;
  for (const Command& command : c->consoleCommands) {
    if (Tamborel::EqualsIgnoreCase(command.CommandName(), commandName)) {
      // More than a query: finding the name also prints an error, which is how AddCommand reports
      // a duplicate.
      LogError("The command " + commandName + " already exists");
      return true;
    }
  }
  return false;
}

void Console::AddCommand(Command command) {
  Console* c = singleton();
  if (!c || CommandExists(command.CommandName())) return;
  c->consoleCommands.push_back(std::move(command));
}
void Console::RemoveCommand(const std::string& commandName) {
  Console* c = singleton();
  if (!c) return;
  auto& list = c->consoleCommands;
  const auto it = std::find_if(list.begin(), list.end(),
                               [&](const Command& cmd) { return cmd.CommandName() == commandName; });
  if (it == list.end()) {
    LogWarning("The command " + commandName + " could not be found");
    return;
  }
  // Erasing moves the later commands down by one, so an index from GetIndexCommand must not be
  // kept across a removal.
  list.erase(it);
  Log("Command " + commandName + " removed successfully", kGreen);
}

void Console::RunCommand(const std::string& cmd) {
  // The line is treated like typed input and enters the history, but this path does not store the
  // history; OnSubmit does.
  if (Console* c = singleton()) c->PrintInput(cmd);
}

// --- parsing and running -----------------------------------------------------------------------------

std::vector<std::string> Console::GetParams(const std::string& str) {
  if (str.empty()) return {};
  return Tamborel::Util::Split(str, ' ');
}

// Finds the command whose name equals the first word, ignoring case, or whose name followed by "?"
// is the whole line. "help" and "HELP me" both find HELP, while "HELPER" finds nothing. An empty
// line, an unknown word or a leading space gives -1, which ExecuteCommand ignores.
int Console::GetIndexCommand(const std::string& input) const {
  const std::vector<std::string> parts = GetParams(input);
  if (parts.empty()) return -1;
  const std::string word = Upper(parts[0]);
  const std::string whole = Upper(input);
  for (size_t i = 0; i < consoleCommands.size(); ++i) {
    const std::string name = Upper(consoleCommands[i].CommandName());
    if (word.rfind(name, 0) != 0) continue;
    if (whole == name + "?" || word == name) return static_cast<int>(i);
  }
  return -1;
}

void Console::ExecuteCommand(const std::string& input, int index) {
  if (!Tamborel::Util::IsValid(consoleCommands, index)) return;
  const Command command = consoleCommands[static_cast<size_t>(index)];  // the command may remove itself
  const size_t skip = input.find(' ') != std::string::npos ? 1 : 0;
  // Skips the name and, if the line has a space, one character more. For "ZK_CHANGE_KEY 27" the
  // start is 13 + 1 = 14, leaving "27"; without an argument it is 13, leaving an empty text. The
  // min keeps the start within the line, as substr throws beyond its end.
  const size_t from = std::min(input.size(), command.CommandName().size() + skip);
  command.Execute(input.substr(from));
}

void Console::PrintInput(const std::string& input) {
  PrintInput(input, GetIndexCommand(input));
}

void Console::PrintInput(const std::string& input, int index) {
  // Recorded first, so the typed line stands in the history before the command runs and ZK_CLEAR
  // wipes its own line as well.
  PrintHistory(input);
  ExecuteCommand(input, index);
}

void Console::PrintHistory(const std::string& input) {
  history.AddHistory(input);
  // Back to before the first entry: the next Up arrow moves from -1 to entry 0.
  selectedHistory = -1;
  if (UIParlin* panel = UIParlin::Instance()) panel->AddTextHistory(input).ClearInputField();
}

void Console::StoreHistory() const {
  engine::PlayerPrefs::SetString(SaveKey_Cheat, history.ToJson());
  engine::PlayerPrefs::Save();
}

std::string Console::PanelInput() const {
  UIParlin* panel = UIParlin::Instance();
  return panel ? panel->GetInput() : std::string();
}

void Console::SetPanelInput(const std::string& text, bool isSpace) const {
  if (UIParlin* panel = UIParlin::Instance()) panel->SetInputField(text, isSpace);
}

void Console::OnSubmit() {
  // Read before PrintHistory, which clears the input field.
  const std::string input = PanelInput();
  const int index = GetIndexCommand(input);
  showHelp = true;
  PrintHistory(input);
  ExecuteCommand(input, index);
  // Stored after the command has run, so that after ZK_CLEAR it is the emptied history that is
  // written.
  StoreHistory();
}

// --- completion and keys -----------------------------------------------------------------------------

void Console::SetCandidate(const std::string& input) {
  // The selection is remembered by name, because its position changes as the list narrows. With
  // "ZK_" typed, ZK_SHOW_DEBUGLOG is candidate 3; after "ZK_S" it is candidate 0 and stays
  // selected. If it no longer matches, the selection falls back to 0.
  std::optional<std::string> remembered;
  if (Tamborel::Util::IsValid(candidates, selectedCandidate))
    remembered = candidates[static_cast<size_t>(selectedCandidate)];
  candidates.clear();
  // The whole line is the prefix, so once an argument follows the name no command matches and the
  // list is empty.
  const std::string prefix = Upper(input);
  for (const Command& command : consoleCommands) {
    if (Upper(command.CommandName()).rfind(prefix, 0) == 0) candidates.push_back(command.CommandName());
  }
  selectedCandidate = 0;
  if (remembered) {
    const auto it = std::find(candidates.begin(), candidates.end(), *remembered);
    if (it != candidates.end()) selectedCandidate = static_cast<int>(it - candidates.begin());
  }
}

void Console::ShowCandidates() const {
  UIParlin* panel = UIParlin::Instance();
  if (!panel) return;
  for (size_t i = 0; i < candidates.size(); ++i) panel->AddHelp(static_cast<int>(i), candidates[i]);
  panel->HighlightHelp(selectedCandidate);
}

void Console::OnValueChanged() {
  const std::string input = PanelInput();
  // Tells typed text from text recalled by the arrows: Update puts a recalled line in lastText, so
  // the two are equal here and browsing goes on. Any other text ends browsing and turns completion
  // back on.
  if (lastText != input) {
    showHelp = true;
    inHistory = false;
    lastText.clear();
  }
  // Cleared before the early return, so old suggestions also vanish when the field is emptied or
  // help is off.
  if (UIParlin* panel = UIParlin::Instance()) panel->ClearHelp();
  if (!showHelp || !helpEnabled || Tamborel::TrimSpaces(input).empty()) return;
  SetCandidate(input);
  ShowCandidates();
}

void Console::ToggleUI() {
  opening = !opening;
  if (UIParlin* panel = UIParlin::Instance()) panel->SwitchUI(opening);
}

void Console::Update() {
  if (engine::Input::GetKeyDown(consoleKey)) ToggleUI();
  const std::string input = PanelInput();
  if (!input.empty()) {
    // Completion takes the selected candidate and then empties the list, so another Tab does
    // nothing until the list is filled again.
    if (engine::Input::GetKeyDown(engine::KeyCode::Tab)) {
      if (!candidates.empty()) {
        SetPanelInput(candidates[static_cast<size_t>(
                          std::clamp(selectedCandidate, 0, static_cast<int>(candidates.size()) - 1))],
                      true);
        candidates.clear();
      }
    } else if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
      candidates.clear();
    }
  }
  const bool up = engine::Input::GetKeyDown(engine::KeyCode::UpArrow);
  const bool down = engine::Input::GetKeyDown(engine::KeyCode::DownArrow);
  if (!up && !down) return;
  // A clamp that checks the lower end first, so that with no candidates it settles on -1.
  const auto clamp = [](int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); };
  // The arrows browse the history when the field is empty or already shows a recalled line;
  // otherwise they move through the candidates. The directions differ: Up raises the history index
  // but lowers the candidate index.
  if ((inHistory || input.empty()) && history.Count() > 0) {
    // With 3 entries, repeated Up presses from -1 give 0, 1, 2 and then stay at 2.
    selectedHistory = clamp(selectedHistory + (up ? 1 : -1), 0, history.Count() - 1);
    // The three fields are set before the panel text, so an OnValueChanged that follows the change
    // sees a recalled line, not a typed one.
    lastText = history.GetHistory(selectedHistory);
    showHelp = false;
    inHistory = true;
    SetPanelInput(lastText, false);
  } else {
    selectedCandidate = clamp(selectedCandidate + (up ? -1 : 1), 0, static_cast<int>(candidates.size()) - 1);
    if (UIParlin* panel = UIParlin::Instance()) panel->HighlightHelp(selectedCandidate);
  }
}

// --- printing ----------------------------------------------------------------------------------------

std::string Console::ColorToHex(engine::Color color) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  for (const float channel : {color.r, color.g, color.b}) {
    // The clamp keeps both digit indices within 0 to 15. The fraction is cut off, not rounded: 0.5
    // gives 127, written as "7F". Alpha is ignored.
    const int v = static_cast<int>(std::clamp(channel, 0.0f, 1.0f) * 255.0f);
    hex += kDigits[v / 16];
    hex += kDigits[v % 16];
  }
  return hex;
}

void Console::Log(const std::string& text) {
  Log(text, std::string(kWhite));
}
void Console::Log(const std::string& text, engine::Color color) {
  Log(text, ColorToHex(color));
}
void Console::Log(const std::string& text, const std::string& colorHex) {
  // The other Log forms all end here; without a registered console the text is dropped.
  if (Console* c = singleton()) c->BasePrint(text, colorHex);
}
void Console::LogInfo(const std::string& text) {
  Log(text, std::string(kCyan));
}
void Console::LogWarning(const std::string& text) {
  Log(text, std::string(kYellow));
}
void Console::LogError(const std::string& text) {
  Log(text, std::string(kRed));
}

void Console::AppendLine(const std::string& line, const std::string& colorHex) {
  if (showTimeStamp) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The stamp takes 9 characters and a terminator, within the 16 available. It is placed before
    // the colour tag, so the line's colour does not apply to it.
    char stamp[16];
    std::strftime(stamp, sizeof(stamp), "[%H:%M]  ", &local);
    consoleText += stamp;
  }
  consoleText += "<color=#" + colorHex + ">" + line + "</color>";
}

// Adds the line, measures the buffer and shows it. The length includes the markup: "ok" without a
// time stamp takes 28 units, 5 for the prefix, text and newline and 23 for the tags.
void Console::BasePrint(const std::string& text, const std::string& colorHex) {
  AppendLine("> " + text + "\n", colorHex);
  const size_t length = Utf16Length(consoleText);
  // One notice at most is added per print, with the clearing threshold tested first. The notices
  // use AppendLine directly; going through BasePrint would measure the buffer again and could
  // repeat the notice without end.
  if (length >= static_cast<size_t>(AUTOCLEAR_THRESHOLD)) {
    // Only the buffer goes: the typed-line history is the tester's and stays stored.
    consoleText.clear();
    AppendLine("Buffer cleared automatically\n", kYellow);
  } else if (length >= static_cast<size_t>(DANGER_THRESHOLD)) {
    AppendLine("Buffer size too large. You should clear the console\n", kRed);
  } else if (length >= static_cast<size_t>(WARNING_THRESHOLD)) {
    AppendLine("Buffer size too large. You should clear the console\n", kYellow);
  }
  if (UIParlin* panel = UIParlin::Instance()) panel->SetLog(consoleText);
}

// Wipes the output, the history in memory and its stored copy. When ZK_CLEAR is submitted by hand,
// OnSubmit then stores the empty history under the same key.
void Console::Clear() {
  consoleText.clear();
  engine::PlayerPrefs::DeleteKey(SaveKey_Cheat);
  history.Clear();
  if (UIParlin* panel = UIParlin::Instance()) {
    if (panel->historyText) panel->historyText->SetText("");
    panel->SetLog("");
  }
}

// Tries true and false first, ignoring case and outer spaces, then the numbers 1 and 0, then yes
// and no. Another number, such as 2, gives nothing, as does any other text; callers then print an
// error and keep their setting.
std::optional<bool> Console::StringToBool(std::string value) {
  const std::string trimmed = Lower(std::string(Tamborel::TrimSpaces(value)));
  if (trimmed == "true") return true;
  if (trimmed == "false") return false;
  if (const auto n = ParseInt(value)) {
    if (*n == 1) return true;
    if (*n == 0) return false;
    return std::nullopt;
  }
  const std::string lower = Lower(value);
  if (lower == "yes") return true;
  if (lower == "no") return false;
  return std::nullopt;
}

// --- built-in commands -------------------------------------------------------------------------------

void Console::GeneralHelp() {
  std::string text = "List of commands available:\n";
  for (const Command& command : consoleCommands) text += command.CommandName() + "\n";
  LogInfo(text);
}

void Console::ShowInfo() {
  LogInfo("Parlin developer console, version 1.0\nFor help, type HELP; ask the game's developers for more.");
}

void Console::ChangeKey(const std::string& key) {
  const auto names = engine::KeyCodeNames();
  std::optional<engine::KeyCode> chosen;
  if (const auto n = ParseInt(key)) {
    // The number is a position in the key name list, the one ChangeKeyHelp prints in brackets, and
    // not the value of the key code. A number outside the list is rejected without being tried as
    // a name.
    if (*n >= 0 && static_cast<size_t>(*n) < names.size()) chosen = names[static_cast<size_t>(*n)].code;
  } else {
    for (const auto& entry : names) {
      if (Tamborel::EqualsIgnoreCase(entry.name, key)) chosen = entry.code;
    }
  }
  if (!chosen) {
    LogError("The entered value is not a valid KeyCode value");
    return;
  }
  // Takes effect at the next Update and is not written to PlayerPrefs here.
  consoleKey = *chosen;
  Log("Change successful", std::string(kGreen));
}

void Console::ChangeKeyHelp() {
  // Headings before the first key of each group of our key-code enumeration.
  const auto heading = [](engine::KeyCode code) -> const char* {
    switch (code) {
      case engine::KeyCode::Alpha0:
        return "\n\nNUMERIC KEYS: ";
      case engine::KeyCode::Equals:
        return "\n\nSPECIAL KEYS 2: ";
      case engine::KeyCode::A:
        return "\n\nALPHA KEYS: ";
      case engine::KeyCode::Delete:
        return "\n\nSPECIAL KEYS 3: ";
      case engine::KeyCode::F1:
        return "\n\nF KEYS: ";
      case engine::KeyCode::RightShift:
        return "\n\nSPECIAL KEYS 4: ";
      case engine::KeyCode::Mouse0:
        return "\n\nMOUSE: ";
      default:
        // Null means the key does not open a group and is listed without a heading.
        return nullptr;
    }
  };
  const auto names = engine::KeyCodeNames();
  std::string listing = "\nSPECIAL KEYS 1: ";
  size_t running = 0;
  for (size_t i = 0; i < names.size(); ++i) {
    std::string entry;
    if (const char* h = heading(names[i].code)) {
      entry += h;
      // A heading starts a new line itself, so the count restarts, and the heading's own length is
      // then counted with its first key.
      running = 0;
    }
    entry += std::string(names[i].name) + "[" + std::to_string(i) + "]";
    if (i + 1 < names.size()) entry += ",";
    listing += entry;
    running += entry.size();
    // The break follows the entry that takes the count past 64, so no entry is split: with entries
    // of 7 characters, the tenth makes 70 and ends the line.
    if (running > 64) {
      listing += "\n";
      running = 0;
    }
  }
  LogInfo("Command Info: " + listing);
}

void Console::ShowLog(const std::string& value) {
  const std::optional<bool> on = StringToBool(value);
  if (!on) {
    LogError("The entered value is not a valid boolean value");
    return;
  }
  // One subscription at most: a second "true" must not print every message twice.
  if (*on && !logSubscribed) {
    // The listener holds a reference object instead of a bare this and checks it on each message,
    // so a message that comes when the console is gone is ignored.
    const engine::Ref<Console> self(this);
    logListener = engine::Debug::AddListener([self](const engine::LogMessage& m) {
      if (self) self->LogCallback(m);
    });
    logSubscribed = true;
  }
  Log("Change successful", std::string(kGreen));
}

void Console::LogCallback(const engine::LogMessage& message) {
  const char* color = message.type == engine::LogType::Error     ? kRed
                      : message.type == engine::LogType::Warning ? kYellow
                                                                 : kCyan;
  // The message and its stack hint are printed as two lines in one colour, so each engine message
  // passes the buffer thresholds twice.
  BasePrint(message.text, color);
  BasePrint(message.stackHint, color);
}

void Console::ShowTimeStamp(const std::string& value) {
  const std::optional<bool> on = StringToBool(value);
  if (!on) {
    LogError("The entered value is not a valid boolean value");
    return;
  }
  // Affects only lines printed from now on, starting with the confirmation below, since AppendLine
  // writes the stamp into the buffer as text.
  showTimeStamp = *on;
  Log("Change successful", std::string(kGreen));
}

}  // namespace Parlin
#endif
