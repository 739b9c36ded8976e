// The artifact choice as a player meets it on the second planet, whose difficulty has a boss wave
// before its last: the boss wave's end opens the choice over the battle, a tap on a card adds the
// artifact with its toast and its icon, and the last boss wave ends the planet without a choice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/IActorView.h"
#include "actors/IActorViewModel.h"
#include "actors/MonsterFactory.h"
#include "actors/UnitManager.h"
#include "app/CameraManager.h"
#include "app/LocalizeManager.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "planet/MonsterSpawner.h"
#include "planet/PlanetBattle.h"
#include "planet/PlanetManager.h"
#include "planet/PlanetMap.h"
#include "popups/ArtifactSelectPopup.h"
#include "popups/PopoverManager.h"
#include "popups/PopupManager.h"
#include "popups/ResultPopup.h"
#include "tables/TableArtifactData.h"
#include "tables/TableArtifactStatData.h"
#include "tables/generated/TableAccess_TableArtifactStat.h"
#include "tests/game/SceneFixture.h"
#include "ui/cells/ArtifactSelectCell.h"
#include "ui/widgets/ArtifactToastUI.h"

namespace {

// The wave index of the first boss wave of the normal difficulty ("Dft_Normal": 1, 2, boss, 2, boss).
constexpr int kFirstBossWave = 2;

class ArtifactChoiceTest : public wvtest::SceneFixture {
 protected:
  // A player at the first stage of planet 2 starts it from the lobby.
  bool EnterTheSecondPlanet() {
    WritePlayerSaves(13, Progress::Recruited, std::nullopt, 2, 0);
    Boot();
    if (!RunUntilScene(2)) return false;
    RunFrames(3);  // the lobby takes no input until its guide step has started
    Click("PlayButton");
    return RunUntilScene(3) && ClickWhenShown("StartButton");
  }

  static PlanetMap* Map() {
    return PlanetManager::Instance() ? PlanetManager::Instance()->GetPlanetMap() : nullptr;
  }
  static PlanetBattle* Battle() {
    return PlanetManager::Instance() ? PlanetManager::Instance()->GetPlanetBattle() : nullptr;
  }
  static std::vector<ArtifactSelectPopupView*> Choices() {
    return PopupManager::Instance()
        ->Canvas()
        ->gameObject()
        .GetComponentsInChildren<ArtifactSelectPopupView>();
  }

  // Skips each countdown and strikes every monster down, as a strong squad would, until `done`.
  template <class Done>
  bool FightUntil(Done done, int maxFrames = 60 * 120) {
    return RunUntil(
        [&] {
          SkipToTheFight();
          if (PlanetMap* map = Map()) {
            for (const auto& spawner : map->Spawners()) {
              if (!spawner || !spawner->Factory()) continue;
              const std::vector<ActorViewRef> live(spawner->Factory()->ActorViews().begin(),
                                                   spawner->Factory()->ActorViews().end());
              for (const auto& view : live) {
                if (view) view->ActorViewModel()->Damage(1000000);
              }
            }
          }
          return done();
        },
        maxFrames);
  }
};

TEST_F(ArtifactChoiceTest, ABossWaveBeforeTheLastOffersArtifactsAndThePickJoinsTheBattle) {
  ASSERT_TRUE(EnterTheSecondPlanet());
  ASSERT_TRUE(FightUntil([] { return !Choices().empty(); }));
  PlanetMap* map = Map();
  PlanetBattle* battle = Battle();
  ASSERT_TRUE(map && battle);
  EXPECT_EQ(map->BattleWave().Value(), kFirstBossWave + 1) << "the choice follows the first boss wave";
  ArtifactSelectPopupView* popup = Choices().front();
  auto* viewModel = dynamic_cast<ArtifactSelectPopupViewModel*>(popup->ViewModel());
  ASSERT_NE(viewModel, nullptr);
  ASSERT_EQ(viewModel->Offer().size(), 2u) << "three in the pool, two offered";

  // Only a pick closes it; the battle waits meanwhile.
  EXPECT_TRUE(UnitManager::Instance()->IsPause());
  EXPECT_TRUE(CameraManager::Instance()->IsStop);
  EXPECT_FALSE(PopupManager::Instance()->ClosePopup());
  // Drawn from here on only: the fight before needs no pictures.
  DrawOffscreen();
  RunFrames(120);
  ASSERT_EQ(Choices().size(), 1u);
  EXPECT_NE(map->BattleState(), PlanetState::Create) << "no wave begins while the choice is open";
  EXPECT_TRUE(FrameMatches("scene_artifact_choice"));
  engine::RenderSystem::Get().SetDrawing(false);

  // The one advert reroll: a watched advert draws a new offer of two, and the button goes.
  ASSERT_TRUE(popup->_rerollBtn->gameObject().activeSelf()) << "the tutorial is done: one reroll";
  EXPECT_EQ(popup->_rerollText->text(), "Reroll(1)");
  ClickObject(popup->_rerollBtn->gameObject());
  ASSERT_TRUE(RunUntil([&] { return viewModel->RerollCnt() == 0; }, 60 * 10)) << "the advert was watched";
  EXPECT_EQ(viewModel->Offer().size(), 2u);
  EXPECT_FALSE(popup->_rerollBtn->gameObject().activeSelf());
  EXPECT_EQ(popup->_rerollText->text(), "Reroll(0)");
  RunFrames(3);

  const std::vector<ArtifactSelectCellView*> cards =
      popup->gameObject().GetComponentsInChildren<ArtifactSelectCellView>();
  ASSERT_EQ(cards.size(), 2u) << "the first offer's cards went back to the pool";
  const Tamborel::Table::TableArtifactData* picked = viewModel->Offer().back();
  ArtifactSelectCellView* card = nullptr;
  for (ArtifactSelectCellView* each : cards) {
    if (each->_artifactNameText->text() == LocalizeManagerExtension::Localize(picked->name())) card = each;
  }
  ASSERT_NE(card, nullptr) << "a card shows the artifact's name";
  ClickObject(card->gameObject());

  RunFrames(2);
  EXPECT_TRUE(Choices().empty());
  EXPECT_FALSE(UnitManager::Instance()->IsPause());
  EXPECT_FALSE(CameraManager::Instance()->IsStop);
  // Its effects are active with their full uses, and it left the pool.
  for (const std::string& statKey : picked->statList()) {
    const auto* stat = Tamborel::Table::TableAccess::GetTableArtifactStatData(statKey);
    ASSERT_NE(stat, nullptr);
    EXPECT_EQ(battle->ArtifactUses(statKey), picked->count() == 0 ? 9999 : picked->count()) << statKey;
    if (stat->artifactStatType() == ArtifactStatType::WaveIncome)
      EXPECT_EQ(battle->GetArtifactValue(ArtifactStatType::WaveIncome), std::stof(stat->sub()));
  }
  for (const auto* left : battle->GetArtifactPool()) EXPECT_NE(left, picked);
  EXPECT_EQ(PopoverManager::Instance()->ArtifactCount(), 1u) << "its icon joins the artifact bar";

  engine::GameObject* toastObject = Find("ArtifactToast");
  ASSERT_NE(toastObject, nullptr);
  auto* toast = toastObject->GetComponent<ArtifactToastUI>();
  EXPECT_TRUE(toast->IsPlay());
  EXPECT_EQ(toast->Shown(), picked);
  EXPECT_EQ(toast->_artifactNameText->text(), LocalizeManagerExtension::Localize(picked->name()));
  // It grows, stays and shrinks in 3 s of game time, and is shown only through its scale.
  engine::RenderSystem::Get().SetDrawing(true);
  RunFrames(60);
  EXPECT_FLOAT_EQ(toastObject->transform().localScale().x, 1.0f);
  EXPECT_TRUE(FrameMatches("scene_artifact_toast")) << "the toast over the next wave, the icon on the bar";
  engine::RenderSystem::Get().SetDrawing(false);
  ASSERT_TRUE(RunUntil([&] { return !toast->IsPlay(); }, 60 * 4));
  EXPECT_FLOAT_EQ(toastObject->transform().localScale().x, 0.0f);

  // Of three at once the first shows straight away, and those that queued behind it the latest first;
  // disposing drops those still waiting, and the one on screen finishes.
  const std::vector<std::string> keys = {"Artifact0001", "Artifact0002", "Artifact0003"};
  for (const std::string& key : keys) toast->PushArtifact(key);
  EXPECT_EQ(toast->Shown()->Key(), keys[0]);
  ASSERT_TRUE(RunUntil([&] { return toast->Shown()->Key() == keys[2]; }, 60 * 4));
  toast->Dispose();
  EXPECT_EQ(toast->WaitingCount(), 0u);
  ASSERT_TRUE(RunUntil([&] { return !toast->IsPlay(); }, 60 * 4));
  EXPECT_EQ(toast->Shown()->Key(), keys[2]);

  // The next boss wave is the last: the planet is won without another choice.
  const auto results = [] {
    return PopupManager::Instance()->Canvas()->gameObject().GetComponentsInChildren<ResultPopupView>();
  };
  bool choiceAgain = false;
  ASSERT_TRUE(FightUntil(
      [&] {
        choiceAgain = choiceAgain || !Choices().empty();
        return !results().empty();
      },
      60 * 240));
  EXPECT_FALSE(choiceAgain);
  EXPECT_EQ(PopoverManager::Instance()->ArtifactCount(), 0u) << "the planet's end empties the artifact bar";
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// A pick the battle refuses (the pool ran out while the choice was open) still closes the choice,
// without a toast.
TEST_F(ArtifactChoiceTest, APickTheBattleRefusesClosesTheChoiceWithoutAToast) {
  ASSERT_TRUE(EnterTheSecondPlanet());
  ASSERT_TRUE(FightUntil([] { return !Choices().empty(); }));
  PlanetBattle* battle = Battle();
  for (const char* key : {"Artifact0001", "Artifact0002", "Artifact0003"})
    ASSERT_TRUE(battle->AddArtifact(key));
  RunFrames(3);
  const auto cards = Choices().front()->gameObject().GetComponentsInChildren<ArtifactSelectCellView>();
  ASSERT_FALSE(cards.empty());
  ClickObject(cards.front()->gameObject());
  RunFrames(2);
  EXPECT_TRUE(Choices().empty());
  EXPECT_FALSE(UnitManager::Instance()->IsPause());
  EXPECT_FALSE(Find("ArtifactToast")->GetComponent<ArtifactToastUI>()->IsPlay());
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// A pool that has run out offers nothing: the boss wave's end opens no choice, and the next wave begins.
TEST_F(ArtifactChoiceTest, AnExhaustedPoolSkipsTheChoice) {
  ASSERT_TRUE(EnterTheSecondPlanet());
  ASSERT_TRUE(FightUntil([] { return Map() && Map()->BattleWave().Value() == kFirstBossWave; }));
  PlanetBattle* battle = Battle();
  for (const char* key : {"Artifact0001", "Artifact0002", "Artifact0003"})
    ASSERT_TRUE(battle->AddArtifact(key));
  ASSERT_FALSE(battle->IsAvailableArtifact());

  bool offered = false;
  ASSERT_TRUE(FightUntil([&] {
    offered = offered || !Choices().empty();
    return Map()->BattleWave().Value() == kFirstBossWave + 1 && Map()->BattleState() == PlanetState::Create;
  }));
  EXPECT_FALSE(offered);
  EXPECT_FALSE(UnitManager::Instance()->IsPause());
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

}  // namespace
