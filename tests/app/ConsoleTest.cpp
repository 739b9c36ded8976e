/*
 * Exercises the developer console, which exists only in DEV builds, at three levels: static calls
 * that parse and run commands, lines submitted through the panel, and keys and text scheduled
 * frame by frame. Commands, output text and typed history belong to the console component, and the
 * history is also kept in PlayerPrefs, which lets it outlive the component. Tests that type or
 * browse need the panel; the parsing tests run without one.
 */
#ifdef DEV
#include <gtest/gtest.h>

#include "app/CheatBase.h"
#include "app/ParlinConsole.h"
#include "app/UIParlin.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCodeNames.h"
#include "engine/store/PlayerPrefs.h"
#include "tests/support/EngineTest.h"

namespace {

using Parlin::Console;

class ConsoleTest : public wvtest::EngineTest {
 protected:
  // The panel is built before the console, which is never handed a pointer to it. Without a panel
  // the member stays null, so Submit may be used only after MakeConsole(true).
  Console* MakeConsole(bool withPanel) {
    if (withPanel) panel = Parlin::UIParlin::Build(*engine::GameObject::Create("Panel"));
    return engine::GameObject::Create("Console")->AddComponent<Console>();
  }
  void Submit(Console& c, const std::string& line) {
    panel->SetInputField(line, false);
    c.OnSubmit();
  }
  Parlin::UIParlin* panel = nullptr;
};

TEST_F(ConsoleTest, ParsesNamesIgnoringCaseWithTheQuestionMarkForm) {
  Console* c = MakeConsole(false);
  ASSERT_EQ(c->Commands().size(), 6u);
  struct Case {
    const char* line;
    int index;
  };
  // The name must match whole: a leading space, an extra letter or text after the question mark
  // gives -1. Only the question mark may follow the name without a space.
  for (const Case& k :
       {Case{"help", 0}, Case{"HELP", 0}, Case{"HELP?", 0}, Case{"HELPX", -1}, Case{" HELP", -1},
        Case{"HELP? more", -1}, Case{"zk_show_timestamp yes", 5}, Case{"", -1}})
    EXPECT_EQ(c->GetIndexCommand(k.line), k.index) << k.line;

  std::vector<std::string> seen;
  Console::AddCommand("Echo",
                      Parlin::Command::OneStringArg([&](const std::string& a) { seen.push_back(a); }));
  // The question mark reaches the command as its argument, while a one-string command receives
  // everything after the first space as one piece.
  Console::RunCommand("echo?");
  Console::RunCommand("ECHO hello world");
  EXPECT_EQ(seen, (std::vector<std::string>{"?", "hello world"}));

  std::vector<std::string> pairs;
  Console::AddCommand("Pair", Parlin::Command::TwoStringArg([&](const std::string& a, const std::string& b) {
                        pairs.push_back(a + "|" + b);
                      }));
  Console::RunCommand("pair one");
  Console::RunCommand("pair one two three");
  // With too few arguments the command is not called at all; a surplus third one is dropped.
  EXPECT_EQ(pairs, std::vector<std::string>{"one|two"});

  Console::RunCommand("ZK_SHOW_TIMESTAMP yes");
  EXPECT_TRUE(c->ShowTimeStampEnabled());
  Console::RunCommand("ZK_SHOW_TIMESTAMP 2");
  EXPECT_NE(c->ConsoleText().find("The entered value is not a valid boolean value"), std::string::npos);
}

TEST_F(ConsoleTest, RegistrationRefusesAnyCaseDuplicateAndRemovalComparesExactly) {
  Console* c = MakeConsole(false);
  Console::AddCommand("SPAWN", Parlin::Command::NoArgs([] {}));
  Console::AddCommand("Spawn", Parlin::Command::NoArgs([] {}));
  EXPECT_EQ(c->Commands().size(), 7u);
  EXPECT_NE(c->ConsoleText().find("The command Spawn already exists"), std::string::npos);
  // Running a command ignores case but removing one does not, so this leaves SPAWN registered and
  // the count at 7.
  Console::RemoveCommand("spawn");
  EXPECT_NE(c->ConsoleText().find("The command spawn could not be found"), std::string::npos);
  Console::RemoveCommand("SPAWN");
  EXPECT_EQ(c->Commands().size(), 6u);
}

TEST_F(ConsoleTest, KeysAndNumbers) {
  Console* c = MakeConsole(false);
  // The size is one past the last index, so it is the smallest number too large to name a key.
  const auto count = static_cast<int>(engine::KeyCodeNames().size());
  for (const std::string& bad : {std::string("-1"), std::to_string(count), std::string("nokey")}) {
    Console::RunCommand("ZK_CHANGE_KEY " + bad);
    EXPECT_EQ(c->consoleKey, engine::KeyCode::BackQuote) << bad;
  }
  EXPECT_NE(c->ConsoleText().find("The entered value is not a valid KeyCode value"), std::string::npos);
  Console::RunCommand("ZK_CHANGE_KEY f2");
  EXPECT_EQ(c->consoleKey, engine::KeyCode::F2);
  // Only the leading number counts. Text without one and empty text both give 0, so a caller can't
  // tell them from a typed 0.
  EXPECT_EQ(Parlin::CheatBase::ConvertNumber("12 7"), 12);
  EXPECT_EQ(Parlin::CheatBase::ConvertNumber("abc"), 0);
  EXPECT_EQ(Parlin::CheatBase::ConvertNumber(""), 0);
}

TEST_F(ConsoleTest, HistoryIsNewestFirstWithoutRepeatsAndSurvivesARestart) {
  Console* c = MakeConsole(true);
  Submit(*c, "help");
  Submit(*c, "help");
  Submit(*c, "zk_info");
  // The repeated help is stored once, and the latest line stands first.
  EXPECT_EQ(c->History().histories, (std::vector<std::string>{"zk_info", "help"}));
  EXPECT_NE(engine::PlayerPrefs::GetString("CheatHistory").find("\"histories\""), std::string::npos);

  // After a line was submitted, the first Up shows the newest entry.
  engine::InputSystem::Get().Schedule(1, engine::InputEvent::KeyDown(engine::KeyCode::UpArrow));
  engine::InputSystem::Get().Schedule(2, engine::InputEvent::KeyUp(engine::KeyCode::UpArrow));
  RunFrames(2);
  EXPECT_EQ(panel->GetInput(), "zk_info");

  // Both objects go at once, so the new console can have its history only from PlayerPrefs.
  engine::Object::DestroyImmediate(&c->gameObject());
  engine::Object::DestroyImmediate(&panel->gameObject());
  Console* again = MakeConsole(true);
  EXPECT_EQ(again->History().histories, (std::vector<std::string>{"zk_info", "help"}));
  // Right after start-up the first Up shows the second-newest: browsing starts from position 0.
  engine::InputSystem::Get().Schedule(1, engine::InputEvent::KeyDown(engine::KeyCode::UpArrow));
  RunFrames(2);
  EXPECT_EQ(panel->GetInput(), "help");
}

TEST_F(ConsoleTest, CompletionAndTheConsoleKeyWorkFromTheKeyboard) {
  Console* c = MakeConsole(true);
  RunFrames(1);
  EXPECT_FALSE(panel->Inner->gameObject().activeSelf());
  auto& input = engine::InputSystem::Get();
  input.Schedule(1, engine::InputEvent::KeyDown(engine::KeyCode::BackQuote));
  // The text comes a frame after the key, since the field takes it only once the console is open.
  input.Schedule(2, engine::InputEvent::Text("zk_s"));
  RunFrames(3);
  EXPECT_TRUE(c->IsOpening());
  EXPECT_TRUE(panel->Inner->gameObject().activeSelf());
  EXPECT_EQ(c->Candidates(), (std::vector<std::string>{"ZK_SHOW_DEBUGLOG", "ZK_SHOW_TIMESTAMP"}));
  // The first candidate starts out selected; Down moves to the second, and Tab writes it with a
  // trailing space, ready for an argument.
  input.Schedule(1, engine::InputEvent::KeyDown(engine::KeyCode::DownArrow));
  input.Schedule(2, engine::InputEvent::KeyDown(engine::KeyCode::Tab));
  RunFrames(3);
  EXPECT_EQ(panel->GetInput(), "ZK_SHOW_TIMESTAMP ");
}

TEST_F(ConsoleTest, ReturnRunsTheLineAndTheFieldKeepsTheFocusForTheNext) {
  Console* c = MakeConsole(true);
  RunFrames(1);
  auto& input = engine::InputSystem::Get();
  input.Schedule(1, engine::InputEvent::KeyDown(engine::KeyCode::BackQuote));
  input.Schedule(2, engine::InputEvent::Text("help"));
  input.Schedule(3, engine::InputEvent::KeyDown(engine::KeyCode::Return));
  // The release has to come before the next Return for that to be a new press. The text in the
  // same frame arrives straight after the submit, so it lands only if the field has kept the
  // focus.
  input.Schedule(4, engine::InputEvent::KeyUp(engine::KeyCode::Return));
  input.Schedule(4, engine::InputEvent::Text("zk_info"));
  input.Schedule(5, engine::InputEvent::KeyDown(engine::KeyCode::Return));
  RunFrames(7);
  EXPECT_TRUE(c->IsOpening());
  EXPECT_TRUE(panel->inputField->isFocused());
  EXPECT_EQ(panel->GetInput(), "");
  const std::string history = panel->historyText->text();
  EXPECT_NE(history.find("help"), std::string::npos) << history;
  EXPECT_NE(history.find("zk_info"), std::string::npos) << "the second line was typed into the field\n"
                                                        << history;
}

TEST_F(ConsoleTest, LogBufferThresholdsAndASingleLogSubscription) {
  Console* c = MakeConsole(true);
  Submit(*c, "help");
  Console::RunCommand("ZK_SHOW_DEBUGLOG true");
  // Switching on twice must not subscribe twice, or each log line would be printed double.
  Console::RunCommand("ZK_SHOW_DEBUGLOG true");
  EXPECT_TRUE(c->IsLogSubscribed());
  engine::Debug::Log("marker-line");
  const std::string& text = c->ConsoleText();
  EXPECT_EQ(text.find("marker-line"), text.rfind("marker-line"));  // printed once, not twice

  // The buffer's limits are not repeated here: lines of 100 characters are added until the warning
  // shows up.
  const std::string line(100, 'x');
  while (c->ConsoleText().find("Buffer size too large") == std::string::npos) Console::Log(line);
  EXPECT_NE(c->ConsoleText().find("FFEB04>Buffer size too large"), std::string::npos);
  // The cap of 40 lines turns a clearing that never comes into a failed check instead of an
  // endless loop.
  for (int i = 0; i < 40 && c->ConsoleText().find("Buffer cleared automatically") == std::string::npos; ++i)
    Console::Log(line);
  // The notice is all that remains; even the line that set off the clearing is gone.
  EXPECT_EQ(c->ConsoleText(), "<color=#FFEB04>Buffer cleared automatically\n</color>");
  // The automatic clearing empties the buffer only; the typed lines stay stored.
  EXPECT_EQ(c->History().Count(), 2);  // "help" and the switch line
  EXPECT_TRUE(engine::PlayerPrefs::HasKey("CheatHistory"));
  // Unlike the automatic clearing, the command also wipes the stored history, and its own line is
  // not left in it either.
  Console::RunCommand("ZK_CLEAR");
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("CheatHistory"));
  EXPECT_EQ(c->History().Count(), 0);
}

}  // namespace
#endif
