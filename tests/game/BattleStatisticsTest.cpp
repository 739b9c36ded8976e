// The battle statistics of a seeded battle on the shipped rows, as the game's own scopes record them,
// and the statistics popup that lists them: one cell per squad unit in the records' order, with the
// records' figures and bars against the best unit. Drawn headless for the golden image.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "actors/IActorFactory.h"
#include "actors/IActorView.h"
#include "actors/IActorViewModel.h"
#include "actors/UnitManager.h"
#include "app/LocalizeManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "planet/PlanetBattle.h"
#include "planet/PlanetManager.h"
#include "popups/PopupManager.h"
#include "popups/StatisticListPopup.h"
#include "tests/game/SceneFixture.h"
#include "ui/cells/StatisticCell.h"

namespace {

class BattleStatisticsTest : public wvtest::SceneFixture {
 protected:
  static const PlanetBattle* Battle() { return PlanetManager::Instance()->GetPlanetBattle(); }

  // The lobby's play button, the start popup's button, then the fight of the first wave until the
  // squad has dealt `damage` in it.
  bool FightUntilDamageDealt(uint64_t damage) {
    if (!EnterBattleFromTheLobby() || !ClickWhenShown("StartButton") || !RunUntil(SkipToTheFight, 600))
      return false;
    return RunUntil(
        [damage] {
          uint64_t dealt = 0;
          for (const auto& [id, row] : Battle()->StatisticDic()) dealt += row.Damage;
          return dealt >= damage;
        },
        60 * 60);
  }

  // Opens the popup as a host in the planet's scope would, with the game stopped so that the figures
  // hold still.
  static StatisticListPopupView* OpenStatistics() {
    engine::Time::SetTimeScale(0.0f);
    return PopupManager::Instance()->AddPopup<StatisticListPopupView>(
        std::make_shared<StatisticListPopupViewModel>(std::make_shared<StatisticListPopupModel>()));
  }
};

TEST_F(BattleStatisticsTest, EverySquadUnitHasARowAndThePopupListsThemWithTheirFigures) {
  ASSERT_TRUE(FightUntilDamageDealt(200)) << "the squad's hits were never recorded";
  const std::shared_ptr<IActorFactory> squad = UnitManager::Instance()->PlayerFactory;
  ASSERT_TRUE(squad);
  std::vector<int> squadIds;
  for (const ActorViewRef& view : squad->ActorViews()) squadIds.push_back(view->ActorViewModel()->ID());
  ASSERT_FALSE(squadIds.empty());

  const PlanetBattle* battle = Battle();
  std::vector<int> recorded;
  uint64_t best = 1;
  for (const auto& [id, row] : battle->StatisticDic()) {
    recorded.push_back(id);
    EXPECT_EQ(row.ShooterKey.find("Global"), std::string::npos);
    best = std::max(best, row.Damage);
  }
  EXPECT_EQ(recorded, squadIds) << "a row per squad unit, made as the fight began, in the squad's order";
  EXPECT_EQ(battle->MaxStatisticData().Damage, best);

  // What the popup must list: the records as they stand when it opens.
  std::vector<StatisticData> expected;
  for (const auto& [id, row] : battle->StatisticDic()) expected.push_back(row);
  StatisticListPopupView* popup = OpenStatistics();
  ASSERT_NE(popup, nullptr);
  engine::Transform& list = popup->_rootRect->transform();
  ASSERT_EQ(list.childCount(), static_cast<int>(expected.size()));
  for (int i = 0; i < list.childCount(); ++i) {
    SCOPED_TRACE(i);
    const auto* cell = list.GetChild(i)->gameObject().GetComponent<StatisticCellView>();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->_dmgText->text(), LocalizeManagerExtension::FormatNumber(expected[i].Damage));
    EXPECT_EQ(cell->_healText->text(), LocalizeManagerExtension::FormatNumber(expected[i].Heal));
    EXPECT_EQ(cell->_tankText->text(), LocalizeManagerExtension::FormatNumber(expected[i].Tank));
    EXPECT_FLOAT_EQ(cell->_dmgFillImg->fillAmount(),
                    static_cast<float>(expected[i].Damage) / static_cast<float>(best));
  }
  EXPECT_FALSE(popup->ViewModel()->IsLock()) << "the popup can be closed at once";
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(BattleStatisticsTest, ThePopupAfterASeededFight) {
  DrawOffscreen();
  ASSERT_TRUE(FightUntilDamageDealt(600));
  ASSERT_NE(OpenStatistics(), nullptr);
  RunFrames(30);
  EXPECT_TRUE(FrameMatches("scene_battle_statistics"));
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

}  // namespace
