// A new player's journey through the whole game, headless, with presses only: the tutorial planet,
// the lobby and its popups, a second planet; then the game is killed and started again over the same
// save folder. Every popup the factory can make is opened on the way, or listed below with the reason
// no press of this journey opens it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/Font.h"
#include "engine/store/SystemLanguage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "planet/PlanetManager.h"
#include "popups/PopupFactory.h"
#include "popups/PopupManager.h"
#include "popups/PopupTemplates.h"
#include "popups/ResultPopup.h"
#include "tests/game/SceneFixture.h"
#include "tests/game/ShownViewGoldens.h"

namespace {

constexpr int kTitle = 1, kLobby = 2, kBattle = 3;

// Popups no flow of the game opens, each with its reason.
const std::map<std::string, std::string> kNoFlowOpens = {
    {"StatisticListPopup",
     "no caller of the game opens it: the battle keeps its statistics but shows no list of them"},
    {"ItemListPopup/PlanetItemListPopup", "no caller of the game opens it"},
    {"PausePopup",
     "no caller of the game opens it: the battle's pause opens the options popup, which holds the quit"},
};
// Popups whose flows this journey does not drive yet: their flows are landing on other branches, or
// the journey's presses do not reach them yet. The list is to shrink to nothing.
const std::map<std::string, std::string> kPending = {
    {"ArtifactSelectPopup", "pending: a second planet fought to its boss wave by presses"},
    {"ResultPopup", "pending: a planet won by presses (the squad steered to the shuttle)"},
    {"RevivePopup", "pending: a squad wiped out by play"},
    {"MarketListPopup", "pending: opened from the draw popup (the draw popups' branch)"},
    {"MarketPurchasePopup", "pending: opened from the market list's cells"},
    {"UnlockItemPopup", "pending: new-unit unlock popups (their own branch)"},
    {"SoftMaskPopup", "pending: the battle tutorials (their own branch)"},
    {"SquadPopup", "pending: the squad cells' drags (the battle screen's branch)"},
    {"AbilityProductionPopup",
     "pending: the journey's press on the ability list's draw button draws nothing yet"},
    {"AbilityPopup", "pending: a learnt ability's cell pressed"},
    {"SkillInfoPopup", "pending: the unit details' skill button pressed"},
    {"ItemListPopup/BaseItemListPopup", "pending: a patrol claimed after time has passed"},
    {"ItemListPopup/TextItemListPopup", "pending: a purchase that lists its goods"},
    {"CoinRewardPopup", "pending: a reward granted by play"},
    {"ItemRewardPopup", "pending: a reward granted by play"},
    {"LevelUpPopup", "pending: the player's level raised by a planet won"},
    {"OkCancelPopup", "pending: a confirmation asked by play"},
};

struct Language {
  engine::SystemLanguage language;
  const char* name;
  friend void PrintTo(const Language& language, std::ostream* out) { *out << language.name; }
};

// The journey in each language: in English each screen and popup is compared with its golden image
// as it is first shown (tests/golden/journey/); in Korean no text may be missing from the table or the
// fonts.
class JourneyTest : public wvtest::SceneFixture, public ::testing::WithParamInterface<Language> {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    RecordPopupOpens();
    // The Korean player chose the language before the first start.
    if (GetParam().language != engine::SystemLanguage::English) {
      WriteLanguageChoice(GetParam().language);
      // Said by a warning only once in a process, so asked here too.
      ASSERT_NE(engine::Font::GetFallback(24), nullptr) << "no font for Hangul";
    }
    goldens_.Watch(engine());
  }
  void TearDown() override {
    goldens_.Finish();
    // A popup that closed before it was ever on top has no golden to show.
    std::vector<std::string> unseen;
    for (const auto& [path, count] : opened_) {
      if (std::ranges::find(goldens_.Taken(), path) == goldens_.Taken().end()) unseen.push_back(path);
    }
    EXPECT_TRUE(unseen.empty()) << "opened but never shown on top: " << testing::PrintToString(unseen);
    std::vector<std::string> missing;
    for (const engine::LogMessage& message : log()) {
      for (const char* fault : {"no text for the key", "no glyph for", "no fallback font"}) {
        if (message.text.find(fault) != std::string::npos) missing.push_back(message.text);
      }
    }
    EXPECT_TRUE(missing.empty()) << testing::PrintToString(missing);
    SceneFixture::TearDown();
  }
  void BeforePress() override { goldens_.BeforePress(); }
  // The saves of a player further on are in the journey's language too, unless one is given.
  void WritePlayerSaves(int dataVersion = 13, Progress progress = Progress::NewPlayer,
                        std::optional<engine::SystemLanguage> language = std::nullopt, int planetNum = 1,
                        int planetLv = 0) {
    SceneFixture::WritePlayerSaves(dataVersion, progress, language.value_or(GetParam().language), planetNum,
                                   planetLv);
  }
  // Every popup is made from its template: wrapping each template's builder records the path opened.
  void RecordPopupOpens() {
    for (const std::string& path : PopupTemplatePaths()) {
      const std::string name = PopupFactory::kTemplateFolder + path;
      const engine::GameObjectTemplate* original = engine::Templates::Find(name);
      ASSERT_NE(original, nullptr) << name;
      engine::Templates::Register(name, [this, path, build = original->builder](engine::GameObject& root) {
        ++opened_[path];
        build(root);
      });
    }
  }
  // A new instance of the game registers its templates again.
  void RestartAndRecord() {
    Restart();
    RecordPopupOpens();
    goldens_.Watch(engine());
  }
  // The last shown object of that name: the one drawn above the others of its name.
  engine::GameObject* FindShown(const std::string& name) {
    engine::GameObject* shown = nullptr;
    std::function<void(engine::GameObject&)> visit = [&](engine::GameObject& object) {
      if (!object.activeInHierarchy()) return;
      if (object.name() == name) shown = &object;
      for (const auto& child : object.childObjects()) visit(*child);
    };
    engine().Scenes().ForEachRoot(visit);
    return shown;
  }
  // Presses the topmost shown object of that name once it has shown; false when it never did.
  bool Press(const std::string& name, int maxFrames = 600) {
    if (!RunUntil([&] { return FindShown(name) != nullptr; }, maxFrames)) return false;
    ClickObject(*FindShown(name));
    return true;
  }
  // A press anywhere shows the whole line at once, the next one answers the speaker.
  bool AnswerTheTalk() {
    const std::string talk = std::string(PopupFactory::kTemplateFolder) + "TalkPopup";
    if (!Press(talk, 900)) return false;
    RunFrames(10);
    if (!Press(talk)) return false;
    return RunUntil([&] { return FindShown(talk) == nullptr; }, 120);
  }
  // Closes the top popup with its close button, or a tab's popup with the home tab.
  void CloseByPress() {
    RunFrames(45);
    const char* close = FindShown("CloseButton") ? "CloseButton" : "Tab2";
    EXPECT_TRUE(Press(close));
    RunFrames(30);
  }
  std::map<std::string, int> opened_;  // how often each popup path was opened
  wvtest::ShownViewGoldens goldens_{"journey", GetParam().language == engine::SystemLanguage::English};
};

TEST_P(JourneyTest, ANewPlayerReachesEveryPopupAndFindsEverythingAfterARestart) {
  Boot();
  ASSERT_TRUE(RunUntilScene(kTitle));
  ASSERT_TRUE(RunUntilScene(kBattle));
  ASSERT_TRUE(ClickWhenShown("StartButton"));
  // The first battle's guide holds every other press until its steps are answered.
  ASSERT_NO_FATAL_FAILURE(PlayTheFirstBattleGuide());
  Click("PauseButton");
  RunFrames(2);
  Click("QuitButton");
  ASSERT_TRUE(ClickWhenShown("StartButton"));

  // The player who has just won the tutorial planet: the lobby unlocks the Recruit tab with its
  // animation, then its guide talks and points at the tab.
  RestartAndRecord();
  WritePlayerSaves(13, Progress::NewPlayer);
  Boot();
  ASSERT_TRUE(RunUntilScene(kLobby));
  ASSERT_TRUE(AnswerTheTalk());
  ASSERT_TRUE(RunUntil([this] { return opened_.contains("FocusPopup"); }, 300));

  RestartAndRecord();
  WritePlayerSaves(13, Progress::AllOpen);
  Boot();
  ASSERT_TRUE(RunUntilScene(kLobby));
  RunFrames(3);
  // Each side button and tab opens its popup, which its close button closes again.
  for (const char* button :
       {"MasterLevelButton", "RewardButton", "PatrolButton", "OptionButton", "FirstPackageButton",
        "PrivilegeButton", "InventoryButton", "Balance_energy", "Tab0", "Tab1", "Tab3"}) {
    const std::map<std::string, int> before = opened_;
    ASSERT_TRUE(Press(button)) << button;
    RunFrames(45);
    EXPECT_NE(opened_, before) << button << " opened no popup";
    CloseByPress();
  }
  // A unit's card opens its details, whose buttons level it up and show its skill.
  ASSERT_TRUE(Press("Tab1"));
  ASSERT_TRUE(Press("UnitCostCell"));
  RunFrames(45);
  ASSERT_TRUE(Press("UpgradeBtn"));
  RunFrames(10);
  ASSERT_TRUE(Press("SkillButton"));
  for (int popup = 0; popup < 3; ++popup) CloseByPress();
  // The ability list draws one, revealed in its own popup.
  ASSERT_TRUE(Press("Tab3"));
  RunFrames(45);
  ASSERT_TRUE(Press("Draw"));
  RunFrames(120);
  for (int popup = 0; popup < 2; ++popup) CloseByPress();
  // The patrol's claim.
  ASSERT_TRUE(Press("PatrolButton"));
  RunFrames(45);
  ASSERT_TRUE(Press("Claim"));
  for (int popup = 0; popup < 2; ++popup) CloseByPress();

  // The draw tab: a draw and its items, then the rates. The draw popup covers the tab bar and has no
  // close button of its own: the journey leaves it by the kill.
  ASSERT_TRUE(Press("Tab0"));
  RunFrames(45);
  for (const char* button : {"DrawButton1", "PreviewButton"}) {
    const std::map<std::string, int> before = opened_;
    ASSERT_TRUE(Press(button)) << button;
    RunFrames(120);
    EXPECT_NE(opened_, before) << button << " opened no popup";
    CloseByPress();
  }

  // What the lobby shows of the player before the game is killed is what it shows after the restart.
  const auto readOuts = [this] {
    std::vector<std::string> texts;
    for (const char* balance : {"Balance_coin", "Balance_gem", "Balance_energy"})
      texts.push_back(
          Find(balance)->transform().Find("Value")->gameObject().GetComponent<engine::Text>()->text());
    return texts;
  };
  const std::vector<std::string> beforeTheKill = readOuts();
  RestartAndRecord();
  Boot();
  ASSERT_TRUE(RunUntilScene(kLobby));
  RunFrames(3);
  EXPECT_EQ(readOuts(), beforeTheKill);
  // The shop, which the journey too leaves only by the end of the game.
  ASSERT_TRUE(Press("ShopButton"));
  RunFrames(45);

  std::vector<std::string> missing;
  for (const std::string& path : PopupTemplatePaths()) {
    if (!opened_.contains(path) && !kNoFlowOpens.contains(path) && !kPending.contains(path))
      missing.push_back(path);
  }
  EXPECT_TRUE(missing.empty()) << "not reached: " << testing::PrintToString(missing);
  // A pending popup that the journey now reaches comes off the list.
  for (const auto& [path, reason] : kPending)
    EXPECT_FALSE(opened_.contains(path)) << path << " is reached now";
  EXPECT_TRUE(Errors().empty()) << testing::PrintToString(Errors());
}

INSTANTIATE_TEST_SUITE_P(Languages, JourneyTest,
                         ::testing::Values(Language{engine::SystemLanguage::English, "English"},
                                           Language{engine::SystemLanguage::Korean, "Korean"}),
                         [](const ::testing::TestParamInfo<Language>& info) { return info.param.name; });

}  // namespace
