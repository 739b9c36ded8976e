// What the game's own scopes wire together, seen from a headless run of its scenes: analytics and
// saves, the language setting, and the planet's systems that combat reaches.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "actors/IActorFactory.h"
#include "actors/IActorViewModel.h"
#include "actors/UnitManager.h"
#include "app/LocalizeManager.h"
#include "app/LogManager.h"
#include "engine/store/Storage.h"
#include "planet/PlanetBattle.h"
#include "planet/PlanetManager.h"
#include "planet/PlanetMap.h"
#include "tests/game/SceneFixture.h"
#include "userdata/UserDataDefault.h"
#include "userdata/UserDataManager.h"
#include "userdata/UserDataOption.h"

namespace {

constexpr int kTitle = 1, kBattle = 3;

class GameWiringTest : public wvtest::SceneFixture {
 protected:
  static PlanetManager* Planet() { return PlanetManager::Instance(); }
  // Until the planet is made and its start popup shows, whose button the player presses.
  bool RunUntilPlanetPlays() {
    return ClickWhenShown("StartButton", 900) && Planet()->PlanetState == PlanetState::Play;
  }
  static std::vector<std::string> AnalyticsLines() {
    std::ifstream in(std::filesystem::path(engine::Storage::PersistentDataPath()) / "analytics.jsonl");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

// The first event of a start goes out after the player's user properties, not without them.
TEST_F(GameWiringTest, TheFirstEventOfAStartFollowsTheUserProperties) {
  Boot();
  ASSERT_TRUE(RunUntilScene(kTitle));
  ASSERT_TRUE(RunUntil([] { return !AnalyticsLines().empty(); }, 1200));
  const std::vector<std::string> lines = AnalyticsLines();
  EXPECT_EQ(lines.front(), "{\"userProperty\":\"IS_CHECK_BOT\",\"value\":\"No\"}");
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// A save marks the user properties for sending again; the language the player picks is saved.
TEST_F(GameWiringTest, SavesMarkAnalyticsAndTheChosenLanguageIsKept) {
  Boot();
  ASSERT_TRUE(RunUntilScene(kTitle));
  LogManager* const logManager = LogManager::Instance();
  logManager->PropertyUpdate();
  ASSERT_FALSE(logManager->IsDirtyProperty());
  UserDataManager::Instance()->GetUserData<UserDataDefault>(UserDataType::Default)->SaveData();
  EXPECT_TRUE(logManager->IsDirtyProperty());

  LocalizeManager::Instance()->ChangeLanguage(engine::SystemLanguage::Korean);
  UserDataOption stored;
  stored.LoadData();
  EXPECT_EQ(stored.Language(), engine::SystemLanguage::Korean);
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// The squad's fire reaches the planet's records, and the squad goes when the map is torn down.
TEST_F(GameWiringTest, TheSquadsDamageIsRecordedAndTheSquadGoesWithTheMap) {
  Boot();
  ASSERT_TRUE(RunUntilScene(kBattle));
  ASSERT_TRUE(RunUntilPlanetPlays());
  const std::shared_ptr<IActorFactory> squad = UnitManager::Instance()->PlayerFactory;
  ASSERT_TRUE(squad);
  // The new player's first battle: its guide is played through before the squad is called freely.
  ASSERT_NO_FATAL_FAILURE(PlayTheFirstBattleGuide());
  // The squad is called onto the field with the random-unit button, then the fight starts.
  ASSERT_TRUE(RunUntil([] { return SkipToTheFight(); }, 60 * 30));
  ASSERT_GT(squad->ActorViews().Count(), 0);
  // Combat's selections of a side look for the sides' layers, named by then.
  EXPECT_GE(UnitManager::PlayerUnitLayer, 0);
  EXPECT_GE(UnitManager::EnemyUnitLayer, 0);
  const auto dealt = [&squad] {
    const PlanetBattle* battle = Planet()->GetPlanetBattle();
    uint64_t total = 0;
    for (const ActorViewRef& view : squad->ActorViews()) {
      const StatisticData* row =
          view && battle ? battle->StatisticDic().TryGet(view->ActorViewModel()->ID()) : nullptr;
      if (row != nullptr) total += row->Damage;
    }
    return total;
  };
  EXPECT_TRUE(RunUntil([&] { return dealt() > 0u; }, 60 * 90)) << "the squad's hits were never recorded";

  Planet()->GetPlanetMap()->Dispose();
  EXPECT_EQ(squad->ActorViews().Count(), 0);
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

}  // namespace
