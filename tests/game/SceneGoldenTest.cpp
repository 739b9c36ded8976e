// What a player sees: the title as its bar reaches its end, and the lobby of a player who has just
// finished the tutorial. Drawn headless with the software renderer at a third of the reference size.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/Clock.h"
#include "app/TitleScene.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "planet/PlanetManager.h"
#include "planet/PlanetMap.h"
#include "popups/DrawItemListPopup.h"
#include "popups/ItemDrawPopup.h"
#include "popups/MarketListPopup.h"
#include "popups/MasterLevelPopup.h"
#include "popups/PopupManager.h"
#include "popups/ResultPopup.h"
#include "popups/UnitInfoPopup.h"
#include "popups/UnitListPopup.h"
#include "tables/TablePlanetData.h"
#include "tests/game/SceneFixture.h"
#include "tests/support/golden/GoldenImage.h"
#include "ui/cells/DrawItemCell.h"
#include "ui/screens/LoadingUI.h"
#include "userdata/UserDataDefault.h"
#include "userdata/UserDataItem.h"
#include "userdata/UserDataManager.h"
#include "userdata/UserDataPlanet.h"
#include "userdata/UserDataQuest.h"
#include "userdata/UserDataShop.h"

namespace {

class SceneGoldenTest : public wvtest::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    DrawOffscreen();
  }
};

TEST_F(SceneGoldenTest, TitleAtTheEndOfItsBar) {
  Boot();
  ASSERT_TRUE(RunUntil([&] {
    engine::GameObject* title = Find("TitleScene");
    return title && title->GetComponent<TitleScene>()->LoadingRate() >= 0.9f;
  }));
  EXPECT_TRUE(FrameMatches("scene_title_end"));
}

TEST_F(SceneGoldenTest, LobbyOfANewPlayer) {
  WritePlayerSaves();
  Boot();
  ASSERT_TRUE(RunUntilScene(2));
  RunFrames(10);
  EXPECT_TRUE(FrameMatches("scene_lobby_new_player"));
}

TEST_F(SceneGoldenTest, InventoryOpenedFromTheLobby) {
  // A player past the lobby's guides, so that no guide covers the button.
  WritePlayerSaves(13, Progress::MidGame);
  Boot();
  ASSERT_TRUE(RunUntilScene(2));
  RunFrames(3);
  auto& profile = *UserDataManager::Instance()->GetUserData<UserDataDefault>(UserDataType::Default);
  profile.AddResource(ResourceType::PromoteCost, 12);
  profile.AddResource(ResourceType::DrawCost, 3449);
  profile.AddResource(ResourceType::DrawConvert, 7);
  UserDataManager::Instance()->GetUserData<UserDataItem>(UserDataType::Item)->AddItem("Item_Key0001", 25);
  Click("InventoryButton");
  // The grid takes its size two frames after it starts.
  RunFrames(3);
  EXPECT_TRUE(FrameMatches("scene_lobby_inventory"));
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// Stage 1-5 reached, level 7, every lobby feature open but the master level: no guide, no lock marks.
TEST_F(SceneGoldenTest, LobbyOfAMidGamePlayer) {
  WritePlayerSaves(13, Progress::MidGame);
  Boot();
  ASSERT_TRUE(RunUntilScene(2));
  RunFrames(10);
  EXPECT_TRUE(FrameMatches("scene_lobby_mid_game"));
}

TEST_F(SceneGoldenTest, LobbyInKoreanShowsHangul) {
  WritePlayerSaves(13, Progress::NewPlayer, engine::SystemLanguage::Korean);
  Boot();
  ASSERT_TRUE(RunUntilScene(2));
  RunFrames(10);
  EXPECT_TRUE(FrameMatches("scene_lobby_korean"));
  EXPECT_TRUE(Warnings().empty()) << Warnings().front();
  // Hangul is wider than the Latin captions: each side button's caption stays within its button.
  for (const char* button : {"MasterLevelButton", "RewardButton", "PatrolButton", "OptionButton",
                             "FirstPackageButton", "PrivilegeButton", "ShopButton", "InventoryButton"}) {
    engine::GameObject* side = Find(button);
    ASSERT_NE(side, nullptr) << button;
    engine::Transform* caption = side->transform().Find("Caption");
    ASSERT_NE(caption, nullptr) << button;
    auto* text = caption->gameObject().GetComponent<engine::Text>();
    EXPECT_LE(text->preferredWidth(), side->GetComponent<engine::RectTransform>()->rect().width)
        << button << ": " << text->text();
  }
}

TEST_F(SceneGoldenTest, MarketWithASoldOutGood) {
  // The weekly reset's countdown is read from a fixed clock: Tuesday 2026-01-06 08:00 UTC.
  Clock::SetTimeSource([] { return int64_t{1'767'686'400}; });
  WritePlayerSaves(13, Progress::MidGame);
  Boot();
  ASSERT_TRUE(RunUntilScene(2));
  RunFrames(3);
  auto& profile = *UserDataManager::Instance()->GetUserData<UserDataDefault>(UserDataType::Default);
  profile.AddResource(ResourceType::DrawConvert, 45);
  auto& shop = *UserDataManager::Instance()->GetUserData<UserDataShop>(UserDataType::Shop);
  for (int i = 0; i < 5; ++i) shop.GetProductData("Market0001")->Purchase();
  auto model = std::make_shared<MarketListPopupModel>();
  ASSERT_NE(PopupManager::Instance()->AddPopup<MarketListPopupView>(
                std::make_shared<MarketListPopupViewModel>(model)),
            nullptr);
  // The grid takes its size two frames after it starts.
  RunFrames(3);
  EXPECT_TRUE(FrameMatches("scene_lobby_market"));
  EXPECT_TRUE(Errors().empty()) << Errors().front();
  Clock::SetTimeSource({});
}

TEST_F(SceneGoldenTest, TenDrawResultWithEveryCardDealt) {
  WritePlayerSaves(13, Progress::MidGame);
  Boot();
  ASSERT_TRUE(RunUntilScene(2));
  RunFrames(3);
  auto& profile = *UserDataManager::Instance()->GetUserData<UserDataDefault>(UserDataType::Default);
  profile.AddResource(ResourceType::DrawCost, 10);
  Click("Tab0");
  RunFrames(2);
  const auto recruit =
      PopupManager::Instance()->Canvas()->gameObject().GetComponentsInChildren<ItemDrawPopupView>();
  ASSERT_EQ(recruit.size(), 1u);
  recruit.front()->_drawButtons[2]->Btn->Click();
  // The chest opens, then ten cards ten frames apart, and the conversions have flown home.
  RunFrames(480);
  ASSERT_EQ(PopupManager::Instance()
                ->Canvas()
                ->gameObject()
                .GetComponentsInChildren<DrawItemListPopupView>()
                .size(),
            1u);
  EXPECT_TRUE(FrameMatches("scene_draw_ten_result"));
  // Each card's conversion label lies on its own card, where no other row of the grid covers it.
  const auto cards =
      PopupManager::Instance()->Canvas()->gameObject().GetComponentsInChildren<DrawItemCellView>();
  ASSERT_EQ(cards.size(), 10u);
  for (const DrawItemCellView* card : cards) {
    const auto cardCorners = card->GetComponent<engine::RectTransform>()->GetWorldCorners();
    const auto labelCorners = card->_convertText->rectTransform().GetWorldCorners();
    for (const auto& corner : labelCorners) {
      EXPECT_GE(corner.y, std::min(cardCorners[0].y, cardCorners[1].y) - 0.01f);
      EXPECT_LE(corner.y, std::max(cardCorners[0].y, cardCorners[1].y) + 0.01f);
    }
  }
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(SceneGoldenTest, UnitInfoOfAShooter) {
  WritePlayerSaves(13, Progress::MidGame);
  Boot();
  ASSERT_TRUE(RunUntilScene(2));
  RunFrames(3);
  auto& profile = *UserDataManager::Instance()->GetUserData<UserDataDefault>(UserDataType::Default);
  profile.AddResource(ResourceType::Coin, 500);
  auto& roster = *UserDataManager::Instance()->GetUserData<UserDataItem>(UserDataType::Item);
  ASSERT_TRUE(roster.LevelUp("Unit0001"));
  auto model = std::make_shared<UnitInfoPopupModel>();
  ASSERT_NE(model->Create({std::string("Unit0001")}), nullptr);
  ASSERT_NE(PopupManager::Instance()->AddPopup<UnitInfoPopupView>(
                std::make_shared<UnitInfoPopupViewModel>(std::move(model))),
            nullptr);
  RunFrames(3);
  EXPECT_TRUE(FrameMatches("scene_unit_info"));
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(SceneGoldenTest, SquadPopupWithABenchCardSelected) {
  WritePlayerSaves(13, Progress::MidGame);
  Boot();
  ASSERT_TRUE(RunUntilScene(2));
  RunFrames(3);
  auto& roster = *UserDataManager::Instance()->GetUserData<UserDataItem>(UserDataType::Item);
  for (const char* key : {"Unit0004", "Unit0005", "Unit0006"}) roster.AddShooter(key);
  roster.SetShooterSlot("Unit0003", 0);
  auto model = std::make_shared<SquadPopupModel>();
  model->Create({});
  SquadPopupView* squad = PopupManager::Instance()->AddPopup<SquadPopupView>(
      std::make_shared<SquadPopupViewModel>(std::move(model)));
  ASSERT_NE(squad, nullptr);
  RunFrames(3);
  ASSERT_EQ(squad->BenchCells().size(), 2u);
  dynamic_cast<UnitCostCellViewModel*>(squad->BenchCells()[0]->ViewModel())->OnClick();
  // The squad's wobble is caught at its start so the frame does not depend on timing.
  squad->ShakeAnim(true, false);
  RunFrames(1);
  EXPECT_TRUE(FrameMatches("scene_squad"));
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// Two hours and five minutes on patrol of stage 1-3 with the monthly card, at a fixed clock.
TEST_F(SceneGoldenTest, PatrolAfterTwoHours) {
  int64_t now = 1'767'686'400;
  Clock::SetTimeSource([&now] { return now; });
  WritePlayerSaves(13, Progress::MidGame);
  Boot();
  ASSERT_TRUE(RunUntilScene(2));
  UserDataManager::Instance()->GetUserData<UserDataPlanet>(UserDataType::Planet)->SetPlanetLv(1, 2);
  UserDataManager::Instance()->GetUserData<UserDataShop>(UserDataType::Shop)->AddMonthlyCard();
  // The card's first reward is shown at once; the player has taken it.
  RunFrames(10);
  PopupManager::Instance()->CloseAll();
  RunFrames(2);
  now += 2 * 3600 + 5 * 60 + 7;
  // The patrol loop and the game clock each look once a second.
  RunFrames(140);
  ASSERT_FALSE(UserDataManager::Instance()
                   ->GetUserData<UserDataPlanet>(UserDataType::Planet)
                   ->PatrolRewards()
                   .empty());
  Click("PatrolButton");
  // The grid takes its size two frames after it starts.
  RunFrames(3);
  EXPECT_TRUE(FrameMatches("scene_patrol"));
  EXPECT_TRUE(Errors().empty()) << Errors().front();
  Clock::SetTimeSource({});
}

// The first master level with one quest at its goal and one under way.
TEST_F(SceneGoldenTest, MasterLevelWithAQuestToClaim) {
  WritePlayerSaves(13, Progress::MidGame);
  Boot();
  ASSERT_TRUE(RunUntilScene(2));
  RunFrames(3);
  auto& quests = *UserDataManager::Instance()->GetUserData<UserDataQuest>(UserDataType::Quest);
  ASSERT_EQ(quests.GetLevelQuestList().size(), 2u);
  quests.GetLevelQuestList()[0]->SetValue(quests.GetLevelQuestList()[0]->MaxValue());
  quests.GetLevelQuestList()[1]->SetValue(1);
  ASSERT_NE(PopupManager::Instance()->AddPopup<MasterLevelPopupView>(
                std::make_shared<MasterLevelPopupViewModel>(std::make_shared<MasterLevelPopupModel>())),
            nullptr);
  RunFrames(3);
  EXPECT_TRUE(FrameMatches("scene_master_level"));
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(SceneGoldenTest, BattleOfTheFirstWave) {
  ASSERT_TRUE(EnterBattleFromTheLobby());
  ASSERT_TRUE(ClickWhenShown("StartButton"));
  // The countdown is skipped as the player's skip button would; the frame is taken while the squad
  // fires on the first monsters.
  ASSERT_TRUE(RunUntil(SkipToTheFight, 600));
  RunFrames(200);
  EXPECT_TRUE(FrameMatches("scene_battle_first_wave"));
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// The loading screen as a planet starts: the capsule comes down on its flame while the unit fires on
// the hopping monster; the screen's clip has started each skeleton's act.
TEST_F(SceneGoldenTest, LoadingScreenAsAPlanetStarts) {
  ASSERT_TRUE(EnterBattleFromTheLobby());
  engine::GameObject* screen = Find("LoadingUI");
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(RunUntil([&] { return screen->activeInHierarchy(); }));
  RunFrames(30);
  const LoadingUI& loading = *screen->GetComponent<LoadingUI>();
  const auto playing = [](const engine::Ref<engine::SkeletonGraphic>& graphic) {
    const auto entry = graphic ? graphic->animationState()->GetCurrent(0) : nullptr;
    return entry ? entry->animationName() : std::string("nothing");
  };
  EXPECT_EQ(playing(loading.CapsuleGraphic), "landing");
  EXPECT_EQ(playing(loading.UnitGraphic), "attack");
  EXPECT_EQ(playing(loading.WeaponGraphic), "attack");
  ASSERT_EQ(loading.MonsterGraphic.size(), 1u);
  EXPECT_EQ(playing(loading.MonsterGraphic.front()), "skill");
  EXPECT_TRUE(FrameMatches("scene_loading_screen"));
  RunFrames(45);  // past the monster's end
  EXPECT_EQ(playing(loading.MonsterGraphic.front()), "die");
  EXPECT_EQ(playing(loading.UnitGraphic), "move");
  EXPECT_EQ(playing(loading.WeaponGraphic), "idle");
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// The result of a won first stage: the title, the stage, the waves and the stage's rewards for the
// waves cleared, taken once the popup has played its opening.
TEST_F(SceneGoldenTest, ResultOfAWonPlanet) {
  ASSERT_TRUE(EnterBattleFromTheLobby());
  ASSERT_TRUE(ClickWhenShown("StartButton"));
  const auto results = [] {
    return PopupManager::Instance()->Canvas()->gameObject().GetComponentsInChildren<ResultPopupView>();
  };
  // Every countdown skipped; the squad fights each wave out.
  ASSERT_TRUE(RunUntil(
      [&] {
        SkipToTheFight();
        return !results().empty();
      },
      60 * 600));
  ASSERT_TRUE(RunUntil([&] { return !results().front()->ViewModel()->IsLock(); }));
  RunFrames(60);  // the first won stage's guide points at the way back once its delay is over
  EXPECT_EQ(results().front()->_titleText->text(), "VICTORY");
  EXPECT_TRUE(FrameMatches("scene_result_won_planet"));
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// Each map as a player first sees it: the first wave previewed at its spawn points while the
// countdown runs and the placement range shows. The tutorial map is a new player's first battle, whose
// guide opens with its first talk; stage 1-2 opens the interest guide's.
struct MapCase {
  const char* map;
  int planet;
  int level;
};

class MapPreviewGoldenTest : public SceneGoldenTest, public ::testing::WithParamInterface<MapCase> {};

TEST_P(MapPreviewGoldenTest, FirstWavePreview) {
  const MapCase& map = GetParam();
  if (map.planet > 0) {
    WritePlayerSaves(13, Progress::Recruited, std::nullopt, map.planet, map.level);
    Boot();
    ASSERT_TRUE(RunUntilScene(2));
    RunFrames(3);  // the lobby takes no input until its guide step has started
    Click("PlayButton");
  } else {
    Boot();
  }
  ASSERT_TRUE(RunUntilScene(3));
  ASSERT_TRUE(ClickWhenShown("StartButton"));
  ASSERT_TRUE(RunUntil(
      [] {
        const PlanetManager* manager = PlanetManager::Instance();
        const PlanetMap* planetMap = manager ? manager->GetPlanetMap() : nullptr;
        return planetMap && planetMap->BattleState() == PlanetState::Create && !planetMap->Spawners().empty();
      },
      900));
  ASSERT_EQ(PlanetManager::Instance()->PlanetData()->prefab(), map.map);
  RunFrames(30);
  EXPECT_TRUE(FrameMatches(std::string("map_preview_") + map.map));
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

INSTANTIATE_TEST_SUITE_P(EveryShippedMap, MapPreviewGoldenTest,
                         ::testing::Values(MapCase{"Map000", 0, 0}, MapCase{"Map100", 1, 0},
                                           MapCase{"Map101", 1, 1}, MapCase{"Map102", 1, 2},
                                           MapCase{"Map200", 2, 0}, MapCase{"Map201", 2, 1},
                                           MapCase{"Map202", 2, 2}, MapCase{"Map300", 3, 0},
                                           MapCase{"Map301", 3, 1}, MapCase{"Map302", 3, 2}),
                         [](const ::testing::TestParamInfo<MapCase>& info) {
                           return std::string(info.param.map);
                         });
}  // namespace
