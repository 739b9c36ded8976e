// The lobby screen and its tab bar as the lobby scene wires them: read-outs, lock-dependent buttons,
// red dots, the hide counter, the one start at a time, and the new player's guide chain.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/LocalizeManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "framework/Util.h"
#include "popups/EnergyPurchasePopup.h"
#include "popups/FocusPopup.h"
#include "popups/PopupManager.h"
#include "popups/TalkPopup.h"
#include "popups/UnlockContentPopup.h"
#include "tables/TableUnitStatData.h"
#include "tables/generated/TableAccess_TableUnitStat.h"
#include "tests/game/SceneFixture.h"
#include "ui/screens/MainUI.h"
#include "ui/screens/TabUI.h"
#include "userdata/UserDataDefault.h"
#include "userdata/UserDataItem.h"
#include "userdata/UserDataManager.h"
#include "userdata/UserDataPlanet.h"
#include "userdata/UserDataShop.h"

namespace {

// Each test chooses how far the player has come, enters the lobby as that player and compares the
// screen with the user data behind it. Tests that change the data directly then call the screen's
// or the tab bar's update methods themselves before reading the buttons, dots and texts.
// EnterLobby has to come before the helpers, which look up live scene objects and singletons.
// Popups are searched for on one of two canvases: the guide's are on the popover canvas, the
// energy purchase on the ordinary one.
class LobbyTest : public wvtest::SceneFixture {
 protected:
  void EnterLobby(Progress progress) {
    WritePlayerSaves(13, progress);
    Boot();
    ASSERT_TRUE(RunUntilScene(2));
    RunFrames(3);
  }
  template <class T>
  std::shared_ptr<T> Data(UserDataType type) {
    return UserDataManager::Instance()->GetUserData<T>(type);
  }
  MainUI& Screen() { return *Find("MainCanvas")->GetComponent<MainUI>(); }
  TabUI& Tabs() { return *Find("TabBar")->GetComponent<TabUI>(); }
  // False both when the child doesn't exist and when it is switched off. Only the child's own
  // switch counts, not its parents', while the parent itself has to exist.
  bool Shown(const std::string& parent, const std::string& child) {
    engine::Transform* found = Find(parent)->transform().Find(child);
    return found != nullptr && found->gameObject().activeSelf();
  }
  template <class View>
  std::vector<View*> Open(bool popover) {
    engine::Canvas* canvas =
        popover ? PopupManager::Instance()->PopoverCanvas() : PopupManager::Instance()->Canvas();
    return canvas->gameObject().GetComponentsInChildren<View>();
  }
};

TEST_F(LobbyTest, TheTabBarShowsOnlyWhileEveryHideHasItsShow) {
  EnterLobby(Progress::Recruited);
  struct Case {
    const char* name;
    std::vector<std::vector<bool>> calls;  // {show, forceHide}
    int count;
    bool visible;
  };
  // A hide adds one to the counter and a show takes one off, even below zero: two shows and a hide
  // give 0 - 2 + 1 = -1. The bar shows at zero or less, except after a forced hide, which keeps it
  // hidden although the count is back at 0.
  const Case cases[] = {
      {"two hides, one show", {{false, false}, {false, false}, {true, false}}, 1, false},
      {"more shows than hides", {{true, false}, {true, false}, {false, false}}, -1, true},
      {"forced hide at zero", {{false, false}, {true, true}}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one tab bar, so each first brings the counter back to zero, with shows from
    // above or hides from below.
    TabUI& tabs = Tabs();
    while (tabs.HideCount() != 0) tabs.ShowTab(tabs.HideCount() > 0, false, true);
    for (const auto& call : c.calls) tabs.ShowTab(call[0], call[1], true);
    EXPECT_EQ(tabs.HideCount(), c.count);
    auto* group = Find("TabBar")->GetComponent<engine::CanvasGroup>();
    EXPECT_EQ(group->alpha() == 1.0f, c.visible);
    EXPECT_EQ(group->interactable(), c.visible);
  }
}

TEST_F(LobbyTest, RecruitDotFromTenDrawCostOnlyOnceRecruitIsOpen) {
  EnterLobby(Progress::Recruited);
  auto profile = Data<UserDataDefault>(UserDataType::Default);
  auto shop = Data<UserDataShop>(UserDataType::Shop);
  // A waiting shop reward is ruled out first, since the expectation below reckons only with the
  // draw cost and the advert draw.
  ASSERT_FALSE(shop->IsAvailableReward());
  // Open has to come before locked: the second pass changes the profile, and nothing here unlocks
  // it again.
  for (const bool locked : {false, true}) {
    // A save that still lists Recruit among the locked contents .
    if (locked) profile->PopulateFromJsonText(R"({"LCL":[1,2]})");
    for (const auto& [drawCost, shown] : {std::pair{9, false}, std::pair{10, true}}) {
      SCOPED_TRACE(std::to_string(drawCost) + (locked ? " locked" : " open"));
      // Adds the difference to the present balance, which may be negative, so the balance ends at
      // exactly 9 or 10 whatever the player started with.
      profile->AddResource(ResourceType::DrawCost,
                           drawCost - profile->GetResource(ResourceType::DrawCost)->Value());
      // The balance and the lock were changed behind the bar's back, so it is told to refresh both
      // before it is read.
      Tabs().UpdateButton();
      Tabs().DrawRedDot();
      // The advert draw, while it has draws left, shows the dot on its own; a locked tab never has one.
      EXPECT_EQ(Shown("Tab0", "RedDot"), !locked && (shown || shop->IsAvailableAD()));
      EXPECT_EQ(Shown("Tab0", "Lock"), locked);
    }
  }
}

// The squad's power: round(atk x 5 + hp + 300) per unit, halves rounding to even, shown short from
// ten thousand on.
TEST_F(LobbyTest, PowerSumsEachUnitRoundedAndShowsShort) {
  const auto stat = [](const char* key, const char* hp, const char* atk) {
    Tamborel::Table::TableUnitStatData row;
    row.SetData(Tamborel::Table::TableRowCells::FromTexts({key, "1", hp, atk}));
    return row;
  };
  const auto first = stat("UnitA", "100", "10");
  const auto second = stat("UnitB", "200", "20.5");
  // 10 x 5 + 100 + 300 = 450, with nothing to round.
  EXPECT_EQ(MainUI::UnitPower(&first, nullptr, 0, 0), 450);
  // 20.5 x 5 + 200 + 300 = 602.5, a half that goes to the even 602; rounding halves up would give
  // 603.
  EXPECT_EQ(MainUI::UnitPower(&second, nullptr, 0, 0), 602);
  const int64_t squad = MainUI::UnitPower(&first, nullptr, 0, 0) + MainUI::UnitPower(&second, nullptr, 0, 0);
  // 450 + 602 = 1052 is below ten thousand and is written in full. 123456 is cut to whole
  // thousands.
  EXPECT_EQ(LocalizeManagerExtension::FormatNumber(squad), "1052");
  EXPECT_EQ(LocalizeManagerExtension::FormatNumber(123456), "123K");

  // The lobby shows its squad's figure: the new members, level 0, from their UnitStat rows alone.
  EnterLobby(Progress::Recruited);
  const auto items = Data<UserDataItem>(UserDataType::Item);
  int64_t expected = 0;
  for (const std::string& key : items->GetPickShooterKeys()) {
    const auto* row = Tamborel::Table::TableAccess::GetTableUnitStatData(key);
    ASSERT_NE(row, nullptr) << key;
    // Rounded for each unit before adding, as the screen does; rounding only the sum could differ
    // by a point when units have fractions.
    expected += Tamborel::Util::ToIntRound(row->atk() * 5.0f + static_cast<float>(row->hp()) + 300.0f);
  }
  // An empty squad would make both sides zero and the comparison below meaningless.
  EXPECT_GT(expected, 0);
  EXPECT_EQ(MainUI::SquadPower(*items), expected);
  EXPECT_EQ(Find("Power")->transform().Find("Value")->gameObject().GetComponent<engine::Text>()->text(),
            LocalizeManagerExtension::FormatNumber(static_cast<uint64_t>(expected)));
}

// The previous stage can be replayed from stage code 1004: the first stage's player cannot, the
// mid-game player (1004 reached) can.
class LobbyPrevChapterTest : public LobbyTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LobbyPrevChapterTest, OpensAtStageCode1004) {
  const bool midGame = GetParam();
  EnterLobby(midGame ? Progress::MidGame : Progress::Recruited);
  // Checks the stage in the save first, so that a wrong save isn't mistaken for a wrong button.
  EXPECT_EQ(Data<UserDataPlanet>(UserDataType::Planet)->PlanetLv(), midGame ? 1004 : 1000);
  EXPECT_EQ(Find("PrevChapterButton")->GetComponent<engine::Button>()->interactable(), midGame);
  EXPECT_EQ(Shown("PrevChapterButton", "Lock"), !midGame);
}
// Bool() runs the test twice, with false for the first stage's player and true for the mid-game
// one.
INSTANTIATE_TEST_SUITE_P(Stages, LobbyPrevChapterTest, ::testing::Bool());

TEST_F(LobbyTest, EnergyShowsTheMonthlyCardsTwentyMore) {
  EnterLobby(Progress::Recruited);
  const std::string plain = std::to_string(MainUI::MaxEnergy(false));
  const auto energyText = [this] {
    return Find("Balance_energy")->GetComponentInChildren<engine::Text>()->text();
  };
  // Only the part after the slash is compared, so the player's current energy doesn't matter.
  EXPECT_TRUE(energyText().ends_with("/" + plain)) << energyText();
  Data<UserDataShop>(UserDataType::Shop)->AddMonthlyCard();
  Screen().UpdateMaxEnergy();
  EXPECT_EQ(MainUI::MaxEnergy(true), MainUI::MaxEnergy(false) + 20);
  EXPECT_TRUE(energyText().ends_with("/" + std::to_string(MainUI::MaxEnergy(true)))) << energyText();
}

TEST_F(LobbyTest, ExperienceFillHasAFullBarForALevelThatAsksNothing) {
  // A need of 0 gives a full bar instead of a division by zero, even with no experience. Other
  // results are held between 0 and 1: 20 of 10 gives 1 and -3 of 10 gives 0.
  for (const auto& [exp, need, fill] :
       {std::tuple{5, 10, 0.5f}, std::tuple{5, 0, 1.0f}, std::tuple{0, 0, 1.0f}, std::tuple{20, 10, 1.0f},
        std::tuple{-3, 10, 0.0f}}) {
    EXPECT_FLOAT_EQ(MainUI::ExpFill(exp, need), fill) << exp << "/" << need;
  }
}

TEST_F(LobbyTest, ShortEnergyOpensThePurchaseAndAStartPaysOnce) {
  EnterLobby(Progress::Recruited);
  auto profile = Data<UserDataDefault>(UserDataType::Default);
  // Kept so that the same amount can be given back for the second half, after the balance has been
  // emptied.
  const int32_t energy = profile->GetResource(ResourceType::Energy)->Value();
  profile->UseResource(ResourceType::Energy, energy);
  Screen().OnClickPlay(-1, -1);
  const auto frames = Open<EnergyPurchasePopupView>(false);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0]->ViewModel()->PopupPath(), "EnergyPurchasePopup");
  EXPECT_EQ(ActiveScene(), 2);

  // The purchase popup is cleared away before the energy comes back, so the next press meets the
  // plain lobby.
  PopupManager::Instance()->CloseAll();
  profile->AddResource(ResourceType::Energy, energy);
  Screen().OnClickPlay(-1, -1);
  Screen().OnClickPlay(-1, -1);  // while the first start loads
  // One start costs 5. Had the second press counted as well, the balance would be 10 lower.
  EXPECT_EQ(profile->GetResource(ResourceType::Energy)->Value(), energy - 5);
  EXPECT_TRUE(Screen().IsStarting());
}

// A new player: the Recruit tab unlocks with its animation, then the talk, then the focus on the tab.
// Back in the lobby with the guide still open: no animation, the talk and the focus again.
class LobbyGuideTest : public LobbyTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LobbyGuideTest, NewPlayerChainAndItsReentry) {
  const bool reentry = GetParam();
  EnterLobby(reentry ? Progress::RecruitOpen : Progress::NewPlayer);
  // The unlock popup has to be up as soon as a new player enters, and must not appear at all on
  // re-entry.
  EXPECT_EQ(Open<UnlockContentPopupView>(true).size(), reentry ? 0u : 1u);
  ASSERT_TRUE(RunUntil([&] { return !Open<TalkPopupView>(true).empty(); }, 300));
  EXPECT_TRUE(Open<UnlockContentPopupView>(true).empty());
  EXPECT_FALSE(Data<UserDataDefault>(UserDataType::Default)->IsLock(LockContentType::Recruit));
  auto* talk = Open<TalkPopupView>(true).front();
  EXPECT_EQ(dynamic_cast<TalkPopupViewModel*>(talk->ViewModel())->TalkLocalize(),
            LocalizeManagerExtension::Localize("TutorialOutgame000"));
  // A talk popup stays locked until the player's press has been handled, and a locked popup
  // refuses to close. The lock is therefore lifted by hand first; the close with true then leads
  // on to the focus.
  talk->ViewModel()->SetLock(false);
  talk->ViewModel()->Close(true);
  ASSERT_TRUE(RunUntil([&] { return !Open<FocusPopupView>(true).empty(); }, 60));
  EXPECT_EQ(Data<UserDataDefault>(UserDataType::Default)->CurGuideType(), NewGuideType::UnitDraw);
}
INSTANTIATE_TEST_SUITE_P(Entries, LobbyGuideTest, ::testing::Bool());

}  // namespace
