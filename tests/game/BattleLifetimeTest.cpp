// A battle leaves nothing running behind it: whatever its units, skills and planet started ends with
// the battle, so the lobby a player comes back to waits on nothing of it.
#include <gtest/gtest.h>

#include <string>

#include "actors/IActorFactory.h"
#include "actors/UnitManager.h"
#include "engine/task/TaskScheduler.h"
#include "engine/ui/Canvas.h"
#include "planet/PlanetManager.h"
#include "popups/PopupManager.h"
#include "popups/ResultPopup.h"
#include "tests/game/SceneFixture.h"

namespace {

constexpr int kLobby = 2, kBattle = 3;

// The pending waits made by the battle's own code (its actors, skills and planet), by where they were
// made.
std::string BattleWaitsLeft() {
  std::string left;
  for (const engine::PendingWaitSite& at : engine::TaskScheduler::Current().PendingWaitSites()) {
    const std::string file = at.site.file_name();
    for (const char* folder : {"actors/", "combat/", "planet/"}) {
      if (file.find(folder) != std::string::npos)
        left += "\n  " + std::to_string(at.count) + " x " + file + ":" + std::to_string(at.site.line());
    }
  }
  return left;
}

class BattleLifetimeTest : public wvtest::SceneFixture {
 protected:
  // The player starts the wave and calls units with the screen's button until some have landed.
  void CallUnits() {
    ASSERT_TRUE(ClickWhenShown("StartButton"));
    RunFrames(2);
    for (int i = 0; i < 3; ++i) {
      Click("UnitBtn");
      RunFrames(30);
    }
    ASSERT_TRUE(RunUntil(
        [] {
          const UnitManager* units = UnitManager::Instance();
          return units && units->PlayerFactory && units->PlayerFactory->AliveActorCount() > 0;
        },
        600));
  }
  // The result popup takes a choice once its opening has played.
  void Leave(const std::string& button) {
    ASSERT_TRUE(RunUntil([] {
      const ResultPopupView* shown = OpenPopup<ResultPopupView>();
      return shown && !shown->ViewModel()->IsLock();
    }));
    RunFrames(30);
    Click(button);
  }
};

// A planet won with units the player called, retried from its result, played again, given up and left
// for the lobby: nothing of either battle waits on in the lobby. (The soak, which plays hundreds of such
// battles, is what first showed a retry leaving a unit's mana loop behind.)
TEST_F(BattleLifetimeTest, NothingOfTheBattlesWaitsOnInTheLobby) {
  // Stage 1-3, whose win starts no guide that would hold the retry.
  WritePlayerSaves(13, Progress::Recruited, std::nullopt, 1, 2);
  Boot();
  ASSERT_TRUE(RunUntilScene(kLobby));
  RunFrames(3);
  Click("PlayButton");
  ASSERT_TRUE(RunUntilScene(kBattle));
  ASSERT_NO_FATAL_FAILURE(CallUnits());
  ASSERT_NO_FATAL_FAILURE(FightTheWave());
  PlanetManager::Instance()->EndPlanet(PlanetResultType::Success, 0.5f);
  ASSERT_NO_FATAL_FAILURE(Leave("RetryButton"));

  ASSERT_NO_FATAL_FAILURE(CallUnits());
  // The options' quit gives the planet up; its result leads back to the lobby.
  Click("PauseButton");
  RunFrames(2);
  Click("QuitButton");
  ASSERT_NO_FATAL_FAILURE(Leave("LobbyButton"));
  ASSERT_TRUE(RunUntilScene(kLobby));
  RunFrames(120);

  EXPECT_EQ(BattleWaitsLeft(), "");
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

}  // namespace
